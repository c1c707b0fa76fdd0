#include "core/R1.h"
#include "tests/kit/Valutazioni.h"

#include <QTest>

#include <cmath>
#include <map>

Q_DECLARE_METATYPE(IngressiR1)
Q_DECLARE_METATYPE(MisureStruttura)
Q_DECLARE_METATYPE(MisureLinea)
Q_DECLARE_METATYPE(Valutazione)

namespace {

// 15 x 20 x 6 m, isolated (CD 1), density 4, agricultural, ordinary fire risk.
// AD = L·W + 6·H·(L + W) + 9·π·H² with step 1's π (3,141592654):
//    = 300 + 6·6·35 + 36·28,274333886 = 300 + 1260 + 1017,876019896 = 2577,876019896 m²
// ND = NG·AD·CD·10⁻⁶ = 4·2577,876019896·10⁻⁶ = 1,0311504079584·10⁻²
constexpr double kAD = 2577.876019896;
constexpr double kND = 1.0311504079584e-2;

Valutazione Struttura(const QString& tipo = QStringLiteral("Edifici agricoli"),
                      const QString& rischio = QStringLiteral("Ordinario"))
{
    DatiValutazione d;
    d.h = QStringLiteral("6");
    d.l = QStringLiteral("15");
    d.w = QStringLiteral("20");
    d.posizione = Posizione::Option3;
    d.indice = 4.0;
    d.fonte = FonteIndice::Digitata;
    d.tipo = tipo;
    d.rischio = rischio;
    return CostruisciValutazione(d);
}

// Aerial, rural, low voltage, 1000 m, unshielded, no SPD, no measures.
LineaR1 LineaSemplice()
{
    return LineaR1{};
}

bool Vicino(double a, double b)
{
    if (a == b) {
        return true;
    }
    return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b));
}

