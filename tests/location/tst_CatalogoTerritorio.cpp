/*
 * Checks the functions that lead from a state to its regions, from a region to its provinces, and
 * from a province to the row to select in its list of municipalities. The lookups answer with an
 * optional, and an empty one means that the name is not in the catalogue. Four tests are driven by
 * tables of rows, pairing valid names with near misses such as another case or a straight
 * apostrophe. The last test walks the whole catalogue and checks that the separate lookups agree
 * with each other. The tests share no state, so they can run in any order or alone.
 */
#include "location/CatalogoTerritorio.h"

#include <QSet>
#include <QTest>

// Qt Test runs the private slots as tests. A slot whose name ends in _data supplies the rows for
// the slot of the same name without the suffix, so the two names must change together.
class tst_CatalogoTerritorio final : public QObject
{
    Q_OBJECT

private slots:
    void statiInOrdine();
    void regioniDelloStato_data();
    void regioniDelloStato();
    void provinceDellaRegione_data();
    void provinceDellaRegione();
    void rigaPreselezionata_data();
    void rigaPreselezionata();
    void rigaDaSelezionare_data();
    void rigaDaSelezionare();
    void tabellaCompleta();
};

void tst_CatalogoTerritorio::statiInOrdine()
{
    // The order counts as well as the content. The parentheses around the braces are needed
    // because the preprocessor would otherwise split the list at its commas into extra macro
    // arguments.
    QCOMPARE(StatiCatalogo(), QStringList({"ITALIA", "REPUBBLICA DI SAN MARINO", "CITTA DEL VATICANO"}));
}

void tst_CatalogoTerritorio::regioniDelloStato_data()
{
    QTest::addColumn<QString>("stato");
    // When this is false the lookup must return an empty optional, and the remaining columns are
    // placeholders that the test never fetches.
    QTest::addColumn<bool>("cambia");
    QTest::addColumn<int>("numeroRegioni");
    QTest::addColumn<QString>("regioneMostrata");
    QTest::addColumn<QStringList>("province");
    QTest::addColumn<QString>("provinciaMostrata");

    const QStringList abruzzo = {"CHIETI", "L^AQUILA", "PESCARA", "TERAMO"};
    // The province shown need not be the first of the list: here it is L^AQUILA, at index 1 after
    // CHIETI. A default of "first item" would fail this row.
    QTest::newRow("Italia") << "ITALIA" << true << 20 << "ABRUZZO" << abruzzo << "L^AQUILA";
    // A small state has one region and one province, and both carry the same short code.
    QTest::newRow("San Marino") << "REPUBBLICA DI SAN MARINO" << true << 1 << "RSM" << QStringList{"RSM"}
                                << "RSM";
    QTest::newRow("Vaticano") << "CITTA DEL VATICANO" << true << 1 << "SCV" << QStringList{"SCV"} << "SCV";
    // From here on the names must be refused. Matching is exact: no case folding, no trimming of
    // blanks, and the code RSM does not stand in for the full name of the state.
    QTest::newRow("minuscole") << "italia" << false << 0 << "" << QStringList{} << "";
    QTest::newRow("blank finale") << "ITALIA " << false << 0 << "" << QStringList{} << "";
    QTest::newRow("vuoto") << "" << false << 0 << "" << QStringList{} << "";
    QTest::newRow("codice di stato") << "RSM" << false << 0 << "" << QStringList{} << "";
}

void tst_CatalogoTerritorio::regioniDelloStato()
{
    QFETCH(QString, stato);
    QFETCH(bool, cambia);
    const std::optional<CambioStato> c = RegioniDelloStato(stato);
    // QCOMPARE leaves the function when it fails, so the code below reaches the optional's content
    // only when there is one.
    QCOMPARE(c.has_value(), cambia);
    if (!cambia) {
        return;
    }
    QFETCH(int, numeroRegioni);
    QFETCH(QString, regioneMostrata);
    QFETCH(QStringList, province);
    QFETCH(QString, provinciaMostrata);
    QCOMPARE(c->regioni.voci.size(), numeroRegioni);
    QVERIFY(c->regioni.voci.contains(regioneMostrata));
    QCOMPARE(c->regioni.mostrata, regioneMostrata);
    QCOMPARE(c->province.voci, province);
    QCOMPARE(c->province.mostrata, provinciaMostrata);
}

