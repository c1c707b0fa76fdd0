#include "app/ModiArchivio.h"

#include "app/Applicazione.h"
#include "app/Console.h"
#include "app/LetturaArgomenti.h"
#include "location/ArchivioComuni.h"
#include "location/ImportaDensita.h"
#include "location/Percorsi.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The one file of the densities, or the usage error.
Esito<QString> LeggiFileDaImportare(const QString& modo, const QStringList& argomenti)
{
    const QString unFile =
        QStringLiteral("L'opzione %1 vuole un argomento: il file CSV delle densità.").arg(modo);
    const RegoleDelModo regole{modo,
                               {},
                               [modo](const QString& argomento) {
                                   return QStringLiteral("L'opzione %1 non conosce %2.").arg(modo, argomento);
                               },
                               [unFile](const QStringList& posizionali) -> Esito<> {
                                   if (posizionali.size() > 1) {
                                       return Fallito(Errore{unFile});
                                   }
                                   return {};
                               }};
    const Esito<ArgomentiLetti> letti = LeggiArgomenti(regole, argomenti);
    if (!letti) {
        return Fallito(letti.ErroreAvuto());
    }
    if (letti->posizionali.size() != 1) {
        return Fallito(Errore{unFile});
    }
    return letti->posizionali.first();
}

} // namespace

int ImportaDensitaDaRiga(const ModoRiga& modo, const QStringList& argomenti, int& argc, char** argv)
{
    const Esito<QString> file = LeggiFileDaImportare(QString::fromLatin1(modo.opzione), argomenti);
    if (!file) {
        return ErroreDUso(file.Motivo());
    }
    // The program's folder, where the shipped archive lies, comes from the application object.
    const auto app = ApplicazioneDelModo(UsoGrafico::Nessuno, argc, argv);
    RiportaDensitaPrecedentiSullaConsole();
    // A wait for the archive to be let go is said when it starts, not after.
    const EsitoImportazione esito = ImportaNellArchivioUtente(*file, [](const QString& motivo) {
        ConsoleErrori() << motivo << '\n';
        ConsoleErrori().flush();
    });
    for (const QString& a : AvvisiDi(esito)) {
        ConsoleErrori() << a << '\n';
    }
    if (esito) {
        Console() << "Archivio delle densità: " << QDir::toNativeSeparators(esito->archivio) << '\n'
                  << "Valori memorizzati: " << esito->memorizzati
                  << ", di cui sostituiti: " << esito->sostituiti << ".\n";
        Console().flush();
        ConsoleErrori().flush();
        // The values are stored; the exit status still says the report was lost.
        return ConsoleScritta() ? Uscita::Riuscito : Uscita::Fallito;
    }
    const ImportazioneNonRiuscita& non = esito.ErroreAvuto();
    for (const RigaRifiutata& r : non.rifiutate) {
        ConsoleErrori() << TestoRigaRifiutata(r) << '\n';
    }
    if (non.altreRifiutate > 0) {
        ConsoleErrori() << "... e altre " << non.altreRifiutate << " righe rifiutate.\n";
    }
    ConsoleErrori() << non.testo << '\n';
    ConsoleErrori().flush();
    return non.tipo == ImportazioneNonRiuscita::Tipo::Rifiutata ? Uscita::Rifiutato : Uscita::Fallito;
}

int MostraArchivio(const ModoRiga& modo, const QStringList& argomenti, int& argc, char** argv)
{
    if (const Esito<ArgomentiLetti> letti =
            LeggiArgomenti(SenzaArgomenti(QString::fromLatin1(modo.opzione)), argomenti);
        !letti) {
        return ErroreDUso(letti.Motivo());
    }
    const auto app = ApplicazioneDelModo(UsoGrafico::Nessuno, argc, argv);
    RiportaDensitaPrecedentiSullaConsole();
    const QString percorso = PercorsoArchivioDistribuito();
    if (QFileInfo(percorso).isFile()) {
        Console() << QDir::toNativeSeparators(percorso) << '\n';
        if (const QString densita = PercorsoDensitaUtente(); QFileInfo(densita).isFile()) {
            Console() << QDir::toNativeSeparators(densita) << '\n';
        }
        Console().flush();
        return ConsoleScritta() ? Uscita::Riuscito : Uscita::Fallito;
    }
    ConsoleErrori() << "Nessun archivio dei comuni trovato. Cercato, in quest'ordine, in:\n";
    for (const QString& p : PercorsiArchivioCercati()) {
        ConsoleErrori() << "  " << QDir::toNativeSeparators(p) << '\n';
    }
    ConsoleErrori().flush();
    return Uscita::Rifiutato;
}

void RiportaDensitaPrecedentiSullaConsole()
{
    const Esito<std::optional<QString>> riportate = RiportaArchivioDellUtente();
    if (!riportate) {
        ConsoleErrori() << riportate.Motivo() << '\n';
    } else if (*riportate) {
        ConsoleErrori() << **riportate << '\n';
    }
    ConsoleErrori().flush();
}
