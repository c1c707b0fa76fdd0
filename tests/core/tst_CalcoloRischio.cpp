#include "core/CalcoloRischio.h"
#include "core/ProtezioneMinima.h"
#include "core/ValutaRischio.h"
#include "tests/kit/EsempiRischio.h"
#include "tests/kit/Esiti.h"

#include <QTest>

#include <cmath>
#include <functional>

// The three worked examples of Annex F of CEI EN IEC 62305-2 (IEC
// 62305-2:2024): the inputs as the method note reconstructs them, the
// figures as the standard prints them (risks in units of 10⁻⁵ per year).

namespace {

enum class Esempio
{
    Casa,    // F.2
    Ufficio, // F.3
    Ospedale // F.4
};

IngressiRischio Ingressi(Esempio esempio, bool protetto)
{
    switch (esempio) {
    case Esempio::Casa:
        return CasaAllegatoF(protetto);
    case Esempio::Ufficio:
        return UfficioAllegatoF(protetto);
    case Esempio::Ospedale:
        return OspedaleAllegatoF(protetto);
    }
    return {};
}

// A quantity of the result by its name: "ND", "Energia.NL", "Z3.RC".
std::optional<double> Quantita(const RisultatoRischio& r, const QString& nome)
{
    const QStringList parti = nome.split(QLatin1Char('.'));
    if (parti.size() == 1) {
        const std::pair<const char*, double> eventi[] = {
            {"NSG", r.NSG}, {"AD", r.AD}, {"ND", r.ND}, {"AM", r.AM}, {"NM", r.NM}};
        for (const auto& [chiave, valore] : eventi) {
            if (nome == QLatin1StringView(chiave)) {
                return valore;
            }
        }
        return std::nullopt;
    }
    for (const RisultatoLinea& l : r.linee) {
        if (l.nome == parti[0]) {
            const std::pair<const char*, double> valori[] = {{"NL", l.NL}, {"NI", l.NI}, {"NDJ", l.NDJ}};
            for (const auto& [chiave, valore] : valori) {
                if (parti[1] == QLatin1StringView(chiave)) {
                    return valore;
                }
            }
        }
    }
    for (const RisultatoZona& z : r.zone) {
        if (z.nome == parti[0]) {
            const std::pair<const char*, double> valori[] = {
                {"RAT", z.RAT}, {"RAD", z.RAD}, {"RB", z.RB}, {"RC", z.RC}, {"RM", z.RM},   {"RU", z.RU},
                {"RV", z.RV},   {"RW", z.RW},   {"RZ", z.RZ}, {"R", z.R},   {"RL1", z.RL1}, {"RL2", z.RL2},
                {"FC", z.FC},   {"FM", z.FM},   {"FW", z.FW}, {"FZ", z.FZ}, {"F", z.F}};
            for (const auto& [chiave, valore] : valori) {
                if (parti[1] == QLatin1StringView(chiave)) {
                    return valore;
                }
            }
        }
    }
    return std::nullopt;
}

// Risks are printed in units of 10⁻⁵ per year.
bool DiRischio(const QString& nome)
{
    const QString c = nome.section(QLatin1Char('.'), -1);
    return c.startsWith(QLatin1Char('R'));
}

// Half a unit of the last printed digit: "1.793" 0,0005; "2.06e-2" 0,005e-2.
double MezzaUnita(const QString& stampato)
{
    const QString mantissa = stampato.section(QLatin1Char('e'), 0, 0);
    const int esponente =
        stampato.contains(QLatin1Char('e')) ? stampato.section(QLatin1Char('e'), 1).toInt() : 0;
    const qsizetype punto = mantissa.indexOf(QLatin1Char('.'));
    const qsizetype decimali = punto < 0 ? 0 : mantissa.size() - punto - 1;
    return 0.5 * std::pow(10.0, esponente - static_cast<int>(decimali));
}

} // namespace

Q_DECLARE_METATYPE(Esempio)
Q_DECLARE_METATYPE(ClassePerdita)
Q_DECLARE_METATYPE(std::optional<double>)

class tst_CalcoloRischio final : public QObject
{
    Q_OBJECT

private slots:
    void AllegatoF_data();
    void AllegatoF();
    void RegoleSilenziose_data();
    void RegoleSilenziose();
    void StrutturaAdiacente();
    void LineeCheServonoLaZona();
    void ImpiantiSullaStessaLinea();
    void LineaSchermata();
    void SenzaImpiantiInterni();
    void Verdetti_data();
    void Verdetti();
    void RisultatoRiusato();
};

