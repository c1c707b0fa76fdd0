#include "app/ModiSerie.h"

#include "app/Applicazione.h"
#include "app/Console.h"
#include "app/LetturaArgomenti.h"
#include "app/ModiArchivio.h"
#include "location/Percorsi.h"
#include "salvataggi/FileValutazione.h"
#include "serie/ModoRischio.h"
#include "serie/ModoValuta.h"

namespace {

// The files named: one CSV table, or one or more assessment files.
Esito<> FileDaValutare(const QStringList& nomi, ArgomentiValuta& a)
{
    for (const QString& nome : nomi) {
        if (nome.endsWith(QLatin1String(kEstensioneValutazione), Qt::CaseInsensitive) &&
            a.ingresso.isEmpty()) {
            // Assessment files, each one building: as many as given.
            a.valutazioni << nome;
        } else if (a.ingresso.isEmpty() && a.valutazioni.isEmpty()) {
            a.ingresso = nome;
        } else {
            return Fallito(Errore{
                QStringLiteral("L'opzione --valuta vuole un solo file CSV, oppure uno o più file %1 (in "
                               "più: %2).")
                    .arg(QLatin1String(kEstensioneValutazione), nome)});
        }
    }
    return {};
}

Esito<ArgomentiValuta> LeggiArgomentiValuta(const QStringList& argomenti)
{
    const RegoleDelModo regole{QStringLiteral("--valuta"),
                               {{QStringLiteral("uscita"), QStringLiteral("il file dei risultati")},
                                {QStringLiteral("pdf"), QStringLiteral("la cartella delle pagine PDF")},
                                {QStringLiteral("sovrascrivi"), QString()},
                                {QStringLiteral("salva"), QStringLiteral("la cartella delle valutazioni")},
                                {QStringLiteral("formato-uscita"), QStringLiteral("excel oppure unix")}},
                               [](const QString& argomento) {
                                   return QStringLiteral("L'opzione --valuta non conosce %1.").arg(argomento);
                               },
                               [](const QStringList& posizionali) {
                                   ArgomentiValuta prova;
                                   return FileDaValutare(posizionali, prova);
                               }};
    const Esito<ArgomentiLetti> letti = LeggiArgomenti(regole, argomenti);
    if (!letti) {
        return Fallito(letti.ErroreAvuto());
    }
    ArgomentiValuta a;
    if (const Esito<> file = FileDaValutare(letti->posizionali, a); !file) {
        return Fallito(file.ErroreAvuto());
    }
    if (a.ingresso.isEmpty() && a.valutazioni.isEmpty()) {
        return Fallito(Errore{
            QStringLiteral("L'opzione --valuta vuole il file CSV degli edifici da valutare, oppure i loro "
                           "file %1.")
                .arg(QLatin1String(kEstensioneValutazione))});
    }
    a.uscita = letti->Valore(QStringLiteral("uscita"));
    a.cartellaPdf = letti->Valore(QStringLiteral("pdf"));
    a.cartellaValutazioni = letti->Valore(QStringLiteral("salva"));
    a.sovrascrivi = letti->Indicata(QStringLiteral("sovrascrivi"));
    if (letti->Indicata(QStringLiteral("formato-uscita"))) {
        const QString formato = letti->Valore(QStringLiteral("formato-uscita"));
        if (formato == QLatin1String("excel")) {
            a.formato = FormatoUscita::Excel;
        } else if (formato == QLatin1String("unix")) {
            a.formato = FormatoUscita::Unix;
        } else {
            return Fallito(Errore{
                QStringLiteral("--formato-uscita vuole excel (UTF-8 con BOM e righe CRLF, per Excel) oppure "
                               "unix (UTF-8 e righe LF), non \"%1\".")
                    .arg(formato)});
        }
    }
    if (a.sovrascrivi && a.cartellaPdf.isEmpty() && a.cartellaValutazioni.isEmpty()) {
        return Fallito(Errore{QStringLiteral("--sovrascrivi vale per le pagine PDF e i file di valutazione: "
                                             "indicare anche --pdf CARTELLA o --salva CARTELLA.")});
    }
    return a;
}

} // namespace

int ValutaDaRiga(const ModoRiga& modo, const QStringList& argomenti, int& argc, char** argv)
{
    const Esito<ArgomentiValuta> letti = LeggiArgomentiValuta(argomenti);
    if (!letti) {
        return ErroreDUso(letti.Motivo(), modo.RigaDUso());
    }
    const auto app = ApplicazioneDelModo(
        letti->cartellaPdf.isEmpty() ? UsoGrafico::Nessuno : UsoGrafico::Pagine, argc, argv);
    RiportaDensitaPrecedentiSullaConsole();
    return Valuta(*letti, PercorsoArchivioDistribuito(), PercorsoDensitaUtente(), ConsoleErrori());
}

int RischioDaRiga(const ModoRiga& modo, const QStringList& argomenti, int& argc, char** argv)
{
    const RegoleDelModo regole{
        QStringLiteral("--rischio"),
        {{QStringLiteral("uscita"), QStringLiteral("il file dei risultati")}},
        [](const QString& argomento) {
            return QStringLiteral("L'opzione --rischio non conosce %1.").arg(argomento);
        },
        [](const QStringList&) { return Esito<>(); }};
    const Esito<ArgomentiLetti> letti = LeggiArgomenti(regole, argomenti);
    if (!letti) {
        return ErroreDUso(letti.Motivo(), modo.RigaDUso());
    }
    if (letti->posizionali.isEmpty()) {
        return ErroreDUso(QStringLiteral("L'opzione --rischio vuole uno o più file %1.")
                              .arg(QLatin1String(kEstensioneValutazione)),
                          modo.RigaDUso());
    }
    const auto app = ApplicazioneDelModo(UsoGrafico::Nessuno, argc, argv);
    return ValutaRischi({letti->posizionali, letti->Valore(QStringLiteral("uscita"))}, ConsoleErrori());
}
