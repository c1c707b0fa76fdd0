/*
 * Feeds tables of buildings to EseguiSerie in memory and compares what comes out with the wizard
 * screens, with fixed texts, or with a second run. Esegui runs the batch and reads its output back
 * as CSV, while PassaDalleSchermate types one row into a fresh Banco and collects what the screens
 * show, record and print. The tests start from RigaTipica, alter one or two fields and turn the
 * rows into bytes with Tabella, or read the example table from disk. Slots ending in _data supply
 * the rows that their namesakes fetch with QFETCH. The batch runs share the archive prepared in
 * initTestCase, so the densities set there are part of the expected figures.
 */
#include "core/Avvisi.h"
#include "core/Nomi.h"
#include "core/Tabelle.h"
#include "file/LettoreCsv.h"
#include "file/RigaCsv.h"
#include "location/CatalogoTerritorio.h"
#include "passi/DensitaArchivio.h"
#include "report/NomeFile.h"
#include "report/Pagina.h"
#include "salvataggi/FileValutazione.h"
#include "salvataggi/Risultati.h"
#include "serie/Colonne.h"
#include "serie/Serie.h"
#include "serie/ValutaRiga.h"
#include "tests/kit/Banco.h"
#include "tests/kit/Esiti.h"
#include "tests/kit/LetturaPdf.h"
#include "tests/kit/RigaSerie.h"
#include "ui/Avvio.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

// Batches of buildings against the real screens: every row of the example
// file is also walked through the wizard, and the batch must give what the
// screens give (the results, the record, the printed page, or the refusal).
class tst_Serie final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot before the others, and a failed check in it stops the test functions
    // from running, so they can rely on m_archivio being ready.
    void initTestCase();
    void esempio();
    void pagineComeStampaDati();
    void rifiutiDellaSerie_data();
    void rifiutiDellaSerie();
    void archivio_data();
    void archivio();
    void fileGuasto_data();
    void fileGuasto();
    void formatiDelFile_data();
    void formatiDelFile();
    void celleFormula_data();
    void celleFormula();
    void celleComeScritte();
    void caratteriNonAmmessi();
    void risultatiRiletti();
    void colonne();
    void rilettura();
    void nomePdf_data();
    void nomePdf();
    void paginaNonScritta();
    void avvisiSenzaControlli_data();
    void avvisiSenzaControlli();
    void nomiPresi_data();
    void nomiPresi();

private:
    // Must outlive the tests: the archive is made with this path, and risultatiRiletti adds a
    // folder of its own here. QTemporaryDir deletes its contents when the test object is
    // destroyed.
    QTemporaryDir m_cartella;
    QString m_archivio; // the shipped records with fictitious densities
};

