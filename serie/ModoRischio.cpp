#include "serie/ModoRischio.h"

#include "core/CalcoloRischio.h"
#include "core/Edizioni.h"
#include "core/ProtezioneMinima.h"
#include "core/R1.h"
#include "core/ValutaRischio.h"
#include "file/ScritturaIntera.h"
#include "file/StessoFile.h"
#include "salvataggi/FileValutazione.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

QString Nome(const QString& percorso)
{
    return QDir::toNativeSeparators(percorso);
}

QJsonValue Protezione(const EsitoProtezione& esito)
{
    if (!esito.combinazione) {
        return QJsonValue::Null;
    }
    const CombinazioneProtezione& c = *esito.combinazione;
    return QJsonObject{
        {QStringLiteral("PLPS"), c.PLPS}, {QStringLiteral("PEB"), c.PEB}, {QStringLiteral("PSPD"), c.PSPD}};
}

QJsonObject Rifiutato(const QString& file, const QString& errore)
{
    return QJsonObject{{QStringLiteral("file"), file}, {QStringLiteral("errore"), errore}};
}

// The file's 2024 risk, or why there is none.
Esito<RisultatoRischio> RischioDelFile(const QString& percorso)
{
    const Esito<FileValutazione, FileNonLetto> letto = ApriFileValutazione(percorso);
    if (!letto) {
        return Fallito(Errore{letto.Motivo()});
    }
    if (!letto->immissioni.rischio2024) {
        return Fallito(
            Errore{QStringLiteral("Il file \"%1\" non ha il rischio secondo l'edizione 2024 (manca il "
                                  "campo rischio).")
                       .arg(Nome(percorso))});
    }
    // The reader has checked the input with the engine's checks; the output
    // has no what-if grid, so only the evaluation and the two searches run.
    const IngressiRischio& rischio = *letto->immissioni.rischio2024;
    RisultatoRischio r = ValutaRischio(rischio);
    r.protezione_minima_R = CercaProtezioneMinima(rischio, false);
    r.protezione_minima = CercaProtezioneMinima(rischio, true);
    return r;
}

} // namespace

const QStringList& ColonneRisultato2024()
{
    static const QStringList nomi{QStringLiteral("R_MAX"), QStringLiteral("ZONA_R_MAX"),
                                  QStringLiteral("F_MAX"), QStringLiteral("ESITO_2024"),
                                  QStringLiteral("PROTEZIONE_2024")};
    return nomi;
}

Esito<QStringList> TestiRisultato2024(const std::optional<IngressiRischio>& rischio)
{
    if (!rischio) {
        return QStringList(ColonneRisultato2024().size(), QString());
    }
    const Esito<RisultatoRischio> r = CalcolaRischio(*rischio);
    if (!r) {
        return Fallito(r.ErroreAvuto());
    }
    // The first zone of the highest R names it, as the zones are listed.
    const RisultatoZona* zonaR = nullptr;
    double fMax = 0.0;
    for (const RisultatoZona& z : r->zone) {
        if (!zonaR || z.R > zonaR->R) {
            zonaR = &z;
        }
        fMax = std::max(fMax, z.F);
    }
    return QStringList{zonaR ? TestoRischioSerie(zonaR->R) : QString(), zonaR ? zonaR->nome : QString(),
                       TestoRischioSerie(fMax),
                       r->conforme ? QStringLiteral("conforme") : QStringLiteral("non conforme"),
                       TestoProtezione(r->protezione_minima)};
}

