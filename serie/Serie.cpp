#include "serie/Serie.h"

#include "serie/ModoRischio.h"

#include "file/LettoreCsv.h"
#include "file/RigaCsv.h"
#include "file/StessoFile.h"
#include "passi/DensitaArchivio.h"
#include "report/NomeFile.h"
#include "report/Pagina.h"
#include "report/ServizioStampa.h"
#include "salvataggi/Risultati.h"
#include "serie/Colonne.h"
#include "serie/SerieSalvata.h"
#include "serie/ValutaRiga.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QStringEncoder>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

// Where each column of the file goes.
struct Intestazione
{
    std::array<qsizetype, kNumeroColonne> posizione; // -1 for a column left out
    std::vector<qsizetype> ripetute;                 // input columns written back, in order
    qsizetype campi = 0;
    bool ripeteTutto = false; // every input column is written back
    // A result table read again: its cells carry the apostrophe it put before formulas.
    bool risultati = false;
    // Any R1 column in the header: R1 is computed and its results written.
    bool conR1 = false;
    std::array<qsizetype, kNumeroColonneR1> posizioneR1{};
    // A results table of assessment files read again: its 2024 columns come
    // back (empty, a table row has no rischio), so it gives itself again.
    bool con2024 = false;
};

QString ColonneAttese()
{
    QStringList nomi;
    for (const VoceColonna& c : ColonneIngresso()) {
        nomi << QString::fromLatin1(c.nome);
    }
    return nomi.join(QLatin1Char(';'));
}

Esito<Intestazione> LeggiIntestazione(const QStringList& campi, qint64 riga)
{
    const auto fallita = [riga](const QString& motivo) {
        return Fallito(Errore{QStringLiteral("riga %1: %2").arg(riga).arg(motivo)});
    };
    Intestazione t;
    QHash<QString, qsizetype> nomi;
    for (const QString& campo : campi) {
        t.conR1 = t.conR1 || IndiceColonnaR1(campo.trimmed());
    }
    for (qsizetype i = 0; i < campi.size(); ++i) {
        const QString nome = campi[i].trimmed();
        if (nomi.contains(nome)) {
            return fallita(QStringLiteral("la colonna %1 compare due volte nell'intestazione").arg(nome));
        }
        nomi.insert(nome, i);
        // A result table read again: its old results give way to the new ones.
        const bool del2024 = ColonneRisultato2024().contains(nome);
        t.con2024 = t.con2024 || del2024;
        if (!ColonneRisultato().contains(nome) && !(t.conR1 && ColonneRisultatoR1().contains(nome)) &&
            !del2024) {
            t.ripetute.push_back(i);
        } else {
            t.risultati = true;
        }
    }
    QStringList mancanti;
    for (const VoceColonna& c : ColonneIngresso()) {
        const QString nome = QString::fromLatin1(c.nome);
        t.posizione[static_cast<std::size_t>(c.id)] = nomi.value(nome, -1);
        if (c.obbligatoria && !nomi.contains(nome)) {
            mancanti << nome;
        }
    }
    if (!mancanti.isEmpty()) {
        return fallita(QStringLiteral("%1 %2 (le colonne sono %3)")
                           .arg(mancanti.size() == 1 ? QStringLiteral("manca la colonna")
                                                     : QStringLiteral("mancano le colonne"),
                                mancanti.join(QStringLiteral(", ")), ColonneAttese()));
    }
    for (std::size_t i = 0; i < kNumeroColonneR1; ++i) {
        t.posizioneR1[i] = nomi.value(ColonneIngressoR1()[i], -1);
    }
    t.campi = campi.size();
    t.ripeteTutto = static_cast<qsizetype>(t.ripetute.size()) == t.campi;
    return t;
}

// A text of the input as the table writes it back: guarded against formulas,
// and a NUL (which the row's check refuses) never raw in the file.
QString CellaScritta(const QString& testo)
{
    QString cella = CellaSicura(testo);
    cella.replace(QChar(0), QChar(0xFFFD));
    return cella;
}

