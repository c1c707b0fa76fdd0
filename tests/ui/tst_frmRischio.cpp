/*
 * Runs the program's risk screens in a test bench, feeds them named control actions and compares
 * the labels, printed pages and saved file with known results. Casa holds the answers to the
 * earlier steps and carries inside it the action lists for the 2024 screens, most simply those of
 * IngressiCasa. Each test builds its own Banco, so none depends on what another one entered.
 * Inside a test the order matters: choices first, then the walk, then the reading of the labels on
 * the screen where the walk ended. A step that succeeds returns an empty string, hence the many
 * comparisons with QString().
 */
#include "salvataggi/Impronta.h"
#include "tests/kit/Banco.h"
#include "tests/kit/LetturaPdf.h"
#include "tests/kit/OgniSchermata.h"
#include "tests/kit/Valutazioni.h"
#include "ui/Avvio.h"
#include "ui/Conservazione.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

// The 2024 screens walked as a user walks them, from the results screen to
// the result of the risk R and the frequency F, with the standard's own
// examples (Annex F) entered field by field.
class tst_frmRischio final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here, with initTestCase once before the
    // others. A slot whose name ends in _data is not a test: it fills the table of rows for the
    // slot of the same name without the suffix, which then runs once per row.
    void initTestCase();
    void casaF2();
    void ufficioF3();
    void relazioneDueZone();
    void salvaRiapri();
    void tastiera_data();
    void tastiera();
    void edizione2010_data();
    void edizione2010();
};

namespace {

using Azioni = QList<std::pair<QString, QString>>;

// The house of Annex F.2: 15 x 20 x 6 m, isolated, NG 4 (NSG 8 with k 2),
// typed on the custom location screen.
SceltePercorso Casa(const ScelteRischio& rischio)
{
    // The numbers are strings because they stand for text entered in fields. The three sides are
    // set by name, height first, so check the field and not the position when changing a size.
    SceltePercorso s;
    s.altezza = QStringLiteral("6");
    s.lunghezza = QStringLiteral("15");
    s.larghezza = QStringLiteral("20");
    s.posizione = QStringLiteral("Option3");
    // The density is the last of the four values, here 4. Typing it makes the program ask for a
    // confirmation, the one message casaF2 accepts.
    s.digitato =
        LuogoDigitato{QString(), QStringLiteral("TORINO"), QStringLiteral("TORINO"), QStringLiteral("4")};
    s.tipo = QStringLiteral("Edifici adibiti ad uso civile");
    s.rischio = QStringLiteral("Ordinario");
    s.rischio2024 = rischio;
    return s;
}

// These are the texts by which entries of the combo boxes are chosen, with the decimal comma of
// the screens. If an entry is reworded on the screen, its text has to follow here.
const QString kAsfalto =
    QStringLiteral("rt = 0,00001: Asfalto, linoleum, legno (resistenza di contatto di almeno 100 kΩ)");
const QString kRfRidotto = QStringLiteral("rf = 0,001: Rischio di incendio ridotto");
const QString kKs3Spire10 = QStringLiteral("KS3 = 0,2: Cavi non schermati, spire di circa 10 m²");

// The house's inputs beyond the defaults: the telecom line of 800 m, the one
// zone with people half the year, FT 0,1, the two systems.
ScelteRischio IngressiCasa(const Azioni& struttura = {})
{
    ScelteRischio r;
    r.struttura = struttura;
    // The actions form an ordered list of pairs, not a map, because a later action works on what
    // an earlier one selected and a control may appear twice. Here the telecom line is selected
    // first, so that 800 goes into its length.
    r.linee = {{"lstLinee", "Telecomunicazioni"}, {"txtLL", "800"}};
    // 4380 hours are half of the 8760 in a year. The list lstImpianti is used twice: the KS3
    // choice follows the selection of the power system and the UW choice follows that of the
    // telecom system, so moving either pair would put a value on the other system.
    r.zone = {{"txtTz", "4380"},
              {"cmbRt", kAsfalto},
              {"cmbRf", kRfRidotto},
              {"txtFT", "0,1"},
              {"lstImpianti", "linea \"Energia\""},
              {"cmbKS3", kKs3Spire10},
              {"lstImpianti", "linea \"Telecomunicazioni\""},
              {"cmbUW", "1,5 kV"}};
    return r;
}

// Turns the rich text of a label into plain text that the tests can search. A null label gives an
// empty string, so a control that was not found ends in a failed check and not in a crash.
QString Testo(const QLabel* etichetta)
{
    // A table's cells come out one to a line: "name", "= ", "value".
    QString testo = etichetta ? QTextDocumentFragment::fromHtml(etichetta->text()).toPlainText() : QString();
    // Joins the three lines of a table row into one: "R", "= " and "1,793·10⁻⁵" become "R =
    // 1,793·10⁻⁵", the form the expected strings are written in.
    return testo.replace(QStringLiteral("\n= \n"), QStringLiteral(" = "));
}

} // namespace

