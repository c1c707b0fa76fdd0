/*
 * Drives the R1 screens through the Banco harness and checks what they show, store and print. Most
 * walks start from Fienile, which turns a set of R1 choices into a whole path, and use
 * banco.percorso to type and press. Other tests put a ready Valutazione in banco.record and open
 * one screen directly with Apri. After either start, the labels are read back as plain text, and
 * banco.record, banco.messaggi and banco.stampa show what was stored, refused or printed. Each
 * test builds its own Banco, so no record or message passes from one test to the next.
 */
#include "core/R1.h"
#include "report/Pagina.h"
#include "tests/kit/Banco.h"
#include "tests/kit/LetturaPdf.h"
#include "tests/kit/Valutazioni.h"
#include "ui/Avvio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>

// The R1 screens walked as a user walks them, from the results screen to
// the printed report with its R1 sheet read back from the PDF.
class tst_frmR1 final : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the slots in the order declared here, except that initTestCase comes first
    // wherever it stands. A slot whose name ends in _data is not a test of its own: it fills the
    // rows for the slot with the same name, so the two must be renamed together.
    void edizione_data();
    void edizione();
    void initTestCase();
    void passaggio_data();
    void passaggio();
    void paginaDalPdf();
    void indietroConserva();
    void lunghezzaNonNota();
    void lunghezzaSiSostituisce_data();
    void lunghezzaSiSostituisce();
    void rifiuti_data();
    void rifiuti();
    void soloLeRigheDelleTabelle_data();
    void soloLeRigheDelleTabelle();
    void lfPredefinita_data();
    void lfPredefinita();
    void bottoneSuiRisultati_data();
    void bottoneSuiRisultati();
    void nienteTagliato_data();
    void nienteTagliato();
    void sulloSchermo();
};

// Lets ScelteR1 be a column of test data: addColumn and QFETCH carry the value by its meta-type.
// The macro has to stand at global scope, after the type is complete, and so outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(ScelteR1)