// One line of a refusal or a failure for the console.
QString RigaAvviso(const QString& dove, const QString& titolo, QString testo)
{
    testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The message may quote the input: no control characters reach the
    // terminal, and a huge field does not flood it.
    QString linea = QStringLiteral("%1: %2 - %3").arg(dove, titolo, testo);
    if (linea.size() > 400) {
        linea = linea.left(400) + QStringLiteral("…");
    }
    for (qsizetype i = 0; i < linea.size(); ++i) {
        const char16_t u = linea[i].unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) {
            const QString citato = Citazione(linea.mid(i, 1));
            linea.replace(i, 1, citato);
            i += citato.size() - 1;
        }
    }
    return linea;
}

// The result table's header: the input columns it writes back, then AE to
// ESITO, the R1 results when the table has R1 columns, and ERRORE.
QString IntestazioneRisultati(QStringList nomi, bool conR1, bool con2024 = false)
{
    nomi << ColonneRisultato();
    if (conR1) {
        // Between ESITO and ERRORE.
        for (const QString& nome : ColonneRisultatoR1()) {
            nomi.insert(nomi.size() - 1, nome);
        }
    }
    if (con2024) {
        // After the R1 columns, before ERRORE.
        for (const QString& nome : ColonneRisultato2024()) {
            nomi.insert(nomi.size() - 1, nome);
        }
    }
    return RigaCsv(nomi) + QLatin1Char('\n');
}

// A row's results after its input columns, and the line's end.
void AggiungiRisultati(QString& linea, const QStringList& risultati)
{
    for (qsizetype k = 0; k < risultati.size(); ++k) {
        if (k > 0) {
            linea.append(u';');
        }
        AggiungiCampoCsv(linea, risultati[k]);
    }
    linea.append(u'\n');
}

ErroreSerie RisultatiNonScritti(const QIODevice& uscita, const ConteggiSerie& conteggi)
{
    return {QStringLiteral("impossibile scrivere i risultati (%1)").arg(uscita.errorString()), conteggi};
}

// The table's lines in UTF-8, through one buffer for the whole run.
class Scrittore final
{
public:
    explicit Scrittore(QIODevice& uscita) : m_uscita(uscita) {}

    // The input's own bytes, as far as they are written back unchanged.
    void Aggiungi(const QByteArray& grezzo) { m_grezzo = grezzo; }

    bool Scrivi(QStringView riga)
    {
        if (!m_grezzo.isEmpty()) {
            const qint64 n = m_grezzo.size();
            const bool scritto = m_uscita.write(m_grezzo.constData(), n) == n;
            m_grezzo.clear();
            if (!scritto) {
                return false;
            }
        }
        m_byte.resize(m_codifica.requiredSpace(riga.size()));
        const char* fine = m_codifica.appendToBuffer(m_byte.data(), riga);
        const qint64 n = fine - m_byte.constData();
        return m_uscita.write(m_byte.constData(), n) == n;
    }

private:
    QIODevice& m_uscita;
    QStringEncoder m_codifica{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    QByteArray m_byte;
    QByteArray m_grezzo;
};

// One building's results and files, shared by the table and the assessment files.
class Valutatore final
{
public:
    Valutatore(const OpzioniSerie& opzioni, ConteggiSerie& conteggi, QTextStream& avvisi)
        : m_opzioni(opzioni), m_conteggi(conteggi), m_avvisi(avvisi),
          m_archivio(opzioni.archivio, opzioni.densitaUtente),
          m_pagine(opzioni.pagine ? *opzioni.pagine : m_sistema), m_cartellaPdf(opzioni.cartellaPdf),
          m_cartellaValutazioni(opzioni.cartellaValutazioni)
    {
    }