void tst_frmRischio::initTestCase()
{
    // Uses the application object that QTEST_MAIN creates, and does so before the first Banco
    // opens a screen.
    PreparaApplicazione(*qApp);
}

// R 1,793·10⁻⁵ (F.8) without protection; entrance SPDs of LPL III-IV bring
// it to 0,149·10⁻⁵ (F.9) while F stays above FT.
void tst_frmRischio::casaF2()
{
    // The path of the database comes from the build as a macro. It has to expand to a string
    // literal, since QStringLiteral takes nothing else.
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    // The second argument is the screen at which the walk stops. The labels read next belong to
    // that screen.
    QCOMPARE(banco.percorso.Esegui(Casa(IngressiCasa()), Schermata::RischioRisultato), QString());
    QString zone = Testo(banco.Controllo<QLabel>("lblZone"));
    QString conclusione = Testo(banco.Controllo<QLabel>("lblConclusione"));
    // F.8: RB 0,062, RU 0,003, RV 1,728 (x 10⁻⁵).
    QVERIFY2(zone.contains(QStringLiteral("R = 1,793·10⁻⁵ > RT = 1,000·10⁻⁵")), qPrintable(zone));
    // The parts add up to the total checked above: 0,062 + 0,003 + 1,728 = 1,793, in units of
    // 10⁻⁵. RV alone is over RT, which is why measures on the entering lines are enough to bring R
    // down.
    QVERIFY2(zone.contains(QStringLiteral("RB (danno materiale) = 0,062·10⁻⁵")), qPrintable(zone));
    QVERIFY2(zone.contains(QStringLiteral("RV (danno materiale, fulmine sulle linee) = 1,728·10⁻⁵")),
             qPrintable(zone));
    QVERIFY2(conclusione.contains(QStringLiteral("Rischio R: supera RT in Zona 1")), qPrintable(conclusione));
    QVERIFY2(
        conclusione.contains(QStringLiteral(
            "Protezione più leggera per R: nessun LPS, SPD ingresso livello III-IV, nessun SPD coordinato.")),
        qPrintable(conclusione));
    QVERIFY2(conclusione.contains(QStringLiteral("Frequenza di danno F: supera FT in Zona 1 (F = ")),
             qPrintable(conclusione));

    // Back to the structure, the bonding added, forward again.
    Percorso& p = banco.percorso;
    // Premi also takes the screen that must be showing after the press, so each step checks the
    // navigation too. The way back goes one screen at a time, since the bonding is chosen on the
    // structure screen.
    QCOMPARE(p.Premi("cmdIndietro", Schermata::RischioZone), QString());
    QCOMPARE(p.Premi("cmdIndietro", Schermata::RischioLinee), QString());
    QCOMPARE(p.Premi("cmdIndietro", Schermata::RischioStruttura), QString());
    // PEB 0,05 scales the two line components: RV goes from 1,728 to 0,0864 and RU from 0,003 to
    // about 0,0002. RB stays at 0,062, and the sum rounds to 0,149.
    QCOMPARE(p.Scegli("cmbPEB", QStringLiteral("PEB = 0,05: SPD di ingresso per LPL III-IV")), QString());
    QCOMPARE(p.Premi("cmdAvanti", Schermata::RischioLinee), QString());
    QCOMPARE(p.Premi("cmdAvanti", Schermata::RischioZone), QString());
    QCOMPARE(p.Premi("cmdAvanti", Schermata::RischioRisultato), QString());
    // Both texts are read again because the strings taken before hold the result without the
    // bonding.
    zone = Testo(banco.Controllo<QLabel>("lblZone"));
    conclusione = Testo(banco.Controllo<QLabel>("lblConclusione"));
    // F.9: RB 0,062, RU ≈0, RV 0,086, R 0,149.
    QVERIFY2(zone.contains(QStringLiteral("R = 0,149·10⁻⁵ ≤ RT = 1,000·10⁻⁵")), qPrintable(zone));
    QVERIFY2(conclusione.contains(QStringLiteral("Rischio R: entro RT in ogni zona.")),
             qPrintable(conclusione));
    QVERIFY2(conclusione.contains(QStringLiteral("Frequenza di danno F: supera FT in Zona 1")),
             qPrintable(conclusione));

    // The results screen states the 2024 conclusion beside the old verdict.
    QCOMPARE(p.Premi("cmdIndietro", Schermata::RischioZone), QString());
    QCOMPARE(p.Premi("cmdIndietro", Schermata::RischioLinee), QString());
    QCOMPARE(p.Premi("cmdIndietro", Schermata::RischioStruttura), QString());
    QCOMPARE(p.Premi("cmdIndietro", Schermata::Risultato), QString());
    // The old verdict still asks for protection although R is now within RT: the two procedures
    // are shown side by side and the 2024 result does not replace the older one.
    QCOMPARE(
        banco.Controllo<QLabel>("lblConclusione")->text(),
        QStringLiteral("La struttura non è protetta in modo sufficiente: occorrono misure di protezione."));
    QVERIFY(banco.Controllo<QLabel>("lblDettagliConclusione")
                ->text()
                .contains(QStringLiteral("Rischio R: entro RT in ogni zona")));
    QVERIFY2(banco.Controllo<QLabel>("lblNotaConclusione")
                 ->text()
                 .contains(QStringLiteral("CEI EN IEC 62305-2 (edizione 2024)")),
             qPrintable(banco.Controllo<QLabel>("lblNotaConclusione")->text()));
    QVERIFY(banco.Controllo<QLabel>("lblNotaConclusione")->isVisible());
    // Only step 3's confirmation of the typed density.
    for (const auto& voce : banco.messaggi.voci) {
        // The title decides whether a message was expected. Another title, such as that of an
        // error, fails the test and prints the title and the text of the message.
        QVERIFY2(voce.titolo == QStringLiteral("Selezione corretta"),
                 qPrintable(voce.titolo + u' ' + voce.testo));
    }
}