namespace {

// The farm building of 15 x 20 x 6 m, isolated, density 4, fire risk
// ordinary, typed on the custom location screen.
SceltePercorso Fienile(const ScelteR1& r1)
{
    // The fields hold text as typed into the screens, not numbers, so a test can also send input
    // that does not parse. With H 6, L 15, W 20 and density 4 the path gives the ND of 1,03·10⁻²
    // that the expected results in passaggio_data and paginaDalPdf are built on: changing a value
    // here changes those.
    SceltePercorso s;
    s.altezza = QStringLiteral("6");
    s.lunghezza = QStringLiteral("15");
    s.larghezza = QStringLiteral("20");
    s.posizione = QStringLiteral("Option3");
    s.digitato =
        LuogoDigitato{QString(), QStringLiteral("TORINO"), QStringLiteral("TORINO"), QStringLiteral("4")};
    s.tipo = QStringLiteral("Edifici agricoli");
    s.rischio = QStringLiteral("Ordinario");
    // The first list of r1 goes to the controls of the structure screen, the second to those of
    // the lines screen. A control left out of both keeps the value the screen gives it.
    s.r1 = r1;
    return s;
}

// The verdict is compared whole, on the R1 result and again on the old results screen, so the
// sign, the spaces and the colon all count.
const QString kTollerabile = QStringLiteral("R1 ≤ RT: rischio tollerabile");
const QString kMisure = QStringLiteral("R1 > RT: occorrono misure di protezione");

// A label's text as read on the screen: its table cells side by side.
QString Leggibile(QString testo)
{
    // Tags go before the entities are decoded. In the other order "1 &lt; RS &gt; 0" would become
    // "1 < RS > 0" and lose its middle as if it were a tag. &amp; is decoded last for a like
    // reason: "&amp;lt;" must end as "&lt;", not as "<". A lone ">" as in "R1 > RT" is kept,
    // because the pattern needs an opening "<". The parameter is a copy, so the label is not
    // touched.
    testo.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return testo.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// Everything the open screen's labels say, in one text.
QString TestiDi(QWidget* schermo)
{
    // The search goes down through nested frames and takes hidden labels too. The newline after
    // each label keeps the end of one from joining the start of the next, so a text found by
    // contains() comes from a single label. Labels follow the widget tree and not their place on
    // the screen, so callers should look for pieces and not rely on order.
    QString tutto;
    for (const QLabel* l : schermo->findChildren<QLabel*>()) {
        tutto += Leggibile(l->text()) + u'\n';
    }
    return tutto;
}

// Reads one label by its object name. When there is no such label the result is a marker text
// instead of a null dereference, so a compare with an expected text fails and prints the marker.
QString Testo(const Banco& banco, const char* etichetta)
{
    const QLabel* l = banco.Controllo<QLabel>(etichetta);
    return l ? Leggibile(l->text()) : QStringLiteral("<no label>");
}

} // namespace

void tst_frmR1::initTestCase()
{
    // Runs once, before any Banco is built, so that each screen is created in an application
    // already set up.
    PreparaApplicazione(*qApp);
    // The path of the municipalities database is a macro set by the build. If the file is missing
    // the check fails here, and QtTest then runs none of the tests, instead of each walk failing
    // for a less clear reason.
    QVERIFY(QFile::exists(QStringLiteral(FOLGO_COMUNI_DB)));
}

void tst_frmR1::passaggio_data()
{
    QTest::addColumn<ScelteR1>("r1");
    QTest::addColumn<QStringList>("componenti");
    QTest::addColumn<QString>("r1Testo");
    QTest::addColumn<QString>("esito");
    QTest::addColumn<QString>("minimo");
    QTest::addColumn<QString>("dominante");

    // AD = 15 x 20 + 6 x 6 x (15 + 20) + 9 x pi x 6^2 = 2577,876 m²; ND = 4 x 2577,876 x 1 x 1E-6 =
    // 1,0312E-2. LA = rt LT = 0,01 x 0,01 = 1E-4; LB = rp rf hz LF = 1 x 0,01 x 1 x 0,01 = 1E-4. RA = ND x
    // PTA x PB x LA = 1,0312E-2 x 1 x 1 x 1E-4 = 1,03E-6; RB = ND x PB x LB = 1,03E-6. One aerial rural LV
    // line of 1000 m: NL = 4 x 40 x 1000 x 1 x 1 x 1 x 1E-6 = 0,16; RU = NL x PTU PEB PLD CLD x LU = 0,16 x 1
    // x 1E-4 = 1,60E-5 = RV. R1 = 2 x 1,0312E-6 + 2 x 1,6E-5 = 3,406E-5 > 1E-5. Class I alone: RA = RB =
    // 2,06E-8, R1 = 3,204E-5 > RT: not enough.
    QTest::newRow("fienile con linea di energia")
        << ScelteR1{{}, {{"chkEnergia", "sì"}, {"txtEnergiaLL", "1000"}}}
        << QStringList{"RA = ND · PA · LA = 1,03·10⁻⁶", "RB = ND · PB · LB = 1,03·10⁻⁶",
                       "RU = Σ (NL + NDJ) · PU · LU = 1,60·10⁻⁵", "RV = Σ (NL + NDJ) · PV · LV = 1,60·10⁻⁵"}
        << "R1 = RA + RB + RU + RV = 3,41·10⁻⁵ > RT = 1,00·10⁻⁵" << kMisure << "non sufficiente"
        << "RU";
    // The same line with SPDs of LPL I: PEB 0,01, RU = RV = 0,16 x 0,01 x 1E-4 = 1,6E-7;
    // R1 = 2,0624E-6 + 3,2E-7 = 2,38E-6 <= RT. RA and RB are equal, RA comes first.
    QTest::newRow("SPD di livello I")
        << ScelteR1{{}, {{"chkEnergia", "sì"}, {"cmbEnergiaSPD", "SPD per LPL I (PEB = 0,01)"}}}
        << QStringList{"RA = ND · PA · LA = 1,03·10⁻⁶", "RU = Σ (NL + NDJ) · PU · LU = 1,60·10⁻⁷"}
        << "R1 = RA + RB + RU + RV = 2,38·10⁻⁶ ≤ RT = 1,00·10⁻⁵" << kTollerabile << "nessuno"
        << "RA";
    // No line; LPS III (PB 0,1), warning notices (PTA 0,1), marble (rt 0,001), 4380 hours,
    // high panic (hz 10): LA = 0,001 x 0,01 x 0,5 = 5E-6, LB = 1 x 0,01 x 10 x 0,01 x 0,5 = 5E-4;
    // RA = 1,0312E-2 x 0,1 x 0,1 x 5E-6 = 5,16E-10; RB = 1,0312E-2 x 0,1 x 5E-4 = 5,16E-7.
    QTest::newRow("senza linee, LPS III")
        << ScelteR1{{{"cmbLps", "LPS di classe III (PB = 0,1)"},
                     {"chkPtaAvvisi", "sì"},
                     {"cmbSuolo", "Marmo, ceramica (rt = 0,001)"},
                     {"cmbPericolo", "Alto livello di panico (oltre 1000 persone) (hz = 10)"},
                     {"txtOre", "4380"}},
                    {}}
        << QStringList{"RA = ND · PA · LA = 5,16·10⁻¹⁰", "RB = ND · PB · LB = 5,16·10⁻⁷",
                       "RU = Σ (NL + NDJ) · PU · LU = 0"}
        << "R1 = RA + RB + RU + RV = 5,16·10⁻⁷ ≤ RT = 1,00·10⁻⁵" << kTollerabile << "nessuno"
        << "RB";
    // An adjacent structure of 10 x 10 x 10 m on a hilltop (CDJ 2) at the end of the line:
    // ADJ = 100 + 6 x 10 x 20 + 9 x pi x 100 = 4127,43 m²; NDJ = 4 x 4127,43 x 2 x 1 x 1E-6 = 0,0330;
    // RU = (0,16 + 0,0330) x 1E-4 = 1,93E-5 = RV; R1 = 2,0624E-6 + 3,86E-5 = 4,07E-5.
    QTest::newRow("struttura adiacente in cima a una collina")
        << ScelteR1{{},
                    {{"chkEnergia", "sì"},
                     {"chkEnergiaAdj", "sì"},
                     {"txtEnergiaAdjL", "10"},
                     {"txtEnergiaAdjW", "10"},
                     {"txtEnergiaAdjH", "10"},
                     {"cmbEnergiaAdjCD", "Isolata e sulla cima di una collina o di una montagna (CDJ = 2)"}}}
        << QStringList{"RU = Σ (NL + NDJ) · PU · LU = 1,93·10⁻⁵", "NDJ = 3,30·10⁻²"}
        << "R1 = RA + RB + RU + RV = 4,07·10⁻⁵ > RT = 1,00·10⁻⁵" << kMisure << "non sufficiente"
        << "RU";
}

// Walks to the R1 result and checks its labels, then goes on to print, then back to the old
// results screen. The order matters: each Premi acts on the screen the step before left open, and
// names the screen that must be open afterwards. An empty return text means the step went as
// asked; anything else is shown by QCOMPARE as the reason.
void tst_frmR1::passaggio()
{
    QFETCH(ScelteR1, r1);
    QFETCH(QStringList, componenti);
    QFETCH(QString, r1Testo);
    QFETCH(QString, esito);
    QFETCH(QString, minimo);
    QFETCH(QString, dominante);

    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    QCOMPARE(banco.percorso.Esegui(Fienile(r1), Schermata::R1Risultato), QString());
    // Taken while the R1 result is still the open screen; it also serves as the failure message
    // below, so a missing component is printed next to what was really shown.
    const QString mostrato = TestiDi(banco.procedura.Aperta());
    QCOMPARE(Testo(banco, "lblR1"), r1Testo);
    QCOMPARE(Testo(banco, "lblEsito"), esito);
    for (const QString& c : componenti) {
        QVERIFY2(mostrato.contains(c), qPrintable(c + QStringLiteral(" not in:\n") + mostrato));
    }
    QCOMPARE(Testo(banco, "lblLpsMinimo"),
             QStringLiteral("Classe minima dell'LPS che da sola porta R1 entro RT: ") + minimo);
    QCOMPARE(Testo(banco, "lblDominante"), QStringLiteral("Componente dominante: ") + dominante);
    QVERIFY(Testo(banco, "lblNota")
                .contains(QStringLiteral("Nessun tipo di struttura del programma è un ospedale")));
    // A walk with valid input must raise no message at all, warnings included.
    QVERIFY(banco.messaggi.voci.isEmpty());

    // On to the print screen and the printer: the report gains its R1 sheet.
    QCOMPARE(banco.percorso.Premi("cmdStampa", Schermata::Stampa), QString());
    // Both buttons have the same name. The first press, on the R1 result, opens the print screen;
    // this second one is on the print screen itself, which prints and stays open, so the expected
    // screen is Stampa both times.
    QCOMPARE(banco.percorso.Premi("cmdStampa", Schermata::Stampa), QString());
    QCOMPARE(banco.stampa.pagine.size(), 1);
    // The report is one captured page object whose seguenti holds the sheets after the first. That
    // is why the count above stays 1 while the R1 sheet is looked for here.
    QVERIFY(!banco.stampa.pagine.first().seguenti.isEmpty());

    // Back to the results: the risk's conclusion below the old verdict,
    // which stays as it was.
    QCOMPARE(banco.percorso.Premi("cmdIndietro", Schermata::Risultato), QString());
    QVERIFY(banco.Controllo<QWidget>("FrameConclusione")->isVisible());
    QCOMPARE(Testo(banco, "lblConclusione"), esito);
    // The detail line joins the two texts already checked on the R1 result with "; " and closes
    // with a full stop. Building it from the same columns makes the two screens agree word for
    // word.
    QCOMPARE(Testo(banco, "lblDettagliConclusione"),
             r1Testo + QStringLiteral("; Classe minima dell'LPS che da sola porta R1 entro RT: ") + minimo +
                 u'.');
    QCOMPARE(
        Testo(banco, "lblNotaConclusione"),
        QStringLiteral("Conclusione secondo CEI EN 62305-2:2013; il suggerimento della procedura CEI 81-1 "
                       "qui sopra è indicativo (norma ritirata)."));
    // Either opening of the old verdict will do, since its outcome does not depend on the row's R1
    // text. The check is that the label still carries that verdict and has not been replaced by
    // the R1 conclusion.
    QVERIFY(Testo(banco, "Label1").startsWith(QStringLiteral("Non occorre protezione")) ||
            Testo(banco, "Label1").startsWith(QStringLiteral("ATTENZIONE")));
}

// Prints to a real PDF and reads the text back, so it covers what passaggio cannot see: the page
// count, the page each text falls on and the order of the lines.
void tst_frmR1::paginaDalPdf()
{
    // Declared before banco and so destroyed after it: the directory and the PDF in it outlast the
    // harness that writes there.
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString pdf = cartella.filePath(QStringLiteral("stampata.pdf"));
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB), pdf);
    // Only the presence of the line is chosen. Its length stays at what the screen offers, and the
    // sheet must then show AL = 40 x 1000 = 40000 m² and NL = 4 x 40000 x 1E-6 = 0,16.
    const ScelteR1 r1{{}, {{"chkEnergia", "sì"}}};
    QCOMPARE(banco.percorso.Esegui(Fienile(r1)), QString());
    // Two pages: the report as printed without R1, and the R1 sheet.
    QCOMPARE(PagineDelPdf(pdf), 2);

    QString errore;
    // Pages are separated by form feeds. A form feed after the last page adds an empty entry,
    // since "a\fb\f" splits into three, so the size is checked as at least 2 and the exact count
    // is left to PagineDelPdf.
    const QStringList pagine = TestoDelPdf(pdf, &errore).split(u'\f');
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    QVERIFY(pagine.size() >= 2);
    QString seconda = pagine.at(1);
    // Text read from a PDF may pad its columns with several spaces; runs of them become one so
    // that the expected rows match. Line breaks are kept, so an expected text cannot span two
    // printed lines. This is why the sentence on the standard is split into two entries.
    seconda.replace(QRegularExpression(QStringLiteral("[ ]+")), QStringLiteral(" "));
    // The result first: the components, R1 against RT, the verdict, the least
    // class and the conclusion's standard; then every input with its factor
    // and table, ND, NL, and the what-if rows, as printed and in this order.
    const QStringList attesi = {
        "Rischio di perdita di vite umane R1 (Norma CEI EN 62305-2)",
        "RA = 1,03·10⁻⁶",
        "RB = 1,03·10⁻⁶",
        "RU = 1,60·10⁻⁵",
        "RV = 1,60·10⁻⁵",
        "R1 = RA + RB + RU + RV = 3,41·10⁻⁵ > RT = 1,00·10⁻⁵",
        "R1 > RT: occorrono misure di protezione",
        "Componente dominante: RU",
        "Classe minima dell'LPS che da sola porta R1 entro RT: non sufficiente",
        "Conclusione secondo CEI EN 62305-2:2013; l'esito della procedura CEI 81-1 a pagina 1 è",
        "indicativo (norma ritirata)",
        "NG = 4",
        "AD = 2577,88",
        "ND = 1,03·10⁻²",
        "Struttura non protetta da LPS PB = 1 B.2",
        "Nessuna misura di protezione PTA = 1 B.1",
        "Terreno agricolo, calcestruzzo rt = 0,01 C.3",
        "Nessuna misura antincendio rp = 1 C.4",
        "Ordinario rf = 0,01 C.5",
        "Nessun pericolo particolare hz = 1 C.6",
        "Altre strutture (predefinita per il tipo) LF = 0,01 C.2",
        "tz = 8760",
        "Linea di energia",
        "AL = 40000,00 m²",
        "Aerea CI = 1 A.2",
        "Rurale CE = 1 A.4",
        "PEB = 1 B.7",
        "NL = 1,60·10⁻¹",
        "Linea di telecomunicazione: assente",
        // No LPS: R1 as given, then with SPDs III-IV (PEB 0,05): RU = RV = 0,16 x 0,05 x 1E-4 = 8E-7,
        // R1 = 2,0624E-6 + 1,6E-6 = 3,66E-6.
        "Struttura non protetta da LPS 3,41·10⁻⁵ 3,66·10⁻⁶",
        // Class I (PB 0,02), no SPD: 2 x 2,0624E-8 + 3,2E-5 = 3,20E-5.
        "LPS di classe I 3,20·10⁻⁵",
    };
    // End of the last match. Each search starts there, which checks the order as well as the
    // presence: a 14-character text found at 120 makes the next search begin at 134. It also tells
    // repeated texts apart, as "Struttura non protetta da LPS" is expected first with its PB and
    // later as a row of the what-if table. Entries added to the list must go in their printed
    // place.
    qsizetype dopo = 0;
    for (const QString& a : attesi) {
        const qsizetype dove = seconda.indexOf(a, dopo);
        // indexOf gives -1 when the text is absent or stands before the previous match; the
        // message prints the whole page, which shows which of the two it was.
        QVERIFY2(dove >= 0,
                 qPrintable(a + QStringLiteral(" not on page 2 after the line before:\n") + seconda));
        dopo = dove + a.size();
    }
    // The first page is the one printed without R1.
    QVERIFY(pagine.at(0).contains(QStringLiteral("Valutazione di Nd")));
    // The letters R1 may not occur anywhere on page 1, so any wording that mentions the risk there
    // makes this fail.
    QVERIFY(!pagine.at(0).contains(QStringLiteral("R1")));
}