namespace {

// What one batch run left behind, already parsed. The entries of righe and numeri go in pairs, and
// Valore finds a cell by the position of its column in intestazione, so a row must be as wide as
// the header.
struct Uscita
{
    // Starts as a success with default counts only to have a value; Esegui overwrites it with the
    // outcome of the run.
    Esito<ConteggiSerie, ErroreSerie> esito = ConteggiSerie{};
    // Stays empty when the output has no readable first record, which fileGuasto takes to mean
    // that not even the header was written.
    QStringList intestazione;
    QList<QStringList> righe;
    QList<qint64> numeri; // line of each output row in the output
    // The console lines of the run, followed by any "output unreadable" line that Esegui adds
    // itself. Tests that count the lines therefore also notice a broken output.
    QStringList avvisi;
    QByteArray scritta; // the output as written
};

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// with real content or check a minimum number of rows.
QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the batch on bytes held in memory, then reads the written table with the same LettoreCsv
// class that RigheDi uses for input. It checks nothing itself: a fault of the run stays in esito,
// and a fault of the output ends up in avvisi and in the rows.
Uscita Esegui(const QByteArray& tabella, const QString& archivio, const QString& pdf = QString(),
              bool sostituisci = false, const QString& valutazioni = QString())
{
    QBuffer ingresso;
    // The data must be set before open, because QBuffer ignores setData on an open buffer.
    ingresso.setData(tabella);
    ingresso.open(QIODevice::ReadOnly);
    QBuffer uscita;
    uscita.open(QIODevice::WriteOnly);
    QString avvisi;
    QTextStream flusso(&avvisi);
    Uscita u;
    // The page date is today's, the same DataDiOggi() that esempio passes to ComponiPagina when it
    // compares pages.
    OpzioniSerie opzioni{archivio, pdf, DataDiOggi()};
    opzioni.sostituisciPdf = sostituisci;
    opzioni.cartellaValutazioni = valutazioni;
    u.esito = EseguiSerie(ingresso, uscita, opzioni, flusso);
    flusso.flush();
    // The empty piece after the last newline is dropped, so the size of the list is the number of
    // lines printed.
    u.avvisi = avvisi.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    u.scritta = uscita.data();

    // The output is read through a second buffer, because the first one is open for writing only.
    QBuffer letto;
    letto.setData(uscita.data());
    letto.open(QIODevice::ReadOnly);
    LettoreCsv lettore(letto);
    RecordCsv r;
    Esito<LettoreCsv::Letto> lettura = lettore.Leggi(r);
    // The first record is the header and is kept apart. When the read fails or the table is empty,
    // the header and the rows stay empty and the loop below does not start.
    if (lettura && *lettura == LettoreCsv::Letto::Record) {
        u.intestazione = r.campi ? *r.campi : QStringList();
        lettura = lettore.Leggi(r);
    }
    // Ends at the end of the table or at a failed read; the check after the loop tells the two
    // apart. A record that was read but has faulty fields does not end it.
    for (; lettura && *lettura == LettoreCsv::Letto::Record; lettura = lettore.Leggi(r)) {
        // A faulty record: said, and its fields read as the fault, so no value matches.
        const QString guasto = r.campi ? QString() : QStringLiteral("output unreadable: ") + r.campi.Motivo();
        if (!r.campi) {
            u.avvisi.append(guasto);
        }
        // The fault text is repeated once per header column, so the row keeps its full width and
        // Valore can still index it.
        u.righe.append(r.campi ? *r.campi : QStringList(u.intestazione.size(), guasto));
        u.numeri.append(r.riga);
    }
    if (!lettura) {
        u.avvisi.append(QStringLiteral("output unreadable: ") + lettura.Motivo());
    }
    return u;
}

// Looks up a cell by row index, counted from 0 after the header, and by column name. An unknown
// column or a row past the end gives a text such as "<ND missing>", so a comparison fails and
// names the column instead of reading out of range.
QString Valore(const Uscita& u, int riga, const QString& colonna)
{
    const qsizetype i = u.intestazione.indexOf(colonna);
    return i < 0 || riga >= u.righe.size() ? QStringLiteral("<%1 missing>").arg(colonna) : u.righe[riga][i];
}

// The input rows of a table, by column.
QList<std::pair<qint64, RigaSerie>> RigheDi(const QByteArray& tabella)
{
    // Follows the same steps as the second half of Esegui, but sorts the fields into RigaSerie by
    // column. An empty table or an unreadable header gives an empty list.
    QBuffer b;
    b.setData(tabella);
    b.open(QIODevice::ReadOnly);
    LettoreCsv lettore(b);
    RecordCsv r;
    QList<std::pair<qint64, RigaSerie>> righe;
    Esito<LettoreCsv::Letto> letto = lettore.Leggi(r);
    if (!letto || *letto == LettoreCsv::Letto::Fine || !r.campi) {
        return righe;
    }
    const QStringList intestazione = *r.campi;
    // A faulty record ends the list: the batch run on the same table must then fail too.
    for (letto = lettore.Leggi(r); letto && *letto == LettoreCsv::Letto::Record && r.campi;
         letto = lettore.Leggi(r)) {
        RigaSerie riga;
        for (const VoceColonna& c : ColonneIngresso()) {
            // Columns are found by name, so their order in the table does not matter. One that is
            // not there reads as empty text, as if the cell had been left blank.
            const qsizetype i = intestazione.indexOf(QString::fromLatin1(c.nome));
            riga[c.id] = i < 0 ? QString() : (*r.campi)[i];
        }
        righe.append({r.riga, riga});
    }
    return righe;
}

// A valid row with a typed density, for variations.
RigaSerie RigaTipica()
{
    // The texts follow the order of the input columns, H to TECNICO, and the typed density 2,5
    // spares the row the archive lookup. Other tests depend on these values: "0,00520" is the ND
    // expected for this row, and PESCARA is part of the page names. Changing a text here means
    // changing those expectations too.
    RigaSerie r;
    const QStringList testi = {"10",  "12,5",   "8",         "2", "ITALIA",  "PESCARA", "PESCARA",
                               "2,5", "Scuole", "Ordinario", "",  "Cliente", "Tecnico"};
    // The list must hold a text for each of the kNumeroColonne columns, otherwise the index runs
    // past its end. METALLICA is left empty because a school refuses an option there.
    for (std::size_t i = 0; i < kNumeroColonne; ++i) {
        r.testi[i] = testi[static_cast<qsizetype>(i)];
    }
    return r;
}

// Writes the header and then one line per row, each ended by a newline. The cells go out in the
// order of testi, which must therefore match the order of ColonneIngresso. With no rows the result
// is the header line alone, which fileGuasto_data uses to cut the header off a table.
QByteArray Tabella(const QList<RigaSerie>& righe)
{
    QStringList intestazione;
    for (const VoceColonna& c : ColonneIngresso()) {
        intestazione << QString::fromLatin1(c.nome);
    }
    QString testo = RigaCsv(intestazione) + QLatin1Char('\n');
    for (const RigaSerie& r : righe) {
        testo += RigaCsv(QStringList(r.testi.begin(), r.testi.end())) + QLatin1Char('\n');
    }
    return testo.toUtf8();
}

// ---- The same building through the real screens -------------------------

struct DalleSchermate
{
    // The walk sets at most one of guasto, rifiuto and nonElencato. record and pagina are filled
    // only when it reaches the end, so a caller must rule out the three early ends before
    // comparing them.
    QString guasto;                                    // the walk itself went wrong
    std::optional<RegistratoreMessaggi::Voce> rifiuto; // the screen refused the row
    bool nonElencato = false; // the municipality is not in the location screen's list
    QString nd, na, esito;    // as the results screen shows them
    Valutazione record;
    PaginaReport pagina; // "Stampa dati" with the row's client and technician
};

// Clicks a button of the bench by object name, then waits for the screen that is open afterwards,
// which may not be the one clicked. False means that the button was not found or that the window
// did not become active in time. PassaDalleSchermate ignores the result and checks the step
// reached or the messages instead.
bool Clic(Banco& banco, const char* bottone)
{
    auto* b = banco.Controllo<QPushButton>(bottone);
    if (!b) {
        return false;
    }
    QTest::mouseClick(b, Qt::LeftButton);
    Banco::Smaltisci();
    if (QWidget* schermo = banco.procedura.Aperta()) {
        return QTest::qWaitForWindowActive(schermo);
    }
    return true;
}

// Picks the item when the list has it (and the chooser does not show it
// already), otherwise types the text.
void ScegliODigita(QComboBox* scelta, const QString& testo)
{
    // A chooser that already shows the text is left alone, so no selection is made for it.
    if (scelta->currentText() == testo) {
        return;
    }
    // The match is exact and case-sensitive, so "ordinario" does not pick "Ordinario". Text
    // outside the list, or a choice that fails, is typed instead, which leaves it to the screen to
    // accept or refuse what the row says.
    if (scelta->findText(testo, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0 || !Scegli(scelta, testo)) {
        Digita(scelta, testo, nullptr);
    }
}

// Returns the first message from index dopo onwards whose icon is not Informazione, or nothing.
// Callers pass the number of messages seen so far, so an earlier one is not taken for the refusal
// of the current step.
std::optional<RegistratoreMessaggi::Voce> Rifiuto(const Banco& banco, qsizetype dopo)
{
    for (qsizetype i = dopo; i < banco.messaggi.voci.size(); ++i) {
        if (banco.messaggi.voci[i].icona != Icona::Informazione) {
            return banco.messaggi.voci[i];
        }
    }
    return std::nullopt;
}

// Cuts a known start and end off a label: "    Nd = 0,00520 fulmini/anno" becomes "0,00520". A
// label of another shape comes back whole between angle brackets, so the comparison fails and
// shows the text found.
QString Dopo(const QString& testo, const QString& prima, const QString& poi = QString())
{
    if (!testo.startsWith(prima) || !testo.endsWith(poi)) {
        return QStringLiteral("<%1>").arg(testo);
    }
    return testo.mid(prima.size(), testo.size() - prima.size() - poi.size());
}

// Takes one row through the wizard: dimensions, position, location, type and risk, results, print.
// It stops at the first refusal, at a municipality the list does not have, or at a step that is
// not reached. Each call makes its own Banco, so no message, record or page from another row is
// left in it.
DalleSchermate PassaDalleSchermate(const QString& archivio, const RigaSerie& r)
{
    DalleSchermate d;
    Banco banco(archivio);
    // Captures d by reference and returns a copy, so what was collected before the fault is
    // returned along with the reason.
    const auto fallisci = [&d](const QString& perche) {
        d.guasto = perche;
        return d;
    };

    banco.Apri(Schermata::Dimensioni);
    Digita(banco.Controllo<QWidget>("txtAlt"), r[Colonna::H], nullptr);
    Digita(banco.Controllo<QWidget>("txtLun"), r[Colonna::L], nullptr);
    Digita(banco.Controllo<QWidget>("txtLar"), r[Colonna::W], nullptr);
    Clic(banco, "cmdAvanti");
    // The assignment is intended: it stores the refusal and tests whether there is one. Counting
    // starts from 0 because the bench is new and this is its first step.
    if ((d.rifiuto = Rifiuto(banco, 0))) {
        return d;
    }
    if (banco.procedura.Corrente() != Schermata::Posiz) {
        return fallisci(QStringLiteral("step 2 not reached"));
    }
    // The position becomes part of a control name: "2" looks for "Option2". A position without a
    // button ends as guasto and not as a refusal, since the screen gives no way to enter it;
    // rifiutiDellaSerie covers such values for the batch alone.
    const QByteArray opzione = "Option" + r[Colonna::Posizione].toLatin1();
    auto* posizione = banco.Controllo<QRadioButton>(opzione.constData());
    if (!posizione) {
        return fallisci(QStringLiteral("no position ") + r[Colonna::Posizione]);
    }
    QTest::mouseClick(posizione, Qt::LeftButton);
    Clic(banco, "cmdAvanti");
    if (banco.procedura.Corrente() != Schermata::Comuni) {
        return fallisci(QStringLiteral("step 3 not reached"));
    }

    // Taken before the location is chosen, so a message raised while choosing counts as a refusal
    // as much as one raised by "cmdAvanti".
    const qsizetype primaDelPasso3 = banco.messaggi.voci.size();
    // An empty INDICE takes the way through the catalogue lists, and a filled one the custom
    // location screen with the density typed in.
    if (r[Colonna::Indice].isEmpty()) {
        // The table has no region column but the screen asks for one, so it is looked up from
        // state and province. The comparison uses the names as the table holds them, before
        // NomeLeggibile changes them for display.
        std::optional<QString> regione;
        for (const VoceProvincia& p : TutteLeProvince()) {
            if (p.stato == r[Colonna::Stato] && p.provincia == r[Colonna::Prov]) {
                regione = p.regione;
            }
        }
        if (!regione) {
            return fallisci(QStringLiteral("province not in the catalogue"));
        }
        // The screen shows the names as they are read: the apostrophe for the stored caret.
        ScegliODigita(banco.Controllo<QComboBox>("cmbStato"), NomeLeggibile(r[Colonna::Stato]));
        ScegliODigita(banco.Controllo<QComboBox>("cmbRegione"), NomeLeggibile(*regione));
        ScegliODigita(banco.Controllo<QComboBox>("cmbComuni"), NomeLeggibile(r[Colonna::Prov]));
        // The list is searched after state, region and province have been set, so it holds what
        // those choices left in it.
        auto* elenco = banco.Controllo<QListWidget>("LstComuni");
        const QList<QListWidgetItem*> trovati =
            elenco->findItems(NomeLeggibile(r[Colonna::Citta]), Qt::MatchExactly);
        if (trovati.isEmpty()) {
            // The screen shows no message here, because there is nothing to select. The flag lets
            // esempio expect the batch's own notice for a municipality that is not in the archive.
            d.nonElencato = true;
            return d;
        }
        elenco->setCurrentItem(trovati.first());
        Clic(banco, "cmdAvanti");
    } else {
        Clic(banco, "cmdOption");
        if (banco.procedura.Corrente() != Schermata::Comuni2) {
            return fallisci(QStringLiteral("custom location screen not reached"));
        }
        // On the custom screen the names are typed exactly as the row has them, without
        // NomeLeggibile.
        Digita(banco.Controllo<QWidget>("txtStatoPers"), r[Colonna::Stato], nullptr);
        Digita(banco.Controllo<QWidget>("txtProvinciaPers"), r[Colonna::Prov], nullptr);
        Digita(banco.Controllo<QWidget>("txtComunePers"), r[Colonna::Citta], nullptr);
        Digita(banco.Controllo<QWidget>("txtIndicePers"), r[Colonna::Indice], nullptr);
        Clic(banco, "cmdAvanti");
    }
    if ((d.rifiuto = Rifiuto(banco, primaDelPasso3))) {
        return d;
    }
    if (banco.procedura.Corrente() != Schermata::Tipo) {
        return fallisci(QStringLiteral("step 4 not reached"));
    }

    ScegliODigita(banco.Controllo<QComboBox>("cmbTipo"), r[Colonna::Tipo]);
    ScegliODigita(banco.Controllo<QComboBox>("cmbRischioInc"), r[Colonna::Rischio]);
    // An empty METALLICA leaves the buttons as the screen set them. Otherwise "A" means "OptA",
    // which must be enabled as well as present: a click on a disabled button would change nothing
    // and the walk would go on with another option.
    if (!r[Colonna::Metallica].isEmpty()) {
        const QByteArray nome = "Opt" + r[Colonna::Metallica].toLatin1();
        auto* metallo = banco.Controllo<QRadioButton>(nome.constData());
        if (!metallo || !metallo->isEnabled()) {
            return fallisci(QStringLiteral("metal option not available"));
        }
        QTest::mouseClick(metallo, Qt::LeftButton);
    }
    // Taken after the choices, unlike in step 3: only messages raised by "cmdAvanti" count here.
    const qsizetype primaDelPasso4 = banco.messaggi.voci.size();
    Clic(banco, "cmdAvanti");
    if ((d.rifiuto = Rifiuto(banco, primaDelPasso4))) {
        return d;
    }
    if (banco.procedura.Corrente() != Schermata::Risultato) {
        return fallisci(QStringLiteral("results not reached"));
    }
    const QString poi = QStringLiteral(" fulmini/anno");
    d.nd = Dopo(banco.Controllo<QLabel>("lblNd")->text(), QStringLiteral("    Nd = "), poi);
    d.na = Dopo(banco.Controllo<QLabel>("lblNa")->text(), QStringLiteral("    Na = "), poi);
    d.esito = banco.Controllo<QLabel>("Label1")->text();

    // The same button name serves two screens: this click opens the print screen, and the later
    // one, after client and technician are typed, prints the page.
    Clic(banco, "cmdStampa");
    if (banco.procedura.Corrente() != Schermata::Stampa) {
        return fallisci(QStringLiteral("print screen not reached"));
    }
    Digita(banco.Controllo<QWidget>("txtIndirizzo"), r[Colonna::Cliente], nullptr);
    Digita(banco.Controllo<QWidget>("txtTecnico"), r[Colonna::Tecnico], nullptr);
    Clic(banco, "cmdStampa");
    // Exactly one page is expected: none means that nothing was printed, and more than one would
    // leave it unclear which to compare.
    if (banco.stampa.pagine.size() != 1) {
        return fallisci(QStringLiteral("nothing printed"));
    }
    d.pagina = banco.stampa.pagine.first();
    d.record = banco.record;
    return d;
}

} // namespace

void tst_Serie::initTestCase()
{
    PreparaApplicazione(*qApp);
    QVERIFY(m_cartella.isValid());
    // Every record with a fictitious density, a few with densities of their own,
    // so a density from the wrong record shows.
    m_archivio = ArchivioConDensita(QStringLiteral(FOLGO_COMUNI_DB), m_cartella.path());
    QVERIFY(!m_archivio.isEmpty());
    QCOMPARE(
        EseguiSql(m_archivio, {"UPDATE Comuni SET INDICE = 3.1 WHERE CITTA = 'SULMONA'",
                               "UPDATE Comuni SET INDICE = 2.8 WHERE CITTA = 'L^AQUILA'",
                               "UPDATE Comuni SET INDICE = 4 WHERE CITTA = 'MILANO'",
                               "UPDATE Comuni SET INDICE = 3.3 WHERE CITTA = 'VALVERDE' AND PROV = 'CATANIA'",
                               "UPDATE Comuni SET INDICE = 1.7 WHERE CITTA = 'VALVERDE' AND PROV = 'PAVIA'",
                               "UPDATE Comuni SET INDICE = 1.9 WHERE CITTA = 'CESENA'",
                               "UPDATE Comuni SET INDICE = 0 WHERE CITTA = 'PESCARA'"}),
        QString());
}

// Pairs each row of the example table with its result row by index, walks it through the screens,
// and also calls ValutaRiga directly, because the output table holds only texts and not the whole
// record.
void tst_Serie::esempio()
{
    const QByteArray tabella = Leggi(QStringLiteral(FOLGO_ESEMPIO));
    const auto righe = RigheDi(tabella);
    // Keeps the test from passing on nothing: an example that cannot be read gives an empty list,
    // and the loop below would not run at all.
    QVERIFY(righe.size() >= 12);
    const Uscita u = Esegui(tabella, m_archivio);
    QCOMPARE(Fallimento(u.esito), QString());
    QCOMPARE(u.righe.size(), righe.size());

    DensitaArchivio archivio(m_archivio);
    QSet<QString> posizioni, metalliche, tipi, rischi, fonti, rifiuti;
    qint64 valutate = 0;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const auto& [numero, riga] = righe[i];
        const QString dove = QStringLiteral("line %1").arg(numero);
        const DalleSchermate attese = PassaDalleSchermate(m_archivio, riga);
        QVERIFY2(attese.guasto.isEmpty(), qPrintable(dove + QStringLiteral(": ") + attese.guasto));
        const Esito<RigaValutata, RifiutoRiga> batch = ValutaRiga(riga, archivio);

        // Both ways of being turned away on screen must be a refusal in the batch. When the screen
        // had a message its text, title and icon must agree; when the municipality was not listed,
        // the text comes from AvvisoComuneNonInArchivio.
        if (attese.rifiuto || attese.nonElencato) {
            const QString messaggio =
                attese.rifiuto
                    ? attese.rifiuto->testo
                    : AvvisoComuneNonInArchivio(riga[Colonna::Citta], AltraDensita::ColonnaIndice).testo;
            QVERIFY2(!batch, qPrintable(dove));
            QCOMPARE(Valore(u, int(i), QStringLiteral("ERRORE")), messaggio);
            const Avviso& rifiuto = batch.ErroreAvuto().avviso;
            QCOMPARE(rifiuto.testo, messaggio);
            if (attese.rifiuto) {
                QCOMPARE(rifiuto.titolo, attese.rifiuto->titolo);
                QCOMPARE(rifiuto.icona, attese.rifiuto->icona);
            }
            // A refused row keeps its place in the output with the result columns empty, so no
            // stale or partial figure stands beside the error.
            for (const QString& c : QStringList{"AE", "CD", "NG", "ND", "NA", "ESITO"}) {
                QCOMPARE(Valore(u, int(i), c), QString());
            }
            // Only the first line is kept, since the checks after the loop look for opening lines
            // and not whole messages.
            rifiuti.insert(messaggio.section(QLatin1Char('\n'), 0, 0));
            continue;
        }

        ++valutate;
        // The conditional matters because the message may be evaluated even when the check passes,
        // and a successful result has no error to read.
        QVERIFY2(batch, qPrintable(batch ? QString()
                                         : dove + QStringLiteral(": ") + batch.ErroreAvuto().avviso.testo));
        QCOMPARE(Valore(u, int(i), QStringLiteral("ERRORE")), QString());
        QCOMPARE(Valore(u, int(i), QStringLiteral("ND")), attese.nd);
        QCOMPARE(Valore(u, int(i), QStringLiteral("NA")), attese.na);
        QCOMPARE(Valore(u, int(i), QStringLiteral("ESITO")), attese.esito);
        // The batch's record is the screens' record, field by field, and so is the page.
        QVERIFY2(batch->valutazione == attese.record, qPrintable(dove));
        QVERIFY2(ComponiPagina(batch->valutazione, DataDiOggi()) == attese.pagina, qPrintable(dove));
        const RisultatiSalvati risultati = RisultatiDi(attese.record);
        QCOMPARE(Valore(u, int(i), QStringLiteral("AE")), risultati.ae);
        QCOMPARE(Valore(u, int(i), QStringLiteral("CD")), risultati.cd);
        QCOMPARE(Valore(u, int(i), QStringLiteral("NG")), risultati.ng);
        // The input columns come back as written.
        for (const VoceColonna& c : ColonneIngresso()) {
            // Holds for the example's texts. A text starting like a formula would come back with
            // an apostrophe, as celleFormula shows.
            QCOMPARE(Valore(u, int(i), QString::fromLatin1(c.nome)), riga[c.id]);
        }
        // These sets are filled only by assessed rows, so an option that appears just in a refused
        // row does not count as covered below.
        posizioni.insert(riga[Colonna::Posizione]);
        metalliche.insert(riga[Colonna::Metallica]);
        tipi.insert(riga[Colonna::Tipo]);
        rischi.insert(riga[Colonna::Rischio]);
        fonti.insert(QString::number(int(*attese.record.Fonte)));
    }