    // AE to ERRORE for the row numbered `numero`, called `dove()` in the
    // messages (made only for a message: most rows have none).
    // With `conR1`, R1_RA to R1_LPS_MINIMO come before ERRORE.
    template <typename FaiDove>
    QStringList Valuta(const Immissioni& riga, qint64 numero, FaiDove dove, bool conR1)
    {
        const Esito<RigaValutata, RifiutoRiga> valutata = ValutaRiga(riga, m_archivio);
        QStringList risultati;
        QString errore;
        if (!valutata) {
            ++m_conteggi.rifiutate;
            const Avviso& rifiuto = valutata.ErroreAvuto().avviso;
            errore = rifiuto.testo;
            m_avvisi << RigaAvviso(dove(), rifiuto.titolo, errore) << '\n';
            for (qsizetype i = 1; i < ColonneRisultato().size(); ++i) {
                risultati << QString();
            }
        } else {
            ++m_conteggi.valutate;
            // The figures as the results screen and the file have them, in the columns' order.
            const RisultatiSalvati r = RisultatiDi(valutata->valutazione);
            risultati = QStringList{r.ae, r.cd, r.ng, r.nd, r.na, r.esito};
            if (!m_opzioni.cartellaPdf.isEmpty()) {
                const QString file = m_cartellaPdf.filePath(NomePdf(numero, riga.comune));
                // The screen's "Salva come PDF": the whole page or no file.
                const EsitoSalvataggio salvata = m_pagine.SalvaPdf(
                    ComponiPagina(valutata->valutazione, m_opzioni.data), file,
                    {m_opzioni.sostituisciPdf ? SeEsiste::Sostituisci : SeEsiste::NomeNuovo});
                if (salvata && !salvata->isEmpty() &&
                    QFileInfo(*salvata).fileName() != QFileInfo(file).fileName()) {
                    m_avvisi << QStringLiteral(
                                    "%1: pagina PDF scritta nel file \"%2\": \"%3\" esiste già (con "
                                    "--sovrascrivi lo si sostituisce).")
                                    .arg(dove(), QDir::toNativeSeparators(*salvata),
                                         QFileInfo(file).fileName())
                             << '\n';
                }
                if (!salvata) {
                    ++m_conteggi.pdfNonScritti;
                    errore = QStringLiteral("Pagina PDF non scritta nel file \"%1\": %2")
                                 .arg(QDir::toNativeSeparators(file), salvata.Motivo());
                    m_avvisi << RigaAvviso(dove(), QStringLiteral("Salvataggio non riuscito"), errore)
                             << '\n';
                }
            }
        }
        if (conR1) {
            risultati << RisultatiR1Riga(valutata);
        }
        // Refused rows too: read back, each gives its row again, refusal and all.
        if (!m_opzioni.cartellaValutazioni.isEmpty()) {
            const QString file = m_cartellaValutazioni.filePath(NomeFileValutazione(numero, riga.comune));
            const bool ingresso = std::any_of(m_opzioni.ingressi.cbegin(), m_opzioni.ingressi.cend(),
                                              [&file](const QString& i) { return StessoFile(i, file); });
            // Nothing is replaced unless asked, and a file being read never:
            // it gets " (2)" as a page does.
            const bool sostituisci = m_opzioni.sostituisciValutazioni && !ingresso;
            const Esito<QString> salvato =
                SalvaFileValutazione(FileDaRiga(riga, valutata, QDateTime::currentDateTimeUtc()), file,
                                     {sostituisci ? SeEsiste::Sostituisci : SeEsiste::NomeNuovo});
            if (salvato && QFileInfo(*salvato).fileName() != QFileInfo(file).fileName()) {
                m_avvisi << QStringLiteral("%1: valutazione scritta nel file \"%2\": \"%3\" %4.")
                                .arg(dove(), QDir::toNativeSeparators(*salvato), QFileInfo(file).fileName(),
                                     ingresso
                                         ? QStringLiteral("è uno dei file da valutare e non viene sostituito")
                                         : QStringLiteral("esiste già (con --sovrascrivi lo si sostituisce)"))
                         << '\n';
            }
            if (!salvato) {
                ++m_conteggi.valutazioniNonScritte;
                if (errore.isEmpty()) {
                    errore = salvato.Motivo();
                }
                m_avvisi << RigaAvviso(dove(), QStringLiteral("Salvataggio non riuscito"), salvato.Motivo())
                         << '\n';
            }
        }
        risultati << errore;
        return risultati;
    }

private:
    const OpzioniSerie& m_opzioni;
    ConteggiSerie& m_conteggi;
    QTextStream& m_avvisi;
    DensitaArchivio m_archivio;
    StampaDiSistema m_sistema;
    ServizioStampa& m_pagine;
    const QDir m_cartellaPdf;
    const QDir m_cartellaValutazioni;
};

} // namespace

int StatoUscita(const Esito<ConteggiSerie, ErroreSerie>& esito)
{
    if (!esito) {
        return 2;
    }
    return esito->rifiutate > 0 || esito->pdfNonScritti > 0 || esito->valutazioniNonScritte > 0 ? 1 : 0;
}

