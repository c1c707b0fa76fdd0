#include "ArchivioComuni.h"
#include "Avvio.h"
#include "Messaggi.h"
#include "Procedura.h"
#include "Valutazione.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PreparaApplicazione(app);

    Valutazione record;
    MessaggiQt messaggi;
    Procedura procedura(record, messaggi, Ambiente{ArchivioComuni::PercorsoPredefinito()});
    QObject::connect(&procedura, &Procedura::terminata, &app, &QApplication::quit, Qt::QueuedConnection);
    procedura.Avvia();
    return app.exec();
}
