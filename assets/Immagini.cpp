#include "assets/Immagini.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registraRisorse()
{
    Q_INIT_RESOURCE(folgo_immagini);
}

void InizializzaImmagini()
{
    registraRisorse();
}
