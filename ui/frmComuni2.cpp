#include "frmComuni2.h"

frmComuni2::frmComuni2(Procedura& procedura) : Schermo(procedura)
{
    setObjectName(QStringLiteral("frmComuni2"));
    setWindowTitle(QStringLiteral("Passo 3 di 4: Scelta personalizzata del comune"));
    FissaDimensioni(400, 300);
}