// Sets values on both R1 screens, goes back to the old results and in again, then compares the
// controls and the record. The walk stops first at the results with default choices, so that every
// value checked later as kept was entered here by hand.
void tst_frmR1::indietroConserva()
{
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    QCOMPARE(banco.percorso.Esegui(Fienile(ScelteR1{}), Schermata::Risultato), QString());
    auto& p = banco.percorso;
    QCOMPARE(p.Premi("cmdR1", Schermata::R1Struttura), QString());
    QCOMPARE(p.Imposta("cmbLps", "LPS di classe II (PB = 0,05)"), QString());
    QCOMPARE(p.Imposta("chkPtaIsolamento", "sì"), QString());
    QCOMPARE(p.Imposta("cmbLf", "Struttura industriale, commerciale (LF = 0,02)"), QString());
    QCOMPARE(p.Imposta("txtOre", "2000"), QString());
    QCOMPARE(p.Premi("cmdAvanti", Schermata::R1Linee), QString());
    QCOMPARE(p.Imposta("chkTelecom", "sì"), QString());
    QCOMPARE(p.Imposta("txtTelecomLL", "350,5"), QString());
    QCOMPARE(p.Imposta("cmbTelecomCI", "Interrata (CI = 0,5)"), QString());
    QCOMPARE(p.Imposta("chkTelecomPtuAvvisi", "sì"), QString());
    // Back without going on: what was typed on the lines screen is kept too.
    QCOMPARE(p.Premi("cmdIndietro", Schermata::R1Struttura), QString());
    QCOMPARE(p.Premi("cmdIndietro", Schermata::Risultato), QString());
    QCOMPARE(p.Premi("cmdR1", Schermata::R1Struttura), QString());
    QCOMPARE(banco.Controllo<QComboBox>("cmbLps")->currentText(),
             QStringLiteral("LPS di classe II (PB = 0,05)"));
    QVERIFY(banco.Controllo<QCheckBox>("chkPtaIsolamento")->isChecked());
    // A box never touched is checked as well: restoring must bring back each measure by itself and
    // not switch on its neighbour.
    QVERIFY(!banco.Controllo<QCheckBox>("chkPtaAvvisi")->isChecked());
    QCOMPARE(banco.Controllo<QComboBox>("cmbLf")->currentText(),
             QStringLiteral("Struttura industriale, commerciale (LF = 0,02)"));
    QCOMPARE(banco.Controllo<QLineEdit>("txtOre")->text(), QStringLiteral("2000"));
    QCOMPARE(p.Premi("cmdAvanti", Schermata::R1Linee), QString());
    QVERIFY(banco.Controllo<QCheckBox>("chkTelecom")->isChecked());
    QVERIFY(!banco.Controllo<QCheckBox>("chkEnergia")->isChecked());
    // Without the power line its choosers are disabled, while those of the telecom line keep their
    // values. This shows that the two halves of the screen do not share their state.
    QVERIFY(!banco.Controllo<QComboBox>("cmbEnergiaCI")->isEnabled());
    QCOMPARE(banco.Controllo<QLineEdit>("txtTelecomLL")->text(), QStringLiteral("350,5"));
    QCOMPARE(banco.Controllo<QComboBox>("cmbTelecomCI")->currentText(),
             QStringLiteral("Interrata (CI = 0,5)"));
    QVERIFY(banco.Controllo<QCheckBox>("chkTelecomPtuAvvisi")->isChecked());
    // The record holds what the screens show.
    QVERIFY(banco.record.R1);
    // The screens hold text, the record holds values: the LPS entry becomes an enum value, "2000"
    // and "350,5" become the numbers 2000 and 350.5, with the comma read as the decimal sign. A
    // line that is not ticked leaves its optional empty.
    QCOMPARE(banco.record.R1->lps, ClasseLps::II);
    QCOMPARE(banco.record.R1->ore, 2000.0);
    QVERIFY(banco.record.R1->telecom);
    QCOMPARE(banco.record.R1->telecom->lunghezza, 350.5);
    QVERIFY(!banco.record.R1->energia);
    // Leaving the screens by the back button stores the inputs but computes nothing. The result
    // appears in the record only after the forward button of the lines screen, pressed just below.
    QVERIFY(!banco.record.R1Calcolato);
    QCOMPARE(p.Premi("cmdAvanti", Schermata::R1Risultato), QString());
    QVERIFY(banco.record.R1Calcolato);
    QVERIFY(banco.messaggi.voci.isEmpty());
}

