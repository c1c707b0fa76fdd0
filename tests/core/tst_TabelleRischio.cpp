#include "core/TabelleRischio.h"

#include <QTest>

#include <functional>

// Every row of the tables of CEI EN IEC 62305-2 (IEC 62305-2:2024), with
// its caption as the user reads it and its value as the method note gives
// it; the file's values are checked against them.

namespace {

const TabellaRischio* TabellaNumero(const QString& numero)
{
    const std::function<const TabellaRischio&()> tabelle[] = {
        TabellaA1, TabellaA2, TabellaA3, TabellaA4, TabellaB1, TabellaB2,  TabellaB3,
        TabellaB4, TabellaB5, TabellaB6, TabellaB7, TabellaB8, TabellaB10, TabellaB13};
    for (const auto& t : tabelle) {
        if (numero == QLatin1StringView(t().numero)) {
            return &t();
        }
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(SchermoCollegato)
Q_DECLARE_METATYPE(ClassePerdita)

class tst_TabelleRischio final : public QObject
{
    Q_OBJECT

private slots:
    void Righe_data();
    void Righe();
    void QuanteRighe_data();
    void QuanteRighe();
    void ProdottiDellaB1_data();
    void ProdottiDellaB1();
    void CondizioniDellaLinea();
    void Pld_data();
    void Pld();
    void Perdite_data();
    void Perdite();
    void ScelteDiLetturaScritte();
};

void tst_TabelleRischio::Righe_data()
{
    QTest::addColumn<QString>("tabella");
    QTest::addColumn<int>("riga");
    QTest::addColumn<QString>("didascalia");
    QTest::addColumn<double>("valore");
    struct Riga
    {
        const char* tabella;
        const char* didascalia;
        double valore;
    };
    const Riga righe[] = {
        {"A.1", "Struttura circondata da oggetti più alti", 0.25},
        {"A.1", "Struttura circondata da oggetti della stessa altezza o più bassi", 0.5},
        {"A.1", "Struttura isolata: nessun altro oggetto nelle vicinanze", 1},
        {"A.1", "Struttura isolata sulla cima di una collina o di un'altura", 2},
        {"A.2", "Linea aerea", 1},
        {"A.2", "Linea interrata", 0.3},
        {"A.2", "Linea interrata posata interamente entro un dispersore magliato", 0.01},
        {"A.3", "Linea di energia BT, di telecomunicazione o di segnale", 1},
        {"A.3", "Linea di energia AT con trasformatore AT/BT ad avvolgimenti separati", 0.2},
        {"A.4", "Rurale", 1},
        {"A.4", "Suburbano", 0.5},
        {"A.4", "Urbano", 0.1},
        {"A.4", "Urbano con edifici più alti di 20 m", 0.01},
        {"B.1", "Nessuna misura di protezione", 1},
        {"B.1", "Cartelli di avvertimento", 0.1},
        {"B.1", "Isolamento elettrico delle parti accessibili (ad es. almeno 3 mm di polietilene reticolato)",
         0.01},
        {"B.1", "Efficace equipotenzializzazione del suolo (dispersore magliato)", 0.01},
        {"B.1", "LPS naturale: struttura metallica o in cemento armato estesa e continua", 0.001},
        {"B.1", "Barriere fisiche o restrizioni di accesso", 0},
        {"B.2", "Terreno agricolo, calcestruzzo (resistenza di contatto fino a 1 kΩ)", 1e-2},
        {"B.2", "Marmo, ceramica", 1e-3},
        {"B.2", "Ghiaia, moquette, tappeti", 1e-4},
        {"B.2", "Asfalto, linoleum, legno (resistenza di contatto di almeno 100 kΩ)", 1e-5},
        {"B.3", "Struttura non protetta da LPS", 1},
        {"B.3", "LPS di classe IV", 0.2},
        {"B.3", "LPS di classe III", 0.1},
        {"B.3", "LPS di classe II", 0.05},
        {"B.3", "LPS di classe I", 0.02},
        {"B.3",
         "Captatori di classe I con struttura metallica continua o in cemento armato come calata naturale",
         0.01},
        {"B.3",
         "Tetto metallico con captatori completi e struttura metallica continua o in cemento armato come "
         "calata naturale",
         0.001},
        {"B.4", "Struttura in muratura o in legno", 1},
        {"B.4", "Struttura in cemento armato continuo o con telaio metallico interconnesso", 0.5},
        {"B.5", "Nessuna misura antincendio", 1},
        {"B.5", "Estintori, idranti, allarmi manuali, compartimenti antincendio, vie di fuga protette", 0.5},
        {"B.5",
         "Impianti automatici di estinzione o di allarme (protetti dalle sovratensioni, vigili del fuoco "
         "entro 10 minuti)",
         0.2},
        {"B.6", "Esplosione: zone 0, 20 ed esplosivi solidi", 1},
        {"B.6", "Esplosione: zone 1, 21", 0.1},
        {"B.6", "Esplosione: zone 2, 22", 1e-3},
        {"B.6", "Rischio di incendio elevato", 0.1},
        {"B.6", "Rischio di incendio ordinario", 1e-2},
        {"B.6", "Rischio di incendio ridotto", 1e-3},
        {"B.6", "Nessun rischio di incendio o di esplosione", 0},
        {"B.7", "Nessun sistema di SPD coordinati", 1},
        {"B.7", "SPD coordinati per LPL III-IV", 0.05},
        {"B.7", "SPD coordinati per LPL II", 0.02},
        {"B.7", "SPD coordinati per LPL I", 0.01},
        {"B.7", "SPD coordinati con caratteristiche migliori di LPL I", 0.002},
        {"B.8", "Nessun sistema di SPD coordinati", 1},
        {"B.8", "SPD coordinati per LPL III-IV", 0.05},
        {"B.8", "SPD coordinati per LPL II", 0.02},
        {"B.8", "SPD coordinati per LPL I", 0.01},
        {"B.8", "SPD coordinati con caratteristiche migliori di LPL I", 0.002},
        {"B.10", "Cavi non schermati, nessuna precauzione contro le spire (spire di circa 50 m²)", 1},
        {"B.10", "Cavi non schermati, spire di circa 25 m²", 0.5},
        {"B.10", "Cavi non schermati, spire di circa 10 m²", 0.2},
        {"B.10", "Conduttori nello stesso cavo o condotto (spire di circa 0,5 m²)", 0.01},
        {"B.10",
         "Cavi schermati o in condotti metallici collegati alla barra equipotenziale a entrambe le estremità",
         1e-4},
        {"B.13", "Nessun SPD di ingresso", 1},
        {"B.13", "SPD di ingresso per LPL III-IV", 0.05},
        {"B.13", "SPD di ingresso per LPL II", 0.02},
        {"B.13", "SPD di ingresso per LPL I", 0.01},
    };
    QString precedente;
    int indice = 0;
    for (const Riga& r : righe) {
        const QString tabella = QLatin1StringView(r.tabella);
        indice = tabella == precedente ? indice + 1 : 0;
        precedente = tabella;
        QTest::newRow(qPrintable(QStringLiteral("%1 riga %2").arg(tabella).arg(indice)))
            << tabella << indice << QString::fromUtf8(r.didascalia) << r.valore;
    }
}

void tst_TabelleRischio::Righe()
{
    QFETCH(QString, tabella);
    QFETCH(int, riga);
    QFETCH(double, valore);
    const TabellaRischio* t = TabellaNumero(tabella);
    QVERIFY(t != nullptr);
    QVERIFY(riga < static_cast<int>(t->righe.size()));
    QTEST(t->righe[riga].didascalia, "didascalia");
    QCOMPARE(t->righe[riga].valore, valore);
    // The value read from a file is the table's own.
    QVERIFY(ValoreDellaTabella(*t, valore));
}

void tst_TabelleRischio::QuanteRighe_data()
{
    QTest::addColumn<QString>("tabella");
    QTest::addColumn<int>("righe");
    QTest::addColumn<QString>("fattore");
    QTest::addColumn<double>("fuori"); // a value in no row
    QTest::newRow("A.1") << "A.1" << 4 << "CD" << 0.75;
    QTest::newRow("A.2") << "A.2" << 3 << "CI" << 0.5; // the 2010 edition's buried line
    QTest::newRow("A.3") << "A.3" << 2 << "CT" << 0.5;
    QTest::newRow("A.4") << "A.4" << 4 << "CE" << 0.2;
    QTest::newRow("B.1") << "B.1" << 6 << "Pam" << 0.5;
    QTest::newRow("B.2") << "B.2" << 4 << "rt" << 0.0; // reading 7: no rt = 0
    QTest::newRow("B.3") << "B.3" << 7 << "PLPS" << 0.5;
    QTest::newRow("B.4") << "B.4" << 2 << "PS" << 0.2;
    QTest::newRow("B.5") << "B.5" << 3 << "rp" << 0.1;
    QTest::newRow("B.6") << "B.6" << 7 << "rf" << 0.3;
    QTest::newRow("B.7") << "B.7" << 5 << "PSPD" << 0.005; // the 2010 edition's better-than-I values
    QTest::newRow("B.8") << "B.8" << 5 << "PSPD" << 0.001;
    QTest::newRow("B.10") << "B.10" << 5 << "KS3" << 0.1;
    QTest::newRow("B.13") << "B.13" << 4 << "PEB" << 0.002;
}

void tst_TabelleRischio::QuanteRighe()
{
    QFETCH(QString, tabella);
    QFETCH(double, fuori);
    const TabellaRischio* t = TabellaNumero(tabella);
    QVERIFY(t != nullptr);
    QTEST(static_cast<int>(t->righe.size()), "righe");
    QTEST(QString::fromLatin1(t->fattore), "fattore");
    QVERIFY(!t->titolo.isEmpty());
    QVERIFY(!ValoreDellaTabella(*t, fuori));
}

void tst_TabelleRischio::ProdottiDellaB1_data()
{
    QTest::addColumn<double>("valore");
    QTest::addColumn<bool>("ammesso");
    // Notices and insulation: 0,1·0,01 = 0,001; notices, insulation and
    // soil equipotentialization: 0,1·0,01·0,01 = 10⁻⁵; 0,01·0,01 (the two
    // 0,01 rows) = 10⁻⁴; 0,1·0,1 = 0,01 is a row anyway, and 0,02 is none.
    QTest::newRow("avvisi e isolamento") << 0.001 << true;
    QTest::newRow("tre misure") << 1e-5 << true;
    QTest::newRow("isolamento ed equipotenzializzazione") << 1e-4 << true;
    QTest::newRow("0,1 per 0,001") << 1e-4 << true;
    QTest::newRow("0,02") << 0.02 << false;
    QTest::newRow("0,05") << 0.05 << false;
}

void tst_TabelleRischio::ProdottiDellaB1()
{
    QFETCH(double, valore);
    QTEST(ValoreDellaTabella(TabellaB1(), valore), "ammesso");
    // Only Table B.1 multiplies its rows: 0,5·0,2 = 0,1 is no value of B.5.
    QVERIFY(!ValoreDellaTabella(TabellaB5(), 0.1));
}

void tst_TabelleRischio::CondizioniDellaLinea()
{
    // Table B.9, C_LD/C_LI.
    const auto& t = TabellaB9();
    const std::pair<double, double> attese[] = {{1, 1}, {1, 1}, {1, 0.2}, {1, 0.3}, {1, 0.1},
                                                {1, 0}, {0, 0}, {0, 0},   {0, 0}};
    QCOMPARE(t.size(), std::size(attese));
    for (std::size_t i = 0; i < t.size(); ++i) {
        QCOMPARE(t[i].CLD, attese[i].first);
        QCOMPARE(t[i].CLI, attese[i].second);
    }
    QCOMPARE(t[0].didascalia, QStringLiteral("Linea aerea non schermata"));
    QCOMPARE(t[2].didascalia, QStringLiteral("Linea di energia con neutro collegato a terra in più punti"));
    QCOMPARE(
        t[5].didascalia,
        QStringLiteral("Linea schermata, schermo collegato alla barra equipotenziale delle apparecchiature"));
    QCOMPARE(t[7].didascalia, QStringLiteral("Nessuna linea esterna"));
    QCOMPARE(t[8].didascalia, QStringLiteral("Interfacce isolanti secondo CEI EN IEC 62305-4"));
}

void tst_TabelleRischio::Pld_data()
{
    QTest::addColumn<SchermoCollegato>("schermo");
    QTest::addColumn<double>("UW");
    QTest::addColumn<double>("PLD");
    // Table B.11, columns 0,35 0,5 1 1,5 2,5 4 6 12 kV; Table B.12, 16 20 40
    // 60 75 95 kV.
    struct Riga
    {
        SchermoCollegato schermo;
        const char* nome;
        std::array<double, 14> valori;
    };
    const double colonne[14] = {0.35, 0.5, 1, 1.5, 2.5, 4, 6, 12, 16, 20, 40, 60, 75, 95};
    const Riga righe[] = {
        {SchermoCollegato::Rs5_20,
         "5-20",
         {1, 1, 1, 1, 0.95, 0.9, 0.8, 0.4, 0.3, 0.15, 0.03, 0.01, 0.007, 0.005}},
        {SchermoCollegato::Rs1_5,
         "1-5",
         {1, 1, 0.9, 0.8, 0.6, 0.3, 0.1, 0.02, 0.01, 0.007, 0.0015, 0.001, 4e-4, 2e-4}},
        {SchermoCollegato::Rs1,
         "<=1",
         {1, 0.85, 0.6, 0.4, 0.2, 0.04, 0.02, 0.005, 0.002, 0.0015, 4e-4, 1.5e-4, 1e-4, 0.7e-4}},
    };
    for (const Riga& r : righe) {
        for (int c = 0; c < 14; ++c) {
            QTest::newRow(
                qPrintable(QStringLiteral("%1 %2 kV").arg(QLatin1StringView(r.nome)).arg(colonne[c])))
                << r.schermo << colonne[c] << r.valori[c];
        }
    }
    // Between columns, the one at or below U_W; below the first, the first.
    QTest::newRow("<=1 3 kV: colonna 2,5") << SchermoCollegato::Rs1 << 3.0 << 0.2;
    QTest::newRow("1-5 14 kV: colonna 12") << SchermoCollegato::Rs1_5 << 14.0 << 0.02;
    QTest::newRow("<=1 0,2 kV: prima colonna") << SchermoCollegato::Rs1 << 0.2 << 1.0;
    QTest::newRow("<=1 0,4 kV: colonna 0,35") << SchermoCollegato::Rs1 << 0.4 << 1.0;
    QTest::newRow("<=1 0,7 kV: colonna 0,5") << SchermoCollegato::Rs1 << 0.7 << 0.85;
    QTest::newRow("5-20 200 kV: colonna 95") << SchermoCollegato::Rs5_20 << 200.0 << 0.005;
    // Unshielded, or the screen not bonded: 1.
    QTest::newRow("non collegato 2,5 kV") << SchermoCollegato::Nessuno << 2.5 << 1.0;
    QTest::newRow("non collegato 40 kV") << SchermoCollegato::Nessuno << 40.0 << 1.0;
}

void tst_TabelleRischio::Pld()
{
    QFETCH(SchermoCollegato, schermo);
    QFETCH(double, UW);
    QTEST(FattorePLD(schermo, UW), "PLD");
}

void tst_TabelleRischio::Perdite_data()
{
    QTest::addColumn<ClassePerdita>("classe");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("didascalia");
    QTest::addColumn<double>("LF_min");
    QTest::addColumn<double>("LF_max");
    QTest::addColumn<double>("LO_min");
    QTest::addColumn<double>("LO_max");
    QTest::newRow("bassa") << ClassePerdita::Bassa << "bassa"
                           << "Bassa" << 2e-3 << 2e-2 << 1e-5 << 1e-4;
    QTest::newRow("normale") << ClassePerdita::Normale << "normale"
                             << "Normale" << 5e-3 << 5e-2 << 1e-5 << 5e-4;
    QTest::newRow("alta") << ClassePerdita::Alta << "alta"
                          << "Alta" << 1e-2 << 1e-1 << 1e-4 << 1e-3;
    QTest::newRow("molto alta") << ClassePerdita::MoltoAlta << "molto alta"
                                << "Molto alta" << 1e-2 << 2e-1 << 1e-3 << 1e-2;
}

void tst_TabelleRischio::Perdite()
{
    QFETCH(ClassePerdita, classe);
    const VocePerdita& p = PerditeDellaClasse(classe);
    QCOMPARE(p.classe, classe);
    QTEST(NomeClassePerdita(classe), "nome");
    QTEST(p.didascalia, "didascalia");
    QVERIFY(!p.esempi.isEmpty());
    QCOMPARE(p.LT, 1e-2);
    QCOMPARE(p.LD, 1e-1);
    QTEST(p.LF_min, "LF_min");
    QTEST(p.LF_max, "LF_max");
    QTEST(p.LO_min, "LO_min");
    QTEST(p.LO_max, "LO_max");
}

void tst_TabelleRischio::ScelteDiLetturaScritte()
{
    // Each reading the page must say: a key of its own and one sentence.
    const auto& scelte = ScelteDiLettura();
    QVERIFY(scelte.size() >= 9);
    QStringList chiavi;
    for (const SceltaDiLettura& s : scelte) {
        QVERIFY(!chiavi.contains(QLatin1StringView(s.chiave)));
        chiavi.append(QLatin1StringView(s.chiave));
        QVERIFY2(s.testo.endsWith(QLatin1Char('.')), s.chiave);
    }
    QVERIFY(chiavi.contains(QStringLiteral("credito_LPS")));
    QVERIFY(scelte.front().testo.contains(QStringLiteral("0,002")));
}

QTEST_APPLESS_MAIN(tst_TabelleRischio)
#include "tst_TabelleRischio.moc"
