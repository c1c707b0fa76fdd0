#include "frmDimensioni.h"

frmDimensioni::frmDimensioni(Procedura& procedura) : Schermo(procedura)
{
    setObjectName(QStringLiteral("frmDimensioni"));
    setWindowTitle(QStringLiteral("Passo 1 di 4: Dimensioni della struttura"));
    FissaDimensioni(400, 300);
}