// One row per printed figure. `stampato` is the figure as printed; "≈0.000"
// a cell printed ≈0 (or left empty where the component applies), which
// rounds to zero at the table's digits; "0" a component that does not apply
// to the zone, exactly zero. `scarto` is the difference section 11.8 of the
// note allows beyond the rounding of the printed digit, in the printed unit.
void tst_CalcoloRischio::AllegatoF_data()
{
    QTest::addColumn<Esempio>("esempio");
    QTest::addColumn<bool>("protetto");
    QTest::addColumn<QString>("quantita");
    QTest::addColumn<QString>("stampato");
    QTest::addColumn<double>("scarto");

    const auto riga = [](const char* tabella, Esempio esempio, bool protetto, const QString& quantita,
                         const QString& stampato, double scarto = 0) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1StringView(tabella), quantita)))
            << esempio << protetto << quantita << stampato << scarto;
    };
    // A zone's cells in the printed table's order, then the components the
    // table has no column for.
    const auto zona = [&](const char* tabella, Esempio esempio, bool protetto, const char* nome,
                          std::initializer_list<std::pair<const char*, const char*>> celle) {
        for (const auto& [componente, stampato] : celle) {
            riga(tabella, esempio, protetto, QStringLiteral("%1.%2").arg(QLatin1StringView(nome), componente),
                 QLatin1StringView(stampato));
        }
    };

    // ---- F.2 house --------------------------------------------------------
    // F.5.
    riga("F.5", Esempio::Casa, false, QStringLiteral("ND"), QStringLiteral("2.06e-2"));
    riga("F.5", Esempio::Casa, false, QStringLiteral("NM"), QStringLiteral("0.75"));
    riga("F.5", Esempio::Casa, false, QStringLiteral("Energia.NL"), QStringLiteral("0.32"));
    riga("F.5", Esempio::Casa, false, QStringLiteral("Energia.NI"), QStringLiteral("3.07"));
    riga("F.5", Esempio::Casa, false, QStringLiteral("Telecomunicazioni.NL"), QStringLiteral("0.256"));
    riga("F.5", Esempio::Casa, false, QStringLiteral("Telecomunicazioni.NI"), QStringLiteral("6.17"));
    // No adjacent structure at either line's far end.
    riga("F.5", Esempio::Casa, false, QStringLiteral("Energia.NDJ"), QStringLiteral("0"));
    // F.8. No loss L_O in a house: R_C, R_M, R_W, R_Z do not apply; no
    // people on the roof: R_AD does not.
    zona("F.8", Esempio::Casa, false, "Z2",
         {{"RAT", "≈0.000"},
          {"RB", "0.062"},
          {"RU", "0.003"},
          {"RV", "1.728"},
          {"R", "1.793"},
          {"RAD", "0"},
          {"RC", "0"},
          {"RM", "0"},
          {"RW", "0"},
          {"RZ", "0"}});
    // R_L1 and R_L2 by hand (N_D 0,0206230, P_B = P_V = r_f = 10⁻³, P_P 0,5,
    // L_F 0,02, N_L 0,32 + 0,256 = 0,576):
    //   R_B1 = 0,0206230·10⁻³·0,5·0,02 = 0,0206·10⁻⁵, R_B2 = twice = 0,0412·10⁻⁵
    //   R_V1 = 0,576·10⁻³·0,5·0,02 = 0,576·10⁻⁵, R_V2 = 1,152·10⁻⁵
    //   R_U = 0,576·10⁻⁵·0,5·0,01 = 0,00288·10⁻⁵, R_AT = 0,0206230·10⁻⁵·0,5·0,01 = 0,0001·10⁻⁵
    //   R_L1 = 0,0206 + 0,576 + 0,00288 + 0,0001 = 0,5996; R_L2 = 0,0412 + 1,152 = 1,1932
    zona("F.8", Esempio::Casa, false, "Z2", {{"RL1", "0.5996"}, {"RL2", "1.1932"}});
    // F by hand (not printed): no LPS, so the SPDs give P_C no credit and
    // P_C = 1 - (1 - C_LD)(1 - C_LD) = 1; P_M = 1 - (1 - 0,2²)(1 - 1²) = 1;
    //   F_C = N_D = 0,0206; F_M = N_M = 0,7495; F_W = N_L = 0,576;
    //   F_Z = N_IP + N_IT = 3,0749 + 6,1694 = 9,2443; F = 10,5904
    zona("F.2", Esempio::Casa, false, "Z2",
         {{"FC", "0.0206"}, {"FM", "0.7495"}, {"FW", "0.576"}, {"FZ", "9.2443"}, {"F", "10.590"}});
    // F.9: entrance SPDs of LPL IV (P_EB 0,05) on both lines.
    zona("F.9", Esempio::Casa, true, "Z2",
         {{"RAT", "≈0.000"}, {"RB", "0.062"}, {"RU", "≈0.000"}, {"RV", "0.086"}, {"R", "0.149"}});

    // ---- F.3 office -------------------------------------------------------
    // F.14: the power line's N_L and N_I are printed by section, HV + LV:
    // N_L 4,8·10⁻³ + 2,4·10⁻³ = 7,2·10⁻³, N_I 4,61·10⁻² + 2,31·10⁻² = 6,92·10⁻².
    riga("F.14", Esempio::Ufficio, false, QStringLiteral("ND"), QStringLiteral("0.11"));
    riga("F.14", Esempio::Ufficio, false, QStringLiteral("NM"), QStringLiteral("0.398"));
    riga("F.14", Esempio::Ufficio, false, QStringLiteral("Energia.NL"), QStringLiteral("7.2e-3"));
    riga("F.14", Esempio::Ufficio, false, QStringLiteral("Energia.NI"), QStringLiteral("6.92e-2"));
    // F.21. Outside zones carry R_AT and R_AD only; no zone has a loss L_O,
    // so R_C, R_M, R_W and R_Z are zero everywhere.
    zona(
        "F.21", Esempio::Ufficio, false, "Z1",
        {{"RAT", "0.002"}, {"R", "0.002"}, {"RAD", "0"}, {"RB", "0"}, {"RU", "0"}, {"RV", "0"}, {"RC", "0"}});
    zona("F.21", Esempio::Ufficio, false, "Z2", {{"RAT", "≈0.000"}, {"RB", "0"}, {"RV", "0"}, {"RZ", "0"}});
    // Section 11.8: the roof's R_AD is printed 0,03-0,05 % above
    // N_D·P_P·L_D (here 2,2579); allowed: 0,05 % of 2,259 = 0,0011.
    riga("F.21", Esempio::Ufficio, false, QStringLiteral("Z2.RAD"), QStringLiteral("2.259"), 0.0011);
    riga("F.21", Esempio::Ufficio, false, QStringLiteral("Z2.R"), QStringLiteral("2.259"), 0.0011);
    zona("F.21", Esempio::Ufficio, false, "Z3",
         {{"RAT", "≈0.000"},
          {"RB", "5.770"},
          {"RU", "≈0.000"},
          {"RV", "0.756"},
          {"R", "6.526"},
          {"RAD", "0"},
          {"RC", "0"},
          {"RM", "0"},
          {"RW", "0"},
          {"RZ", "0"}});
    zona(
        "F.21", Esempio::Ufficio, false, "Z4",
        {{"RAT", "≈0.000"}, {"RB", "0.179"}, {"RU", "≈0.000"}, {"RV", "0.023"}, {"R", "0.202"}, {"RC", "0"}});
    zona(
        "F.21", Esempio::Ufficio, false, "Z5",
        {{"RAT", "≈0.000"}, {"RB", "0.137"}, {"RU", "≈0.000"}, {"RV", "0.018"}, {"R", "0.156"}, {"RZ", "0"}});
    // F.22: Z3 to Z5 alike; outside zones have no internal system.
    for (const char* nome : {"Z3", "Z4", "Z5"}) {
        zona("F.22", Esempio::Ufficio, false, nome,
             {{"FC", "0.11"}, {"FM", "0.398"}, {"FW", "0.007"}, {"FZ", "0.0692"}, {"F", "0.584"}});
    }
    zona("F.22", Esempio::Ufficio, false, "Z1", {{"F", "0"}});
    // F.23: LPS II, P_EB 0,02, SPDs of LPL II.
    zona("F.23", Esempio::Ufficio, true, "Z1", {{"RAT", "≈0.000"}, {"R", "≈0.000"}});
    zona("F.23", Esempio::Ufficio, true, "Z2", {{"RAT", "≈0.000"}, {"RAD", "0.113"}, {"R", "0.113"}});
    zona("F.23", Esempio::Ufficio, true, "Z3",
         {{"RAT", "≈0.000"}, {"RB", "0.577"}, {"RU", "≈0.000"}, {"RV", "0.015"}, {"R", "0.592"}});
    zona("F.23", Esempio::Ufficio, true, "Z4",
         {{"RAT", "≈0.000"}, {"RB", "0.018"}, {"RU", "≈0.000"}, {"RV", "≈0.000"}, {"R", "0.018"}});
    zona("F.23", Esempio::Ufficio, true, "Z5",
         {{"RAT", "≈0.000"}, {"RB", "0.014"}, {"RU", "≈0.000"}, {"RV", "≈0.000"}, {"R", "0.014"}});
    // F.24.
    for (const char* nome : {"Z3", "Z4", "Z5"}) {
        zona("F.24", Esempio::Ufficio, true, nome,
             {{"FC", "0.004"}, {"FM", "0.008"}, {"FW", "≈0.000"}, {"FZ", "0.001"}, {"F", "0.014"}});
    }

    // ---- F.4 hospital -----------------------------------------------------
    // F.28.
    riga("F.28", Esempio::Ospedale, false, QStringLiteral("AD"), QStringLiteral("2.23e4"));
    riga("F.28", Esempio::Ospedale, false, QStringLiteral("AM"), QStringLiteral("1.18e5"));
    riga("F.28", Esempio::Ospedale, false, QStringLiteral("ND"), QStringLiteral("0.179"));
    riga("F.28", Esempio::Ospedale, false, QStringLiteral("NM"), QStringLiteral("0.470"));
    riga("F.28", Esempio::Ospedale, false, QStringLiteral("Energia.NL"), QStringLiteral("1.2e-2"));
    riga("F.28", Esempio::Ospedale, false, QStringLiteral("Energia.NI"), QStringLiteral("0.115"));
    // F.35.
    zona("F.35", Esempio::Ospedale, false, "Z1",
         {{"RAT", "0.036"}, {"R", "0.036"}, {"RAD", "0"}, {"RB", "0"}, {"RC", "0"}, {"RZ", "0"}});
    riga("F.35", Esempio::Ospedale, false, QStringLiteral("Z2.RAT"), QStringLiteral("≈0.000"));
    // Section 11.8: the roof's R_AD printed 0,03-0,05 % above N_D·P_P·L_D
    // (here 18,3513); allowed: 0,05 % of 18,357 = 0,0092.
    riga("F.35", Esempio::Ospedale, false, QStringLiteral("Z2.RAD"), QStringLiteral("18.357"), 0.0092);
    riga("F.35", Esempio::Ospedale, false, QStringLiteral("Z2.R"), QStringLiteral("18.357"), 0.0092);
    zona("F.35", Esempio::Ospedale, false, "Z3",
         {{"RAT", "0.002"},
          {"RB", "3.572"},
          {"RC", "17.862"},
          {"RM", "1.881"},
          {"RU", "≈0.000"},
          {"RV", "0.480"},
          {"RW", "1.200"},
          {"RZ", "11.531"},
          {"R", "36.528"}});
    // Section 11.8: Z4 was printed with P_P 0,3539 for 3100/8760 =
    // 0,35388128. The cells it moves beyond their last digit, with what
    // 0,3539 instead gives (N_D 0,17861947, N_I 0,11530795, L_O1 10⁻²):
    //   R_C = N_D·P_P·L_O1: 63,2101 exact, 63,2134 with 0,3539: 0,003 (the note's own figures)
    //   R_Z = N_I·P_P·L_O1: 40,8053 exact, 40,8075 with 0,3539: 0,002
    //   R: 108,8279 exact, 108,8336 with 0,3539: 0,006
    riga("F.35", Esempio::Ospedale, false, QStringLiteral("Z4.RC"), QStringLiteral("63.213"), 0.003);
    riga("F.35", Esempio::Ospedale, false, QStringLiteral("Z4.RZ"), QStringLiteral("40.807"), 0.002);
    riga("F.35", Esempio::Ospedale, false, QStringLiteral("Z4.R"), QStringLiteral("108.834"), 0.006);
    zona("F.35", Esempio::Ospedale, false, "Z4",
         {{"RAT", "0.001"},
          {"RB", "0.484"},
          {"RM", "0.017"},
          {"RU", "≈0.000"},
          {"RV", "0.065"},
          {"RW", "4.247"}});
    zona("F.35", Esempio::Ospedale, false, "Z5",
         {{"RAT", "0.002"},
          {"RB", "0.714"},
          {"RC", "178.619"},
          {"RM", "0.047"},
          {"RU", "≈0.000"},
          {"RV", "0.096"},
          {"RW", "12.000"},
          {"RZ", "115.308"},
          {"R", "306.787"}});
    // F.36.
    zona("F.36", Esempio::Ospedale, false, "Z3",
         {{"FC", "0.179"}, {"FM", "0.019"}, {"FW", "0.012"}, {"FZ", "0.115"}, {"F", "0.325"}});
    for (const char* nome : {"Z4", "Z5"}) {
        zona("F.36", Esempio::Ospedale, false, nome,
             {{"FC", "0.179"}, {"FM", "≈0.000"}, {"FW", "0.012"}, {"FZ", "0.115"}, {"F", "0.306"}});
    }
    zona("F.36", Esempio::Ospedale, false, "Z2", {{"F", "0"}});
    // F.37.
    zona("F.37", Esempio::Ospedale, true, "Z1", {{"RAT", "0.002"}, {"R", "0.002"}});
    zona("F.37", Esempio::Ospedale, true, "Z2", {{"RAT", "≈0.000"}, {"RAD", "0.092"}, {"R", "0.092"}});
    zona("F.37", Esempio::Ospedale, true, "Z3",
         {{"RAT", "≈0.000"},
          {"RB", "0.357"},
          {"RC", "0.179"},
          {"RM", "0.019"},
          {"RU", "≈0.000"},
          {"RV", "0.010"},
          {"RW", "0.012"},
          {"RZ", "0.115"},
          {"R", "0.692"}});
    zona("F.37", Esempio::Ospedale, true, "Z4",
         {{"RAT", "≈0.000"},
          {"RB", "0.048"},
          {"RC", "0.126"},
          {"RM", "≈0.000"},
          {"RU", "≈0.000"},
          {"RV", "0.001"},
          {"RW", "0.008"},
          {"RZ", "0.082"},
          {"R", "0.266"}});
    zona("F.37", Esempio::Ospedale, true, "Z5",
         {{"RAT", "≈0.000"},
          {"RB", "0.071"},
          {"RC", "0.357"},
          {"RM", "≈0.000"},
          {"RU", "≈0.000"},
          {"RV", "0.002"},
          {"RW", "0.024"},
          {"RZ", "0.231"},
          {"R", "0.685"}});
    // F.38. Section 11.8: Z3's F_Z is printed 0,0011 where N_I·P_SPD gives
    // 0,00115: allowed 0,00005 beyond the rounding.
    zona("F.38", Esempio::Ospedale, true, "Z3",
         {{"FC", "0.0018"}, {"FM", "0.0002"}, {"FW", "0.0001"}, {"F", "0.0032"}});
    riga("F.38", Esempio::Ospedale, true, QStringLiteral("Z3.FZ"), QStringLiteral("0.0011"), 0.00005);
    for (const char* nome : {"Z4", "Z5"}) {
        zona("F.38", Esempio::Ospedale, true, nome,
             {{"FC", "0.0004"}, {"FM", "≈0.0000"}, {"FW", "≈0.0000"}, {"FZ", "0.0002"}, {"F", "0.0006"}});
    }
}

