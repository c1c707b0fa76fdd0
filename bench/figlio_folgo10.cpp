// The program's own start, as app/main.cpp does it and linked as it is, in a
// process the start-up benchmark can spawn: writes one line at the first
// paint of the intro screen, then quits at once.

#include "core/Valutazione.h"
#include "location/ArchivioComuni.h"
#include "location/Percorsi.h"
#include "report/ServizioStampa.h"
#include "tests/kit/Disegno.h"
#include "ui/Avvio.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"
#include "ui/Schermate.h"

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
    StampaDiSistema stampa;
    Procedura procedura(record, messaggi, Ambiente{PercorsoArchivioDistribuito(), &stampa}, CreaSchermata);
    QObject::connect(&procedura, &Procedura::terminata, &app, &QApplication::quit, Qt::QueuedConnection);
    procedura.Avvia();
    if (!procedura.Aperta() || !disegni.Attendi(procedura.Aperta())) {
        return 1;
    }
    std::puts("disegnata");
    std::fflush(stdout);
    _exit(0);
}