    QCOMPARE(u.esito->valutate, valutate);
    QCOMPARE(u.esito->rifiutate, righe.size() - valutate);
    // The exit states seen in these tests are 0 when the rows were all assessed and the requested
    // pages written, 1 when the run finished but a row was refused or a page not written, and 2
    // when a fault stopped it.
    QCOMPARE(StatoUscita(u.esito), 1);
    // One console line per refusal and none for an assessed row.
    QCOMPARE(u.avvisi.size(), u.esito->rifiutate);

    // What the example is there to show.
    QCOMPARE(posizioni, (QSet<QString>{"1", "2", "3", "4"}));
    QCOMPARE(metalliche, (QSet<QString>{"", "A", "B", "C", "D", "E"}));
    QVERIFY(tipi.size() >= 5);
    QCOMPARE(rischi, (QSet<QString>{"Ridotto", "Ordinario", "Elevato"}));
    QCOMPARE(fonti, (QSet<QString>{QString::number(int(FonteIndice::Archivio)),
                                   QString::number(int(FonteIndice::Digitata))}));
    QVERIFY(rifiuti.contains(QStringLiteral(
        "Attenzione: H deve essere inferiore o uguale a 60 metri con questa procedura di calcolo")));
    QVERIFY(rifiuti.contains(QStringLiteral("Attenzione: separare i decimali con il carattere 'virgola'")));
    QVERIFY(rifiuti.contains(QStringLiteral("Selezionare il comune di appartenenza")));
}