QJsonObject RisultatoRischioInJson(const QString& file, const RisultatoRischio& r)
{
    QJsonArray linee;
    for (const RisultatoLinea& l : r.linee) {
        linee.append(QJsonObject{{QStringLiteral("nome"), l.nome},
                                 {QStringLiteral("NL"), l.NL},
                                 {QStringLiteral("NI"), l.NI},
                                 {QStringLiteral("NDJ"), l.NDJ}});
    }
    QJsonArray zone;
    for (const RisultatoZona& z : r.zone) {
        zone.append(QJsonObject{
            {QStringLiteral("nome"), z.nome},
            {QStringLiteral("RAT"), z.RAT},
            {QStringLiteral("RAD"), z.RAD},
            {QStringLiteral("RB"), z.RB},
            {QStringLiteral("RC"), z.RC},
            {QStringLiteral("RM"), z.RM},
            {QStringLiteral("RU"), z.RU},
            {QStringLiteral("RV"), z.RV},
            {QStringLiteral("RW"), z.RW},
            {QStringLiteral("RZ"), z.RZ},
            {QStringLiteral("R"), z.R},
            {QStringLiteral("RL1"), z.RL1},
            {QStringLiteral("RL2"), z.RL2},
            {QStringLiteral("FC"), z.FC},
            {QStringLiteral("FM"), z.FM},
            {QStringLiteral("FW"), z.FW},
            {QStringLiteral("FZ"), z.FZ},
            {QStringLiteral("F"), z.F},
            {QStringLiteral("RT"), z.RT},
            {QStringLiteral("FT"), z.FT},
            {QStringLiteral("R_tollerabile"), z.R_tollerabile},
            {QStringLiteral("F_tollerabile"), z.F_tollerabile},
        });
    }
    return QJsonObject{
        {QStringLiteral("file"), file},
        {QStringLiteral("edizione"), CodiceEdizione(r.edizione)},
        {QStringLiteral("NSG"), r.NSG},
        {QStringLiteral("AD"), r.AD},
        {QStringLiteral("ND"), r.ND},
        {QStringLiteral("AM"), r.AM},
        {QStringLiteral("NM"), r.NM},
        {QStringLiteral("linee"), linee},
        {QStringLiteral("zone"), zone},
        {QStringLiteral("conforme"), r.conforme},
        {QStringLiteral("protezione_minima_R"), Protezione(r.protezione_minima_R)},
        {QStringLiteral("protezione_minima"), Protezione(r.protezione_minima)},
    };
}

int ValutaRischi(const ArgomentiRischio& argomenti, QTextStream& errori)
{
    const auto fallito = [&errori](const QString& messaggio) {
        errori << messaggio << '\n';
        errori.flush();
        return 2;
    };
    const bool console = argomenti.uscita.isEmpty() || argomenti.uscita == QLatin1String("-");
    for (const QString& nome : argomenti.file) {
        if (!console && StessoFile(nome, argomenti.uscita)) {
            return fallito(
                QStringLiteral("Il file dei risultati \"%1\" è il file stesso da valutare: indicarne un "
                               "altro.")
                    .arg(Nome(argomenti.uscita)));
        }
    }

    QJsonArray risultati;
    qint64 rifiutati = 0;
    for (const QString& nome : argomenti.file) {
        const Esito<RisultatoRischio> r = RischioDelFile(nome);
        if (!r) {
            ++rifiutati;
            errori << r.Motivo() << '\n';
            risultati.append(Rifiutato(nome, r.Motivo()));
            continue;
        }
        risultati.append(RisultatoRischioInJson(nome, *r));
    }
    const QByteArray testo = QJsonDocument(risultati).toJson(QJsonDocument::Indented);

    if (console) {
        QFile uscita;
        if (!uscita.open(stdout, QIODevice::WriteOnly) || uscita.write(testo) != testo.size() ||
            !uscita.flush()) {
            return fallito(QStringLiteral("Impossibile scrivere sull'uscita standard."));
        }
    } else {
        Esito<ScritturaIntera> aperto =
            ScritturaIntera::Apri(argomenti.uscita, {SeEsiste::Sostituisci, /*flussi=*/true});
        if (!aperto) {
            return fallito(QStringLiteral("Impossibile scrivere il file dei risultati \"%1\": %2.")
                               .arg(Nome(argomenti.uscita), aperto.Motivo()));
        }
        if (const Esito<> scritto = aperto->Scrivi(testo); !scritto) {
            return fallito(QStringLiteral("Impossibile scrivere il file dei risultati \"%1\": %2.")
                               .arg(Nome(argomenti.uscita), scritto.Motivo()));
        }
        if (const Esito<QString> concluso = aperto->Concludi(); !concluso) {
            return fallito(QStringLiteral("Impossibile scrivere il file dei risultati \"%1\": %2.")
                               .arg(Nome(argomenti.uscita), concluso.Motivo()));
        }
    }
    errori << QStringLiteral("File valutati: %1; file rifiutati: %2.")
                  .arg(argomenti.file.size() - rifiutati)
                  .arg(rifiutati)
           << '\n';
    errori.flush();
    return rifiutati > 0 ? 1 : 0;
}