void tst_CalcoloRischio::AllegatoF()
{
    QFETCH(Esempio, esempio);
    QFETCH(bool, protetto);
    QFETCH(QString, quantita);
    QFETCH(QString, stampato);
    QFETCH(double, scarto);

    const Esito<RisultatoRischio> risultato = CalcolaRischio(Ingressi(esempio, protetto));
    QCOMPARE(Fallimento(risultato), QString());
    const std::optional<double> valore = Quantita(*risultato, quantita);
    QVERIFY2(valore.has_value(), qPrintable(quantita));
    const double unita = DiRischio(quantita) ? 1e-5 : 1.0;
    const double calcolato = *valore / unita;
    if (stampato == QLatin1String("0")) {
        QCOMPARE(*valore, 0.0);
        return;
    }
    const bool circa_zero = stampato.startsWith(QStringLiteral("≈"));
    const QString cifre = circa_zero ? stampato.mid(1) : stampato;
    const double atteso = circa_zero ? 0.0 : cifre.toDouble();
    const double ammesso = MezzaUnita(cifre) + scarto;
    QVERIFY2(std::fabs(calcolato - atteso) <= ammesso,
             qPrintable(QStringLiteral("%1 = %2, stampato %3 (scarto ammesso %4)")
                            .arg(quantita)
                            .arg(calcolato, 0, 'g', 8)
                            .arg(stampato)
                            .arg(ammesso, 0, 'g', 3)));
}