// Checks first which pages were written, by name, and then compares the first page with the one
// the screens print, as words and positions read from the two PDFs.
void tst_Serie::pagineComeStampaDati()
{
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("pagine"));
    const QByteArray tabella = Leggi(QStringLiteral(FOLGO_ESEMPIO));
    const auto righe = RigheDi(tabella);
    QVERIFY(QDir().mkpath(pdf));
    const Uscita u = Esegui(tabella, m_archivio, pdf);
    QCOMPARE(Fallimento(u.esito), QString());
    QCOMPARE(u.esito->pdfNonScritti, 0);

    // One page per assessed row, none for a refused one.
    QStringList attesi;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        // An empty ERRORE marks an assessed row here, since pdfNonScritti has just been checked to
        // be 0.
        if (Valore(u, int(i), QStringLiteral("ERRORE")).isEmpty()) {
            attesi << NomePdf(righe[i].first, righe[i].second[Colonna::Citta]);
        }
    }
    QStringList scritti = QDir(pdf).entryList(QDir::Files);
    // Both lists are sorted because the folder lists names in its own order and the table gives
    // them in row order.
    attesi.sort();
    scritti.sort();
    QCOMPARE(scritti, attesi);

    // The first row's page, word for word and place for place, as "Stampa dati"
    // draws it for the same building typed into the screens.
    const RigaSerie& prima = righe.first().second;
    // Kept beside the folder of the pages and not inside it, so it is not one of the batch's
    // files.
    const QString stampata = cartella.filePath(QStringLiteral("stampata.pdf"));
    {
        DalleSchermate d = PassaDalleSchermate(m_archivio, prima);
        QVERIFY(d.guasto.isEmpty() && !d.rifiuto);
        StampaFinta stampante(stampata);
        QCOMPARE(stampante.StampaSullaPredefinita(d.pagina).esito, EsitoStampa::Stampata);
    }
    QString errore;
    const QList<ParolaPdf> dallaSerie =
        ParoleDelPdf(QDir(pdf).filePath(NomePdf(righe.first().first, prima[Colonna::Citta])), &errore);
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    const QList<ParolaPdf> dalloSchermo = ParoleDelPdf(stampata, &errore);
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    // Without a minimum number of words, two blank pages would agree with each other.
    QVERIFY(dalloSchermo.size() > 40);
    QCOMPARE(dallaSerie.size(), dalloSchermo.size());
    for (qsizetype i = 0; i < dalloSchermo.size(); ++i) {
        QCOMPARE(dallaSerie[i].testo, dalloSchermo[i].testo);
        // Words are compared in reading order, with a tolerance of 0.05 on the coordinates, so the
        // rounding of positions in the PDF does not fail the test.
        QVERIFY2(qAbs(dallaSerie[i].x0 - dalloSchermo[i].x0) < 0.05 &&
                     qAbs(dallaSerie[i].y0 - dalloSchermo[i].y0) < 0.05,
                 qPrintable(dalloSchermo[i].testo));
    }
    // Makes sure the row's own client is on the page, which two pages that both left it out would
    // not show.
    QVERIFY(TestoDelPdf(stampata, &errore).contains(prima[Colonna::Cliente]));
}

void tst_Serie::rifiutiDellaSerie_data()
{
    // The column travels as a plain int, and rifiutiDellaSerie uses it as an index into testi.
    QTest::addColumn<int>("colonna");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("frammento"); // empty: accepted
    QTest::addColumn<QString>("titolo");

    const QString errato = QStringLiteral("Dato errato");
    const QString opzione = QStringLiteral("Opzione errata");
    const auto c = [](Colonna x) { return int(x); };
    QTest::newRow("position 5") << c(Colonna::Posizione) << "5"
                                << "POSIZIONE" << opzione;
    QTest::newRow("position 0") << c(Colonna::Posizione) << "0"
                                << "POSIZIONE" << opzione;
    // The blank is not trimmed: " 1" is not taken for 1.
    QTest::newRow("position with a blank") << c(Colonna::Posizione) << " 1"
                                           << "POSIZIONE" << opzione;
    QTest::newRow("position empty") << c(Colonna::Posizione) << ""
                                    << "POSIZIONE" << opzione;
    QTest::newRow("metal option for a school") << c(Colonna::Metallica) << "A"
                                               << "vuota" << opzione;
    // The limit is on characters, not on the value: "12,345" is a modest height, but it has six
    // characters where five are allowed. "100000" and "99999" below stand on the two sides of the
    // same limit.
    QTest::newRow("H of six characters") << c(Colonna::H) << "12,345"
                                         << "colonna H supera i 5" << errato;
    QTest::newRow("L beyond the field") << c(Colonna::L) << "100000"
                                        << "colonna L supera i 5" << errato;
    QTest::newRow("L at the field's end") << c(Colonna::L) << "99999"
                                          << ""
                                          << "";
    // 26 and 25 are the two sides of the municipality's limit, as 71 and 70 are for the longer
    // limit of client and technician.
    QTest::newRow("municipality of 26")
        << c(Colonna::Citta) << QString(26, u'X') << "colonna CITTA supera i 25" << errato;
    QTest::newRow("municipality of 25") << c(Colonna::Citta) << QString(25, u'X') << ""
                                        << "";
    QTest::newRow("client of 71") << c(Colonna::Cliente) << QString(71, u'c') << "colonna CLIENTE supera i 70"
                                  << errato;
    QTest::newRow("technician of 70") << c(Colonna::Tecnico) << QString(70, u't') << ""
                                      << "";
    // A blank differs from an empty cell: empty sends the row to the archive, while " " counts as
    // a typed density and is refused as missing.
    QTest::newRow("a density of blanks") << c(Colonna::Indice) << " "
                                         << "Digitare un valore numerico"
                                         << "Dato mancante";
    QTest::newRow("risk with a blank") << c(Colonna::Rischio) << "Ordinario "
                                       << "Scegliere tra i tre tipi di rischio" << opzione;
}