Esito<ConteggiSerie, ErroreSerie> EseguiSerie(QIODevice& ingresso, QIODevice& uscita,
                                              const OpzioniSerie& opzioni, QTextStream& avvisi)
{
    ConteggiSerie conteggi;
    const auto fallita = [&conteggi](const QString& testo) { return Fallito(ErroreSerie{testo, conteggi}); };
    LettoreCsv lettore(ingresso);
    RecordCsv record;

    // Told once, where the reader found out.
    const auto avvisiDelLettore = [&lettore, &avvisi] {
        for (const QString& a : lettore.Avvisi()) {
            avvisi << a << '\n';
        }
        avvisi.flush();
    };
    const Esito<LettoreCsv::Letto> prima = lettore.Leggi(record);
    if (!prima) {
        return fallita(prima.Motivo());
    }
    if (*prima == LettoreCsv::Letto::Fine) {
        return fallita(QStringLiteral("riga 1: il file è vuoto, manca l'intestazione"));
    }
    if (!record.campi) {
        return fallita(QStringLiteral("riga %1: %2").arg(record.riga).arg(record.campi.Motivo()));
    }
    const Esito<Intestazione> letta = LeggiIntestazione(*record.campi, record.riga);
    if (!letta) {
        return fallita(letta.Motivo());
    }
    const Intestazione& intestazione = *letta;
    QStringList ripetute;
    for (const qsizetype i : intestazione.ripetute) {
        ripetute << (*record.campi)[i].trimmed();
    }
    Scrittore scrittore(uscita);
    if (!scrittore.Scrivi(IntestazioneRisultati(ripetute, intestazione.conR1, intestazione.con2024))) {
        return Fallito(RisultatiNonScritti(uscita, conteggi));
    }

    Valutatore valutatore(opzioni, conteggi, avvisi);
    Immissioni riga;
    TestiR1 r1;
    QString linea;
    Esito<LettoreCsv::Letto> lettura = lettore.Leggi(record);
    for (; lettura && *lettura == LettoreCsv::Letto::Record; lettura = lettore.Leggi(record)) {
        if (!record.campi) {
            avvisiDelLettore();
            return fallita(QStringLiteral("riga %1: %2").arg(record.riga).arg(record.campi.Motivo()));
        }
        QStringList& campi = *record.campi;
        if (intestazione.risultati) {
            // The apostrophe this table put before a formula is no part of the text.
            for (QString& campo : campi) {
                if (campo.startsWith(u'\'') && RichiedeApostrofo(QStringView(campo).mid(1))) {
                    campo.remove(0, 1);
                }
            }
        }
        if (campi.size() != intestazione.campi) {
            avvisiDelLettore();
            return fallita(QStringLiteral("riga %1: %2 campi, l'intestazione ne ha %3")
                               .arg(record.riga)
                               .arg(campi.size())
                               .arg(intestazione.campi));
        }
        // Each column into its field of the record.
        for (std::size_t c = 0; c < kNumeroColonne; ++c) {
            const qsizetype p = intestazione.posizione[c];
            TestoDi(riga, static_cast<Colonna>(c)) = p < 0 ? QString() : campi[p];
        }
        for (std::size_t c = 0; c < kNumeroColonneR1; ++c) {
            const qsizetype p = intestazione.posizioneR1[c];
            r1[c] = p < 0 ? QString() : campi[p];
        }
        CompletaImmissioni(riga, r1);
        const qint64 numero = record.riga;
        QStringList risultati = valutatore.Valuta(
            riga, numero, [numero] { return QStringLiteral("riga %1").arg(numero); }, intestazione.conR1);
        if (intestazione.con2024) {
            for (qsizetype k = 0; k < ColonneRisultato2024().size(); ++k) {
                risultati.insert(risultati.size() - 1, QString());
            }
        }

        linea.resize(0); // keeps its room for the next row
        // Every input column comes back: the record as it was written, when
        // it is UTF-8 with ';' and holds no text a spreadsheet takes for a formula.
        // A tab or CR in the bytes as written may lead a cell the reader
        // trimmed ("\t5" read as "5"): the guard is for the cell as written.
        bool comeScritto = intestazione.ripeteTutto && lettore.GrezzoRiscrivibile() &&
                           !record.grezzo.contains('\t') && !record.grezzo.contains('\r') &&
                           !record.grezzo.contains('\0');
        for (qsizetype i = 0; comeScritto && i < campi.size(); ++i) {
            comeScritto = !RichiedeApostrofo(campi[i]);
        }
        if (comeScritto) {
            scrittore.Aggiungi(record.grezzo);
            linea.append(u';');
        } else {
            for (const qsizetype i : intestazione.ripetute) {
                AggiungiCampoCsv(linea, CellaScritta(campi[i]));
                linea.append(u';');
            }
        }
        AggiungiRisultati(linea, risultati);
        if (!scrittore.Scrivi(linea)) {
            return Fallito(RisultatiNonScritti(uscita, conteggi));
        }
    }
    avvisiDelLettore();
    if (!lettura) {
        return fallita(lettura.Motivo());
    }
    return conteggi;
}