#define VICINO(a, b)                                                                                         \
    do {                                                                                                     \
        const double _a = (a);                                                                               \
        const double _b = (b);                                                                               \
        if (!Vicino(_a, _b)) {                                                                               \
            QFAIL(qPrintable(                                                                                \
                QStringLiteral("%1 = %2, atteso %3").arg(#a).arg(_a, 0, 'g', 17).arg(_b, 0, 'g', 17)));      \
        }                                                                                                    \
    } while (false)

} // namespace

Q_DECLARE_METATYPE(std::optional<double>)

class tst_R1 final : public QObject
{
    Q_OBJECT

private slots:
    void casoSemplice();
    void posizioneTabellaA1_data();
    void posizioneTabellaA1();
    void dueLineeConAdiacente();
    void classeMinima_data();
    void classeMinima();
    void seNoi();
    void righeDelleTabelle_data();
    void righeDelleTabelle();
    void misureMoltiplicano_data();
    void misureMoltiplicano();
    void rf_data();
    void rf();
    void lfPredefinito_data();
    void lfPredefinito();
    void rifiuti_data();
    void rifiuti();
    void testoRischio_data();
    void testoRischio();
    void testoRischioSerie_data();
    void testoRischioSerie();
    void titoliDelleTabelle();
};

void tst_R1::posizioneTabellaA1_data()
{
    QTest::addColumn<std::optional<double>>("CD");
    QTest::addColumn<double>("atteso");
    // Step 2 "altezza uguale o maggiore" (0,25): R1 keeps it unless its own Table A.1 row is chosen.
    QTest::newRow("senza scelta: il passo 2") << std::optional<double>() << 0.25;
    QTest::newRow("stessa altezza o più bassi") << std::optional<double>(0.5) << 0.5;
    QTest::newRow("isolata sulla collina") << std::optional<double>(2.0) << 2.0;
}

void tst_R1::posizioneTabellaA1()
{
    QFETCH(std::optional<double>, CD);
    QFETCH(double, atteso);
    DatiValutazione d;
    d.h = QStringLiteral("6");
    d.l = QStringLiteral("15");
    d.w = QStringLiteral("20");
    d.posizione = Posizione::Option1;
    d.indice = 4.0;
    d.fonte = FonteIndice::Digitata;
    d.tipo = QStringLiteral("Edifici agricoli");
    d.rischio = QStringLiteral("Ordinario");
    IngressiR1 in;
    in.CD = CD;
    const auto r = CalcolaR1(CostruisciValutazione(d), in);
    QVERIFY(r);
    QCOMPARE(r->CD, atteso);
    // ND = NG·AD·CD·10⁻⁶ = 4 x 2577,876 x CD x 10⁻⁶ = 1,0311504·10⁻² x CD.
    VICINO(r->ND, kND * atteso);
    // RB = ND·PB·LB with LB = 10⁻⁴.
    VICINO(r->RB, kND * atteso * 1e-4);
}

void tst_R1::casoSemplice()
{
    // No LPS, agricultural soil, no fire provisions, no special hazard, LF 0,01,
    // one aerial rural LV power line of 1000 m, unshielded, no SPD, no measures.
    IngressiR1 in;
    in.energia = LineaSemplice();
    const auto r = CalcolaR1(Struttura(), in);
    QVERIFY(r);
    VICINO(r->AD, kAD);
    VICINO(r->ND, kND);
    QCOMPARE(r->PB, 1.0);
    QCOMPARE(r->PTA, 1.0);
    QCOMPARE(r->PA, 1.0);
    // LA = rt·LT·tz/8760 = 0,01·0,01·1 = 10⁻⁴
    VICINO(r->LA, 1e-4);
    VICINO(r->LU, 1e-4);
    // LB = rp·rf·hz·LF = 1·0,01·1·0,01 = 10⁻⁴
    VICINO(r->LB, 1e-4);
    VICINO(r->LV, 1e-4);
    QCOMPARE(r->LF, 0.01);
    QVERIFY(r->usoPredefinito);
    // RA = RB = ND·1·10⁻⁴ = 1,0311504079584·10⁻⁶
    VICINO(r->RA, 1.0311504079584e-6);
    VICINO(r->RB, 1.0311504079584e-6);
    // NL = NG·40·LL·CI·CE·CT·10⁻⁶ = 4·40000·10⁻⁶ = 0,16; PU = PV = 1
    QVERIFY(r->energia);
    VICINO(r->energia->AL, 40000.0);
    VICINO(r->energia->NL, 0.16);
    QCOMPARE(r->energia->PU, 1.0);
    QCOMPARE(r->energia->PV, 1.0);
    QVERIFY(!r->telecom);
    // RU = RV = 0,16·10⁻⁴ = 1,6·10⁻⁵
    VICINO(r->RU, 1.6e-5);
    VICINO(r->RV, 1.6e-5);
    // R1 = 2·1,0311504079584·10⁻⁶ + 3,2·10⁻⁵ = 3,40623008159168·10⁻⁵
    VICINO(r->R1, 3.40623008159168e-5);
    QCOMPARE(TestoRischio(r->RA), QStringLiteral("1,03·10⁻⁶"));
    QCOMPARE(TestoRischio(r->RU), QStringLiteral("1,60·10⁻⁵"));
    QCOMPARE(TestoRischio(r->R1), QStringLiteral("3,41·10⁻⁵"));
    QCOMPARE(TestoRischioSerie(r->R1), QStringLiteral("3,40623E-05"));
    QVERIFY(!r->tollerabile);
    QCOMPARE(r->esito, QStringLiteral("R1 > RT: occorrono misure di protezione"));
    // RU + RV = 3,2·10⁻⁵ alone exceed RT: no LPS class is enough.
    QCOMPARE(r->lpsMinimo, QStringLiteral("non sufficiente"));
    // RU and RV are equal: the first of them.
    QCOMPARE(r->dominante, QStringLiteral("RU"));
}

void tst_R1::dueLineeConAdiacente()
{
    IngressiR1 in;
    in.lps = ClasseLps::III;               // PB 0,1
    in.misure.avvisi = true;               // PTA 0,1
    in.misure.isolamento = true;           //   · 0,01 = 10⁻³
    in.suolo = Suolo::Marmo;               // rt 10⁻³
    in.antincendio = Antincendio::Manuali; // rp 0,5
    in.pericolo = Pericolo::PanicoBasso;   // hz 2
    in.ore = 4380;                         // tz/8760 = 0,5
    LineaR1 energia;
    energia.lunghezza = 500;                          // AL = 20000
    energia.installazione = Installazione::Interrata; // CI 0,5
    energia.ambiente = AmbienteLinea::Suburbano;      // CE 0,5
    energia.tipo = TipoLinea::AltaTensione;           // CT 0,2
    energia.condizione = CondizioneLinea::Schermata;  // CLD 1
    energia.schermo = SchermoLinea::Rs1_5;            // PLD at 4 kV: 0,3
    energia.tenuta = TensioneTenuta::kV4;
    energia.spd = LivelloSpd::II;                                         // PEB 0,02
    energia.misure.avvisi = true;                                         // PTU 0,1
    energia.adiacente = StrutturaAdiacente{10, 8, 5, Posizione::Option2}; // CDJ 0,5
    LineaR1 telecom;
    telecom.ambiente = AmbienteLinea::Urbano; // CE 0,1
    telecom.tenuta = TensioneTenuta::kV1_5;   // unshielded: PLD 1
    telecom.misure.restrizioni = true;        // PTU 0
    in.energia = energia;
    in.telecom = telecom;

    const auto r = CalcolaR1(Struttura(), in);
    QVERIFY(r);
    VICINO(r->PTA, 1e-3);
    VICINO(r->PA, 1e-4);
    // LA = 10⁻³·10⁻²·0,5 = 5·10⁻⁶; LB = 0,5·0,01·2·0,01·0,5 = 5·10⁻⁵
    VICINO(r->LA, 5e-6);
    VICINO(r->LB, 5e-5);
    // RA = ND·PA·LA = 1,0311504079584·10⁻²·10⁻⁴·5·10⁻⁶ = 5,155752039792·10⁻¹²
    VICINO(r->RA, 5.155752039792e-12);
    // RB = ND·PB·LB = 1,0311504079584·10⁻²·0,1·5·10⁻⁵ = 5,155752039792·10⁻⁸
    VICINO(r->RB, 5.155752039792e-8);

    const FattoriLinea& e = *r->energia;
    // NL = 4·20000·0,5·0,5·0,2·10⁻⁶ = 4·10⁻³
    VICINO(e.NL, 4e-3);
    QVERIFY(e.adiacente);
    // ADJ = 80 + 6·5·18 + 25·28,274333886 = 80 + 540 + 706,85834715 = 1326,85834715
    VICINO(e.ADJ, 1326.85834715);
    QCOMPARE(e.CDJ, 0.5);
    // NDJ = NG·ADJ·CDJ·CT·10⁻⁶ = 4·1326,85834715·0,5·0,2·10⁻⁶ = 5,3074333886·10⁻⁴
    VICINO(e.NDJ, 5.3074333886e-4);
    VICINO(e.PLD, 0.3);
    // PV = PEB·PLD·CLD = 0,02·0,3·1 = 6·10⁻³; PU = PTU·PV = 6·10⁻⁴
    VICINO(e.PV, 6e-3);
    VICINO(e.PU, 6e-4);
    // NL + NDJ = 4,53074333886·10⁻³
    // RU = 4,53074333886·10⁻³·6·10⁻⁴·5·10⁻⁶ = 1,359223001658·10⁻¹¹
    // RV = 4,53074333886·10⁻³·6·10⁻³·5·10⁻⁵ = 1,359223001658·10⁻⁹
    VICINO(e.RU, 1.359223001658e-11);
    VICINO(e.RV, 1.359223001658e-9);

    const FattoriLinea& t = *r->telecom;
    // NL = 4·40000·1·0,1·1·10⁻⁶ = 0,016; no adjacent structure
    VICINO(t.NL, 0.016);
    QVERIFY(!t.adiacente);
    QCOMPARE(t.NDJ, 0.0);
    QCOMPARE(t.PTU, 0.0);
    QCOMPARE(t.PU, 0.0);
    QCOMPARE(t.PV, 1.0);
    // RU = 0; RV = 0,016·1·5·10⁻⁵ = 8·10⁻⁷
    QCOMPARE(t.RU, 0.0);
    VICINO(t.RV, 8e-7);

    VICINO(r->RU, 1.359223001658e-11);
    VICINO(r->RV, 1.359223001658e-9 + 8e-7);
    // R1 = 5,155752039792·10⁻¹² + 5,155752039792·10⁻⁸ + 1,359223001658·10⁻¹¹
    //      + 8,01359223001658·10⁻⁷ = 8,529354913820·10⁻⁷
    VICINO(r->R1, 8.52935491382e-7);
    QCOMPARE(TestoRischio(r->R1), QStringLiteral("8,53·10⁻⁷"));
    QCOMPARE(TestoRischioSerie(r->R1), QStringLiteral("8,52935E-07"));
    QVERIFY(r->tollerabile);
    QCOMPARE(r->esito, QStringLiteral("R1 ≤ RT: rischio tollerabile"));
    QCOMPARE(r->lpsMinimo, QStringLiteral("nessuno"));
    QCOMPARE(r->dominante, QStringLiteral("RV"));
}

void tst_R1::classeMinima_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("rischio");
    QTest::addColumn<IngressiR1>("ingressi");
    QTest::addColumn<double>("r1");
    QTest::addColumn<QString>("minima");
    QTest::addColumn<QString>("dominante");

    // A school (LF 0,1 by default), high fire risk (rf 0,1), no lines:
    // LA = 10⁻⁴, LB = 1·0,1·1·0,1 = 10⁻²;
    // R1 = ND·(10⁻⁴ + 10⁻²) = 1,0311504079584·10⁻²·1,01·10⁻² = 1,041461912038·10⁻⁴.
    // With PB: IV 2,08·10⁻⁵ > RT, III 1,0414·10⁻⁵ > RT (just), II 5,207·10⁻⁶ ≤ RT.
    IngressiR1 scuola;
    QTest::newRow("scuola: classe II") << "Scuole"
                                       << "Elevato" << scuola << 1.041461912038e-4 << "II"
                                       << "RB";
    // LF 0,01 chosen: LB = 10⁻³; R1 = ND·(10⁻⁴ + 10⁻³) = 1,13426544875424·10⁻⁵;
    // class IV: 2,26853·10⁻⁶ ≤ RT.
    IngressiR1 altro;
    altro.uso = UsoStruttura::Altro;
    QTest::newRow("LF scelto: classe IV") << "Scuole"
                                          << "Elevato" << altro << 1.13426544875424e-5 << "IV"
                                          << "RB";
    // Already class II, hz 10: LB = 0,1; R1 = ND·0,05·(10⁻⁴ + 0,1)
    // = 1,0311504079584·10⁻²·0,05·0,1001 = 5,16090779183·10⁻⁵; class I alone:
    // ·0,02/0,05 = 2,0644·10⁻⁵ > RT, and no class with a higher PB is tried.
    IngressiR1 seconda;
    seconda.lps = ClasseLps::II;
    seconda.pericolo = Pericolo::PanicoAlto;
    QTest::newRow("classe II data, I non basta")
        << "Scuole"
        << "Elevato" << seconda << 5.16090779183e-5 << "non sufficiente"
        << "RB";
    // Class I with the natural framework (PB 0,01) and hz 10: R1 = ND·0,01·0,1001
    // = 1,03218155836636·10⁻⁵ > RT, and no class IV to I has a lower PB.
    IngressiR1 telaio;
    telaio.lps = ClasseLps::ICalateNaturali;
    telaio.pericolo = Pericolo::PanicoAlto;
    QTest::newRow("telaio naturale: nessuna classe sotto")
        << "Scuole"
        << "Elevato" << telaio << 1.03218155836636e-5 << "non sufficiente"
        << "RB";
    // Asphalt, reduced fire risk, LF 0,01 (agricultural): LA = 10⁻⁷, LB = 10⁻⁵;
    // R1 = ND·(10⁻⁷ + 10⁻⁵) = 1,0414619120380·10⁻⁷ within RT.
    IngressiR1 basso;
    basso.suolo = Suolo::Asfalto;
    QTest::newRow("tollerabile: nessuno") << "Edifici agricoli"
                                          << "Ridotto" << basso << 1.041461912038e-7 << "nessuno"
                                          << "RB";
    // Fire provisions make RA the largest: automatic (rp 0,2), reduced risk
    // (rf 10⁻³), LF 0,01: LB = 2·10⁻⁶ < LA = 10⁻⁴;
    // R1 = ND·1,02·10⁻⁴ = 1,05177341611757·10⁻⁶.
    IngressiR1 contatto;
    contatto.antincendio = Antincendio::Automatiche;
    QTest::newRow("RA dominante") << "Edifici agricoli"
                                  << "Ridotto" << contatto << 1.05177341611757e-6 << "nessuno"
                                  << "RA";
}

void tst_R1::classeMinima()
{
    QFETCH(QString, tipo);
    QFETCH(QString, rischio);
    QFETCH(IngressiR1, ingressi);
    QFETCH(double, r1);
    QFETCH(QString, minima);
    QFETCH(QString, dominante);
    const auto r = CalcolaR1(Struttura(tipo, rischio), ingressi);
    QVERIFY(r);
    VICINO(r->R1, r1);
    QCOMPARE(r->lpsMinimo, minima);
    QCOMPARE(r->dominante, dominante);
    QCOMPARE(r->tollerabile, r1 <= 1e-5);
}

void tst_R1::seNoi()
{
    // The simple case with its one line: RA = RB = ND·PB·10⁻⁴, RU = RV = 0,16·PEB·10⁻⁴.
    IngressiR1 in;
    in.energia = LineaSemplice();
    const auto r = CalcolaR1(Struttura(), in);
    QVERIFY(r);
    // No LPS, no SPD: the result as given, 3,40623008159168·10⁻⁵, to the last bit.
    VICINO(r->seNoi[0][0], 3.40623008159168e-5);
    QCOMPARE(r->seNoi[0][0], r->R1);
    // Class IV (0,2), SPD III-IV (0,05): 2·2,0623008159168·10⁻⁷ + 2·8·10⁻⁷ = 2,0124601631834·10⁻⁶
    VICINO(r->seNoi[1][1], 2.0124601631834e-6);
    // Class III (0,1), no SPD: 2·1,0311504079584·10⁻⁷ + 3,2·10⁻⁵ = 3,220623008159·10⁻⁵
    VICINO(r->seNoi[2][0], 3.220623008159e-5);
    // Class II (0,05), SPD II (0,02): 2·5,155752039792·10⁻⁸ + 2·3,2·10⁻⁷ = 7,431150407958·10⁻⁷
    VICINO(r->seNoi[3][2], 7.431150407958e-7);
    // Class I (0,02), SPD I (0,01): 2·2,0623008159168·10⁻⁸ + 2·1,6·10⁻⁷ = 3,6124601631834·10⁻⁷
    VICINO(r->seNoi[4][3], 3.6124601631834e-7);
    // No LPS, SPD I: 2,0623008159168·10⁻⁶ + 3,2·10⁻⁷ = 2,3823008159168·10⁻⁶
    VICINO(r->seNoi[0][3], 2.3823008159168e-6);

    // Two lines: the SPD level of a column goes on both.
    IngressiR1 due = in;
    due.telecom = LineaSemplice();
    const auto d = CalcolaR1(Struttura(), due);
    QVERIFY(d);
    // No LPS, SPD III-IV: 2,0623008159168·10⁻⁶ + 4·0,16·0,05·10⁻⁴ = 5,2623008159168·10⁻⁶
    VICINO(d->seNoi[0][1], 5.2623008159168e-6);
    // Without the what-if, two lines with no SPD: 2,0623·10⁻⁶ + 6,4·10⁻⁵
    VICINO(d->R1, 6.6062300815917e-5);
}

void tst_R1::righeDelleTabelle_data()
{
    QTest::addColumn<IngressiR1>("ingressi");
    QTest::addColumn<QString>("fattore");
    QTest::addColumn<double>("valore");

    const auto riga = [](const char* nome, auto modifica, const char* fattore, double valore) {
        IngressiR1 in;
        in.energia = LineaR1{};
        modifica(in);
        QTest::newRow(nome) << in << QString::fromLatin1(fattore) << valore;
    };
    // Table B.2
    riga(
        "PB nessuno", [](IngressiR1& i) { i.lps = ClasseLps::Nessuna; }, "PB", 1.0);
    riga(
        "PB IV", [](IngressiR1& i) { i.lps = ClasseLps::IV; }, "PB", 0.2);
    riga(
        "PB III", [](IngressiR1& i) { i.lps = ClasseLps::III; }, "PB", 0.1);
    riga(
        "PB II", [](IngressiR1& i) { i.lps = ClasseLps::II; }, "PB", 0.05);
    riga(
        "PB I", [](IngressiR1& i) { i.lps = ClasseLps::I; }, "PB", 0.02);
    riga(
        "PB I telaio", [](IngressiR1& i) { i.lps = ClasseLps::ICalateNaturali; }, "PB", 0.01);
    riga(
        "PB tetto metallico", [](IngressiR1& i) { i.lps = ClasseLps::TettoMetallicoTelaio; }, "PB", 0.001);
    // Table B.1
    riga(
        "PTA nessuna", [](IngressiR1&) {}, "PTA", 1.0);
    riga(
        "PTA avvisi", [](IngressiR1& i) { i.misure.avvisi = true; }, "PTA", 0.1);
    riga(
        "PTA isolamento", [](IngressiR1& i) { i.misure.isolamento = true; }, "PTA", 0.01);
    riga(
        "PTA suolo", [](IngressiR1& i) { i.misure.equipotenzializzazione = true; }, "PTA", 0.01);
    riga(
        "PTA barriere", [](IngressiR1& i) { i.misure.restrizioni = true; }, "PTA", 0.0);
    // Table C.3
    riga(
        "rt agricolo", [](IngressiR1& i) { i.suolo = Suolo::Agricolo; }, "rt", 0.01);
    riga(
        "rt marmo", [](IngressiR1& i) { i.suolo = Suolo::Marmo; }, "rt", 0.001);
    riga(
        "rt ghiaia", [](IngressiR1& i) { i.suolo = Suolo::Ghiaia; }, "rt", 0.0001);
    riga(
        "rt asfalto", [](IngressiR1& i) { i.suolo = Suolo::Asfalto; }, "rt", 0.00001);
    // Table C.4
    riga(
        "rp nessuna", [](IngressiR1& i) { i.antincendio = Antincendio::Nessuna; }, "rp", 1.0);
    riga(
        "rp manuali", [](IngressiR1& i) { i.antincendio = Antincendio::Manuali; }, "rp", 0.5);
    riga(
        "rp automatiche", [](IngressiR1& i) { i.antincendio = Antincendio::Automatiche; }, "rp", 0.2);
    // Table C.6
    riga(
        "hz nessuno", [](IngressiR1& i) { i.pericolo = Pericolo::Nessuno; }, "hz", 1.0);
    riga(
        "hz basso", [](IngressiR1& i) { i.pericolo = Pericolo::PanicoBasso; }, "hz", 2.0);
    riga(
        "hz medio", [](IngressiR1& i) { i.pericolo = Pericolo::PanicoMedio; }, "hz", 5.0);
    riga(
        "hz evacuazione", [](IngressiR1& i) { i.pericolo = Pericolo::EvacuazioneDifficile; }, "hz", 5.0);
    riga(
        "hz alto", [](IngressiR1& i) { i.pericolo = Pericolo::PanicoAlto; }, "hz", 10.0);
    // Table C.2
    riga(
        "LF ospedale", [](IngressiR1& i) { i.uso = UsoStruttura::Ospedale; }, "LF", 0.1);
    riga(
        "LF spettacolo", [](IngressiR1& i) { i.uso = UsoStruttura::Spettacolo; }, "LF", 0.05);
    riga(
        "LF industriale", [](IngressiR1& i) { i.uso = UsoStruttura::Industriale; }, "LF", 0.02);
    riga(
        "LF altro", [](IngressiR1& i) { i.uso = UsoStruttura::Altro; }, "LF", 0.01);
    // Table A.2
    riga(
        "CI aerea", [](IngressiR1& i) { i.energia->installazione = Installazione::Aerea; }, "CI", 1.0);
    riga(
        "CI interrata", [](IngressiR1& i) { i.energia->installazione = Installazione::Interrata; }, "CI",
        0.5);
    riga(
        "CI magliata", [](IngressiR1& i) { i.energia->installazione = Installazione::InterrataMagliata; },
        "CI", 0.01);
    // Table A.3
    riga(
        "CT BT", [](IngressiR1& i) { i.energia->tipo = TipoLinea::BassaTensione; }, "CT", 1.0);
    riga(
        "CT AT", [](IngressiR1& i) { i.energia->tipo = TipoLinea::AltaTensione; }, "CT", 0.2);
    // Table A.4
    riga(
        "CE rurale", [](IngressiR1& i) { i.energia->ambiente = AmbienteLinea::Rurale; }, "CE", 1.0);
    riga(
        "CE suburbano", [](IngressiR1& i) { i.energia->ambiente = AmbienteLinea::Suburbano; }, "CE", 0.5);
    riga(
        "CE urbano", [](IngressiR1& i) { i.energia->ambiente = AmbienteLinea::Urbano; }, "CE", 0.1);
    riga(
        "CE urbano alto", [](IngressiR1& i) { i.energia->ambiente = AmbienteLinea::UrbanoAlto; }, "CE", 0.01);
    // Table B.6
    riga(
        "PTU nessuna", [](IngressiR1&) {}, "PTU", 1.0);
    riga(
        "PTU avvisi", [](IngressiR1& i) { i.energia->misure.avvisi = true; }, "PTU", 0.1);
    riga(
        "PTU isolamento", [](IngressiR1& i) { i.energia->misure.isolamento = true; }, "PTU", 0.01);
    riga(
        "PTU barriere", [](IngressiR1& i) { i.energia->misure.restrizioni = true; }, "PTU", 0.0);
    // Table B.7
    riga(
        "PEB nessuno", [](IngressiR1& i) { i.energia->spd = LivelloSpd::Nessuno; }, "PEB", 1.0);
    riga(
        "PEB III-IV", [](IngressiR1& i) { i.energia->spd = LivelloSpd::III_IV; }, "PEB", 0.05);
    riga(
        "PEB II", [](IngressiR1& i) { i.energia->spd = LivelloSpd::II; }, "PEB", 0.02);
    riga(
        "PEB I", [](IngressiR1& i) { i.energia->spd = LivelloSpd::I; }, "PEB", 0.01);
    riga(
        "PEB 0,005", [](IngressiR1& i) { i.energia->spd = LivelloSpd::MiglioreI_005; }, "PEB", 0.005);
    riga(
        "PEB 0,001", [](IngressiR1& i) { i.energia->spd = LivelloSpd::MiglioreI_001; }, "PEB", 0.001);
    // Table B.4
    riga(
        "CLD non schermata", [](IngressiR1& i) { i.energia->condizione = CondizioneLinea::NonSchermata; },
        "CLD", 1.0);
    riga(
        "CLD schermata", [](IngressiR1& i) { i.energia->condizione = CondizioneLinea::Schermata; }, "CLD",
        1.0);
    riga(
        "CLD condotto", [](IngressiR1& i) { i.energia->condizione = CondizioneLinea::CondottoProtetto; },
        "CLD", 0.0);
    riga(
        "CLD nessuna linea",
        [](IngressiR1& i) { i.energia->condizione = CondizioneLinea::NessunaLineaEsterna; }, "CLD", 0.0);
    riga(
        "CLD interfacce", [](IngressiR1& i) { i.energia->condizione = CondizioneLinea::InterfacceIsolanti; },
        "CLD", 0.0);
    // Table B.8: every cell, rows by shield, columns UW 1; 1,5; 2,5; 4; 6 kV.
    const std::array<SchermoLinea, 4> schermi{SchermoLinea::NonSchermato, SchermoLinea::Rs5_20,
                                              SchermoLinea::Rs1_5, SchermoLinea::Rs1};
    const std::array<TensioneTenuta, 5> tenute{TensioneTenuta::kV1, TensioneTenuta::kV1_5,
                                               TensioneTenuta::kV2_5, TensioneTenuta::kV4,
                                               TensioneTenuta::kV6};
    const double pld[4][5] = {
        {1, 1, 1, 1, 1}, {1, 1, 0.95, 0.9, 0.8}, {0.9, 0.8, 0.6, 0.3, 0.1}, {0.6, 0.4, 0.2, 0.04, 0.02}};
    const char* nomiSchermi[] = {"non schermato", "5<RS<=20", "1<RS<=5", "RS<=1"};
    const char* nomiTenute[] = {"1 kV", "1,5 kV", "2,5 kV", "4 kV", "6 kV"};
    for (std::size_t s = 0; s < 4; ++s) {
        for (std::size_t u = 0; u < 5; ++u) {
            IngressiR1 in;
            LineaR1 l;
            l.schermo = schermi[s];
            l.tenuta = tenute[u];
            in.energia = l;
            QTest::addRow("PLD %s %s", nomiSchermi[s], nomiTenute[u]) << in << "PLD" << pld[s][u];
        }
    }
}

void tst_R1::righeDelleTabelle()
{
    QFETCH(IngressiR1, ingressi);
    QFETCH(QString, fattore);
    QFETCH(double, valore);
    const auto r = CalcolaR1(Struttura(), ingressi);
    QVERIFY(r);
    const FattoriLinea& e = *r->energia;
    const std::map<QString, double> fattori{
        {"PB", r->PB},  {"PTA", r->PTA}, {"rt", r->rt},  {"rp", r->rp}, {"hz", r->hz},
        {"LF", r->LF},  {"CI", e.CI},    {"CT", e.CT},   {"CE", e.CE},  {"PTU", e.PTU},
        {"PEB", e.PEB}, {"PLD", e.PLD},  {"CLD", e.CLD},
    };
    QVERIFY(fattori.count(fattore) == 1);
    QCOMPARE(fattori.at(fattore), valore);

    // The factor really reaches the components it belongs to: R1 from its
    // parts, written out once more by the formulas.
    const double la = r->rt * 0.01;
    const double lb = r->rp * r->rf * r->hz * r->LF;
    const double nl = 4.0 * 40000.0 * e.CI * e.CE * e.CT * 1e-6;
    const double pv = e.PEB * e.PLD * e.CLD;
    const double atteso = kND * r->PTA * r->PB * la + kND * r->PB * lb + nl * e.PTU * pv * la + nl * pv * lb;
    VICINO(r->R1, atteso);
}

void tst_R1::misureMoltiplicano_data()
{
    QTest::addColumn<MisureStruttura>("struttura");
    QTest::addColumn<MisureLinea>("linea");
    QTest::addColumn<double>("pta");
    QTest::addColumn<double>("ptu");
    // Several measures: the product of their factors.
    QTest::newRow("avvisi e isolamento")
        << MisureStruttura{true, true, false, false} << MisureLinea{true, true, false} << 1e-3 << 1e-3;
    QTest::newRow("isolamento e suolo")
        << MisureStruttura{false, true, true, false} << MisureLinea{} << 1e-4 << 1.0;
    QTest::newRow("tre misure") << MisureStruttura{true, true, true, false} << MisureLinea{true, false, false}
                                << 1e-5 << 0.1;
    QTest::newRow("con barriere") << MisureStruttura{true, false, false, true}
                                  << MisureLinea{false, true, true} << 0.0 << 0.0;
}

void tst_R1::misureMoltiplicano()
{
    QFETCH(MisureStruttura, struttura);
    QFETCH(MisureLinea, linea);
    QFETCH(double, pta);
    QFETCH(double, ptu);
    VICINO(FattorePta(struttura), pta);
    VICINO(FattorePtu(linea), ptu);
}

void tst_R1::lfPredefinito_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<double>("lf");
    QTest::newRow("albergo grande") << "Albergo grande (> 100 posti letto)" << 0.1;
    QTest::newRow("albergo piccolo") << "Albergo piccolo (<=100 posti letto)" << 0.1;
    QTest::newRow("chiese") << "Chiese" << 0.05;
    QTest::newRow("uso civile") << "Edifici adibiti ad uso civile" << 0.1;
    QTest::newRow("agricoli") << "Edifici agricoli" << 0.01;
    QTest::newRow("grandi spettacolo") << "Grandi locali di pubblico spettacolo (> 250 posti)" << 0.05;
    QTest::newRow("piccoli spettacolo") << "Piccoli locali di pubblico spettacolo (<= 250 posti)" << 0.05;
    QTest::newRow("ufficio") << "Immobili ad uso ufficio" << 0.02;
    QTest::newRow("grandi commerciali") << "Immobili per grandi attività commerciali (> 1500 mq)" << 0.02;
    QTest::newRow("piccole commerciali") << "Immobili per piccole attività commerciali (<= 1500 mq)" << 0.02;
    QTest::newRow("grandi produttive") << "Immobili per grandi attività produttive (> 25 addetti)" << 0.02;
    QTest::newRow("piccole produttive") << "Immobili per piccole attività produttive (<= 25 addetti)" << 0.02;
    QTest::newRow("musei grandi") << "Musei grandi (> 1500 mq)" << 0.05;
    QTest::newRow("musei piccoli") << "Musei piccoli (<= 1500 mq)" << 0.05;
    QTest::newRow("prigioni") << "Prigioni" << 0.1;
    QTest::newRow("scuole") << "Scuole" << 0.1;
}