// The office of Annex F.3: five zones, one power line of two sections, the
// telecom system fed by fibre. The zone figures of F.21, each worked out by
// hand from the note's inputs (ND = 4 · 27471,46 · 10⁻⁶ = 0,10989):
//   Z1 RAT = 0,10989 · 0,001 · 175/8760 · 0,01 = 0,002·10⁻⁵;
//   Z2 RAD = 0,10989 · 18/8760 · 0,1 = 2,258·10⁻⁵ (printed 2,259: section 11.8);
//   Z3 RB = 0,10989 · 0,01 · (440/8760 · 0,05 + 0,05) = 5,770·10⁻⁵,
//      RV = 0,0072 · 0,02 · 0,05251 = 0,756·10⁻⁵, R 6,526·10⁻⁵;
//   Z4 R = 0,179 + 0,023 = 0,202·10⁻⁵; Z5 R = 0,137 + 0,018 = 0,156·10⁻⁵.
void tst_frmRischio::ufficioF3()
{
    const QString interrata = QStringLiteral("CI = 0,3: Linea interrata");
    const QString suburbano = QStringLiteral("CE = 0,5: Suburbano");
    const QString automatici =
        QStringLiteral("rp = 0,2: Impianti automatici di estinzione o di allarme (protetti dalle "
                       "sovratensioni, vigili del fuoco entro 10 minuti)");
    ScelteRischio r;
    // The 4 typed here is the density in ND. The area comes from the sides set further down: 20 ·
    // 40 + 6 · 25 · (20 + 40) + π · 75² = 800 + 9000 + 17671,46 = 27471,46 m². PS 0,5 enters the
    // 0,01 of Z3 as 0,5 · 0,2 · 0,1, with rp and rf.
    r.struttura = {
        {"OptNSG", "sì"},
        {"txtNSG", "4"},
        {"cmbPS", "PS = 0,5: Struttura in cemento armato continuo o con telaio metallico interconnesso"}};
    // The telecom line is removed because fibre feeds that system. The power line gets two
    // sections, and the second txtLL belongs to the one just added. Together they give the 0,0072
    // used for RV: 4 · 40 · 1000 · 10⁻⁶ · 0,3 · 0,5 · 0,2 = 0,0048 for the first, and 4 · 40 · 100
    // · 10⁻⁶ · 0,3 · 0,5 = 0,0024 for the second, which has no transformer factor.
    r.linee = {{"lstLinee", "Telecomunicazioni"},
               {"cmdRimuoviLinea", "premi"},
               {"lstLinee", "Energia"},
               {"txtLL", "1000"},
               {"cmbCI", interrata},
               {"cmbCE", suburbano},
               {"cmbCT", "CT = 0,2: Linea di energia AT con trasformatore AT/BT ad avvolgimenti separati"},
               {"cmdAggiungiTratta", "premi"},
               {"txtLL", "100"},
               {"cmbCI", interrata},
               {"cmbCE", suburbano},
               {"cmbCLD", "CLD = 1, CLI = 1: Linea interrata non schermata"}};
    // Z3 is entered first, in the zone already present, because Z4 and Z5 are made by duplicating
    // and only the differing values are typed again. So Z5 takes rf 0,001 from Z4 but sets its own
    // rp. Inserting a step before a cmdDuplicaZona changes the copies as well. Z1 and Z2 start
    // from new zones instead; both are outdoors and have their system removed.
    r.zone = {
        {"txtNomeZona", "Z3"},
        {"txtTz", "440"},
        {"cmbRt", kAsfalto},
        {"cmbRf", "rf = 0,1: Rischio di incendio elevato"},
        {"cmbRp", automatici},
        {"txtFT", "0,05"},
        {"lstImpianti", "linea \"Energia\""},
        {"cmbKS3", kKs3Spire10},
        {"lstImpianti", "senza linea"},
        {"cmbUW", "1,5 kV"},
        {"cmdDuplicaZona", "premi"},
        {"txtNomeZona", "Z4"},
        {"txtTz", "2630"},
        {"cmbRf", kRfRidotto},
        {"cmbRp",
         "rp = 0,5: Estintori, idranti, allarmi manuali, compartimenti antincendio, vie di fuga protette"},
        {"cmdDuplicaZona", "premi"},
        {"txtNomeZona", "Z5"},
        {"txtTz", "2200"},
        {"cmbRp", automatici},
        {"cmbClasse", "Alta (Reparti ospedalieri, carceri, sale controllo, centrali elettriche, musei e beni "
                      "culturali)"},
        {"cmdAggiungiZona", "premi"},
        {"txtNomeZona", "Z1"},
        {"chkEsterna", "sì"},
        {"txtTz", "175"},
        {"cmbRt", "rt = 0,001: Marmo, ceramica"},
        {"cmdRimuoviImpianto", "premi"},
        {"cmdAggiungiZona", "premi"},
        {"txtNomeZona", "Z2"},
        {"chkEsterna", "sì"},
        {"txtTz", "18"},
        {"chkPO", "sì"},
        {"cmbRt", kAsfalto},
        {"cmdRimuoviImpianto", "premi"}};
    // Not built on Casa, since the office differs from it in sides, place, density and type of
    // building.
    SceltePercorso s;
    s.altezza = QStringLiteral("25");
    s.lunghezza = QStringLiteral("20");
    s.larghezza = QStringLiteral("40");
    s.posizione = QStringLiteral("Option3");
    s.digitato =
        LuogoDigitato{QString(), QStringLiteral("MILANO"), QStringLiteral("MILANO"), QStringLiteral("2")};
    s.tipo = QStringLiteral("Immobili ad uso ufficio");
    s.rischio = QStringLiteral("Ordinario");
    s.rischio2024 = r;

    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    QCOMPARE(banco.percorso.Esegui(s, Schermata::RischioRisultato), QString());
    const QString zone = Testo(banco.Controllo<QLabel>("lblZone"));
    // The whole label is searched, so the order in which the zones are listed does not matter. The
    // totals are rounded after adding: for Z5, 0,1375 + 0,0180 = 0,1555 gives 0,156, while the
    // rounded parts would give 0,155. Z2 and Z3 are the two zones over RT.
    for (const char* atteso :
         {"R = 0,002·10⁻⁵ ≤ RT", "R = 2,258·10⁻⁵ > RT", "R = 6,526·10⁻⁵ > RT", "R = 0,202·10⁻⁵ ≤ RT",
          "R = 0,156·10⁻⁵ ≤ RT", "RB (danno materiale) = 5,770·10⁻⁵",
          "RV (danno materiale, fulmine sulle linee) = 0,756·10⁻⁵", "F = 0,584 > FT = 0,05"}) {
        QVERIFY2(zone.contains(QString::fromUtf8(atteso)),
                 qPrintable(QString::fromUtf8(atteso) + u'\n' + zone));
    }
    // Only step 3's confirmation of the typed density.
    for (const auto& voce : banco.messaggi.voci) {
        QVERIFY2(voce.titolo == QStringLiteral("Selezione corretta"),
                 qPrintable(voce.titolo + u' ' + voce.testo));
    }
}

