#include "frmRisultato.h"

frmRisultato::frmRisultato(Procedura& procedura) : Schermo(procedura)
{
    setObjectName(QStringLiteral("frmRisultato"));
    setWindowTitle(QStringLiteral("Risultati"));
    FissaDimensioni(400, 300);
}
