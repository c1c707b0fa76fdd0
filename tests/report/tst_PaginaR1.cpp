#include "core/R1.h"
#include "report/Pagina.h"
#include "report/PaginaR1.h"
#include "tests/kit/Valutazioni.h"

#include <QTest>

Q_DECLARE_METATYPE(Valutazione)

// The report's R1 sheets as data: when there are any, that they never
// change the first page, that no line runs past its sheet or its column,
// and how long captions wrap.
class tst_PaginaR1 final : public QObject
{
    Q_OBJECT

private slots:
    void quandoCiSono_data();
    void quandoCiSono();
    void primaPaginaUguale();
    void dentroIlFoglio_data();
    void dentroIlFoglio();
    void edizione_data();
    void edizione();
    void inRighe_data();
    void inRighe();
};

namespace {

LineaR1 LineaLunga()
{
    LineaR1 l;
    l.schermo = SchermoLinea::NonSchermato; // the longest caption of its table
    l.condizione = CondizioneLinea::CondottoProtetto;
    l.misure = {true, true, true};
    l.spd = LivelloSpd::MiglioreI_005;
    l.adiacente = StrutturaAdiacente{1000, 1000, 1000, Posizione::Option1};
    return l;
}

// Everything at its longest: every measure, both lines with an adjacent structure.
IngressiR1 TuttoAlMassimo()
{
    IngressiR1 i;
    i.lps = ClasseLps::TettoMetallicoTelaio;
    i.misure = {true, true, true, true};
    i.antincendio = Antincendio::Manuali;
    i.pericolo = Pericolo::EvacuazioneDifficile;
    i.ore = 1234.5;
    i.energia = LineaLunga();
    i.telecom = LineaLunga();
    return i;
}

QString Testo(const QList<RigaStampa>& foglio)
{
    QString s;
    for (const RigaStampa& r : foglio) {
        for (const VoceStampa& v : r.voci) {
            s += v.testo + u' ';
        }
        s += u'\n';
    }
    return s;
}

} // namespace

void tst_PaginaR1::quandoCiSono_data()
{
    QTest::addColumn<Valutazione>("record");
    QTest::addColumn<int>("fogli");

    const Valutazione tipica = ValutazioneTipica();
    QTest::newRow("senza R1") << tipica << 0;
    Valutazione visitata = tipica;
    visitata.R1 = IngressiR1{};
    QTest::newRow("schermate R1 visitate, risultato mai mostrato") << visitata << 0;
    QTest::newRow("R1 mostrato") << ConR1(tipica, IngressiR1{}) << 1;
    // R1 shown, then back to step 4 for the metal type: R1 no longer applies.
    DatiValutazione d = DatiTipici();
    d.tipo = TipoMetallico();
    d.metallo = OpzioneMetallica::OptD;
    QTest::newRow("poi struttura metallica") << ConR1(CostruisciValutazione(d), IngressiR1{}) << 0;
    QTest::newRow("esenzione metallica") << ConR1(ValutazioneEsente(), IngressiR1{}) << 0;
    QTest::newRow("tutto al massimo") << ConR1(tipica, TuttoAlMassimo()) << 2;
}

void tst_PaginaR1::quandoCiSono()
{
    QFETCH(Valutazione, record);
    QFETCH(int, fogli);
    const PaginaReport pagina = ComponiPagina(record, QStringLiteral("01/02/2026"));
    QCOMPARE(pagina.seguenti.size(), fogli);
    QCOMPARE(FogliR1(record).size(), fogli);
}

void tst_PaginaR1::primaPaginaUguale()
{
    const Valutazione senza = ValutazioneTipica();
    const Valutazione con = ConR1(senza, TuttoAlMassimo());
    const PaginaReport a = ComponiPagina(senza, QStringLiteral("01/02/2026"));
    const PaginaReport b = ComponiPagina(con, QStringLiteral("01/02/2026"));
    QVERIFY(!b.seguenti.isEmpty());
    QVERIFY(a.righe == b.righe);
}

