// A whole assessment in a process of its own, for its peak memory: runs the
// pass to the printed page (a PDF in the folder given as argument), writes
// "ok" or what went wrong, and ends normally. The database is a copy of the
// shipped one with fictitious densities, in the same folder.

#include "bench/Percorso.h"
#include "tests/kit/ArchivioDiProva.h"
#include "ui/Avvio.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    PiattaformaFuoriSchermo();
    QApplication app(argc, argv);
    PreparaApplicazione(app);
    OsservatoreDisegno disegni;

    const QString cartella = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    StampaFinta stampa(QDir(cartella).filePath(QStringLiteral("percorso.pdf")));
    const QString archivio = ArchivioConDensita(QStringLiteral(FOLGO_COMUNI_DB), cartella);
    const QString errore = archivio.isEmpty() ? QStringLiteral("no copy of Comuni.flg")
                                              : PercorsoCompleto(archivio, stampa, disegni);
    std::puts(errore.isEmpty() ? "ok" : qPrintable(errore));
    return errore.isEmpty() ? 0 : 1;
}