// Changes one cell of a typical row and puts an unchanged row after it, whose result must be the
// usual one whatever happens to the first.
void tst_Serie::rifiutiDellaSerie()
{
    QFETCH(int, colonna);
    QFETCH(QString, testo);
    QFETCH(QString, frammento);
    QFETCH(QString, titolo);

    RigaSerie riga = RigaTipica();
    riga.testi[std::size_t(colonna)] = testo;
    // The batch goes on after a refusal.
    const Uscita u = Esegui(Tabella({riga, RigaTipica()}), m_archivio);
    QCOMPARE(Fallimento(u.esito), QString());
    QCOMPARE(u.righe.size(), 2);
    QCOMPARE(Valore(u, 1, QStringLiteral("ERRORE")), QString());
    QCOMPARE(Valore(u, 1, QStringLiteral("ND")), QStringLiteral("0,00520"));
    const QString errore = Valore(u, 0, QStringLiteral("ERRORE"));
    if (frammento.isEmpty()) {
        QCOMPARE(errore, QString());
        QCOMPARE(StatoUscita(u.esito), 0);
        // Accepted cases end here; the checks below are for refusals.
        return;
    }
    QVERIFY2(errore.contains(frammento), qPrintable(errore));
    QCOMPARE(StatoUscita(u.esito), 1);
    QCOMPARE(u.avvisi.size(), 1);
    QCOMPARE(u.avvisi.first(), QStringLiteral("riga 2: %1 - %2").arg(titolo, errore));
}

// These rows leave INDICE empty so that the density comes from the archive. The expected ng is the
// one set in initTestCase for that very record, so picking a namesake or a neighbour gives a
// different figure.
void tst_Serie::archivio_data()
{
    QTest::addColumn<QString>("stato");
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QString>("comune");
    QTest::addColumn<QString>("messaggio"); // empty: assessed
    QTest::addColumn<QString>("ng");

    // Expected when the province is not among those of the state; %1 is the province and %2 the
    // state.
    const QString altrove =
        QStringLiteral("La provincia \"%1\" non è tra quelle dello Stato \"%2\": scrivere Stato "
                       "e provincia come negli elenchi del passo 3, oppure indicare la "
                       "densità di fulmini nella colonna INDICE.");
    QTest::newRow("own density") << "ITALIA"
                                 << "L^AQUILA"
                                 << "SULMONA"
                                 << ""
                                 << "3,1";
    QTest::newRow("mixed-case province") << "ITALIA"
                                         << "Forlì"
                                         << "CESENA"
                                         << ""
                                         << "1,9";
    QTest::newRow("namesake, the first in the table") << "ITALIA"
                                                      << "PAVIA"
                                                      << "VALVERDE"
                                                      << ""
                                                      << "1,7";
    QTest::newRow("namesake, the later one") << "ITALIA"
                                             << "CATANIA"
                                             << "VALVERDE"
                                             << ""
                                             << "3,3";
    // initTestCase sets no density for this record, so 2,5 is the one it got from
    // ArchivioConDensita.
    QTest::newRow("San Marino") << "REPUBBLICA DI SAN MARINO"
                                << "RSM"
                                << "SAN MARINO"
                                << ""
                                << "2,5";
    QTest::newRow("density 0 is missing")
        << "ITALIA"
        << "PESCARA"
        << "PESCARA" << AvvisoDensitaMancante(AltraDensita::ColonnaIndice).testo << "";
    QTest::newRow("unknown municipality")
        << "ITALIA"
        << "L^AQUILA"
        << "ATLANTIDE"
        << AvvisoComuneNonInArchivio(QStringLiteral("ATLANTIDE"), AltraDensita::ColonnaIndice).testo << "";
    // SULMONA does exist, under L^AQUILA: the name alone is not enough to find a record.
    QTest::newRow("municipality of another province")
        << "ITALIA"
        << "TORINO"
        << "SULMONA"
        << AvvisoComuneNonInArchivio(QStringLiteral("SULMONA"), AltraDensita::ColonnaIndice).testo << "";
    // Names are compared with their case, and the province is refused before the municipality is
    // mentioned.
    QTest::newRow("province in lower case")
        << "ITALIA"
        << "torino"
        << "TORINO" << altrove.arg(QStringLiteral("torino"), QStringLiteral("ITALIA")) << "";
    QTest::newRow("province of another state")
        << "ITALIA"
        << "RSM"
        << "SAN MARINO" << altrove.arg(QStringLiteral("RSM"), QStringLiteral("ITALIA")) << "";
}

void tst_Serie::archivio()
{
    QFETCH(QString, stato);
    QFETCH(QString, provincia);
    QFETCH(QString, comune);
    QFETCH(QString, messaggio);
    QFETCH(QString, ng);

    RigaSerie riga = RigaTipica();
    riga[Colonna::Stato] = stato;
    riga[Colonna::Prov] = provincia;
    riga[Colonna::Citta] = comune;
    // Without this the 2,5 typed in RigaTipica would be used and the archive would not be
    // consulted.
    riga[Colonna::Indice].clear();
    const Uscita u = Esegui(Tabella({riga}), m_archivio);
    QCOMPARE(Fallimento(u.esito), QString());
    QCOMPARE(Valore(u, 0, QStringLiteral("ERRORE")), messaggio);
    QCOMPARE(Valore(u, 0, QStringLiteral("NG")), ng);
}

void tst_Serie::fileGuasto_data()
{
    QTest::addColumn<QByteArray>("testo");
    // -1 stands for no header either, as opposed to 0, which would be a header with no rows after
    // it.
    QTest::addColumn<int>("scritte"); // result rows written before the fault
    QTest::addColumn<QString>("errore");

    const QByteArray intestazione = Tabella({});
    // One typical row with its newline, made by cutting the header off a table of one row, so the
    // cases below can put tables together from pieces.
    const QByteArray buona = Tabella({RigaTipica()}).mid(intestazione.size());
    QTest::newRow("empty file") << QByteArray() << -1 << "riga 1: il file è vuoto, manca l'intestazione";
    // CLIENTE and TECNICO are absent here too, yet the message names only INDICE: those two
    // columns are optional.
    QTest::newRow("column missing")
        << QByteArray("H;L;W;POSIZIONE;STATO;PROV;CITTA;TIPO;RISCHIO;METALLICA\n") << -1
        << "riga 1: manca la colonna INDICE (le colonne sono "
           "H;L;W;POSIZIONE;STATO;PROV;CITTA;INDICE;TIPO;RISCHIO;METALLICA;CLIENTE;TECNICO)";
    // Read with the header's comma: H, L and W are there.
    QTest::newRow("columns missing, comma as separator")
        << QByteArray("H,L,W\n") << -1
        << "riga 1: mancano le colonne POSIZIONE, STATO, PROV, CITTA, INDICE, TIPO, RISCHIO, "
           "METALLICA (le colonne sono "
           "H;L;W;POSIZIONE;STATO;PROV;CITTA;INDICE;TIPO;RISCHIO;METALLICA;CLIENTE;"
           "TECNICO)";
    QTest::newRow("column twice") << QByteArray(intestazione).replace("CLIENTE", "H") << -1
                                  << "riga 1: la colonna H compare due volte nell'intestazione";
    QTest::newRow("a field short on line 4")
        << intestazione + buona + buona + QByteArray(buona).replace(";Tecnico", "") + buona << 2
        << "riga 4: 12 campi, l'intestazione ne ha 13";
    // The open quote takes in everything up to the end of the table, and the message gives the
    // line where it was opened.
    QTest::newRow("quote never closed on line 3") << intestazione + buona + "\"10;12,5\n"
                                                  << 1 << "riga 3: virgolette aperte e mai chiuse";
    QTest::newRow("UTF-8 on line 2, Windows-1252 on line 3")
        << intestazione + QByteArray(buona).replace("Cliente", "Citt\xc3\xa0") +
               QByteArray(buona).replace("Cliente", "Citt\xe0")
        << 1
        << "riga 3: il testo non è in UTF-8 come nelle righe precedenti (salvare il file con una sola "
           "codifica)";
}

