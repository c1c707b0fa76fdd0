#include "app/RigaDiComando.h"

#include "app/Console.h"
#include "app/LetturaArgomenti.h"
#include "app/ModiArchivio.h"
#include "app/ModiSerie.h"
#include "app/ModoRiga.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringConverter>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

namespace {

int Aiuto(const ModoRiga& modo, const QStringList& argomenti, int&, char**);

// One row per mode; the help is written from this table.
constexpr ModoRiga kModi[] = {
    {"--help", "", "mostra questo aiuto", Aiuto},
    {"--importa-densita", "FILE",
     "importa le densità di fulmini di un file CSV (PROV;CITTA;INDICE oppure CODICE;INDICE) nell'archivio "
     "dell'utente",
     ImportaDensitaDaRiga},
    {"--archivio", "",
     "mostra quale Comuni.flg aprirebbe il programma e, se c'è, il file delle densità dell'utente",
     MostraArchivio},
    {"--valuta",
     "FILE.csv|FILE.folgo10... [--uscita RISULTATI.csv|-] [--formato-uscita excel|unix] [--pdf CARTELLA] "
     "[--salva CARTELLA] [--sovrascrivi]",
     "valuta gli edifici di una tabella CSV, o di uno o più file di valutazione, e ne scrive i risultati "
     "(con --pdf anche le pagine, con --salva un file .folgo10 per edificio; i risultati con BOM e righe "
     "CRLF per Excel se la tabella li aveva o era in Windows-1252, oppure come dice --formato-uscita)",
     ValutaDaRiga},
    {"--rischio", "FILE.folgo10... [--uscita RISULTATI.json|-]",
     "calcola il rischio R e la frequenza di danno F secondo CEI EN IEC 62305-2 (edizione 2024) di uno o più "
     "file di valutazione e ne scrive i risultati in JSON",
     RischioDaRiga},
};

void ScriviAiuto(QTextStream& s)
{
    s << "Uso: folgo10 [OPZIONE [ARGOMENTI]]\n"
         "Senza opzioni apre la procedura guidata.\n\n"
         "Opzioni:\n";
    for (const ModoRiga& m : kModi) {
        const QString riga = m.Sinossi();
        // A long synopsis gets a line of its own, the description under it.
        if (riga.size() > 30) {
            s << "  " << riga << '\n' << QString(33, u' ');
        } else {
            s << "  " << riga.leftJustified(30) << ' ';
        }
        s << QString::fromUtf8(m.descrizione) << '\n';
    }
    s.flush();
}

int Aiuto(const ModoRiga& modo, const QStringList& argomenti, int&, char**)
{
    if (const Esito<ArgomentiLetti> letti =
            LeggiArgomenti(SenzaArgomenti(QString::fromLatin1(modo.opzione)), argomenti);
        !letti) {
        return ErroreDUso(letti.Motivo());
    }
    ScriviAiuto(Console());
    return ConsoleScritta() ? Uscita::Riuscito : Uscita::Fallito;
}

// The program's arguments after its name. Windows hands main() the ANSI code
// page's rendering, where a Greek or Cyrillic letter becomes "?": there they
// are read wide from the command line itself.
QStringList Argomenti(int argc, char** argv)
{
    QStringList argomenti;
#ifdef Q_OS_WIN
    Q_UNUSED(argv);
    int n = 0;
    if (wchar_t** larghi = CommandLineToArgvW(GetCommandLineW(), &n)) {
        for (int i = 1; i < n; ++i) {
            argomenti << QString::fromWCharArray(larghi[i]);
        }
        LocalFree(larghi);
        return argomenti;
    }
#endif
    // Elsewhere in the locale's encoding (UTF-8 on the systems served).
    for (int i = 1; i < argc; ++i) {
        argomenti << QString::fromLocal8Bit(argv[i]);
    }
    return argomenti;
}

} // namespace

std::optional<int> EseguiRigaDiComando(int& argc, char** argv)
{
    // Single-dash arguments are Qt's own (-platform, -style): the wizard takes them.
    if (argc < 2 || qstrncmp(argv[1], "--", 2) != 0) {
        return std::nullopt;
    }
    QStringList argomenti = Argomenti(argc, argv);
    const QString opzione = argomenti.isEmpty() ? QString::fromLocal8Bit(argv[1]) : argomenti.takeFirst();
    for (const ModoRiga& m : kModi) {
        if (opzione == QLatin1String(m.opzione)) {
            return m.esegui(m, argomenti, argc, argv);
        }
    }
    ConsoleErrori() << "Opzione sconosciuta: " << opzione << "\n\n";
    ScriviAiuto(ConsoleErrori());
    return Uscita::Uso;
}