void tst_R1::lfPredefinito()
{
    QFETCH(QString, tipo);
    QFETCH(double, lf);
    const auto r = CalcolaR1(Struttura(tipo), IngressiR1{});
    QVERIFY2(r, qPrintable(r ? QString() : r.Motivo()));
    QCOMPARE(r->LF, lf);
    QVERIFY(r->usoPredefinito);
    // No lines: R1 = ND·(10⁻⁴ + 10⁻²·LF) with rt 0,01, rf 0,01.
    VICINO(r->R1, kND * (1e-4 + 1e-2 * lf));
}

void tst_R1::rifiuti_data()
{
    QTest::addColumn<Valutazione>("valutazione");
    QTest::addColumn<IngressiR1>("ingressi");
    QTest::addColumn<QString>("motivo");

    const Valutazione v = Struttura();
    Valutazione metallo;
    {
        DatiValutazione d;
        d.tipo = QStringLiteral("Strutture metalliche all'aperto");
        d.metallo = OpzioneMetallica::OptD;
        metallo = CostruisciValutazione(d);
    }
    DatiValutazione d3;
    const Valutazione passo2 = ValutazioneFinoAlPasso(d3, 2);
    QTest::newRow("metallica") << metallo << IngressiR1{}
                               << "Il rischio R1 non si calcola per le strutture metalliche all'aperto";
    QTest::newRow("senza densità") << passo2 << IngressiR1{}
                                   << "Il rischio R1 richiede la valutazione completa: dimensioni, posizione "
                                      "e densità di fulmini";
    IngressiR1 ore0;
    ore0.ore = 0;
    IngressiR1 ore1;
    ore1.ore = 8760.5;
    const QString ore = "Le ore di presenza di persone devono essere maggiori di 0 e non superiori a 8760";
    QTest::newRow("ore 0") << v << ore0 << ore;
    QTest::newRow("ore oltre l'anno") << v << ore1 << ore;
    IngressiR1 corta;
    corta.energia = LineaR1{};
    corta.energia->lunghezza = 0;
    QTest::newRow("linea lunga 0") << v << corta
                                   << "La lunghezza della linea di energia deve essere maggiore di 0 e non "
                                      "superiore a 1000 m";
    IngressiR1 lunga;
    lunga.telecom = LineaR1{};
    lunga.telecom->lunghezza = 1000.5;
    QTest::newRow("linea oltre 1000 m")
        << v << lunga
        << "La lunghezza della linea di telecomunicazione deve essere maggiore "
           "di 0 e non superiore a 1000 m";
    IngressiR1 adiacente;
    adiacente.energia = LineaR1{};
    adiacente.energia->adiacente = StrutturaAdiacente{0, 10, 5, Posizione::Option1};
    QTest::newRow("adiacente senza lato") << v << adiacente
                                          << "Le dimensioni L e W della struttura adiacente alla linea di "
                                             "energia devono essere maggiori di 0 e non superiori a 1000 m";
    IngressiR1 bassa;
    bassa.energia = LineaR1{};
    bassa.energia->adiacente = StrutturaAdiacente{10, 10, -1, Posizione::Option1};
    QTest::newRow("adiacente H negativa")
        << v << bassa
        << "L'altezza H della struttura adiacente alla linea di energia deve "
           "essere compresa tra 0 e 1000 m";
}