void tst_Serie::fileGuasto()
{
    QFETCH(QByteArray, testo);
    QFETCH(int, scritte);
    QFETCH(QString, errore);
    const Uscita u = Esegui(testo, m_archivio);
    QCOMPARE(Fallimento(u.esito), errore);
    QCOMPARE(StatoUscita(u.esito), 2);
    // Written as it went: the rows before the fault are there (no header when it is the fault).
    QCOMPARE(u.intestazione.isEmpty() ? -1 : int(u.righe.size()), scritte);
    // And counted: each of them is a typical building, assessed.
    QCOMPARE(u.esito.ErroreAvuto().finora.valutate, std::max(scritte, 0));
    QCOMPARE(u.esito.ErroreAvuto().finora.rifiutate, 0);
}

// The same buildings saved the ways spreadsheets save them: the same results.
void tst_Serie::formatiDelFile_data()
{
    QTest::addColumn<QByteArray>("testo");
    QTest::addColumn<QString>("avviso"); // part of the line telling how it was read; empty: none

    RigaSerie accentata = RigaTipica();
    // The accent is what tells the encodings apart: with plain ASCII texts the UTF-8 and
    // Windows-1252 bytes would be identical.
    accentata[Colonna::Cliente] = QStringLiteral("Città");
    const QByteArray utf8 = Tabella({accentata, RigaTipica()});
    // The same table with another separator: fields holding it quoted.
    const auto conSeparatore = [&utf8](char sep) {
        QByteArray t;
        for (const QByteArray& riga : utf8.split('\n')) {
            QList<QByteArray> campi = riga.split(';');
            for (QByteArray& c : campi) {
                if (c.contains(sep)) {
                    c = '"' + c + '"';
                }
            }
            t += campi.join(sep) + (riga.isEmpty() ? "" : "\n");
        }
        return t;
    };
    QTest::newRow("UTF-8 with ';'") << utf8 << "";
    QTest::newRow("UTF-8 with a byte order mark and CRLF")
        << "\xEF\xBB\xBF" + QByteArray(utf8).replace("\n", "\r\n") << "";
    QTest::newRow("Windows-1252") << QByteArray(utf8).replace("Citt\xc3\xa0", "Citt\xe0") << "Windows-1252";
    QTest::newRow("comma") << conSeparatore(',') << "virgola";
    QTest::newRow("tab") << conSeparatore('\t') << "tabulazione";
    const qsizetype seconda = utf8.indexOf('\n') + 1;
    // Blank rows of several kinds: only separators, nothing at all, blanks between separators, and
    // fewer fields than the header. They must be skipped before fields are counted, otherwise the
    // short ones would stop the run.
    QTest::newRow("blank rows") << utf8.left(seconda) + ";;;;;;;;;;;;\n\n ; ;\r\n" + utf8.mid(seconda) +
                                       ";;\n"
                                << "";
}

void tst_Serie::formatiDelFile()
{
    QFETCH(QByteArray, testo);
    QFETCH(QString, avviso);
    RigaSerie accentata = RigaTipica();
    accentata[Colonna::Cliente] = QStringLiteral("Città");
    const Uscita attesa = Esegui(Tabella({accentata, RigaTipica()}), m_archivio);
    QCOMPARE(Fallimento(attesa.esito), QString());
    QCOMPARE(attesa.righe.size(), 2);

    const Uscita u = Esegui(testo, m_archivio);
    QCOMPARE(Fallimento(u.esito), QString());
    QCOMPARE(StatoUscita(u.esito), 0);
    QCOMPARE(u.intestazione, attesa.intestazione);
    QCOMPARE(u.righe, attesa.righe);
    // Checked on its own because the comparison above is between two outputs, which could both
    // have the accent wrong.
    QCOMPARE(Valore(u, 0, QStringLiteral("CLIENTE")), QStringLiteral("Città"));
    if (avviso.isEmpty()) {
        QCOMPARE(u.avvisi, QStringList());
    } else {
        QCOMPARE(u.avvisi.size(), 1);
        QVERIFY2(u.avvisi.first().contains(avviso), qPrintable(u.avvisi.first()));
    }
}

// Texts from the input that a spreadsheet would run as formulas come back
// with a leading apostrophe, whether every column is written back or not.
void tst_Serie::celleFormula_data()
{
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QString>("tecnico");
    QTest::addColumn<QString>("clienteScritto");
    QTest::addColumn<QString>("tecnicoScritto");
    QTest::newRow("= and @") << "=HYPERLINK(\"http://x\";\"y\")"
                             << "@SUM(1)"
                             << "'=HYPERLINK(\"http://x\";\"y\")"
                             << "'@SUM(1)";
    QTest::newRow("+ and -") << "+1+2"
                             << "-3"
                             << "'+1+2"
                             << "'-3";
    // The tab and the carriage return must survive as part of the cell here; celleComeScritte has
    // the tab that stands outside quotes and is dropped.
    QTest::newRow("tab and CR") << "\t=1"
                                << "\r=2"
                                << "'\t=1"
                                << "'\r=2";
    // An equals sign inside the text is harmless: only the first character decides.
    QTest::newRow("plain") << "Rossi = Bianchi"
                           << "Ing. Verdi"
                           << "Rossi = Bianchi"
                           << "Ing. Verdi";
}

void tst_Serie::celleFormula()
{
    QFETCH(QString, cliente);
    QFETCH(QString, tecnico);
    QFETCH(QString, clienteScritto);
    QFETCH(QString, tecnicoScritto);
    RigaSerie riga = RigaTipica();
    riga[Colonna::Cliente] = cliente;
    riga[Colonna::Tecnico] = tecnico;
    const QByteArray tutte = Tabella({riga});
    // With an old result column, which is not written back: the fields go one by one.
    const qsizetype fine = tutte.indexOf('\n');
    // Adds ";ESITO" to the header, and ";vecchio" to the row after taking off its final newline.
    // The arithmetic fits a table with a single row.
    const QByteArray conEsito =
        tutte.left(fine) + ";ESITO" + tutte.mid(fine, tutte.size() - fine - 1) + ";vecchio\n";
    for (const QByteArray& tabella : {tutte, conEsito}) {
        const Uscita u = Esegui(tabella, m_archivio);
        QCOMPARE(Fallimento(u.esito), QString());
        QCOMPARE(Valore(u, 0, QStringLiteral("CLIENTE")), clienteScritto);
        QCOMPARE(Valore(u, 0, QStringLiteral("TECNICO")), tecnicoScritto);
        QCOMPARE(Valore(u, 0, QStringLiteral("ERRORE")), QString());
    }
}

// A tab before a text out of quotes is no part of it for the reader, but a
// table copied back as it was written would lead its cell with the tab:
// the guard is for the cell as written, so no cell of the output starts with one.
void tst_Serie::celleComeScritte()
{
    const QByteArray tabella =
        "H;L;W;POSIZIONE;STATO;PROV;CITTA;INDICE;TIPO;RISCHIO;METALLICA;CLIENTE;TECNICO\n"
        "10;12,5;8;2;ITALIA;PESCARA;PESCARA;2,5;Scuole;Ordinario;;\t5;\tIng. Verdi\n";
    const Uscita u = Esegui(tabella, m_archivio);
    QCOMPARE(Fallimento(u.esito), QString());
    QCOMPARE(Valore(u, 0, QStringLiteral("CLIENTE")), QStringLiteral("5"));
    QCOMPARE(Valore(u, 0, QStringLiteral("ERRORE")), QString());
    // The raw bytes are checked because reading the table back drops such a tab and would hide it.
    QVERIFY2(!u.scritta.contains(";\t"), u.scritta.constData());
    // The empty METALLICA comes just before CLIENTE, hence the two semicolons in front of 5.
    QVERIFY2(u.scritta.contains(";;5;Ing. Verdi;"), u.scritta.constData());
}

