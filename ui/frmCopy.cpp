#include "frmCopy.h"

frmCopy::frmCopy(Procedura& procedura) : Schermo(procedura)
{
    setObjectName(QStringLiteral("frmCopy"));
    setWindowTitle(QStringLiteral("Generalità"));
    FissaDimensioni(400, 300);
}