void tst_CatalogoTerritorio::provinceDellaRegione_data()
{
    QTest::addColumn<QString>("regione");
    QTest::addColumn<bool>("cambia");
    QTest::addColumn<QStringList>("province");
    QTest::addColumn<QString>("mostrata");

    QTest::newRow("Lazio") << "LAZIO" << true
                           << QStringList{"FROSINONE", "LATINA", "RIETI", "ROMA", "VITERBO"} << "ROMA";
    QTest::newRow("Valle d'Aosta") << "VALLE D^AOSTA" << true << QStringList{"AOSTA"} << "AOSTA";
    QTest::newRow("Lombardia") << "LOMBARDIA" << true
                               << QStringList{"BERGAMO", "BRESCIA", "COMO",  "CREMONA", "LECCO", "LODI",
                                              "MANTOVA", "MILANO",  "PAVIA", "SONDRIO", "VARESE"}
                               << "MILANO";
    // Forlì is the one province here not written in capitals. The spelling is part of the key, as
    // the rows of rigaPreselezionata show.
    QTest::newRow("Emilia Romagna") << "EMILIA ROMAGNA" << true
                                    << QStringList{"BOLOGNA",  "FERRARA", "Forlì",         "MODENA", "PARMA",
                                                   "PIACENZA", "RAVENNA", "REGGIO EMILIA", "RIMINI"}
                                    << "BOLOGNA";
    QTest::newRow("Piemonte") << "PIEMONTE" << true << QStringList{"ALESSANDRIA",
                                                                   "ASTI",
                                                                   "BIELLA",
                                                                   "CUNEO",
                                                                   "NOVARA",
                                                                   "TORINO",
                                                                   "VERBANO - CUSIO - OSSOLA",
                                                                   "VERCELLI"}
                              << "TORINO";
    QTest::newRow("Friuli") << "FRIULI VENEZIA GIULIA" << true
                            << QStringList{"GORIZIA", "PORDENONE", "TRIESTE", "UDINE"} << "TRIESTE";
    // RSM and SCV are regions of the small states, yet this lookup gives nothing for them. Their
    // single province already comes with the answer of RegioniDelloStato.
    QTest::newRow("RSM") << "RSM" << false << QStringList{} << "";
    QTest::newRow("SCV") << "SCV" << false << QStringList{} << "";
    QTest::newRow("minuscole") << "lazio" << false << QStringList{} << "";
    // The catalogue writes the apostrophe as a caret, so the usual spelling is an unknown name.
    QTest::newRow("apostrofo al posto del caret") << "VALLE D'AOSTA" << false << QStringList{} << "";
    QTest::newRow("stato") << "ITALIA" << false << QStringList{} << "";
}

void tst_CatalogoTerritorio::provinceDellaRegione()
{
    QFETCH(QString, regione);
    QFETCH(bool, cambia);
    QFETCH(QStringList, province);
    QFETCH(QString, mostrata);
    const std::optional<SceltaTerritorio> s = ProvinceDellaRegione(regione);
    QCOMPARE(s.has_value(), cambia);
    if (cambia) {
        QCOMPARE(s->voci, province);
        QCOMPARE(s->mostrata, mostrata);
    }
}

