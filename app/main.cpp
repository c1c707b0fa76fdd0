#include "app/RigaDiComando.h"
#ifdef _WIN32
#include "app/InEsecuzione.h"
#endif
#include "location/ImportaDensita.h"
#include "location/Impostazioni.h"
#include "location/Percorsi.h"
#include "report/ServizioStampa.h"
#include "ui/Avvio.h"
#include "ui/Conservazione.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"
#include "ui/Schermate.h"

#include <QApplication>

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Held until the process ends: an installer or uninstaller started
    // meanwhile refuses instead of replacing files the program holds.
    TieniInEsecuzione();
#endif
    // A command-line mode runs on its own, before any window system is touched.
    if (const std::optional<int> esito = EseguiRigaDiComando(argc, argv)) {
        return *esito;
    }

    QApplication app(argc, argv);
    PreparaApplicazione(app);

    Valutazione record;
    MessaggiQt messaggi;
    StampaDiSistema stampa;
    // Once, an earlier version's user archive becomes the user's densities.
    if (const Esito<std::optional<QString>> riportate = RiportaArchivioDellUtente(); !riportate) {
        messaggi.Mostra(nullptr, Icona::Esclamazione, QStringLiteral("Densità dell'utente"),
                        riportate.Motivo());
    } else if (*riportate) {
        messaggi.Mostra(nullptr, Icona::Informazione, QStringLiteral("Densità dell'utente"), **riportate);
    }
    Impostazioni impostazioni(PercorsoImpostazioni());
    Ambiente ambiente{PercorsoArchivioDistribuito(), &stampa};
    ambiente.cartellaCronologia = CartellaCronologia();
    ambiente.impostazioni = &impostazioni;
    Procedura procedura(record, messaggi, ambiente, CreaSchermata);
    QObject::connect(&procedura, &Procedura::terminata, &app, &QApplication::quit, Qt::QueuedConnection);
    // `folgo10 FILE.folgo10` (a double-click on the file) opens it at once;
    // a file that cannot be opened is reported and the wizard starts as usual.
    const QStringList argomenti = QCoreApplication::arguments();
    if (argomenti.size() < 2 || !ApriValutazione(procedura, argomenti.at(1), nullptr)) {
        procedura.Avvia();
    }
    return app.exec();
}