// The house's zone (P_P 0,5, r_f 10⁻³, masonry without LPS: P_C 1, no credit
// for r_p on R_B) with the rules of an explosive zone and of lithium
// batteries. N_L of both lines 0,32 + 0,256 = 0,576; R_V = 0,576·r_f·r_p·
// (P_P·L_F1 + L_F2) (P_EB = P_LD = C_LD = 1); R_C = N_D·(P_P·L_O1 + L_O2).
void tst_CalcoloRischio::RegoleSilenziose_data()
{
    QTest::addColumn<bool>("esplosione");
    QTest::addColumn<bool>("litio");
    QTest::addColumn<bool>("vita");
    QTest::addColumn<ClassePerdita>("classe");
    QTest::addColumn<std::optional<double>>("LF1");
    QTest::addColumn<std::optional<double>>("LO1");
    QTest::addColumn<std::optional<double>>("LO2");
    QTest::addColumn<ClassePerdita>("classe_usata");
    QTest::addColumn<double>("LF1_usata");
    QTest::addColumn<double>("LF2_usata");
    QTest::addColumn<double>("LO1_usata");
    QTest::addColumn<double>("LO2_usata");
    QTest::addColumn<double>("rp_usato");
    QTest::addColumn<double>("RV");
    QTest::addColumn<double>("RC_su_ND");

    const std::optional<double> no;
    // RV = 0,576·10⁻³·0,5·(0,5·0,02 + 0,02) = 8,64·10⁻⁶
    QTest::newRow("nessuna regola") << false << false << false << ClassePerdita::Bassa << no << no << no
                                    << ClassePerdita::Bassa << 0.02 << 0.02 << 0.0 << 0.0 << 0.5 << 8.64e-6
                                    << 0.0;
    // "molto alta": L_F 0,2, L_O 10⁻²; L_O1 as if life were endangered,
    // L_O2 added; r_p 1:
    // RV = 0,576·10⁻³·1·(0,5·0,2 + 0,2) = 1,728·10⁻⁴; RC/ND = 0,5·10⁻² + 10⁻² = 0,015
    QTest::newRow("esplosione") << true << false << false << ClassePerdita::Bassa << no << no << no
                                << ClassePerdita::MoltoAlta << 0.2 << 0.2 << 1e-2 << 1e-2 << 1.0 << 1.728e-4
                                << 0.015;
    // Losses given keep their values; the others are the very high class's:
    // RV = 0,576·10⁻³·(0,5·0,05 + 0,2) = 1,296·10⁻⁴; RC/ND = 0,5·10⁻³ + 10⁻² = 0,0105
    QTest::newRow("esplosione, perdite date")
        << true << false << false << ClassePerdita::Normale << std::optional<double>(0.05)
        << std::optional<double>(1e-3) << no << ClassePerdita::MoltoAlta << 0.05 << 0.2 << 1e-3 << 1e-2 << 1.0
        << 1.296e-4 << 0.0105;
    // r_p 1 only: RV = 0,576·10⁻³·1·0,03 = 1,728·10⁻⁵
    QTest::newRow("litio") << false << true << false << ClassePerdita::Bassa << no << no << no
                           << ClassePerdita::Bassa << 0.02 << 0.02 << 0.0 << 0.0 << 1.0 << 1.728e-5 << 0.0;
    // The defaults of Table C.2, the highest of each range, where life is
    // endangered: RC/ND = 0,5·L_O1; RV = 0,576·10⁻³·0,5·1,5·L_F.
    QTest::newRow("bassa") << false << false << true << ClassePerdita::Bassa << no << no << no
                           << ClassePerdita::Bassa << 2e-2 << 2e-2 << 1e-4 << 0.0 << 0.5 << 8.64e-6 << 5e-5;
    QTest::newRow("normale") << false << false << true << ClassePerdita::Normale << no << no << no
                             << ClassePerdita::Normale << 5e-2 << 5e-2 << 5e-4 << 0.0 << 0.5 << 2.16e-5
                             << 2.5e-4;
    QTest::newRow("alta") << false << false << true << ClassePerdita::Alta << no << no << no
                          << ClassePerdita::Alta << 1e-1 << 1e-1 << 1e-3 << 0.0 << 0.5 << 4.32e-5 << 5e-4;
    QTest::newRow("molto alta") << false << false << true << ClassePerdita::MoltoAlta << no << no << no
                                << ClassePerdita::MoltoAlta << 2e-1 << 2e-1 << 1e-2 << 0.0 << 0.5 << 8.64e-5
                                << 5e-3;
    // L_O2 only with a risk of explosion, L_O1 only where life is endangered.
    QTest::newRow("LO2 senza esplosione")
        << false << false << false << ClassePerdita::Alta << no << std::optional<double>(1e-3)
        << std::optional<double>(1e-3) << ClassePerdita::Alta << 1e-1 << 1e-1 << 0.0 << 0.0 << 0.5 << 4.32e-5
        << 0.0;
}