// Two zones and two lines entered on the screens, printed, and the pages
// read back: the conclusion first, the old page marked as indicative, a
// sheet per zone, the grid, the signature, and every page's foot.
void tst_frmRischio::relazioneDueZone()
{
    ScelteRischio r = IngressiCasa();
    // The copy takes over the values of the first zone, then gets its own name and hours. The
    // first zone keeps its 4380 hours, so its R on the printed page is still the 1,793·10⁻⁵ of
    // casaF2.
    r.zone << std::pair<QString, QString>{"cmdDuplicaZona", "premi"}
           << std::pair<QString, QString>{"txtNomeZona", "Cantina"}
           << std::pair<QString, QString>{"txtTz", "500"};
    // These details are looked for on the last page, each behind its printed caption. The two
    // addresses differ so that a mix-up between client and technician shows.
    r.firma = {{"txtIndirizzoCliente", "via Roma 1, Torino"},
               {"txtCommessa", "2027/15"},
               {"txtIndirizzoTecnico", "corso Francia 10, Torino"},
               {"txtIscrizione", "TO-4321"}};
    SceltePercorso s = Casa(r);
    s.cliente = QStringLiteral("Mario Rossi");
    s.tecnico = QStringLiteral("Ing. Anna Bianchi");

    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString pdf = cartella.filePath(QStringLiteral("stampata.pdf"));
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB), pdf);
    // Without a final screen the walk goes on to the end and leaves the printed file at the path
    // given to the bench. It must be finished before the file is read.
    QCOMPARE(banco.percorso.Esegui(s), QString());

    QString errore;
    // The extracted text has a form feed between pages, so the list index is the page number less
    // one.
    QStringList pagine = TestoDelPdf(pdf, &errore).split(u'\f');
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    // The count is taken from the PDF by a separate call, not from the pieces of text, and later
    // has to agree with the total printed in each foot. The minimum is 1 + 1 + 1 + 2 + 1 + 1 = 7
    // pages.
    const int n = PagineDelPdf(pdf);
    // The conclusion, the old page, structure and lines, two zones, the grid, the signature.
    QVERIFY2(n >= 7, qPrintable(QString::number(n)));
    for (QString& p : pagine) {
        // Runs of spaces in the extracted text become one, since the expected strings have single
        // spaces. Line breaks are kept, so an expected string has to stand on one line.
        p.replace(QRegularExpression(QStringLiteral("[ ]+")), QStringLiteral(" "));
    }
    // A page beyond the end counts as not containing the text, where at() alone would stop the
    // program. The failure messages use value() for the same reason.
    const auto contiene = [&](int pagina, const QString& testo) {
        return pagina < pagine.size() && pagine.at(pagina).contains(testo);
    };
    QVERIFY2(contiene(0, QStringLiteral("Conclusione")), qPrintable(pagine.value(0)));
    QVERIFY2(contiene(0, QStringLiteral("Norma applicata: CEI EN IEC 62305-2 (edizione 2024)")),
             qPrintable(pagine.value(0)));
    QVERIFY2(contiene(0, QStringLiteral("Rischio R: supera RT in Zona 1 (R = 1,793·10⁻⁵ > RT = 1,000·10⁻⁵)")),
             qPrintable(pagine.value(0)));
    QVERIFY2(contiene(0, QStringLiteral("Mario Rossi")), qPrintable(pagine.value(0)));
    QVERIFY2(
        contiene(1, QStringLiteral("Procedura semplificata CEI 81-1 (norma ritirata): esito indicativo")),
        qPrintable(pagine.value(1)));
    QVERIFY2(contiene(1, QStringLiteral("procedura semplificata (Norme CEI 81-1)")),
             qPrintable(pagine.value(1)));
    // What follows is searched in all the pages together, because the page on which the zone and
    // line sheets fall may move with the amount of content.
    const QString tutte = pagine.join(u'\n');
    QVERIFY(tutte.contains(QStringLiteral("zona \"Zona 1\"")));
    QVERIFY(tutte.contains(QStringLiteral("zona \"Cantina\"")));
    QVERIFY(tutte.contains(QStringLiteral("tz = 500 ore/anno")));
    QVERIFY(tutte.contains(QStringLiteral("Linea \"Telecomunicazioni\"")));
    QVERIFY(tutte.contains(QStringLiteral("LL = 800 m")));
    QVERIFY(tutte.contains(QStringLiteral("alternative di protezione")));
    QVERIFY2(contiene(n - 1, QStringLiteral("Timbro e firma del tecnico")), qPrintable(pagine.value(n - 1)));
    for (const char* dato :
         {"Ing. Anna Bianchi", "Mario Rossi", "Indirizzo via Roma 1, Torino", "Commessa n. 2027/15",
          "Indirizzo corso Francia 10, Torino", "Iscrizione all'albo n. TO-4321"}) {
        QVERIFY2(contiene(n - 1, QString::fromUtf8(dato)), qPrintable(pagine.value(n - 1)));
    }

    // Every page: "pag. X di Y", the program, the date, one fingerprint.
    const QRegularExpression piede(
        QStringLiteral("pag\\. (\\d+) di (\\d+) · Folgo10 [0-9.]+ · (\\d\\d/\\d\\d/\\d{4}) · "
                       "impronta dei dati ([0-9a-f]{12})"));
    // Starts empty so that the first page sets the fingerprint. Each later page is compared with
    // the one before it, which makes them all equal.
    QString impronta;
    for (int i = 0; i < n; ++i) {
        const QRegularExpressionMatch m = piede.match(pagine.value(i));
        // Captured groups: 1 is the page, 2 the total, 3 the date, 4 the twelve hex digits of the
        // fingerprint. The date is checked for its form only, as it changes with the day of the
        // run.
        QVERIFY2(m.hasMatch(), qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(pagine.value(i))));
        QCOMPARE(m.captured(1).toInt(), i + 1);
        QCOMPARE(m.captured(2).toInt(), n);
        QVERIFY(impronta.isEmpty() || impronta == m.captured(4));
        impronta = m.captured(4);
    }
}

