// The program's own start, as app/main.cpp does it and linked as it is, in a
// process the start-up benchmark can spawn: writes one line at the first
// paint of the intro screen, then quits at once.

#include "ArchivioComuni.h"
#include "Avvio.h"
#include "Disegno.h"
#include "Messaggi.h"
#include "Procedura.h"
#include "Valutazione.h"

#include <QApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    PiattaformaFuoriSchermo();
    QApplication app(argc, argv);
    PreparaApplicazione(app);
    OsservatoreDisegno disegni;

    Valutazione record;
    MessaggiQt messaggi;
    Procedura procedura(record, messaggi, Ambiente{ArchivioComuni::PercorsoPredefinito()});
    QObject::connect(&procedura, &Procedura::terminata, &app, &QApplication::quit, Qt::QueuedConnection);
    procedura.Avvia();
    if (!procedura.Aperta() || !disegni.Attendi(procedura.Aperta())) {
        return 1;
    }
    std::puts("disegnata");
    std::fflush(stdout);
    _exit(0);
}