void tst_CalcoloRischio::RegoleSilenziose()
{
    QFETCH(bool, esplosione);
    QFETCH(bool, litio);
    QFETCH(bool, vita);
    QFETCH(ClassePerdita, classe);
    QFETCH(std::optional<double>, LF1);
    QFETCH(std::optional<double>, LO1);
    QFETCH(std::optional<double>, LO2);

    IngressiRischio ingressi = CasaAllegatoF(false);
    ZonaRischio& z = ingressi.zone[0];
    z.esplosione = esplosione;
    z.litio = litio;
    z.vita = vita;
    z.classe = classe;
    z.rp = 0.5;
    z.LF1 = LF1;
    z.LO1 = LO1;
    z.LO2 = LO2;
    const Esito<RisultatoRischio> r = CalcolaRischio(ingressi);
    QCOMPARE(Fallimento(r), QString());
    const RisultatoZona& o = r->zone[0];
    const FattoriZona& f = o.fattori;
    QTEST(f.classe, "classe_usata");
    QTEST(f.LF1, "LF1_usata");
    QTEST(f.LF2, "LF2_usata");
    QTEST(f.LO1, "LO1_usata");
    QTEST(f.LO2, "LO2_usata");
    QTEST(f.rp, "rp_usato");
    // Each rule applied says so, for the page.
    QCOMPARE(f.classe_da_esplosione, esplosione);
    QCOMPARE(f.LO2_da_esplosione, esplosione);
    QCOMPARE(f.LO1_da_esplosione, esplosione && !vita);
    QCOMPARE(f.rp_uno, esplosione || litio);
    QFETCH(double, RV);
    QFETCH(double, RC_su_ND);
    QVERIFY2(std::fabs(o.RV - RV) <= 1e-9 * RV, qPrintable(QString::number(o.RV, 'g', 17)));
    QVERIFY2(std::fabs(o.RC - RC_su_ND * r->ND) <= 1e-12, qPrintable(QString::number(o.RC / r->ND, 'g', 17)));
}