void tst_frmR1::lunghezzaNonNota()
{
    // A line whose length is left empty: 1000 m assumed, and said so on the
    // result, on the report's sheet and on the lines screen again (empty,
    // not "1000").
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    QCOMPARE(banco.percorso.Esegui(Fienile(ScelteR1{{}, {{"chkEnergia", "sì"}, {"txtEnergiaLL", ""}}}),
                                   Schermata::R1Risultato),
             QString());
    QVERIFY(banco.record.R1 && banco.record.R1->energia);
    // The flag and the number are stored apart: 1000 m alone could not tell an assumed length from
    // one that was typed, and the texts checked below depend on the difference.
    QVERIFY(!banco.record.R1->energia->lunghezzaNota);
    QCOMPARE(banco.record.R1->energia->lunghezza, 1000.0);
    QVERIFY2(Testo(banco, "lblEnergia").contains(QStringLiteral("LL = 1000 m, valore assunto")),
             qPrintable(Testo(banco, "lblEnergia")));
    QString sheet;
    // Composes the report straight from the record, without printing, and joins the texts of the
    // sheets after the first. The space after each piece keeps neighbours apart, so the text
    // looked for may run over adjacent pieces if their gap is that one space.
    for (const QList<RigaStampa>& foglio : ComponiPagina(banco.record, QString()).seguenti) {
        for (const RigaStampa& r : foglio) {
            for (const VoceStampa& v : r.voci) {
                sheet += v.testo + u' ';
            }
        }
    }
    QVERIFY2(sheet.contains(QStringLiteral("1000 m, valore assunto; AL = 40 · LL")), qPrintable(sheet));
    QCOMPARE(banco.percorso.Premi("cmdIndietro", Schermata::R1Linee), QString());
    auto* campo = banco.Controllo<QLineEdit>("txtEnergiaLL");
    // The field must come back empty with its hint. If the assumed 1000 were written into it, the
    // next press of the forward button would read it as a typed length and the note on the
    // assumption would be lost.
    QCOMPARE(campo->text(), QString());
    QCOMPARE(campo->placeholderText(), QStringLiteral("non nota"));
    // A length typed is known, also at 1000 m.
    QCOMPARE(banco.percorso.Scrivi("txtEnergiaLL", QStringLiteral("1000")), QString());
    QCOMPARE(banco.percorso.Premi("cmdAvanti", Schermata::R1Risultato), QString());
    QVERIFY(banco.record.R1->energia->lunghezzaNota);
    QVERIFY(Testo(banco, "lblEnergia").contains(QStringLiteral("LL = 1000 m")));
    // This is the check that tells the two cases apart, since "LL = 1000 m" is also the beginning
    // of the text for an assumed length.
    QVERIFY(!Testo(banco, "lblEnergia").contains(QStringLiteral("valore assunto")));
}

