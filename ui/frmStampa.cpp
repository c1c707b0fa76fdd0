#include "frmStampa.h"

frmStampa::frmStampa(Procedura& procedura) : Schermo(procedura)
{
    setObjectName(QStringLiteral("frmStampa"));
    setWindowTitle(QStringLiteral("Stampa"));
    FissaDimensioni(400, 300);
}
