#include "core/CalcoloRischio.h"
#include "core/ProtezioneMinima.h"
#include "tests/kit/EsempiRischio.h"
#include "tests/kit/Esiti.h"

#include <QTest>

#include <cmath>

// The lightest protection of CEI EN IEC 62305-2 (IEC 62305-2:2024) and the
// what-if grid, on the Annex F examples. Search order (reading 9): LPS none,
// IV, III, II, I; then SPD none, III-IV, II, I (and 0,002 when allowed);
// then the entrance bonding, from the class's own (none, III-IV, III-IV, II,
// I) to I, the bonding varying fastest.

namespace {

enum class Caso
{
    Casa,
    OspedaleOltreI,
    OspedaleSenzaOltreI,
};

IngressiRischio IngressiDi(Caso caso)
{
    switch (caso) {
    case Caso::Casa:
        return CasaAllegatoF(false);
    case Caso::OspedaleOltreI:
        return OspedaleAllegatoF(false);
    case Caso::OspedaleSenzaOltreI: {
        IngressiRischio i = OspedaleAllegatoF(false);
        i.struttura.oltre_LPL_I = false;
        return i;
    }
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Caso)

class tst_ProtezioneMinima final : public QObject
{
    Q_OBJECT

private slots:
    void Ricerca_data();
    void Ricerca();
    void LaProtezioneDataNonConta();
    void Griglia();
    void GrigliaCasellaAttuale();
};

void tst_ProtezioneMinima::Ricerca_data()
{
    QTest::addColumn<Caso>("caso");
    QTest::addColumn<bool>("ancheF");
    QTest::addColumn<bool>("trovata");
    QTest::addColumn<double>("PLPS");
    QTest::addColumn<double>("PEB");
    QTest::addColumn<double>("PSPD");
    QTest::addColumn<int>("provate");
    QTest::addColumn<QStringList>("zone_sopra");
    QTest::addColumn<QString>("testo");

    // F.2.7's conclusion: no LPS, entrance SPDs of LPL IV (R 0,149·10⁻⁵).
    // Tried: (none, none, none) R 1,793, then (none, none, III-IV): 2. This
    // also shows (no SPD, bonding III-IV) comes before (SPD III-IV, none).
    QTest::newRow("casa, R") << Caso::Casa << false << true << 1.0 << 0.05 << 1.0 << 2 << QStringList{}
                             << QStringLiteral(
                                    "nessun LPS, SPD ingresso livello III-IV, nessun SPD coordinato");
    // F by hand: without SPDs F = 10,59 whatever the bonding (P_W has no
    // P_EB): the four bondings fail. SPDs III-IV alone leave R_V 1,728.
    // SPDs III-IV with bonding III-IV, no LPS (P_C stays 1: no credit):
    //   F_C 0,0206 + F_M 0,7495·(1 - (1 - 0,05·0,04)(1 - 0,05)) = 0,0389
    //   + F_W 0,576·0,05 = 0,0288 + F_Z 9,2443·0,05 = 0,4622: F 0,5505 <= 1
    // Tried: 4 + 2 = 6.
    QTest::newRow("casa, R e F") << Caso::Casa << true << true << 1.0 << 0.05 << 0.05 << 6 << QStringList{}
                                 << QStringLiteral("nessun LPS, SPD ingresso livello III-IV, SPD coordinati "
                                                   "livello III-IV");
    // The hospital allowing "better than LPL I". By hand (N_D 0,178619,
    // N_I 0,115308, N_L 0,012, 10⁻⁵ units):
    //  - Z5 needs R_C = N_D·P_SPD·L_O1 below 1: P_SPD 0,01 gives 1,786, so
    //    only 0,002 suffices (R_C 0,357);
    //  - with no LPS the frame's P_S 0,5 keeps Z5's R_B at 0,714, with the
    //    roof's R_AD 18,351: no; LPS IV and III leave the roof at 3,670
    //    and 1,835; LPS II gives the roof 0,918 and Z5 0,685 (F.37);
    //  - tried: no LPS 5 SPD x 4 bondings = 20, IV 5 x 3 = 15, III 15,
    //    II: four SPD levels x 2 bondings = 8, then 0,002 with bonding II: 1.
    //    59 in all. F is then within the site's F_T everywhere (F.38).
    QTest::newRow("ospedale, R") << Caso::OspedaleOltreI << false << true << 0.05 << 0.02 << 0.002 << 59
                                 << QStringList{}
                                 << QStringLiteral("LPS classe II, SPD ingresso livello II, SPD coordinati "
                                                   "migliori di LPL I");
    QTest::newRow("ospedale, R e F") << Caso::OspedaleOltreI << true << true << 0.05 << 0.02 << 0.002 << 59
                                     << QStringList{}
                                     << QStringLiteral(
                                            "LPS classe II, SPD ingresso livello II, SPD coordinati "
                                            "migliori di LPL I");
    // Without 0,002 nothing suffices: at the strongest combination (LPS I,
    // SPD I, bonding I) Z5's R_C alone is 1,786, and Z4 sums R_C 0,632 +
    // R_Z 0,408 + R_W 0,042 + R_B 0,019 + ... = 1,103. Tried: 16 + 12 + 12
    // + 8 + 4 = 52.
    QTest::newRow("ospedale senza oltre LPL I")
        << Caso::OspedaleSenzaOltreI << false << false << 0.0 << 0.0 << 0.0 << 52
        << QStringList{QStringLiteral("Z4"), QStringLiteral("Z5")}
        << QStringLiteral("nessuna combinazione sufficiente: restano sopra i limiti Z4, Z5");
}

void tst_ProtezioneMinima::Ricerca()
{
    QFETCH(Caso, caso);
    QFETCH(bool, ancheF);
    QFETCH(bool, trovata);
    const EsitoProtezione esito = CercaProtezioneMinima(IngressiDi(caso), ancheF);
    QCOMPARE(esito.combinazione.has_value(), trovata);
    if (trovata) {
        QTEST(esito.combinazione->PLPS, "PLPS");
        QTEST(esito.combinazione->PEB, "PEB");
        QTEST(esito.combinazione->PSPD, "PSPD");
        QTEST(TestoProtezione(esito), "testo");
        QCOMPARE(TestoZoneSopra(esito), QString());
    } else {
        QCOMPARE(TestoProtezione(esito), QStringLiteral("nessuna combinazione sufficiente"));
        QTEST(TestoZoneSopra(esito), "testo");
    }
    QTEST(esito.combinazioni_provate, "provate");
    QTEST(esito.zone_sopra, "zone_sopra");
}

void tst_ProtezioneMinima::LaProtezioneDataNonConta()
{
    // The structure's own LPS, bonding and SPDs are set aside: the protected
    // house searches as the unprotected one, and CalcolaRischio carries both
    // searches.
    const Esito<RisultatoRischio> casa = CalcolaRischio(CasaAllegatoF(true));
    QCOMPARE(Fallimento(casa), QString());
    QVERIFY(casa->protezione_minima_R.combinazione.has_value());
    QCOMPARE(casa->protezione_minima_R.combinazione->PEB, 0.05);
    QCOMPARE(casa->protezione_minima_R.combinazione->PSPD, 1.0);
    QCOMPARE(casa->protezione_minima_R.combinazioni_provate, 2);
    QVERIFY(casa->protezione_minima.combinazione.has_value());
    QCOMPARE(casa->protezione_minima.combinazione->PSPD, 0.05);
    QCOMPARE(casa->protezione_minima.combinazioni_provate, 6);
    // Everything else stays as given: the protected hospital keeps its
    // roof's warning notices (P_am 0,1), so LPS III now suffices there
    // (R_AD 18,351·0,1·0,1 = 0,184). By hand, 10⁻⁵ units, SPDs 0,002:
    //  - LPS IV: Z3's R_B = N_D·0,2·r_f 10⁻²·r_p 0,2·(L_F1 0,1 + L_F2 0,1)
    //    = 0,178619·0,0004·0,2 = 1,429: no;
    //  - LPS III, bonding III-IV: Z3 R_B 0,714 + R_C 0,036 + R_Z 0,023 +
    //    R_V 0,024 + ... = 0,80; Z5 R_B 0,143 + R_C 0,357 + R_Z 0,231 +
    //    R_W 0,024 = 0,76; and with SPD I Z5's R_C alone is 1,786.
    // Tried: no LPS 20, IV 15, III four levels x 3 bondings = 12, then 1: 48.
    const Esito<RisultatoRischio> ospedale = CalcolaRischio(OspedaleAllegatoF(true));
    QCOMPARE(Fallimento(ospedale), QString());
    for (const EsitoProtezione* esito : {&ospedale->protezione_minima_R, &ospedale->protezione_minima}) {
        QVERIFY(esito->combinazione.has_value());
        QCOMPARE(esito->combinazione->PLPS, 0.1);
        QCOMPARE(esito->combinazione->PEB, 0.05);
        QCOMPARE(esito->combinazione->PSPD, 0.002);
        QCOMPARE(esito->combinazioni_provate, 48);
    }
}

void tst_ProtezioneMinima::Griglia()
{
    // The house as given (no LPS, no bonding, no SPD): rows LPS none..I,
    // columns SPD none..I (no 0,002: not allowed); the bonding as given but
    // at least the class's own.
    const GrigliaSeNoi g = CalcolaGrigliaSeNoi(CasaAllegatoF(false));
    QCOMPARE(g.PLPS, (std::vector<double>{1, 0.2, 0.1, 0.05, 0.02}));
    QCOMPARE(g.PSPD, (std::vector<double>{1, 0.05, 0.02, 0.01}));
    QCOMPARE(g.celle.size(), std::size_t(5));
    for (const auto& riga : g.celle) {
        QCOMPARE(riga.size(), std::size_t(4));
    }
    QCOMPARE(g.riga_attuale, std::optional<int>(0));
    QCOMPARE(g.colonna_attuale, std::optional<int>(0));
    // (none, none): F.8's R 1,793·10⁻⁵ and F 10,590 by hand.
    const CellaSeNoi& nulla = g.celle[0][0];
    QCOMPARE(nulla.zona_R_max, QStringLiteral("Z2"));
    QVERIFY(std::fabs(nulla.R_max - 1.793e-5) <= 0.0005e-5);
    QVERIFY(std::fabs(nulla.F_max - 10.590) <= 0.0005);
    // (none, SPD III-IV): no LPS, so P_C keeps 1 (reading 3); F 0,5505 as
    // in the search above. With credit it would be 0,5319.
    const CellaSeNoi& spd = g.celle[0][1];
    QVERIFY2(std::fabs(spd.F_max - 0.5505) <= 0.00005, qPrintable(QString::number(spd.F_max, 'g', 8)));
    // (LPS II, SPD II), bonding II: P_S 1, every measure counts. By hand:
    //   R_B = 0,020623·(0,05·10⁻³)·0,03 = 3,0935·10⁻⁸
    //   R_V = 0,576·(0,02·10⁻³)·0,03 = 3,4560·10⁻⁷
    //   R_U = 0,576·(0,02·10⁻⁵)·0,5·0,01 = 5,76·10⁻¹⁰, R_AT 5,2·10⁻¹¹: R = 3,7716·10⁻⁷
    //   P_C = 1 - 0,98² = 0,0396: F_C = 0,020623·0,0396 = 0,00081667
    //   P_M = 1 - (1 - 0,02·0,04)(1 - 0,02) = 0,020784: F_M = 0,749502·0,020784 = 0,015578
    //   F_W = 0,576·0,02 = 0,01152; F_Z = 9,244318·0,02 = 0,184886: F = 0,212801
    const CellaSeNoi& ii = g.celle[3][2];
    QCOMPARE(ii.combinazione.PLPS, 0.05);
    QCOMPARE(ii.combinazione.PEB, 0.02);
    QCOMPARE(ii.combinazione.PSPD, 0.02);
    QVERIFY2(std::fabs(ii.R_max - 3.7716e-7) <= 0.0001e-7, qPrintable(QString::number(ii.R_max, 'g', 8)));
    QVERIFY2(std::fabs(ii.F_max - 0.212801) <= 0.000001, qPrintable(QString::number(ii.F_max, 'g', 8)));
}

void tst_ProtezioneMinima::GrigliaCasellaAttuale()
{
    // The protected hospital: LPS II, SPDs 0,01 and 0,002 (no one level),
    // so no cell is its own; with 0,002 allowed the grid has five columns.
    const GrigliaSeNoi ospedale = CalcolaGrigliaSeNoi(OspedaleAllegatoF(true));
    QCOMPARE(ospedale.PSPD.size(), std::size_t(5));
    QCOMPARE(ospedale.PSPD.back(), 0.002);
    QCOMPARE(ospedale.riga_attuale, std::optional<int>());
    // The protected office: LPS II and SPDs II everywhere: row 3, column 2,
    // and the cell's figures are F.23/F.24's highest zone, Z3 (R 0,592,
    // F 0,014 for each of Z3-Z5: the first).
    const GrigliaSeNoi ufficio = CalcolaGrigliaSeNoi(UfficioAllegatoF(true));
    QCOMPARE(ufficio.riga_attuale, std::optional<int>(3));
    QCOMPARE(ufficio.colonna_attuale, std::optional<int>(2));
    const CellaSeNoi& attuale = ufficio.celle[3][2];
    QCOMPARE(attuale.zona_R_max, QStringLiteral("Z3"));
    QVERIFY(std::fabs(attuale.R_max - 0.592e-5) <= 0.0005e-5);
    QVERIFY(std::fabs(attuale.F_max - 0.014) <= 0.0005);
    // The house protected with entrance SPDs of LPL IV keeps them in the
    // no-LPS row: (none, none) is F.9's R 0,149.
    const GrigliaSeNoi casa = CalcolaGrigliaSeNoi(CasaAllegatoF(true));
    QVERIFY(std::fabs(casa.celle[0][0].R_max - 0.149e-5) <= 0.0005e-5);
    QCOMPARE(casa.celle[0][0].combinazione.PEB, 0.05);
}

QTEST_APPLESS_MAIN(tst_ProtezioneMinima)
#include "tst_ProtezioneMinima.moc"