namespace {

bool Vicino(double a, double b, double relativo = 1e-5)
{
    return std::fabs(a - b) <= relativo * std::fabs(b);
}

} // namespace

#define VICINO(a, b)                                                                                         \
    QVERIFY2(Vicino((a), (b)),                                                                               \
             qPrintable(QStringLiteral("%1 = %2, atteso %3").arg(#a).arg((a), 0, 'g', 10).arg((b))))

void tst_CalcoloRischio::StrutturaAdiacente()
{
    // The house's power line of two sections from the far end, HV 500 m
    // (C_T 0,2) then LV 500 m, with a 10 x 10 x 5 m structure (C_DJ 0,5)
    // at the far end:
    //   N_L  = 8·40·(500·0,2 + 500)·10⁻⁶ = 0,192
    //   A_DJ = 100 + 2·15·20 + π·15² = 1406,858 m²
    //   N_DJ = 8·1406,858·0,5·C_T of the first section 0,2·10⁻⁶ = 1,12549·10⁻³
    //   R_V of the line = (0,192 + 0,00112549)·10⁻³·(0,5·0,02 + 0,02) = 5,79376·10⁻⁶
    IngressiRischio ingressi = CasaAllegatoF(false);
    ingressi.linee[0].tratte = {TrattaLinea(500, 1, 1, 0.2), TrattaLinea(500, 1, 1, 1)};
    ingressi.linee[0].adiacente = AdiacenteLinea{10, 10, 5, 0.5};
    const Esito<RisultatoRischio> r = CalcolaRischio(ingressi);
    QCOMPARE(Fallimento(r), QString());
    VICINO(r->linee[0].NL, 0.192);
    VICINO(r->linee[0].ADJ, 1406.858);
    VICINO(r->linee[0].NDJ, 1.12549e-3);
    VICINO(r->zone[0].fattori.linee[0].RV, 5.79376e-6);
    QCOMPARE(r->linee[1].NDJ, 0.0);
}

void tst_CalcoloRischio::LineeCheServonoLaZona()
{
    // Reading 6: a zone naming its lines gets R_U and R_V from those only.
    // The power line alone: R_V = 0,32·10⁻³·0,03 = 9,6·10⁻⁶,
    // R_U = 0,32·10⁻⁵·0,5·0,01 = 1,6·10⁻⁸.
    IngressiRischio ingressi = CasaAllegatoF(false);
    ingressi.zone[0].linee = QStringList{QStringLiteral("Energia")};
    ingressi.zone[0].impianti.pop_back(); // the telecom system's line no longer serves the zone
    const Esito<RisultatoRischio> r = CalcolaRischio(ingressi);
    QCOMPARE(Fallimento(r), QString());
    const RisultatoZona& z = r->zone[0];
    VICINO(z.RV, 9.6e-6);
    VICINO(z.RU, 1.6e-8);
    QVERIFY(z.fattori.linee[0].serve);
    QVERIFY(!z.fattori.linee[1].serve);
    QCOMPARE(z.fattori.linee[1].RV, 0.0);
}

void tst_CalcoloRischio::ImpiantiSullaStessaLinea()
{
    // Two systems on the power line, 2,5 kV and 1,5 kV, life endangered
    // (low class: L_O1 10⁻⁴). The line's U_W is the lowest of its systems,
    // 1,5 kV: r_I = 2000/1,5^1,8 = 963,975 m,
    //   N_I = (1/2)·8·2·963,975·1000·10⁻⁶ = 7,71180.
    // The telecom line feeds none: 2,5 kV, r_I = 384,360 m,
    //   N_I = 4·2·384,360·800·10⁻⁶ = 2,45990.
    // Reading 5: the 1,5 kV system's contribution is the larger (same F_W
    // 0,32, F_Z 7,7118 against 3,0749), listed second so that the first
    // cannot win by its place:
    //   R_Z = 7,71180·0,5·10⁻⁴ = 3,85590·10⁻⁴; R_W = 0,32·0,5·10⁻⁴ = 1,6·10⁻⁵
    IngressiRischio ingressi = CasaAllegatoF(false);
    ingressi.zone[0].vita = true;
    ingressi.zone[0].impianti = {ImpiantoSu(QStringLiteral("Energia"), 2.5, 0.2),
                                 ImpiantoSu(QStringLiteral("Energia"), 1.5, 1)};
    const Esito<RisultatoRischio> r = CalcolaRischio(ingressi);
    QCOMPARE(Fallimento(r), QString());
    QCOMPARE(r->linee[0].UW, 1.5);
    VICINO(r->linee[0].NI, 7.71180);
    QCOMPARE(r->linee[1].UW, 2.5);
    VICINO(r->linee[1].NI, 2.45990);
    const FattoriZonaLinea& energia = r->zone[0].fattori.linee[0];
    QCOMPARE(energia.impianto, 1);
    VICINO(energia.NI_Z, 7.71180);
    VICINO(r->zone[0].RZ, 3.85590e-4);
    VICINO(r->zone[0].RW, 1.6e-5);
    QCOMPARE(r->zone[0].fattori.linee[1].impianto, -1);
}

void tst_CalcoloRischio::LineaSchermata()
{
    // The power line with its screen bonded to the equipment's bar, R_S <= 1
    // Ω/km (Table B.9: C_LD 1, C_LI 0), U_W 4 kV for R_U and R_V, feeding a
    // 1,5 kV system, life endangered (L_O1 10⁻⁴):
    //   P_LD for R_V (4 kV column) 0,04: R_V = 0,32·0,04·10⁻³·0,03 = 3,84·10⁻⁷
    //   P_LD for R_W (1,5 kV column) 0,4: F_W = 0,32·0,4 = 0,128
    //   P_Z = P_SPD·C_LI = 0: F_Z = 0
    //   r_I at 4 kV = 2000/4^1,8 = 164,938 m, N_I = 4·2·164,938·1000·10⁻⁶ = 1,31950
    IngressiRischio ingressi = CasaAllegatoF(false);
    LineaRischio& energia = ingressi.linee[0];
    energia.schermo = SchermoCollegato::Rs1;
    energia.CLI = 0;
    energia.UW = 4;
    ingressi.zone[0].vita = true;
    ingressi.zone[0].impianti = {ImpiantoSu(QStringLiteral("Energia"), 1.5, 1)};
    const Esito<RisultatoRischio> r = CalcolaRischio(ingressi);
    QCOMPARE(Fallimento(r), QString());
    QCOMPARE(r->linee[0].PLD, 0.04);
    VICINO(r->linee[0].NI, 1.31950);
    const FattoriZonaLinea& l = r->zone[0].fattori.linee[0];
    QCOMPARE(l.PLD_W, 0.4);
    VICINO(l.RV, 3.84e-7);
    VICINO(l.FW, 0.128);
    QCOMPARE(l.FZ, 0.0);
}

void tst_CalcoloRischio::SenzaImpiantiInterni()
{
    // No internal system: A_M = N_M = 0, F = 0, and each line's U_W is 2,5
    // kV (N_I of the power line 3,07488 as in F.5).
    IngressiRischio ingressi = CasaAllegatoF(false);
    ingressi.zone[0].impianti.clear();
    const Esito<RisultatoRischio> r = CalcolaRischio(ingressi);
    QCOMPARE(Fallimento(r), QString());
    QCOMPARE(r->AM, 0.0);
    QCOMPARE(r->NM, 0.0);
    QCOMPARE(r->zone[0].F, 0.0);
    QCOMPARE(r->zone[0].RC, 0.0);
    QCOMPARE(r->linee[0].UW, 2.5);
    VICINO(r->linee[0].NI, 3.07488);
    QVERIFY(r->zone[0].F_tollerabile);
}

void tst_CalcoloRischio::Verdetti_data()
{
    QTest::addColumn<Esempio>("esempio");
    QTest::addColumn<bool>("protetto");
    QTest::addColumn<QString>("zona");
    QTest::addColumn<double>("RT");
    QTest::addColumn<double>("FT");
    QTest::addColumn<bool>("R_tollerabile");
    QTest::addColumn<bool>("F_tollerabile");
    QTest::addColumn<bool>("conforme");

    // The house: F 10,59 per year against F_T 1 (not critical), protected or not.
    QTest::newRow("casa") << Esempio::Casa << false << "Z2" << 1e-5 << 1.0 << false << false << false;
    QTest::newRow("casa protetta") << Esempio::Casa << true << "Z2" << 1e-5 << 1.0 << true << false << false;
    // F.21/F.22: R 6,526 and F 0,584 against the site's F_T 0,05; F.23/F.24 every zone within.
    QTest::newRow("ufficio Z3") << Esempio::Ufficio << false << "Z3" << 1e-5 << 0.05 << false << false
                                << false;
    QTest::newRow("ufficio Z1") << Esempio::Ufficio << false << "Z1" << 1e-5 << 1.0 << true << true << false;
    QTest::newRow("ufficio protetto")
        << Esempio::Ufficio << true << "Z3" << 1e-5 << 0.05 << true << true << true;
    QTest::newRow("ospedale Z5") << Esempio::Ospedale << false << "Z5" << 1e-5 << 0.01 << false << false
                                 << false;
    QTest::newRow("ospedale protetto")
        << Esempio::Ospedale << true << "Z5" << 1e-5 << 0.01 << true << true << true;
    // The roof: nothing critical there, F_T 1.
    QTest::newRow("ospedale tetto") << Esempio::Ospedale << true << "Z2" << 1e-5 << 1.0 << true << true
                                    << true;
    // Critical systems without a site value: F_T 0,1 (reading 4).
    QTest::newRow("critici") << Esempio::Casa << true << "critici" << 1e-5 << 0.1 << true << false << false;
}

void tst_CalcoloRischio::Verdetti()
{
    QFETCH(Esempio, esempio);
    QFETCH(bool, protetto);
    QFETCH(QString, zona);
    IngressiRischio ingressi = Ingressi(esempio, protetto);
    if (zona == QLatin1String("critici")) {
        ingressi.zone[0].nome = zona;
        ingressi.zone[0].critici = true;
    }
    const Esito<RisultatoRischio> r = CalcolaRischio(ingressi);
    QCOMPARE(Fallimento(r), QString());
    const auto z =
        std::find_if(r->zone.begin(), r->zone.end(), [&](const auto& o) { return o.nome == zona; });
    QVERIFY(z != r->zone.end());
    QTEST(z->RT, "RT");
    QTEST(z->FT, "FT");
    QTEST(z->R_tollerabile, "R_tollerabile");
    QTEST(z->F_tollerabile, "F_tollerabile");
    QTEST(r->conforme, "conforme");
}

void tst_CalcoloRischio::RisultatoRiusato()
{
    // A result written over (the search does so for every combination)
    // holds nothing of the structure before: the hospital's five zones and
    // one line over the house's one zone and two lines, and back.
    const auto confronta = [](const IngressiRischio& prima, const IngressiRischio& dopo) {
        RisultatoRischio riusato;
        ValutaRischio(prima, riusato);
        ValutaRischio(dopo, riusato);
        const RisultatoRischio nuovo = ValutaRischio(dopo);
        QCOMPARE(riusato.zone.size(), nuovo.zone.size());
        QCOMPARE(riusato.linee.size(), nuovo.linee.size());
        QCOMPARE(riusato.NM, nuovo.NM);
        QCOMPARE(riusato.conforme, nuovo.conforme);
        for (std::size_t l = 0; l < nuovo.linee.size(); ++l) {
            QCOMPARE(riusato.linee[l].nome, nuovo.linee[l].nome);
            QCOMPARE(riusato.linee[l].NI, nuovo.linee[l].NI);
            QCOMPARE(riusato.linee[l].NDJ, nuovo.linee[l].NDJ);
            QCOMPARE(riusato.linee[l].PEB, nuovo.linee[l].PEB);
        }
        for (std::size_t j = 0; j < nuovo.zone.size(); ++j) {
            const RisultatoZona& a = riusato.zone[j];
            const RisultatoZona& b = nuovo.zone[j];
            QCOMPARE(a.nome, b.nome);
            for (const auto membro :
                 {&RisultatoZona::RAT, &RisultatoZona::RAD, &RisultatoZona::RB, &RisultatoZona::RC,
                  &RisultatoZona::RM, &RisultatoZona::RU, &RisultatoZona::RV, &RisultatoZona::RW,
                  &RisultatoZona::RZ, &RisultatoZona::R, &RisultatoZona::RL1, &RisultatoZona::RL2,
                  &RisultatoZona::FC, &RisultatoZona::FM, &RisultatoZona::FW, &RisultatoZona::FZ,
                  &RisultatoZona::F, &RisultatoZona::FT}) {
                QCOMPARE(a.*membro, b.*membro);
            }
            const FattoriZona& fa = a.fattori;
            const FattoriZona& fb = b.fattori;
            for (const auto membro : {&FattoriZona::PB, &FattoriZona::PC, &FattoriZona::PM, &FattoriZona::LO1,
                                      &FattoriZona::LO2, &FattoriZona::rp, &FattoriZona::rp_B}) {
                QCOMPARE(fa.*membro, fb.*membro);
            }
            QCOMPARE(fa.PMS, fb.PMS);
            QCOMPARE(fa.CLD, fb.CLD);
            QCOMPARE(fa.linea_impianto, fb.linea_impianto);
            QCOMPARE(fa.classe, fb.classe);
            QCOMPARE(fa.linee.size(), fb.linee.size());
            for (std::size_t l = 0; l < fb.linee.size(); ++l) {
                QCOMPARE(fa.linee[l].nome, fb.linee[l].nome);
                QCOMPARE(fa.linee[l].serve, fb.linee[l].serve);
                QCOMPARE(fa.linee[l].impianto, fb.linee[l].impianto);
                QCOMPARE(fa.linee[l].RV, fb.linee[l].RV);
                QCOMPARE(fa.linee[l].FZ, fb.linee[l].FZ);
            }
        }
    };
    confronta(OspedaleAllegatoF(true), CasaAllegatoF(false));
    if (QTest::currentTestFailed()) {
        return;
    }
    confronta(CasaAllegatoF(false), OspedaleAllegatoF(true));
}

QTEST_APPLESS_MAIN(tst_CalcoloRischio)
#include "tst_CalcoloRischio.moc"