// Saved from the print screen and opened in another run: the same inputs,
// the same result on the screen, the same fingerprint.
void tst_frmRischio::salvaRiapri()
{
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString file = cartella.filePath(QStringLiteral("casa.folgo10"));
    // Declared outside the block because these values outlive the first bench. That bench is
    // destroyed at the closing brace, before the second is built, so the assessment reaches the
    // second run through the file.
    QString zone;
    QString impronta;
    std::optional<IngressiRischio> rischio;
    {
        Banco primo(QStringLiteral(FOLGO_COMUNI_DB));
        QCOMPARE(primo.percorso.Esegui(Casa(IngressiCasa()), Schermata::RischioRisultato), QString());
        zone = Testo(primo.Controllo<QLabel>("lblZone"));
        QCOMPARE(primo.percorso.Premi("cmdStampa", Schermata::Stampa), QString());
        // The bench answers the request for a file name with this member, for saving an assessment
        // as well as for printing. It has to be set before the button is pressed.
        primo.messaggi.filePdf = file;
        // Saving does not leave the print screen, hence the same screen as the expected one.
        QCOMPARE(primo.percorso.Premi("cmdSalvaValutazione", Schermata::Stampa), QString());
        QVERIFY2(QFile::exists(file), qPrintable(primo.messaggi.Ultimo()));
        impronta = ImprontaValutazione(ValutazioneDellaProcedura(primo.procedura));
        rischio = primo.record.Rischio;
    }
    Banco secondo(QStringLiteral(FOLGO_COMUNI_DB));
    QVERIFY(ApriValutazione(secondo.procedura, file, nullptr));
    // The result has to be marked as calculated right after opening, before the 2024 screens are
    // visited.
    QVERIFY(secondo.record.RischioCalcolato);
    QVERIFY(secondo.record.Rischio == rischio);
    // The fingerprint is worked out again from the reopened data, so a value lost or altered in
    // the file would show here even if the labels looked the same.
    QCOMPARE(ImprontaValutazione(ValutazioneDellaProcedura(secondo.procedura)), impronta);
    QCOMPARE(impronta.size(), 12);
    // Walks forward without typing anything: the zone text at the end can match only if the
    // screens are filled from the opened file.
    QCOMPARE(secondo.percorso.Premi("cmdRischio2024", Schermata::RischioStruttura), QString());
    QCOMPARE(secondo.percorso.Premi("cmdAvanti", Schermata::RischioLinee), QString());
    QCOMPARE(secondo.percorso.Premi("cmdAvanti", Schermata::RischioZone), QString());
    QCOMPARE(secondo.percorso.Premi("cmdAvanti", Schermata::RischioRisultato), QString());
    QCOMPARE(Testo(secondo.Controllo<QLabel>("lblZone")), zone);
}