void tst_R1::rifiuti()
{
    QFETCH(Valutazione, valutazione);
    QFETCH(IngressiR1, ingressi);
    QFETCH(QString, motivo);
    const auto r = CalcolaR1(valutazione, ingressi);
    QVERIFY(!r);
    QCOMPARE(r.Motivo(), motivo);
}

void tst_R1::rf_data()
{
    QTest::addColumn<QString>("rischio");
    QTest::addColumn<double>("rf");
    // Table C.5 by step 4's fire risk.
    QTest::newRow("ridotto") << "Ridotto" << 0.001;
    QTest::newRow("ordinario") << "Ordinario" << 0.01;
    QTest::newRow("elevato") << "Elevato" << 0.1;
}

void tst_R1::rf()
{
    QFETCH(QString, rischio);
    QFETCH(double, rf);
    const auto r = CalcolaR1(Struttura(QStringLiteral("Edifici agricoli"), rischio), IngressiR1{});
    QVERIFY(r);
    QCOMPARE(r->rf, rf);
    // LB = rp·rf·hz·LF = rf·0,01
    VICINO(r->LB, rf * 0.01);
}

void tst_R1::testoRischio_data()
{
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("testo");
    QTest::newRow("tipico") << 2.04012e-5 << "2,04·10⁻⁵";
    QTest::newRow("arrotonda in su") << 3.40623008e-5 << "3,41·10⁻⁵";
    QTest::newRow("riporto") << 9.996e-6 << "1,00·10⁻⁵";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("uno") << 1.0 << "1,00·10⁰";
    QTest::newRow("decimo") << 0.16 << "1,60·10⁻¹";
    QTest::newRow("due cifre") << 1.5e-12 << "1,50·10⁻¹²";
    QTest::newRow("positivo") << 123.0 << "1,23·10²";
}