void tst_frmR1::lunghezzaSiSostituisce_data()
{
    QTest::addColumn<int>("come"); // 0 Tab, 2 click
    QTest::newRow("con Tab") << 0;
    QTest::newRow("con un clic") << 2;
}

void tst_frmR1::lunghezzaSiSostituisce()
{
    // A known length shown again: the focus selects it, so typing replaces
    // it ("250", never "1000250").
    QFETCH(int, come);
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    QCOMPARE(banco.percorso.Esegui(Fienile(ScelteR1{{}, {{"chkEnergia", "sì"}, {"txtEnergiaLL", "1000"}}}),
                                   Schermata::R1Risultato),
             QString());
    QCOMPARE(banco.percorso.Premi("cmdIndietro", Schermata::R1Linee), QString());
    auto* campo = banco.Controllo<QLineEdit>("txtEnergiaLL");
    QCOMPARE(campo->text(), QStringLiteral("1000"));
    // The checkbox gets the focus first and a real Tab key leaves it, so the length field must
    // follow it directly in the tab order. Setting the focus on the field by code would test
    // neither the order nor the key.
    if (come == 0) {
        auto* presente = banco.Controllo<QCheckBox>("chkEnergia");
        presente->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(presente, Qt::Key_Tab);
    } else {
        // The click lands 4 pixels from the right edge, past the end of the text. Without a
        // selection the cursor would go after "1000" and the typing would give "1000250". A plain
        // QLineEdit selects its text on Tab but not on a click, hence the two rows.
        QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(campo->width() - 4, campo->height() / 2));
    }
    QTRY_VERIFY(campo->hasFocus());
    // Events still queued by the change of focus must run before the first key, or the typing
    // could come ahead of the selection.
    QApplication::processEvents();
    QTest::keyClicks(campo, QStringLiteral("250"));
    QCOMPARE(campo->text(), QStringLiteral("250"));
}

// Each row holds a single mistake, so the one message it must give is certain. The screen is
// stored as an int and cast back in the test. campo names the control at fault, messaggio the
// exact text.
void tst_frmR1::rifiuti_data()
{
    QTest::addColumn<int>("schermata");
    QTest::addColumn<ScelteR1>("scelte");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("messaggio");

    // A decimal point has its own message, ahead of the one for text that is not a number: "12.5"
    // gets this one, "molti" the other.
    const QString virgola = QStringLiteral("Attenzione: separare i decimali con il carattere 'virgola'");
    const int struttura = int(Schermata::R1Struttura);
    const int linee = int(Schermata::R1Linee);
    QTest::newRow("ore con il punto")
        << struttura << ScelteR1{{{"txtOre", "12.5"}}, {}} << "txtOre" << virgola;
    // Empty hours are refused, unlike an empty line length, which lunghezzaNonNota shows to be
    // accepted as 1000 m.
    QTest::newRow("ore vuote") << struttura << ScelteR1{{{"txtOre", ""}}, {}} << "txtOre"
                               << "Attenzione: immettere un valore numerico per le ore di presenza";
    // The lower bound is excluded and the upper one included: 0 and 8761 are refused with the same
    // text, while 8760 is a valid full year.
    QTest::newRow("ore zero")
        << struttura << ScelteR1{{{"txtOre", "0"}}, {}} << "txtOre"
        << "Le ore di presenza di persone devono essere maggiori di 0 e non superiori a 8760";
    QTest::newRow("ore oltre l'anno") << struttura << ScelteR1{{{"txtOre", "8761"}}, {}} << "txtOre"
                                      << "Le ore di presenza di persone devono essere maggiori di 0 e non "
                                         "superiori a 8760";
    QTest::newRow("lunghezza con lettere")
        << linee << ScelteR1{{}, {{"chkEnergia", "sì"}, {"txtEnergiaLL", "molti"}}} << "txtEnergiaLL"
        << "Attenzione: immettere un valore numerico per la lunghezza della linea di energia";
    QTest::newRow("lunghezza oltre 1000 m")
        << linee << ScelteR1{{}, {{"chkTelecom", "sì"}, {"txtTelecomLL", "1500"}}} << "txtTelecomLL"
        << "La lunghezza della linea di telecomunicazione deve essere maggiore di 0 e non superiore a 1000 m";
    // L and H are given and only W is missing, so the message must name the right side and the
    // right line, and not just the first field of the group.
    QTest::newRow("adiacente senza larghezza") << linee
                                               << ScelteR1{{},
                                                           {{"chkEnergia", "sì"},
                                                            {"chkEnergiaAdj", "sì"},
                                                            {"txtEnergiaAdjL", "10"},
                                                            {"txtEnergiaAdjH", "5"}}}
                                               << "txtEnergiaAdjW"
                                               << "Attenzione: immettere un valore numerico per la larghezza "
                                                  "W della struttura adiacente alla linea di "
                                                  "energia";
    QTest::newRow("adiacente col punto") << linee
                                         << ScelteR1{{},
                                                     {{"chkTelecom", "sì"},
                                                      {"chkTelecomAdj", "sì"},
                                                      {"txtTelecomAdjL", "10.5"},
                                                      {"txtTelecomAdjW", "8"},
                                                      {"txtTelecomAdjH", "5"}}}
                                         << "txtTelecomAdjL" << virgola;
}

// Walks to the screen under test, enters the faulty choices and presses forward. Naming the same
// screen as the expected one is how the refusal is checked: going on to the next would make Premi
// return an error.
void tst_frmR1::rifiuti()
{
    QFETCH(int, schermata);
    QFETCH(ScelteR1, scelte);
    QFETCH(QString, campo);
    QFETCH(QString, messaggio);

    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    QCOMPARE(banco.percorso.Esegui(Fienile(scelte), Schermata(schermata)), QString());
    // Enters the choices on the screen just reached, before the press that must refuse them. The
    // same choices are passed both times, so the steps before this screen and the screen itself
    // agree.
    QCOMPARE(banco.percorso.Compila(Fienile(scelte)), QString());
    QCOMPARE(banco.percorso.Premi("cmdAvanti", Schermata(schermata)), QString());
    // Exactly one message: a screen that reported the same field twice, or went on to check the
    // next ones, would fail here.
    QCOMPARE(banco.messaggi.voci.size(), 1);
    QCOMPARE(banco.messaggi.voci.first().titolo, QStringLiteral("Errore"));
    QCOMPARE(banco.messaggi.voci.first().testo, messaggio);
    QCOMPARE(banco.messaggi.voci.first().icona, Icona::Stop);
    // The focus goes back to the refused field, when the screen can tell which one.
    if (schermata == int(Schermata::R1Struttura) || !messaggio.startsWith(QStringLiteral("La lunghezza"))) {
        // The row with 1500 m is the one left out, as its message begins with "La lunghezza". For
        // the others the compare is retried for a while, because the focus may come back only
        // after pending events have run.
        QTRY_COMPARE(QApplication::focusWidget(), banco.Controllo<QWidget>(campo.toLatin1().constData()));
    }
    QVERIFY(!banco.record.R1Calcolato);
}