void tst_CatalogoTerritorio::rigaPreselezionata_data()
{
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<int>("riga"); // -1: none

    QTest::newRow("Forlì") << "Forlì" << 9;
    QTest::newRow("FORLÌ in capitali") << "FORLÌ" << -1;
    QTest::newRow("Forli senza accento") << "Forli" << -1;
    QTest::newRow("TORINO") << "TORINO" << 271;
    QTest::newRow("torino") << "torino" << -1;
    // Row 0 is a real answer, which is why "no row" has to be an empty optional and not zero.
    QTest::newRow("BRINDISI") << "BRINDISI" << 0;
    QTest::newRow("AGRIGENTO") << "AGRIGENTO" << 0;
    QTest::newRow("RSM") << "RSM" << 0;
    QTest::newRow("SCV") << "SCV" << 0;
    QTest::newRow("L^AQUILA") << "L^AQUILA" << 48;
    QTest::newRow("L'AQUILA") << "L'AQUILA" << -1;
    QTest::newRow("VERBANO - CUSIO - OSSOLA") << "VERBANO - CUSIO - OSSOLA" << 71;
    QTest::newRow("VERBANO-CUSIO-OSSOLA") << "VERBANO-CUSIO-OSSOLA" << -1;
    QTest::newRow("SALERNO") << "SALERNO" << 116;
    QTest::newRow("regione") << "LAZIO" << -1;
    QTest::newRow("vuoto") << "" << -1;
}

void tst_CatalogoTerritorio::rigaPreselezionata()
{
    QFETCH(QString, provincia);
    QFETCH(int, riga);
    const std::optional<int> r = RigaPreselezionata(provincia);
    // Rows count from 0, so -1 cannot be mistaken for a row that was found.
    QCOMPARE(r.value_or(-1), riga);
}

void tst_CatalogoTerritorio::rigaDaSelezionare_data()
{
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QStringList>("comuni");
    QTest::addColumn<int>("riga"); // -1: none

    QStringList novanta; // PRATO's catalogue row is 4
    // Ninety filler names, C0 to C89, make the list long enough for the catalogue row to fall
    // inside it.
    for (int i = 0; i < 90; ++i) {
        novanta << QStringLiteral("C%1").arg(i);
    }
    QStringList conPrato = novanta;
    // PRATO goes to index 60, far from its catalogue row 4, so the result tells which way it was
    // found: 60 by name, 4 by the fallback.
    conPrato.insert(60, "PRATO");
    QTest::newRow("capoluogo per nome, lontano dalla riga del catalogo") << "PRATO" << conPrato << 60;
    QTest::newRow("capoluogo assente: la riga del catalogo") << "PRATO" << novanta << 4;
    // The fallback applies only if the row exists. Row 4 is outside a list of two, so the answer
    // is empty and not an index past the end.
    QTest::newRow("capoluogo assente, elenco corto") << "PRATO" << QStringList{"A", "B"} << -1;
    QTest::newRow("elenco vuoto") << "PRATO" << QStringList{} << -1;
    // The list holds both the capital, at 2, and a name equal to the province's, at 3. The capital
    // must win, so the search cannot simply use the name of the province.
    QTest::newRow("nome diverso: MASSA per MASSA CARRARA")
        << "MASSA CARRARA" << QStringList{"AULLA", "CARRARA", "MASSA", "MASSA CARRARA"} << 2;
    QTest::newRow("VERBANIA") << "VERBANO - CUSIO - OSSOLA" << QStringList{"DOMODOSSOLA", "VERBANIA"} << 1;
    // Accents count in the comparison: FORLI at index 1 is passed over for FORLÌ at index 2.
    QTest::newRow("FORLÌ per Forlì") << "Forlì" << QStringList{"CESENA", "FORLI", "FORLÌ"} << 2;
    QTest::newRow("REGGIO NELL^EMILIA")
        << "REGGIO EMILIA" << QStringList{"REGGIO EMILIA", "REGGIO NELL^EMILIA"} << 1;
    QTest::newRow("REGGIO DI CALABRIA") << "REGGIO CALABRIA" << QStringList{"REGGIO DI CALABRIA"} << 0;
    QTest::newRow("San Marino") << "RSM" << QStringList{"SAN MARINO"} << 0;
    QTest::newRow("Vaticano") << "SCV" << QStringList{"X", "CITTA DEL VATICANO"} << 1;
    QTest::newRow("capoluogo in minuscole: riga del catalogo")
        << "TRIESTE" << QStringList{"A", "B", "C", "D", "E", "trieste"} << 5;
    // The province must be in the catalogue before the list is searched, so an identical name in
    // the list does not help.
    QTest::newRow("provincia sconosciuta") << "MONZA" << QStringList{"MONZA"} << -1;
    QTest::newRow("provincia in minuscole") << "prato" << QStringList{"PRATO"} << -1;
}