void tst_frmRischio::tastiera_data()
{
    QTest::addColumn<Schermata>("schermata");
    QTest::newRow("struttura") << Schermata::RischioStruttura;
    QTest::newRow("linee") << Schermata::RischioLinee;
    QTest::newRow("zone") << Schermata::RischioZone;
    QTest::newRow("risultato") << Schermata::RischioRisultato;
}

// Tab alone reaches every field and button of the screen, each once a round.
void tst_frmRischio::tastiera()
{
    QFETCH(Schermata, schermata);
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    // The record is filled before the screen opens, so that the screen shows a typical assessment
    // and its fields are there to be reached.
    banco.record = ValutazioneTipica();
    QWidget* schermo = banco.Apri(schermata);
    QVERIFY(schermo);
    QSet<QWidget*> attesi;
    // Collects the controls that Tab should stop at. The window check leaves out children that are
    // windows of their own, such as the popup of a combo box. A control with a focus proxy is left
    // out because the focus goes to the proxy and focusWidget() would never return the control
    // itself.
    for (QWidget* w : schermo->findChildren<QWidget*>()) {
        if (w->window() == schermo && w->isEnabled() && w->isVisibleTo(schermo) &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            // Of a group of option buttons Tab reaches the chosen one, the arrows the others.
            if (auto* opzione = qobject_cast<QRadioButton*>(w); opzione && !opzione->isChecked()) {
                continue;
            }
            attesi.insert(w);
        }
    }
    // Keeps the test from passing on an empty set, for instance if the screen opened with its
    // controls disabled.
    QVERIFY(attesi.size() >= 3);
    QSet<QWidget*> raggiunti;
    // Stops as soon as enough controls have been seen, or after two rounds. With ten expected
    // controls that is at most twenty presses, so a Tab cycle that skips one ends and is reported
    // below by name.
    for (int i = 0; i < 2 * int(attesi.size()) && raggiunti.size() < attesi.size(); ++i) {
        // Waits for the focus, since the window may become active a moment after it is shown.
        QTRY_VERIFY(QApplication::focusWidget());
        raggiunti.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (QWidget* w : attesi) {
        QVERIFY2(raggiunti.contains(w),
                 qPrintable(w->objectName() + QStringLiteral(" never reached by Tab")));
    }
    // Applies to the screen that has this option; on the others the lookup gives null and the
    // block is skipped. The down arrow has to move the choice to the next option, and choosing it
    // must enable its text field.
    if (auto* ng = banco.Controllo<QRadioButton>("OptNG")) {
        ng->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ng, Qt::Key_Down);
        QVERIFY(banco.Controllo<QRadioButton>("OptNSG")->isChecked());
        QVERIFY(banco.Controllo<QLineEdit>("txtNSG")->isEnabled());
    }
}