// Lists the entries of each chooser in full, in order, with the factor shown in brackets where
// there is one. A row reworded or moved on the screen has to be changed here too, and in the tests
// above that choose it by its text.
void tst_frmR1::soloLeRigheDelleTabelle_data()
{
    QTest::addColumn<int>("schermata");
    QTest::addColumn<QString>("scelta");
    QTest::addColumn<QStringList>("voci");

    const int s = int(Schermata::R1Struttura);
    const int l = int(Schermata::R1Linee);
    QTest::newRow("LPS") << s << "cmbLps"
                         << QStringList{
                                "Struttura non protetta da LPS (PB = 1)",
                                "LPS di classe IV (PB = 0,2)",
                                "LPS di classe III (PB = 0,1)",
                                "LPS di classe II (PB = 0,05)",
                                "LPS di classe I (PB = 0,02)",
                                "Captatori di classe I con struttura metallica continua o in cemento armato "
                                "come calata naturale (PB = 0,01)",
                                "Tetto metallico con captatori completi e struttura metallica continua o in "
                                "cemento armato come calata naturale (PB = 0,001)"};
    QTest::newRow("suolo") << s << "cmbSuolo"
                           << QStringList{"Terreno agricolo, calcestruzzo (rt = 0,01)",
                                          "Marmo, ceramica (rt = 0,001)",
                                          "Ghiaia, moquette, tappeti (rt = 0,0001)",
                                          "Asfalto, linoleum, legno (rt = 0,00001)"};
    QTest::newRow("LF") << s << "cmbLf"
                        << QStringList{"Ospedale, albergo, scuola, edificio civile (LF = 0,1)",
                                       "Locale di pubblico spettacolo, chiesa, museo (LF = 0,05)",
                                       "Struttura industriale, commerciale (LF = 0,02)",
                                       "Altre strutture (LF = 0,01)"};
    QTest::newRow("ambiente") << l << "cmbEnergiaCE"
                              << QStringList{"Rurale (CE = 1)", "Suburbano (CE = 0,5)", "Urbano (CE = 0,1)",
                                             "Urbano con edifici più alti di 20 m (CE = 0,01)"};
    QTest::newRow("SPD") << l << "cmbTelecomSPD"
                         << QStringList{"Nessun SPD (PEB = 1)",
                                        "SPD per LPL III-IV (PEB = 0,05)",
                                        "SPD per LPL II (PEB = 0,02)",
                                        "SPD per LPL I (PEB = 0,01)",
                                        "SPD con caratteristiche migliori di LPL I (0,005) (PEB = 0,005)",
                                        "SPD con caratteristiche migliori di LPL I (0,001) (PEB = 0,001)"};
    QTest::newRow("tenuta") << l << "cmbEnergiaUW" << QStringList{"1 kV", "1,5 kV", "2,5 kV", "4 kV", "6 kV"};
    QTest::newRow("schermo") << l << "cmbTelecomSchermo"
                             << QStringList{
                                    "Linea non schermata, o schermo non collegato alla barra equipotenziale "
                                    "delle apparecchiature",
                                    "Schermo collegato, 5 < RS ≤ 20 Ω/km",
                                    "Schermo collegato, 1 < RS ≤ 5 Ω/km", "Schermo collegato, RS ≤ 1 Ω/km"};
}

void tst_frmR1::soloLeRigheDelleTabelle()
{
    QFETCH(int, schermata);
    QFETCH(QString, scelta);
    QFETCH(QStringList, voci);

    // No path is walked: the record is filled by hand and the screen opened directly, so no
    // database is given.
    Banco banco;
    banco.record = ValutazioneTipica();
    QVERIFY(banco.Apri(Schermata(schermata)));
    // The byte array made by toLatin1 lives until the end of this statement, which is long enough
    // for the lookup; its pointer must not be kept for later use.
    auto* c = banco.Controllo<QComboBox>(scelta.toLatin1().constData());
    QVERIFY(c);
    // A fixed list: nothing else can be typed.
    QVERIFY(!c->isEditable());
    QStringList elencate;
    for (int i = 0; i < c->count(); ++i) {
        elencate << c->itemText(i);
    }
    // Compares the lists whole, so an entry missing, added or out of order fails as much as a
    // misspelt one.
    QCOMPARE(elencate, voci);
}

// One row for each default that LF can take from the type, with two types that share 0,1. The fire
// risk stays ordinary throughout, so rf must be 0,01 whatever the type.
void tst_frmR1::lfPredefinita_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("lf");
    QTest::addColumn<QString>("nota");
    QTest::addColumn<QString>("rf");

    QTest::newRow("scuole") << "Scuole"
                            << "Ospedale, albergo, scuola, edificio civile (LF = 0,1)"
                            << "predefinita per il tipo: 0,1"
                            << "Ordinario: rf = 0,01";
    QTest::newRow("albergo piccolo") << "Albergo piccolo (<=100 posti letto)"
                                     << "Ospedale, albergo, scuola, edificio civile (LF = 0,1)"
                                     << "predefinita per il tipo: 0,1"
                                     << "Ordinario: rf = 0,01";
    QTest::newRow("chiese") << "Chiese"
                            << "Locale di pubblico spettacolo, chiesa, museo (LF = 0,05)"
                            << "predefinita per il tipo: 0,05"
                            << "Ordinario: rf = 0,01";
    QTest::newRow("grandi attività commerciali") << "Immobili per grandi attività commerciali (> 1500 mq)"
                                                 << "Struttura industriale, commerciale (LF = 0,02)"
                                                 << "predefinita per il tipo: 0,02"
                                                 << "Ordinario: rf = 0,01";
    QTest::newRow("edifici agricoli") << "Edifici agricoli"
                                      << "Altre strutture (LF = 0,01)"
                                      << "predefinita per il tipo: 0,01"
                                      << "Ordinario: rf = 0,01";
}

