// A whole assessment in a process of its own, for its peak memory: runs the
// pass to the printed page (a PDF in the folder given as argument), writes
// "ok" or what went wrong, and ends normally. The database is a copy of the
// shipped one with fictitious densities, in the same folder.

#include "core/Valutazione.h"
#include "tests/kit/ArchivioDiProva.h"
#include "tests/kit/Percorso.h"
#include "tests/kit/RegistratoreMessaggi.h"
#include "tests/kit/StampaFinta.h"
#include "ui/Avvio.h"
#include "ui/Procedura.h"
#include "ui/Schermate.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    PiattaformaFuoriSchermo();
    QApplication app(argc, argv);
    PreparaApplicazione(app);

    const QString cartella = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    StampaFinta stampa(QDir(cartella).filePath(QStringLiteral("percorso.pdf")));
    const QString archivio = ArchivioConDensita(QStringLiteral(FOLGO_COMUNI_DB), cartella);
    Valutazione record;
    RegistratoreMessaggi messaggi;
    Procedura procedura(record, messaggi, Ambiente{archivio, &stampa}, CreaSchermata);
    Percorso percorso(procedura, messaggi);
    QString errore =
        archivio.isEmpty() ? QStringLiteral("no copy of Comuni.flg") : percorso.Esegui(SceltePercorso{});
    if (errore.isEmpty() && stampa.pagine.size() != 1) {
        errore = QStringLiteral("no page printed");
    }
    std::puts(errore.isEmpty() ? "ok" : qPrintable(errore));
    return errore.isEmpty() ? 0 : 1;
}
