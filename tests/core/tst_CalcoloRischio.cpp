#include "core/CalcoloRischio.h"
#include "core/ProtezioneMinima.h"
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

ImpiantoInterno Impianto(std::optional<QString> linea, double UW, double KS3, double PSPD = 1)
{
    ImpiantoInterno i;
    i.linea = std::move(linea);
    i.UW = UW;
    i.KS3 = KS3;
    i.PSPD = PSPD;
    return i;
}

TrattaLinea Tratta(double LL, double CI, double CE, double CT)
{
    return TrattaLinea{LL, CI, CE, CT};
}

ZonaRischio Zona(const QString& nome, bool esterna, double tz, double rt)
{
    ZonaRischio z;
    z.nome = nome;
    z.esterna = esterna;
    z.tz = tz;
    z.rt = rt;
    return z;
}

// F.2: 15 x 20 x 6 m, isolated, NG 4 (NSG 8 with k 2), masonry, no LPS; an
// aerial rural LV power line of 1000 m and an aerial telecom line of 800 m,
// both unshielded; one zone. Protected: entrance SPDs of LPL IV (F.9).
IngressiRischio Casa(bool protetta)
{
    IngressiRischio r;
    r.struttura.L = 15;
    r.struttura.W = 20;
    r.struttura.H = 6;
    r.struttura.NG = 4;
    r.struttura.PEB = protetta ? 0.05 : 1;
    LineaRischio energia;
    energia.nome = QStringLiteral("Energia");
    energia.tratte = {Tratta(1000, 1, 1, 1)};
    LineaRischio telecom;
    telecom.nome = QStringLiteral("Telecomunicazioni");
    telecom.tratte = {Tratta(800, 1, 1, 1)};
    r.linee = {energia, telecom};
    ZonaRischio z = Zona(QStringLiteral("Z2"), false, 4380, 1e-5);
    z.rf = 1e-3;
    z.classe = ClassePerdita::Bassa;
    z.impianti = {Impianto(QStringLiteral("Energia"), 2.5, 0.2),
                  Impianto(QStringLiteral("Telecomunicazioni"), 1.5, 1)};
    r.zone = {z};
    return r;
}

// F.3: 20 x 40 x 25 m, isolated, NSG 4, reinforced-concrete frame; a buried
// suburban power line of HV 1000 m (C_T 0,2) then LV 100 m; telecom by
// fibre, whose internal system (1,5 kV) has no metallic line. F_T is the
// site's 0,05. Protected: LPS II, P_EB 0,02, SPDs of LPL II on both systems.
IngressiRischio Ufficio(bool protetto)
{
    IngressiRischio r;
    r.struttura.L = 20;
    r.struttura.W = 40;
    r.struttura.H = 25;
    r.struttura.NSG = 4;
    r.struttura.PS = 0.5;
    r.struttura.PLPS = protetto ? 0.05 : 1;
    r.struttura.PEB = protetto ? 0.02 : 1;
    LineaRischio energia;
    energia.nome = QStringLiteral("Energia");
    energia.tratte = {Tratta(1000, 0.3, 0.5, 0.2), Tratta(100, 0.3, 0.5, 1)};
    r.linee = {energia};
    const double PSPD = protetto ? 0.02 : 1;
    ZonaRischio ingresso = Zona(QStringLiteral("Z1"), true, 175, 1e-3);
    ZonaRischio tetto = Zona(QStringLiteral("Z2"), true, 18, 1e-5);
    tetto.PO = 1;
    tetto.LD = 0.1;
    r.zone = {ingresso, tetto};
    struct Interna
    {
        const char* nome;
        double tz, rf, rp;
        ClassePerdita classe;
    };
    for (const Interna& i : {Interna{"Z3", 440, 0.1, 0.2, ClassePerdita::Normale},
                             Interna{"Z4", 2630, 1e-3, 0.5, ClassePerdita::Normale},
                             Interna{"Z5", 2200, 1e-3, 0.2, ClassePerdita::Alta}}) {
        ZonaRischio z = Zona(QLatin1StringView(i.nome), false, i.tz, 1e-5);
        z.rf = i.rf;
        z.rp = i.rp;
        z.classe = i.classe;
        z.FT = 0.05;
        z.impianti = {Impianto(QStringLiteral("Energia"), 2.5, 0.2, PSPD),
                      Impianto(std::nullopt, 1.5, 1, PSPD)};
        r.zone.push_back(z);
    }
    return r;
}

