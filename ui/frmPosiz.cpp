#include "frmPosiz.h"

frmPosiz::frmPosiz(Procedura& procedura) : Schermo(procedura)
{
    setObjectName(QStringLiteral("frmPosiz"));
    setWindowTitle(QStringLiteral("Passo 2 di 4: Posizione della struttura rispetto al paesaggio"));
    FissaDimensioni(400, 300);
}
