#include "app/ModiArchivio.h"

#include "app/RigaDiComando.h"
#include "location/ArchivioComuni.h"
#include "location/ArchivioUtente.h"
#include "location/ImportaDensita.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

int ImportaDensitaDaRiga(const QStringList& argomenti, int& argc, char** argv)
{
    if (argomenti.size() != 1) {
        ConsoleErrori() << "L'opzione --importa-densita vuole un argomento: il file CSV delle densità.\n";
        ConsoleErrori().flush();
        return Uscita::Uso;
    }
    // The program's folder, where the shipped archive lies, comes from the application object.
    QCoreApplication app(argc, argv);
    const QString destinazione = PercorsoArchivioUtente();
    // A later import merges into the user's archive.
    const QString base =
        QFileInfo(destinazione).isFile() ? destinazione : ArchivioComuni::PercorsoDistribuito();
    const EsitoImportazione esito = ImportaFileDensita(argomenti.first(), base, destinazione);

    switch (esito.stato) {
    case EsitoImportazione::Stato::Riuscita:
        Console() << "Archivio delle densità: " << QDir::toNativeSeparators(destinazione) << '\n'
                  << "Valori memorizzati: " << esito.memorizzati
                  << ", di cui sostituiti: " << esito.sostituiti << ".\n";
        Console().flush();
        return Uscita::Riuscito;
    case EsitoImportazione::Stato::Rifiutata:
        for (const RigaRifiutata& r : esito.rifiutate) {
            ConsoleErrori() << TestoRigaRifiutata(r) << '\n';
        }
        ConsoleErrori() << "Nessun valore è stato memorizzato: correggere le righe indicate e ripetere "
                           "l'importazione.\n";
        ConsoleErrori().flush();
        return Uscita::Rifiutato;
    case EsitoImportazione::Stato::Fallita:
        break;
    }
    ConsoleErrori() << esito.errore << '\n';
    ConsoleErrori().flush();
    return Uscita::Rifiutato;
}

int MostraArchivio(const QStringList& argomenti, int& argc, char** argv)
{
    if (!argomenti.isEmpty()) {
        ConsoleErrori() << "L'opzione --archivio non vuole argomenti.\n";
        ConsoleErrori().flush();
        return Uscita::Uso;
    }
    QCoreApplication app(argc, argv);
    const QString percorso = ArchivioComuni::PercorsoPredefinito();
    if (QFileInfo(percorso).isFile()) {
        Console() << QDir::toNativeSeparators(percorso) << '\n';
        Console().flush();
        return Uscita::Riuscito;
    }
    ConsoleErrori() << "Nessun archivio dei comuni trovato. Cercato, in quest'ordine, in:\n";
    for (const QString& p : ArchivioComuni::PercorsiCercati()) {
        ConsoleErrori() << "  " << QDir::toNativeSeparators(p) << '\n';
    }
    ConsoleErrori().flush();
    return Uscita::Rifiutato;
}