// A result table given again as input: the apostrophes it put before
// formulas are taken off as it is read, so the texts are the user's own
// ("'=1+2" read as "=1+2", "'-0" as "-0") and the table comes back the same.
void tst_Serie::risultatiRiletti()
{
    // CODICE is not an input column, so the guard is tried both on a column the batch knows and on
    // one it only carries along.
    const QByteArray tabella =
        "CODICE;H;L;W;POSIZIONE;STATO;PROV;CITTA;INDICE;TIPO;RISCHIO;METALLICA;CLIENTE\n"
        "-0;10;12,5;8;2;ITALIA;PESCARA;PESCARA;2,5;Scuole;Ordinario;;=1+2\n";
    const Uscita prima = Esegui(tabella, m_archivio);
    QCOMPARE(Fallimento(prima.esito), QString());
    QCOMPARE(Valore(prima, 0, QStringLiteral("CLIENTE")), QStringLiteral("'=1+2"));
    QCOMPARE(Valore(prima, 0, QStringLiteral("CODICE")), QStringLiteral("'-0"));
    const QString salvate = m_cartella.filePath(QStringLiteral("riletti"));
    QVERIFY(QDir().mkpath(salvate));
    // The assessment folder is given only for this second run: the table shows the guarded text
    // again, while the saved assessment tells which text the row was really assessed with.
    const Uscita dopo = Esegui(prima.scritta, m_archivio, QString(), false, salvate);
    QCOMPARE(Fallimento(dopo.esito), QString());
    // What the row was assessed with, as its assessment file keeps it.
    const QStringList file = QDir(salvate).entryList({QStringLiteral("*.folgo10")});
    QCOMPARE(file.size(), 1);
    const auto letto = ApriFileValutazione(QDir(salvate).filePath(file[0]));
    QCOMPARE(Fallimento(letto), QString());
    QCOMPARE(letto->immissioni.cliente, QStringLiteral("=1+2"));
    QCOMPARE(Valore(dopo, 0, QStringLiteral("CLIENTE")), QStringLiteral("'=1+2"));
    QCOMPARE(Valore(dopo, 0, QStringLiteral("CODICE")), QStringLiteral("'-0"));
    QCOMPARE(Valore(dopo, 0, QStringLiteral("ERRORE")), QString());
    // Compared byte by byte: a second apostrophe, or a doubled result column, would show here.
    QCOMPARE(dopo.scritta, prima.scritta);
}

// A NUL or a direction control in a name would reach the table raw and
// reorder the printed page: the row is refused, naming the column.
void tst_Serie::caratteriNonAmmessi()
{
    RigaSerie direzione = RigaTipica();
    direzione[Colonna::Cliente] = QStringLiteral("\u202ELIAM\u202C Ing.");
    RigaSerie nullo = RigaTipica();
    nullo[Colonna::Tecnico] = QStringLiteral("Ing.") + QChar(0) + QStringLiteral("Rossi");
    RigaSerie luogo = RigaTipica();
    luogo[Colonna::Citta] = QStringLiteral("PESCARA\u200F");
    luogo[Colonna::Indice] = QStringLiteral("2,5");
    const Uscita u = Esegui(Tabella({direzione, nullo, luogo, RigaTipica()}), m_archivio);
    QCOMPARE(Fallimento(u.esito), QString());
    QCOMPARE(u.esito->rifiutate, 3);
    QCOMPARE(
        Valore(u, 0, QStringLiteral("ERRORE")),
        QStringLiteral("Il testo della colonna CLIENTE contiene il carattere U+202E, che cambia la direzione "
                       "del testo: toglierlo, perché la pagina stampata non lo mostrerebbe come è scritto"));
    QCOMPARE(Valore(u, 1, QStringLiteral("ERRORE")),
             QStringLiteral(
                 "Il testo della colonna TECNICO contiene il carattere nullo (U+0000): toglierlo, perché "
                 "la pagina stampata non lo mostrerebbe come è scritto"));
    QVERIFY2(Valore(u, 2, QStringLiteral("ERRORE"))
                 .startsWith(QStringLiteral("Il testo della colonna CITTA contiene il carattere U+200F")),
             qPrintable(Valore(u, 2, QStringLiteral("ERRORE"))));
    QCOMPARE(Valore(u, 3, QStringLiteral("ERRORE")), QString());
    // Written back, the refused row's NUL does not reach the table raw.
    QVERIFY(!u.scritta.contains('\0'));
    // The NUL comes back as U+FFFD, so the place where it stood remains visible.
    QCOMPARE(Valore(u, 1, QStringLiteral("TECNICO")), QStringLiteral("Ing.\uFFFDRossi"));
}

void tst_Serie::colonne()
{
    // CLIENTE and TECNICO left out, the columns in another order, a column of
    // the user's own: it comes back, and the building is assessed.
    const QByteArray tabella = "CODICE;TIPO;RISCHIO;METALLICA;H;L;W;POSIZIONE;STATO;PROV;CITTA;INDICE\n"
                               "S-001;Scuole;Ordinario;;10;12,5;8;2;ITALIA;PESCARA;PESCARA;2,5\n";
    const Uscita u = Esegui(tabella, m_archivio);
    QCOMPARE(Fallimento(u.esito), QString());
    // The result columns follow the input columns in a fixed order, and the optional columns left
    // out are not added.
    QCOMPARE(u.intestazione,
             (QStringList{"CODICE", "TIPO", "RISCHIO", "METALLICA", "H", "L", "W", "POSIZIONE", "STATO",
                          "PROV", "CITTA", "INDICE", "AE", "CD", "NG", "ND", "NA", "ESITO", "ERRORE"}));
    QCOMPARE(Valore(u, 0, QStringLiteral("CODICE")), QStringLiteral("S-001"));
    DensitaArchivio archivio(m_archivio);
    const Esito<RigaValutata, RifiutoRiga> attesa = ValutaRiga(RigaTipica(), archivio);
    QVERIFY(attesa);
    const RisultatiSalvati cifre = RisultatiDi(attesa->valutazione);
    // Twelve input columns come first, so index 12 is AE and the six cells run up to ESITO,
    // leaving out ERRORE.
    QCOMPARE(u.righe.first().mid(12, 6),
             (QStringList{cifre.ae, cifre.cd, cifre.ng, cifre.nd, cifre.na, cifre.esito}));
    QCOMPARE(StatoUscita(u.esito), 0);
}

void tst_Serie::rilettura()
{
    // A result table given again: its old results give way to the new ones, not
    // doubled, so a corrected table can simply be run again.
    const QByteArray tabella = Leggi(QStringLiteral(FOLGO_ESEMPIO));
    // Declared outside the block because its bytes are the input of the second run.
    QBuffer primo;
    {
        QBuffer ingresso;
        ingresso.setData(tabella);
        ingresso.open(QIODevice::ReadOnly);
        primo.open(QIODevice::WriteOnly);
        QString scartati;
        QTextStream avvisi(&scartati);
        QCOMPARE(Fallimento(EseguiSerie(ingresso, primo, {m_archivio, QString(), QString()}, avvisi)),
                 QString());
    }
    const Uscita secondo = Esegui(primo.data(), m_archivio);
    QCOMPARE(Fallimento(secondo.esito), QString());
    const Uscita diretto = Esegui(tabella, m_archivio);
    QCOMPARE(secondo.intestazione, diretto.intestazione);
    // The example has refused rows as well, so this also shows that the old ERRORE texts give way.
    QCOMPARE(secondo.righe, diretto.righe);
}