Esito<ConteggiSerie, ErroreSerie> EseguiSerieDaFile(const QStringList& file, QIODevice& uscita,
                                                    const OpzioniSerie& opzioni, QTextStream& avvisi)
{
    ConteggiSerie conteggi;
    // Read first: the R1 columns are written when any file has R1 inputs.
    std::vector<Esito<Immissioni>> righe;
    righe.reserve(file.size());
    bool conR1 = false;
    for (const QString& nome : file) {
        const Esito<FileValutazione, FileNonLetto> letto = ApriFileValutazione(nome);
        if (!letto) {
            conR1 = conR1 || letto.ErroreAvuto().conR1;
            righe.push_back(Fallito(Errore{letto.Motivo()}));
            continue;
        }
        conR1 = conR1 || letto->immissioni.sceltaR1 || letto->immissioni.colonneR1;
        righe.push_back(letto->immissioni);
    }

    Scrittore scrittore(uscita);
    QStringList ingresso;
    for (const VoceColonna& c : ColonneIngresso()) {
        ingresso << QString::fromLatin1(c.nome);
    }
    if (conR1) {
        for (const QString& nome : ColonneIngressoR1()) {
            ingresso << nome;
        }
    }
    // Assessment files always have the 2024 columns, empty without a rischio.
    if (!scrittore.Scrivi(IntestazioneRisultati(ingresso, conR1, true))) {
        return Fallito(RisultatiNonScritti(uscita, conteggi));
    }
    Valutatore valutatore(opzioni, conteggi, avvisi);
    QString linea;
    for (qsizetype i = 0; i < file.size(); ++i) {
        const QString dove = QStringLiteral("file %1").arg(QDir::toNativeSeparators(file[i]));
        Immissioni riga;
        QStringList risultati;
        const Esito<Immissioni>& letta = righe[static_cast<std::size_t>(i)];
        if (!letta) {
            // A file that cannot be read is a refused row: the others go on.
            ++conteggi.rifiutate;
            avvisi << RigaAvviso(dove, QStringLiteral("File non valido"), letta.Motivo()) << '\n';
            const qsizetype vuoti = ColonneRisultato().size() - 1 + (conR1 ? ColonneRisultatoR1().size() : 0);
            for (qsizetype k = 0; k < vuoti; ++k) {
                risultati << QString();
            }
            risultati << letta.Motivo();
        } else {
            riga = *letta;
            risultati = valutatore.Valuta(
                riga, i + 1, [&dove] { return dove; }, conR1);
        }
        const Esito<QStringList> testi2024 = TestiRisultato2024(riga.rischio2024);
        const QString errore = risultati.takeLast();
        risultati << (testi2024 ? *testi2024 : QStringList(ColonneRisultato2024().size(), QString()));
        risultati << (errore.isEmpty() && !testi2024 ? testi2024.Motivo() : errore);
        linea.resize(0);
        // Texts a spreadsheet would run as formulas get their apostrophe, as in the table's run.
        for (const VoceColonna& c : ColonneIngresso()) {
            AggiungiCampoCsv(linea, CellaScritta(TestoDi(riga, c.id)));
            linea.append(u';');
        }
        if (conR1) {
            for (const QString& testo : ColonneR1Di(riga)) {
                AggiungiCampoCsv(linea, CellaScritta(testo));
                linea.append(u';');
            }
        }
        AggiungiRisultati(linea, risultati);
        if (!scrittore.Scrivi(linea)) {
            return Fallito(RisultatiNonScritti(uscita, conteggi));
        }
    }
    avvisi.flush();
    return conteggi;
}