void tst_PaginaR1::dentroIlFoglio_data()
{
    QTest::addColumn<Valutazione>("record");
    QTest::addColumn<QString>("atteso");
    const Valutazione tipica = ValutazioneTipica();
    // A school of 10 x 12,5 x 8 m among lower buildings (CD 0,5), density 2,5:
    // Ae = 100 + 6 x 10 x 20,5 + 9 x pi x 100 = 4157,43 m²; ND = 2,5 x 4157,43 x 0,5 x 1E-6 = 5,20E-3.
    QTest::newRow("predefiniti") << ConR1(tipica, IngressiR1{}) << "ND = 5,20·10⁻³";
    QTest::newRow("tutto al massimo") << ConR1(tipica, TuttoAlMassimo()) << "ADJ = ";
}

void tst_PaginaR1::dentroIlFoglio()
{
    QFETCH(Valutazione, record);
    QFETCH(QString, atteso);
    const QList<QList<RigaStampa>> fogli = FogliR1(record);
    QVERIFY(!fogli.isEmpty());
    QString tutto;
    for (const QList<RigaStampa>& foglio : fogli) {
        tutto += Testo(foglio);
        double ultima = 0;
        int numero = 0;
        for (const RigaStampa& r : foglio) {
            // Numbered in order, each below the one before, above the foot of a Letter sheet.
            QCOMPARE(r.numero, ++numero);
            QVERIFY(r.verticaleCm);
            QVERIFY2(*r.verticaleCm > ultima && *r.verticaleCm <= 26.0, qPrintable(Testo({r})));
            ultima = *r.verticaleCm;
            // Each text ends before the next column starts (Courier: a character a column),
            // and no line goes past the 97th column.
            for (qsizetype k = 0; k + 1 < r.voci.size(); k += 2) {
                QVERIFY(r.voci.at(k).EUnaColonna());
                const int fine = r.voci.at(k).colonna + int(r.voci.at(k + 1).testo.size());
                const int prossima = k + 2 < r.voci.size() ? r.voci.at(k + 2).colonna : 98;
                QVERIFY2(fine < prossima, qPrintable(Testo({r})));
            }
        }
    }
    QVERIFY2(tutto.contains(atteso), qPrintable(tutto));
    // The R1 sheet always ends with the what-if rows.
    QVERIFY(Testo({fogli.last().last()}).simplified().startsWith(QStringLiteral("LPS di classe I ")));
}

void tst_PaginaR1::edizione_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("atteso");
    const QString fino =
        QStringLiteral("CEI EN 62305-2:2013 (IEC 62305-2:2010), applicabile fino al 31/10/2027");
    const QString non =
        QStringLiteral("CEI EN 62305-2:2013 (IEC 62305-2:2010), non più applicabile dal 1/11/2027");
    QTest::newRow("ultimo giorno") << QStringLiteral("31/10/2027") << fino;
    QTest::newRow("il giorno dopo") << QStringLiteral("01/11/2027") << non;
}

void tst_PaginaR1::edizione()
{
    // The R1 sheet names its edition as of the report's date, and still computes after the end.
    QFETCH(QString, data);
    QFETCH(QString, atteso);
    const PaginaReport pagina = ComponiPagina(ConR1(ValutazioneTipica(), IngressiR1{}), data);
    QVERIFY(!pagina.seguenti.isEmpty());
    const QString testo = Testo(pagina.seguenti.first());
    QVERIFY2(testo.contains(atteso), qPrintable(testo));
    QVERIFY2(testo.contains(QStringLiteral("ND = 5,20·10⁻³")), qPrintable(testo));
}

void tst_PaginaR1::inRighe_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("larghezza");
    QTest::addColumn<QStringList>("righe");
    QTest::newRow("corto") << "Aerea" << 10 << QStringList{"Aerea"};
    QTest::newRow("vuoto") << "" << 10 << QStringList{""};
    QTest::newRow("giusto") << "0123456789" << 10 << QStringList{"0123456789"};
    QTest::newRow("agli spazi") << "Linea di energia BT" << 10 << QStringList{"Linea di", "energia BT"};
    QTest::newRow("parola troppo lunga")
        << "Equipotenzializzazione" << 10 << QStringList{"Equipotenz", "ializzazio", "ne"};
    QTest::newRow("spazi doppi") << "a  b   c" << 3 << QStringList{"a b", "c"};
}

void tst_PaginaR1::inRighe()
{
    QFETCH(QString, testo);
    QFETCH(int, larghezza);
    QFETCH(QStringList, righe);
    QCOMPARE(InRighe(testo, larghezza), righe);
}

QTEST_GUILESS_MAIN(tst_PaginaR1)
#include "tst_PaginaR1.moc"