void tst_R1::testoRischio()
{
    QFETCH(double, valore);
    QFETCH(QString, testo);
    QCOMPARE(TestoRischio(valore), testo);
}

void tst_R1::testoRischioSerie_data()
{
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("testo");
    QTest::newRow("tipico") << 2.04012e-5 << "2,04012E-05";
    QTest::newRow("zeri finali") << 1.6e-5 << "1,60000E-05";
    QTest::newRow("arrotonda") << 3.406230081e-5 << "3,40623E-05";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("sopra uno") << 123.456789 << "1,23457E+02";
    QTest::newRow("tre cifre") << 5.155752e-112 << "5,15575E-112";
}

void tst_R1::testoRischioSerie()
{
    QFETCH(double, valore);
    QFETCH(QString, testo);
    QCOMPARE(TestoRischioSerie(valore), testo);
}

void tst_R1::titoliDelleTabelle()
{
    // The page cites each factor's table by the standard's number.
    QCOMPARE(TabellaDi(u"PB"), QStringLiteral("Tabella B.2"));
    QCOMPARE(TabellaDi(u"PTA"), QStringLiteral("Tabella B.1"));
    QCOMPARE(TabellaDi(u"PTU"), QStringLiteral("Tabella B.6"));
    QCOMPARE(TabellaDi(u"PLD"), QStringLiteral("Tabella B.8"));
    QCOMPARE(TabellaDi(u"rt"), QStringLiteral("Tabella C.3"));
    QCOMPARE(TabellaDi(u"LF"), QStringLiteral("Tabella C.2"));
    QCOMPARE(TabellaDi(u"CE"), QStringLiteral("Tabella A.4"));
    QCOMPARE(TabellaDi(u"ND"), QString());
}

QTEST_APPLESS_MAIN(tst_R1)
#include "tst_R1.moc"