// F.4: 50 x 150 x 10 m, isolated, NSG 8, reinforced-concrete frame; a buried
// suburban power line of HV 1000 m then LV 50 m; telecom by fibre. Wards Z3,
// operating block Z4, intensive care Z5, each life-critical with one internal
// system on the power line (2,5 kV). F_T the site's 0,05 and 0,01.
// Protected: warning notices on the roof, LPS II, P_EB 0,02, SPDs of LPL I
// in Z3 and better than LPL I (0,002) in Z4 and Z5.
IngressiRischio Ospedale(bool protetto)
{
    IngressiRischio r;
    r.struttura.L = 50;
    r.struttura.W = 150;
    r.struttura.H = 10;
    r.struttura.NSG = 8;
    r.struttura.PS = 0.5;
    r.struttura.PLPS = protetto ? 0.05 : 1;
    r.struttura.PEB = protetto ? 0.02 : 1;
    r.struttura.oltre_LPL_I = true;
    LineaRischio energia;
    energia.nome = QStringLiteral("Energia");
    energia.tratte = {Tratta(1000, 0.3, 0.5, 0.2), Tratta(50, 0.3, 0.5, 1)};
    r.linee = {energia};
    ZonaRischio ingresso = Zona(QStringLiteral("Z1"), true, 175, 1e-2);
    ZonaRischio tetto = Zona(QStringLiteral("Z2"), true, 90, 1e-5);
    tetto.PO = 1;
    tetto.Pam = protetto ? 0.1 : 1;
    r.zone = {ingresso, tetto};
    struct Interna
    {
        const char* nome;
        double tz, rf, KS3;
        ClassePerdita classe;
        double LO1, FT, PSPD;
    };
    for (const Interna& i :
         {Interna{"Z3", 8760, 1e-2, 0.2, ClassePerdita::Alta, 1e-3, 0.05, protetto ? 0.01 : 1},
          Interna{"Z4", 3100, 1e-3, 0.01, ClassePerdita::MoltoAlta, 1e-2, 0.01, protetto ? 0.002 : 1},
          Interna{"Z5", 8760, 1e-3, 0.01, ClassePerdita::MoltoAlta, 1e-2, 0.01, protetto ? 0.002 : 1}}) {
        ZonaRischio z = Zona(QLatin1StringView(i.nome), false, i.tz, 1e-5);
        z.rf = i.rf;
        z.rp = 0.2;
        z.classe = i.classe;
        z.vita = true;
        z.critici = true;
        z.LO1 = i.LO1;
        z.FT = i.FT;
        z.impianti = {Impianto(QStringLiteral("Energia"), 2.5, i.KS3, i.PSPD)};
        r.zone.push_back(z);
    }
    return r;
}

IngressiRischio Ingressi(Esempio esempio, bool protetto)
{
    switch (esempio) {
    case Esempio::Casa:
        return Casa(protetto);
    case Esempio::Ufficio:
        return Ufficio(protetto);
    case Esempio::Ospedale:
        return Ospedale(protetto);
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

class tst_CalcoloRischio final : public QObject
{
    Q_OBJECT

private slots:
    void AllegatoF_data();
    void AllegatoF();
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

QTEST_APPLESS_MAIN(tst_CalcoloRischio)
#include "tst_CalcoloRischio.moc"
