#include "frmInfo.h"

frmInfo::frmInfo(Procedura& procedura) : Schermo(procedura)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Condizioni di utilizzo"));
    FissaDimensioni(400, 300);
}