void tst_frmRischio::edizione2010_data()
{
    QTest::addColumn<Schermata>("schermata");
    QTest::newRow("struttura") << Schermata::R1Struttura;
    QTest::newRow("linee") << Schermata::R1Linee;
    QTest::newRow("risultato") << Schermata::R1Risultato;
}

// The 2010 screens say which edition they follow and until when it applies.
void tst_frmRischio::edizione2010()
{
    // Each row opens one screen on a bench of its own, with the same typical record.
    QFETCH(Schermata, schermata);
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    banco.record = ValutazioneTipica();
    QWidget* schermo = banco.Apri(schermata);
    QVERIFY(schermo);
    // The edition and its period are in the window title. The ending depends on the day the test
    // runs, so either wording is accepted, while the beginning and the edition are fixed.
    const QString titolo = schermo->windowTitle();
    QVERIFY2(titolo.startsWith(QStringLiteral("Rischio R1: ")), qPrintable(titolo));
    // Until 31/10/2027 "applicabile fino al 31/10/2027", afterwards "non più applicabile".
    QVERIFY2(titolo.contains(QStringLiteral("(CEI EN 62305-2:2013 (IEC 62305-2:2010), ")) &&
                 (titolo.endsWith(QStringLiteral("applicabile fino al 31/10/2027)")) ||
                  titolo.contains(QStringLiteral("non più applicabile dal 1/11/2027"))),
             qPrintable(titolo));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_frmRischio)
#include "tst_frmRischio.moc"