void tst_CatalogoTerritorio::rigaDaSelezionare()
{
    QFETCH(QString, provincia);
    QFETCH(QStringList, comuni);
    QFETCH(int, riga);
    QCOMPARE(RigaDaSelezionare(provincia, comuni).value_or(-1), riga);
}

// The whole table hangs together: 20 regions, 103 provinces plus the two
// small states, unique names, defaults among their region's items, items in
// the chooser's case-insensitive order, and the lookups agree with the list.
void tst_CatalogoTerritorio::tabellaCompleta()
{
    const std::optional<CambioStato> italia = RegioniDelloStato("ITALIA");
    QVERIFY(italia);
    QCOMPARE(italia->regioni.voci.size(), 20);

    int province = 0;
    QSet<QString> nomi;
    for (const QString& regione : italia->regioni.voci) {
        const std::optional<SceltaTerritorio> s = ProvinceDellaRegione(regione);
        QVERIFY2(s, qPrintable(regione));
        QVERIFY2(s->voci.contains(s->mostrata), qPrintable(regione));
        QStringList ordinate = s->voci;
        // Sorting a copy and comparing it with the original proves the order without changing the
        // list under test.
        ordinate.sort(Qt::CaseInsensitive);
        QCOMPARE(s->voci, ordinate);
        province += s->voci.size();
        for (const QString& p : s->voci) {
            // The set spans all the regions. RigaPreselezionata and CapoluogoDi receive only the
            // name of a province, so the same name in two regions would make their answers
            // ambiguous.
            QVERIFY2(!nomi.contains(p), qPrintable(p));
            nomi.insert(p);
        }
    }
    QCOMPARE(province, 103);

    const QList<VoceProvincia> tutte = TutteLeProvince();
    // The 103 Italian provinces counted above plus one for each small state.
    QCOMPARE(tutte.size(), 105);
    int massimo = 0;
    for (const VoceProvincia& v : tutte) {
        // Comparing optionals makes a missing entry fail as a plain mismatch, with nothing
        // dereferenced.
        QCOMPARE(RigaPreselezionata(v.provincia), std::optional<int>(v.riga));
        QCOMPARE(CapoluogoDi(v.provincia), std::optional<QString>(v.capoluogo));
        QVERIFY2(!v.capoluogo.isEmpty(), qPrintable(v.provincia));
        massimo = std::max(massimo, v.riga);
        if (v.stato == "ITALIA") {
            QVERIFY2(ProvinceDellaRegione(v.regione)->voci.contains(v.provincia), qPrintable(v.provincia));
        } else {
            const std::optional<CambioStato> c = RegioniDelloStato(v.stato);
            QVERIFY2(c, qPrintable(v.stato));
            QCOMPARE(c->province.voci, QStringList{v.provincia});
            // In the small states the region and the province are the same code, as in RSM and
            // RSM.
            QCOMPARE(v.regione, v.provincia);
        }
    }
    // The highest row is the one that rigaPreselezionata expects for TORINO, so a larger number
    // slipped into any entry shows up here.
    QCOMPARE(massimo, 271);
}

// The tests need no window, so the main function creates a QCoreApplication. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_CatalogoTerritorio)
#include "tst_CatalogoTerritorio.moc"