void tst_Serie::nomePdf_data()
{
    QTest::addColumn<qint64>("riga");
    QTest::addColumn<QString>("comune");
    QTest::addColumn<QString>("nome");

    QTest::newRow("plain") << qint64(2) << "SULMONA"
                           << "riga-0002-SULMONA.pdf";
    // The caret and the blanks each become an underscore, since the name goes into a file name.
    QTest::newRow("caret and blanks") << qint64(7) << "SANT^ANGELO D^ABRUZZO"
                                      << "riga-0007-SANT_ANGELO_D_ABRUZZO.pdf";
    QTest::newRow("accents kept") << qint64(8) << "CITTÀ SANT^ANGELO"
                                  << "riga-0008-CITTÀ_SANT_ANGELO.pdf";
    // Dots and slashes in front are dropped and the slash in the middle becomes an underscore, so
    // the name cannot lead out of the folder.
    QTest::newRow("a path climbing out") << qint64(9) << "../../etc/passwd"
                                         << "riga-0009-etc_passwd.pdf";
    // A run of unusable characters gives a single underscore, ":\" here, and the run at the end
    // gives none.
    QTest::newRow("Windows path signs") << qint64(10) << "C:\\x*?<>|\""
                                        << "riga-0010-C_x.pdf";
    QTest::newRow("nothing usable") << qint64(11) << " ^/. "
                                    << "riga-0011-comune.pdf";
    // The municipality is cut to 60 characters; the line number in front keeps rows with the same
    // beginning apart.
    QTest::newRow("long name cut") << qint64(12) << QString(100, u'A')
                                   << "riga-0012-" + QString(60, u'A') + ".pdf";
    // The line number is padded to at least four digits and is not cut when it is longer.
    QTest::newRow("many rows") << qint64(123456) << "ROMA"
                               << "riga-123456-ROMA.pdf";
}

void tst_Serie::nomePdf()
{
    QFETCH(qint64, riga);
    QFETCH(QString, comune);
    QFETCH(QString, nome);
    QCOMPARE(NomePdf(riga, comune), nome);
}

void tst_Serie::paginaNonScritta()
{
    QTemporaryDir cartella;
    // A folder in the place of the first row's file, to be replaced: that
    // page cannot be written, the next one is, and the table says which is missing.
    const QString occupato = cartella.filePath(NomePdf(2, QStringLiteral("PESCARA")));
    QVERIFY(QDir().mkpath(occupato));
    // Replacement is asked for so that the occupied name is really tried; without it the batch
    // would turn to a numbered name, as nomiPresi shows.
    const Uscita u = Esegui(Tabella({RigaTipica(), RigaTipica()}), m_archivio, cartella.path(), true);
    QCOMPARE(Fallimento(u.esito), QString());
    QCOMPARE(u.esito->valutate, 2);
    QCOMPARE(u.esito->pdfNonScritti, 1);
    QCOMPARE(StatoUscita(u.esito), 1);
    const QString errore = Valore(u, 0, QStringLiteral("ERRORE"));
    QVERIFY2(errore.startsWith(QStringLiteral("Pagina PDF non scritta nel file \"%1\": ").arg(occupato)),
             qPrintable(errore));
    // The figures stay although ERRORE is filled: the row was assessed and only its page failed,
    // so ERRORE alone does not mean a refusal.
    QCOMPARE(Valore(u, 0, QStringLiteral("ND")), QStringLiteral("0,00520"));
    QCOMPARE(Valore(u, 1, QStringLiteral("ERRORE")), QString());
    QVERIFY(QFileInfo(cartella.filePath(NomePdf(3, QStringLiteral("PESCARA")))).isFile());
    QCOMPARE(u.avvisi.size(), 1);
    QVERIFY(u.avvisi.first().startsWith(QStringLiteral("riga 2: Salvataggio non riuscito - ")));
}

// Names already taken in the pages' folder: a file, a link planted towards
// another file, a dangling link. No link is ever followed; without
// --sovrascrivi nothing is replaced and the console names the file written.
void tst_Serie::nomiPresi_data()
{
    QTest::addColumn<bool>("sostituisci");
    QTest::newRow("new names") << false;
    QTest::newRow("--sovrascrivi") << true;
}

void tst_Serie::nomiPresi()
{
    QFETCH(bool, sostituisci);
    QTemporaryDir cartella;
    QTemporaryDir altrove;
    const QString file = cartella.filePath(NomePdf(2, QStringLiteral("PESCARA")));
    const QString link = cartella.filePath(NomePdf(3, QStringLiteral("PESCARA")));
    const QString orfano = cartella.filePath(NomePdf(4, QStringLiteral("PESCARA")));
    const QString vittima = altrove.filePath(QStringLiteral("importante.txt"));
    {
        // The block closes both files, so their contents are on disk before the batch runs.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ieri");
        QFile v(vittima);
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.write("da non toccare");
    }
    QVERIFY(QFile::link(vittima, link));
    // The target is not there. Writing through this link would create it in the other folder,
    // which the listing below would show.
    QVERIFY(QFile::link(altrove.filePath(QStringLiteral("creato.pdf")), orfano));

    const Uscita u =
        Esegui(Tabella({RigaTipica(), RigaTipica(), RigaTipica()}), m_archivio, cartella.path(), sostituisci);
    QCOMPARE(Fallimento(u.esito), QString());
    QCOMPARE(u.esito->valutate, 3);
    // Whatever happened, the links stay links and nothing outside the folder is written.
    QCOMPARE(Leggi(vittima), QByteArray("da non toccare"));
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo(orfano).isSymLink());
    QCOMPARE(QDir(altrove.path()).entryList(QDir::Files), QStringList{QStringLiteral("importante.txt")});
    // Gives the name used when the first is taken, such as "riga-0002-PESCARA (2).pdf". The copy
    // is needed because replace changes the string it is called on.
    const auto conNumero = [](const QString& p) { return QString(p).replace(".pdf", " (2).pdf"); };
    if (sostituisci) {
        QVERIFY(Leggi(file).startsWith("%PDF-"));
        // Replacement applies to the ordinary file only; the rows of the two links are assessed
        // but their pages are not written.
        QCOMPARE(u.esito->pdfNonScritti, 2);
        QVERIFY2(Valore(u, 1, QStringLiteral("ERRORE")).contains(QStringLiteral("collegamento simbolico")),
                 qPrintable(Valore(u, 1, QStringLiteral("ERRORE"))));
        QVERIFY(!QFileInfo::exists(conNumero(file)));
    } else {
        QCOMPARE(Leggi(file), QByteArray("ieri"));
        QCOMPARE(u.esito->pdfNonScritti, 0);
        // Writing under another name is not a failure: the exit state stays 0 and the console
        // tells the name used for each page.
        QCOMPARE(StatoUscita(u.esito), 0);
        for (const QString& p : {file, link, orfano}) {
            QVERIFY2(Leggi(conNumero(p)).startsWith("%PDF-"), qPrintable(conNumero(p)));
        }
        QCOMPARE(u.avvisi.size(), 3);
        QCOMPARE(
            u.avvisi.first(),
            QStringLiteral("riga 2: pagina PDF scritta nel file \"%1\": \"%2\" esiste già (con --sovrascrivi "
                           "lo si sostituisce).")
                .arg(conNumero(file), QFileInfo(file).fileName()));
    }
}

// A refusal quoting the input reaches the terminal with its control
// characters escaped, and a huge field does not flood it.
void tst_Serie::avvisiSenzaControlli_data()
{
    QTest::addColumn<QString>("comune");
    QTest::addColumn<QString>("citato"); // in the console line
    // The escape character and the bell must come out as the visible texts \x1B and \x07, while
    // the ordinary characters around them stay.
    QTest::newRow("escape sequence") << QStringLiteral("ATL\x1b[2J\aNTIDE")
                                     << QStringLiteral("ATL\\x1B[2J\\x07NTIDE");
    QTest::newRow("long name") << QString(5000, u'X') << QString(300, u'X');
}

void tst_Serie::avvisiSenzaControlli()
{
    QFETCH(QString, comune);
    QFETCH(QString, citato);
    RigaSerie riga = RigaTipica();
    riga[Colonna::Citta] = comune;
    // With INDICE empty the municipality is looked up in the archive, and the refusal then quotes
    // its name.
    riga[Colonna::Indice].clear();
    const Uscita u = Esegui(Tabella({riga}), m_archivio);
    QCOMPARE(Fallimento(u.esito), QString());
    QCOMPARE(u.esito->rifiutate, 1);
    QCOMPARE(u.avvisi.size(), 1); // the refusal
    const QString linea = u.avvisi.first();
    QVERIFY2(linea.contains(citato), qPrintable(linea.left(200)));
    // Newlines cannot be seen here, since Esegui has already split on them; the count of one line
    // above is what rules them out.
    for (const QChar c : linea) {
        QVERIFY2(c.unicode() >= 0x20 && c.unicode() != 0x7F, qPrintable(linea.left(200)));
    }
    QVERIFY(linea.size() <= 401);
}

// Creates the application object that the widgets and qApp need, then runs the slots. The moc
// output has to be included because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(tst_Serie)
#include "tst_Serie.moc"
