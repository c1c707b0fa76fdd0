#include "frmComuni.h"

frmComuni::frmComuni(Procedura& procedura) : Schermo(procedura)
{
    setObjectName(QStringLiteral("frmComuni"));
    setWindowTitle(QStringLiteral("Passo 3 di 4: Selezione del comune dove è posizionata la struttura"));
    FissaDimensioni(400, 300);
}