void tst_frmR1::lfPredefinita()
{
    QFETCH(QString, tipo);
    QFETCH(QString, lf);
    QFETCH(QString, nota);
    QFETCH(QString, rf);

    DatiValutazione d = DatiTipici();
    // The type is changed before the evaluation is built, so that whatever is derived from it
    // belongs to the new type.
    d.tipo = tipo;
    Banco banco;
    banco.record = CostruisciValutazione(d);
    QVERIFY(banco.Apri(Schermata::R1Struttura));
    QCOMPARE(banco.Controllo<QComboBox>("cmbLf")->currentText(), lf);
    QCOMPARE(Testo(banco, "lblLfPredefinito"), nota);
    QVERIFY2(Testo(banco, "lblTipo").contains(tipo + QStringLiteral(". Rischio d'incendio ") + rf),
             qPrintable(Testo(banco, "lblTipo")));
    // Left as the default, LF follows the type: none is stored.
    QCOMPARE(banco.percorso.Premi("cmdAvanti", Schermata::R1Linee), QString());
    QVERIFY(banco.record.R1);
    // An empty uso means "as for the type". If the screen stored the shown entry instead, a later
    // change of type would leave LF at the old value: a school made into a farm building would
    // keep 0,1 in place of 0,01.
    QCOMPARE(banco.record.R1->uso, std::nullopt);
}

// The button is offered for an ordinary type and hidden for a metal one, whether the exemption
// applies (second row) or not (third row).
void tst_frmR1::bottoneSuiRisultati_data()
{
    QTest::addColumn<Valutazione>("record");
    QTest::addColumn<bool>("visibile");
    QTest::newRow("scuola") << ValutazioneTipica() << true;
    QTest::newRow("esenzione metallica") << ValutazioneEsente() << false;
    DatiValutazione d = DatiTipici();
    d.tipo = TipoMetallico();
    d.metallo = OpzioneMetallica::OptD;
    QTest::newRow("metallica senza esenzione") << CostruisciValutazione(d) << false;
}

void tst_frmR1::bottoneSuiRisultati()
{
    QFETCH(Valutazione, record);
    QFETCH(bool, visibile);

    Banco banco;
    banco.record = record;
    QVERIFY(banco.Apri(Schermata::Risultato));
    auto* r1 = banco.Controllo<QPushButton>("cmdR1");
    QVERIFY(r1);
    QCOMPARE(r1->isVisible(), visibile);
    QCOMPARE(r1->toolTip(), QStringLiteral("Rischio R1 secondo CEI EN 62305-2"));
    QCOMPARE(r1->accessibleName(), QStringLiteral("Rischio R1 secondo CEI EN 62305-2"));
    // The button shows an icon and no text, so the tooltip and the accessible name checked above
    // are the only words that say what it does. They are checked for hidden buttons too.
    QVERIFY(r1->text().isEmpty() && !r1->icon().isNull());
    if (!visibile) {
        // A hidden button cannot take the focus, so the keyboard steps below make sense only for
        // the visible case.
        return;
    }
    // Tab: after the print button, and on to the first screen of R1 by the keyboard.
    auto* stampa = banco.Controllo<QPushButton>("cmdStampa");
    stampa->setFocus(Qt::TabFocusReason);
    QTest::keyClick(stampa, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), r1);
    // Space is the key that presses a focused QPushButton; with the Tab before it, the way from
    // the print button into R1 is covered without the mouse.
    QTest::keyClick(r1, Qt::Key_Space);
    Banco::Smaltisci();
    QCOMPARE(banco.procedura.Corrente(), std::optional(Schermata::R1Struttura));
}

// Three screens by two records give six rows. The typical record has default R1 inputs; the other
// has large dimensions, decimals and long entries, to make the labels as wide as they are likely
// to get.
void tst_frmR1::nienteTagliato_data()
{
    QTest::addColumn<Valutazione>("record");
    QTest::addColumn<int>("schermata");

    IngressiR1 lunghi;
    lunghi.lps = ClasseLps::TettoMetallicoTelaio;
    lunghi.misure = {true, true, true, true};
    lunghi.antincendio = Antincendio::Manuali;
    lunghi.pericolo = Pericolo::EvacuazioneDifficile;
    lunghi.ore = 1234.5;
    LineaR1 linea;
    linea.lunghezza = 999.5;
    linea.spd = LivelloSpd::MiglioreI_005;
    // The same line, with its adjacent structure, is used for power and telecom, so both halves of
    // the lines screen are filled.
    linea.adiacente = StrutturaAdiacente{1000, 1000, 1000, Posizione::Option4};
    lunghi.energia = linea;
    lunghi.telecom = linea;
    // The largest structure step 1 takes: H 60 m, L and W 99999 m, on a hilltop, density 20.
    DatiValutazione d = DatiTipici();
    d.h = QStringLiteral("60");
    d.l = d.w = QStringLiteral("99999");
    d.posizione = Posizione::Option4;
    d.indice = 20;
    d.tipo = QStringLiteral("Immobili per piccole attività commerciali (<= 1500 mq)");
    const Valutazione grande = ConR1(CostruisciValutazione(d), lunghi);
    const Valutazione tipica = ConR1(ValutazioneTipica(), IngressiR1{});
    for (const Schermata s : {Schermata::R1Struttura, Schermata::R1Linee, Schermata::R1Risultato}) {
        QTest::newRow(qPrintable(NomeSchermata(s) + QStringLiteral(" tipica"))) << tipica << int(s);
        QTest::newRow(qPrintable(NomeSchermata(s) + QStringLiteral(" al massimo"))) << grande << int(s);
    }
}

