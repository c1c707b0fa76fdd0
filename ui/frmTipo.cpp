#include "frmTipo.h"

frmTipo::frmTipo(Procedura& procedura) : Schermo(procedura)
{
    setObjectName(QStringLiteral("frmTipo"));
    setWindowTitle(QStringLiteral("Passo 4 di 4: Selezione del tipo di struttura"));
    FissaDimensioni(400, 300);
}