// Checks by geometry that no text is cut: first each label against its own size, its frame and the
// window, then the direct children of the window, then the entries of each chooser. Hidden widgets
// are included, so a label shown only in some cases must fit as well.
void tst_frmR1::nienteTagliato()
{
    QFETCH(Valutazione, record);
    QFETCH(int, schermata);

    Banco banco;
    banco.record = record;
    QWidget* schermo = banco.Apri(Schermata(schermata));
    QVERIFY(schermo);
    for (const QLabel* etichetta : schermo->findChildren<QLabel*>()) {
        const QString nome = etichetta->objectName();
        // A wrapped label has a fixed width and grows downwards, so what counts is the height its
        // text needs at that width: three lines of 16 pixels need 48. For a label on one line
        // sizeHint gives the full width and height of its text, and both must fit.
        if (etichetta->wordWrap()) {
            QVERIFY2(etichetta->heightForWidth(etichetta->width()) <= etichetta->height(), qPrintable(nome));
        } else {
            QVERIFY2(etichetta->sizeHint().width() <= etichetta->width(), qPrintable(nome));
            QVERIFY2(etichetta->sizeHint().height() <= etichetta->height(), qPrintable(nome));
        }
        // Inside its frame, and the frame inside the window (or the scrolled
        // area that holds it).
        const QWidget* cornice = etichetta->parentWidget();
        // geometry() is in the parent's coordinates, as is the parent's rect(), so the two compare
        // without mapping. The same holds for the frame and the widget below it.
        QVERIFY2(cornice->rect().contains(etichetta->geometry()), qPrintable(nome));
        const QWidget* sotto = cornice->parentWidget();
        // The exception is for a label placed directly on the scrolled content: its parent is then
        // that content, whose parent is the viewport and whose grandparent is the QScrollArea. The
        // content may be taller than the viewport by design. The test on schermo comes first
        // because the window may have no parent, and sotto must not be used then.
        if (cornice != schermo && !qobject_cast<QScrollArea*>(sotto->parentWidget())) {
            QVERIFY2(sotto->rect().contains(cornice->geometry()), qPrintable(cornice->objectName()));
        }
    }
    for (const QWidget* w : schermo->findChildren<QWidget*>()) {
        // Only direct children have their geometry in the window's coordinates; deeper widgets
        // would be compared with the wrong origin.
        if (w->parentWidget() == schermo) {
            QVERIFY2(schermo->rect().contains(w->geometry()), qPrintable(w->objectName()));
        }
    }
    // Every chooser shows its value whole while closed.
    for (QComboBox* scelta : schermo->findChildren<QComboBox*>()) {
        QStyleOptionComboBox opzione;
        opzione.initFrom(scelta);
        // The style gives the part of the closed box left for text, without the arrow and the
        // frame. Comparing with the full width would accept entries whose end is hidden by the
        // arrow.
        const QRect testo = scelta->style()->subControlRect(QStyle::CC_ComboBox, &opzione,
                                                            QStyle::SC_ComboBoxEditField, scelta);
        // All the entries are measured, not just the chosen one, since any of them can be
        // selected.
        for (int i = 0; i < scelta->count(); ++i) {
            QVERIFY2(scelta->fontMetrics().horizontalAdvance(scelta->itemText(i)) <= testo.width(),
                     qPrintable(scelta->objectName() + QStringLiteral(": ") + scelta->itemText(i)));
        }
    }
}

void tst_frmR1::sulloSchermo()
{
    // The lines screen on the display whatever its scale: the window within
    // the available area, and every control that takes the focus in view
    // once it has it.
    const Schermata schermata = Schermata::R1Linee;
    Banco banco;
    // Both lines are present and have an adjacent structure. The controls of an absent line are
    // disabled, and the loop below would pass over them unchecked.
    LineaR1 linea;
    linea.adiacente = StrutturaAdiacente{10, 10, 10, Posizione::Option1};
    IngressiR1 r1;
    r1.energia = linea;
    r1.telecom = linea;
    banco.record = ConR1(ValutazioneTipica(), r1);
    QWidget* schermo = banco.Apri(schermata);
    QVERIFY(schermo);
    const QRect posto = schermo->screen()->availableGeometry();
    // Compares sizes only: the area excludes task bars and the like, and a window no larger than
    // it can be shown whole wherever it was opened.
    QVERIFY2(schermo->width() <= posto.width() && schermo->height() <= posto.height(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(schermo->width())
                            .arg(schermo->height())
                            .arg(posto.width())
                            .arg(posto.height())));
    for (QWidget* w : schermo->findChildren<QWidget*>()) {
        // Leaves out what Tab cannot reach: hidden or disabled widgets, and those without a Tab
        // focus policy. A widget with a focus proxy hands the focus to another one, so its own
        // place would say nothing.
        if (!w->isVisibleTo(schermo) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
            w->focusProxy()) {
            continue;
        }
        // The focus is given as if by Tab and the events are run before measuring, because the
        // screen may have to scroll to the control first. Measuring earlier would read the old
        // position.
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QRect dove(w->mapTo(schermo, QPoint()), w->size());
        // The width asked to be in view is capped at the window's less 32 pixels: in a window 640
        // wide, a control of 900 needs its left 608 in view. The height is not capped.
        QVERIFY2(schermo->rect().contains(
                     QRect(dove.topLeft(), QSize(qMin(dove.width(), schermo->width() - 32), dove.height()))),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                .arg(w->objectName())
                                .arg(dove.x())
                                .arg(dove.y())
                                .arg(dove.width())
                                .arg(dove.height())
                                .arg(schermo->width())
                                .arg(schermo->height())));
        // Not hidden under the scrolled area's edge either (a control wider
        // than the view shows its left part, where its text begins).
        if (auto* area = schermo->findChild<QScrollArea*>()) {
            if (area->isAncestorOf(w)) {
                // The viewport is mapped to the window's coordinates, the same that dove uses.
                // Being inside the window is not enough for a scrolled control, which could lie in
                // the window's rectangle and still be clipped by the viewport.
                const QRect vista(area->viewport()->mapTo(schermo, QPoint()), area->viewport()->size());
                const QRect inizio(dove.topLeft(),
                                   QSize(qMin(dove.width(), vista.width() - 32), dove.height()));
                QVERIFY2(vista.contains(inizio), qPrintable(w->objectName()));
            }
        }
    }
}

// Two days in a row, one on each side of the change, so that being off by one in the comparison of
// dates fails one of the rows.
void tst_frmR1::edizione_data()
{
    QTest::addColumn<QDate>("oggi");
    QTest::addColumn<QString>("titolo");
    QTest::newRow("ultimo giorno")
        << QDate(2027, 10, 31)
        << "Componenti del rischio secondo CEI EN 62305-2:2013 (IEC 62305-2:2010), "
           "applicabile fino al 31/10/2027";
    QTest::newRow("il giorno dopo")
        << QDate(2027, 11, 1)
        << "Componenti del rischio secondo CEI EN 62305-2:2013 (IEC 62305-2:2010), non "
           "più applicabile dal 1/11/2027";
}

void tst_frmR1::edizione()
{
    // The R1 result names its edition by the computer's day, and after the end still computes.
    QFETCH(QDate, oggi);
    QFETCH(QString, titolo);
    // The fourth argument is the day the screens take as today, so the result does not depend on
    // the clock of the machine running the test. The two before it are left empty, as no PDF is
    // wanted.
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB), QString(), QString(), oggi);
    QCOMPARE(banco.percorso.Esegui(Fienile(ScelteR1{}), Schermata::R1Risultato), QString());
    QCOMPARE(banco.Controllo<QGroupBox>("FrameComponenti")->title(), titolo);
    // Only the opening is checked, as the value is covered by passaggio: a result must still be
    // there after the last day, and not just a notice.
    QVERIFY(Testo(banco, "lblR1").startsWith(QStringLiteral("R1 = RA + RB + RU + RV = ")));
}

// Creates the application and runs the slots. The class has Q_OBJECT in a source file and not in a
// header, so the moc output has to be included below, after the class is complete.
QTEST_MAIN(tst_frmR1)
#include "tst_frmR1.moc"
