/*
 * Runs the batch in memory and checks the optional R1 columns from input text to result text. The
 * helpers build a CSV table from the base and R1 columns, Esegui passes it through EseguiSerie and
 * parses what comes out, and the tests then look results up by column name. Two further groups
 * skip the batch: one reads texts with LeggiColonneR1 and checks the factors CalcolaR1 reports,
 * the other writes choices as columns, reads them back and compares the two calculations bit for
 * bit. Each test builds its own tables, so no state passes from one to another.
 */
#include "core/ColonneR1.h"
#include "core/R1.h"
#include "file/LettoreCsv.h"
#include "file/RigaCsv.h"
#include "serie/Colonne.h"
#include "serie/Serie.h"
#include "tests/kit/Esiti.h"
#include "tests/kit/Valutazioni.h"

#include <QBuffer>
#include <QTest>
#include <QTextStream>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

// The optional R1 columns of a batch table: results computed by hand, every
// refusal naming its column, and tables without R1 columns left as they were.
class tst_SerieR1 final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot with the _data suffix first, then runs the slot of the same name once
    // for each data row. The pairing rests on the names alone, so rename both together.
    void casi_data();
    void casi();
    void rifiuti_data();
    void rifiuti();
    void metallicaEVuota();
    void senzaColonneR1();
    void colonneVuoteComeAssenti();
    void rilettura();
    void ogniValoreLetto_data();
    void ogniValoreLetto();
    void colonneDaScelte_data();
    void colonneDaScelte();
};

namespace {

// The base columns of a building with its own density: 15 x 20 x 6 m,
// isolated (POSIZIONE 3), density 4, agricultural, ordinary fire risk.
// AD = 300 + 6·6·35 + 36·28,274333886 = 2577,876019896 m²
// ND = 4·2577,876019896·10⁻⁶ = 1,0311504079584·10⁻²
QStringList Base(const QString& tipo = QStringLiteral("Edifici agricoli"),
                 const QString& rischio = QStringLiteral("Ordinario"), const QString& metallica = QString())
{
    // The texts must stand in the order of ColonneIngresso: H, L, W, POSIZIONE, STATO, PROV,
    // CITTA, INDICE, TIPO, RISCHIO, METALLICA, CLIENTE, TECNICO. So 6, 15 and 20 are height,
    // length and width, and the 4 after the town is the density. The last two stay empty.
    return {"6", "15", "20", "3", "ITALIA", "PESCARA", "PESCARA", "4", tipo, rischio, metallica, "", ""};
}

QStringList NomiBase()
{
    QStringList nomi;
    for (const VoceColonna& c : ColonneIngresso()) {
        nomi << QString::fromLatin1(c.nome);
    }
    return nomi;
}

// Taken from the production list, so the test tables follow it when a column is added or moved.
QStringList NomiR1()
{
    return QStringList(ColonneIngressoR1().begin(), ColonneIngressoR1().end());
}

// The R1 texts by column name; the others empty.
QStringList R1(const QList<std::pair<QString, QString>>& valori)
{
    QStringList testi;
    // Walking the official names, not the given pairs, fixes the order and length of the result. A
    // name in valori that matches no column is dropped without notice, and if a name comes twice
    // the last value wins.
    for (const QString& nome : NomiR1()) {
        QString t;
        for (const auto& [n, v] : valori) {
            if (n == nome) {
                t = v;
            }
        }
        testi << t;
    }
    return testi;
}

// The simple case: no LPS, no measures, agricultural soil, no fire
// provisions, no special hazard, LF and hours left to their defaults, one
// aerial rural LV power line of 1000 m, unshielded, no SPD.
QList<std::pair<QString, QString>> Semplice()
{
    return {{"R1_PB", "1"},       {"R1_PTA", "1"},        {"R1_SUOLO", "0,01"}, {"R1_ANTINCENDIO", "1"},
            {"R1_PERICOLO", "1"}, {"ENERGIA_LL", "1000"}, {"ENERGIA_CI", "1"},  {"ENERGIA_CE", "1"},
            {"ENERGIA_CT", "1"},  {"ENERGIA_PTU", "1"},   {"ENERGIA_PEB", "1"}, {"ENERGIA_PLD", "1"},
            {"ENERGIA_CLD", "1"}};
}

// Works on its own copy of the list: the first pair with this name gets the new value, and a name
// not yet there is added at the end. The caller's list stays as it was, so one starting case can
// serve many rows, and calls can be nested to change several columns.
QList<std::pair<QString, QString>> Con(QList<std::pair<QString, QString>> valori, const QString& nome,
                                       const QString& valore)
{
    for (auto& [n, v] : valori) {
        if (n == nome) {
            v = valore;
            return valori;
        }
    }
    valori.append({nome, valore});
    return valori;
}

// What one run leaves behind: the outcome with its counts, the output bytes as written, and the
// same output parsed into a header and rows.
struct Uscita
{
    // Holds a success value only until Esegui assigns the real outcome.
    Esito<ConteggiSerie, ErroreSerie> esito = ConteggiSerie{};
    QByteArray grezza;
    QStringList intestazione;
    QList<QStringList> righe;
};

// Runs the whole batch on a table held in memory and parses the output with the program's own CSV
// reader. Reading faults do not stop the test here; they are turned into rows that cannot match
// what is expected, so the comparison that fails also shows the reason.
Uscita Esegui(const QByteArray& tabella)
{
    QBuffer ingresso;
    // The data must be set before the buffer is opened, because QBuffer ignores setData while it
    // is open.
    ingresso.setData(tabella);
    ingresso.open(QIODevice::ReadOnly);
    QBuffer uscita;
    uscita.open(QIODevice::WriteOnly);
    // Takes the text EseguiSerie writes to its stream. It is local and dropped on return, so no
    // test looks at it.
    QString avvisi;
    QTextStream flusso(&avvisi);
    Uscita u;
    // Every row types its density: no archive is opened.
    u.esito = EseguiSerie(ingresso, uscita, {QString(), QString(), QString()}, flusso);
    // Kept unparsed for the byte comparison in senzaColonneR1 and as the input of the second run
    // in rilettura.
    u.grezza = uscita.data();
    QBuffer letto;
    letto.setData(u.grezza);
    letto.open(QIODevice::ReadOnly);
    LettoreCsv lettore(letto);
    RecordCsv r;
    Esito<LettoreCsv::Letto> lettura = lettore.Leggi(r);
    // The first record is the header. If its fields cannot be read, the header stays empty, and
    // each later lookup by name gives the "missing" text.
    if (lettura && *lettura == LettoreCsv::Letto::Record) {
        u.intestazione = r.campi ? *r.campi : QStringList();
        lettura = lettore.Leggi(r);
    }
    // Starts from whatever the last reading gave, so an empty output or an early fault skips the
    // loop and is dealt with after it.
    for (; lettura && *lettura == LettoreCsv::Letto::Record; lettura = lettore.Leggi(r)) {
        // A faulty record's fields read as the fault, so no value matches.
        u.righe.append(r.campi ? *r.campi
                               : QStringList(u.intestazione.size(),
                                             QStringLiteral("output unreadable: ") + r.campi.Motivo()));
    }
    if (!lettura) {
        // The fault that stopped the reading, as a row of its own: no row count matches.
        u.righe.append(
            QStringList(u.intestazione.size(), QStringLiteral("output unreadable: ") + lettura.Motivo()));
    }
    return u;
}

// Each row ends with a newline, the last one included, so a caller may append a further row to the
// bytes, as colonneVuoteComeAssenti does. The text is encoded as UTF-8.
QByteArray Tabella(const QStringList& intestazione, const QList<QStringList>& righe)
{
    QString testo = RigaCsv(intestazione) + QLatin1Char('\n');
    for (const QStringList& r : righe) {
        testo += RigaCsv(r) + QLatin1Char('\n');
    }
    return testo.toUtf8();
}

// Puts the same base columns in front of each R1 row. Rows that need different bases are built
// with Tabella directly.
QByteArray TabellaR1(const QList<QStringList>& righeR1, const QStringList& base = Base())
{
    QList<QStringList> righe;
    for (const QStringList& r : righeR1) {
        righe << base + r;
    }
    return Tabella(NomiBase() + NomiR1(), righe);
}

// Looks a cell up by its header name, so the tests do not depend on column positions. A column or
// row that is not there gives a text such as "<R1 missing>", which shows up in the failed
// comparison instead of an index error. The row number must not be negative, and the row must be
// as long as the header.
QString Valore(const Uscita& u, int riga, const QString& colonna)
{
    const qsizetype i = u.intestazione.indexOf(colonna);
    return i < 0 || riga >= u.righe.size() ? QStringLiteral("<%1 missing>").arg(colonna) : u.righe[riga][i];
}

// Gathers the seven R1 results in a fixed order. The lists in the attese column of casi_data must
// follow it: RA, RB, RU, RV, R1, the outcome, the minimum LPS.
QStringList UscitaR1(const Uscita& u, int riga)
{
    QStringList testi;
    for (const char* c : {"R1_RA", "R1_RB", "R1_RU", "R1_RV", "R1", "R1_ESITO", "R1_LPS_MINIMO"}) {
        testi << Valore(u, riga, c);
    }
    return testi;
}

const QString kOccorrono = QStringLiteral("R1 > RT: occorrono misure di protezione");
const QString kTollerabile = QStringLiteral("R1 ≤ RT: rischio tollerabile");

} // namespace

// The rows cover the three kinds of answer in R1_LPS_MINIMO. "nessuno" stands where R1 is already
// within RT, "non sufficiente" where the line terms alone exceed it, and a class where lowering PB
// is enough: for the school 1,0414619·10⁻⁴ · 0,05 = 5,2073·10⁻⁶.
void tst_SerieR1::casi_data()
{
    QTest::addColumn<QStringList>("base");
    QTest::addColumn<QStringList>("r1");
    // Expected texts, not numbers: comma as decimal sign, five decimals and an exponent, so
    // 1,0311504·10⁻⁶ is written 1,03115E-06. A risk that is zero because the building has no line
    // is written plainly as 0.
    QTest::addColumn<QStringList>("attese");

    // RA = RB = ND·10⁻⁴ = 1,0311504·10⁻⁶; NL = 4·40000·10⁻⁶ = 0,16;
    // RU = RV = 0,16·10⁻⁴ = 1,6·10⁻⁵; R1 = 3,40623008·10⁻⁵; RU + RV > RT alone.
    QTest::newRow("semplice") << Base() << R1(Semplice())
                              << QStringList{"1,03115E-06", "1,03115E-06", "1,60000E-05",    "1,60000E-05",
                                             "3,40623E-05", kOccorrono,    "non sufficiente"};
    // R1_LF and R1_ORE given as their defaults: the same row.
    QTest::newRow("LF e ore scritti")
        << Base() << R1(Con(Con(Semplice(), "R1_LF", "0,01"), "R1_ORE", "8760"))
        << QStringList{"1,03115E-06", "1,03115E-06", "1,60000E-05",    "1,60000E-05",
                       "3,40623E-05", kOccorrono,    "non sufficiente"};
    // Both lines, an adjacent structure, a shield, SPDs, measures and half the hours:
    // PB 0,1; PTA 0,1·0,01 = 10⁻³; rt 10⁻³; rp 0,5; hz 2; LF 0,01; tz/8760 = 0,5
    // LA = 10⁻³·10⁻²·0,5 = 5·10⁻⁶; LB = 0,5·0,01·2·0,01·0,5 = 5·10⁻⁵
    // RA = ND·10⁻⁴·5·10⁻⁶ = 5,155752·10⁻¹²; RB = ND·0,1·5·10⁻⁵ = 5,155752·10⁻⁸
    // Power: NL = 4·20000·0,5·0,5·0,2·10⁻⁶ = 4·10⁻³;
    //   ADJ = 80 + 6·5·18 + 25·28,274333886 = 1326,85834715; NDJ = 4·ADJ·0,5·0,2·10⁻⁶ = 5,3074334·10⁻⁴
    //   PV = 0,02·0,3·1 = 6·10⁻³, PU = 0,1·PV = 6·10⁻⁴
    //   RU = 4,53074334·10⁻³·6·10⁻⁴·5·10⁻⁶ = 1,359223·10⁻¹¹; RV = ·6·10⁻³·5·10⁻⁵ = 1,359223·10⁻⁹
    // Telecom: NL = 4·40000·0,1·10⁻⁶ = 0,016; PTU 0: RU = 0; RV = 0,016·5·10⁻⁵ = 8·10⁻⁷
    // RV = 8,01359223·10⁻⁷; R1 = 8,529354914·10⁻⁷ within RT.
    QTest::newRow("due linee")
        << Base() << R1({{"R1_PB", "0,1"},          {"R1_PTA", "0,001"},    {"R1_SUOLO", "0,001"},
                         {"R1_ANTINCENDIO", "0,5"}, {"R1_PERICOLO", "2"},   {"R1_ORE", "4380"},
                         {"ENERGIA_LL", "500"},     {"ENERGIA_CI", "0,5"},  {"ENERGIA_CE", "0,5"},
                         {"ENERGIA_CT", "0,2"},     {"ENERGIA_PTU", "0,1"}, {"ENERGIA_PEB", "0,02"},
                         {"ENERGIA_PLD", "0,3"},    {"ENERGIA_CLD", "1"},   {"ENERGIA_ADJ_L", "10"},
                         {"ENERGIA_ADJ_W", "8"},    {"ENERGIA_ADJ_H", "5"}, {"ENERGIA_ADJ_CD", "0,5"},
                         {"TELECOM_LL", "1000"},    {"TELECOM_CI", "1"},    {"TELECOM_CE", "0,1"},
                         {"TELECOM_CT", "1"},       {"TELECOM_PTU", "0"},   {"TELECOM_PEB", "1"},
                         {"TELECOM_PLD", "1"},      {"TELECOM_CLD", "1"}})
        << QStringList{"5,15575E-12", "5,15575E-08", "1,35922E-11", "8,01359E-07",
                       "8,52935E-07", kTollerabile,  "nessuno"};
    // A school (LF 0,1), high fire risk, no lines: LB = 0,1·0,1 = 10⁻²;
    // RA = 1,0311504·10⁻⁶, RB = 1,0311504·10⁻⁴, R1 = 1,0414619·10⁻⁴;
    // class III gives 1,04146·10⁻⁵ > RT, class II 5,2073·10⁻⁶.
    QTest::newRow("scuola, classe II")
        << Base(QStringLiteral("Scuole"), QStringLiteral("Elevato"))
        << R1({{"R1_PB", "1"},
               {"R1_PTA", "1"},
               {"R1_SUOLO", "0,01"},
               {"R1_ANTINCENDIO", "1"},
               {"R1_PERICOLO", "1"}})
        << QStringList{"1,03115E-06", "1,03115E-04", "0", "0", "1,04146E-04", kOccorrono, "II"};
    // Measures of two kinds written as their product, and a value in exponent form.
    // PTA = 0,01·0,01 = 10⁻⁴: RA = ND·10⁻⁴·10⁻⁴ = 1,0311504·10⁻¹⁰; RB as in the school;
    // R1 = 1,0311504080·10⁻⁴ + 0,0000010312·10⁻⁴ = 1,0311514391·10⁻⁴.
    QTest::newRow("PTA prodotto") << Base(QStringLiteral("Scuole"), QStringLiteral("Elevato"))
                                  << R1({{"R1_PB", "1"},
                                         {"R1_PTA", "1E-04"},
                                         {"R1_SUOLO", "0,01"},
                                         {"R1_ANTINCENDIO", "1"},
                                         {"R1_PERICOLO", "1"}})
                                  << QStringList{"1,03115E-10", "1,03115E-04", "0", "0",
                                                 "1,03115E-04", kOccorrono,    "II"};
}

void tst_SerieR1::casi()
{
    QFETCH(QStringList, base);
    QFETCH(QStringList, r1);
    QFETCH(QStringList, attese);
    const Uscita u = Esegui(TabellaR1({r1}, base));
    // The checks go from the whole run to the single cell, and QCOMPARE leaves the test at the
    // first failure. A refused row is therefore reported with its own message before any number is
    // compared, and the counts are read further down only from a successful outcome.
    QCOMPARE(Fallimento(u.esito), QString());
    QCOMPARE(u.righe.size(), 1);
    QCOMPARE(Valore(u, 0, "ERRORE"), QString());
    QCOMPARE(UscitaR1(u, 0), attese);
    QCOMPARE(u.esito->valutate, 1);
    // The old results are still there.
    QVERIFY(!Valore(u, 0, "ND").isEmpty());
}

// Each row changes the simple case in one place, or fills in too little, and gives the full
// message expected. The messages are compared letter by letter, so the order of the allowed values
// counts too.
void tst_SerieR1::rifiuti_data()
{
    QTest::addColumn<QStringList>("r1");
    QTest::addColumn<QString>("errore");

    const auto riga = [](const char* nome, const QList<std::pair<QString, QString>>& valori,
                         const QString& errore) { QTest::newRow(nome) << R1(valori) << errore; };
    // Message for a value that is not in its column's table. The value is quoted as typed, and the
    // allowed ones are listed with a semicolon between them, since the comma is the decimal sign.
    const auto fuori = [](const QString& colonna, const QString& valore, const QString& ammessi) {
        return QStringLiteral("Colonna %1: il valore \"%2\" non è tra quelli della tabella (%3)")
            .arg(colonna, valore, ammessi);
    };
    // Message for an empty column in a row that has other R1 columns filled. Only R1_LF and R1_ORE
    // may be left empty in such a row.
    const auto manca = [](const QString& colonna) {
        return QStringLiteral("Colonna %1: manca il valore; le colonne R1 di una riga vanno compilate tutte "
                              "(R1_LF e R1_ORE possono restare vuote)")
            .arg(colonna);
    };
    // Con copies this list on each call, so the rows do not affect one another.
    const QList<std::pair<QString, QString>> s = Semplice();
    const QString pb = "1; 0,2; 0,1; 0,05; 0,02; 0,01; 0,001";
    riga("PB fuori tabella", Con(s, "R1_PB", "0,3"), fuori("R1_PB", "0,3", pb));
    // The same number as the allowed 0,2, but typed with a point: only the comma is read as
    // decimal sign.
    riga("PB con il punto", Con(s, "R1_PB", "0.2"), fuori("R1_PB", "0.2", pb));
    riga("PB vuoto", Con(s, "R1_PB", ""), manca("R1_PB"));
    // One filled column is enough to make the whole R1 group required. The message names R1_PTA,
    // the first one missing after R1_PB.
    riga("solo PB", {{"R1_PB", "0,2"}}, manca("R1_PTA"));
    riga("PTA fuori tabella", Con(s, "R1_PTA", "0,5"),
         fuori("R1_PTA", "0,5", "1; 0,1; 0,01; 0,001; 0,0001; 0,00001; 0"));
    riga("suolo", Con(s, "R1_SUOLO", "0,1"), fuori("R1_SUOLO", "0,1", "0,01; 0,001; 0,0001; 0,00001"));
    riga("antincendio", Con(s, "R1_ANTINCENDIO", "0,3"), fuori("R1_ANTINCENDIO", "0,3", "1; 0,5; 0,2"));
    riga("pericolo", Con(s, "R1_PERICOLO", "3"), fuori("R1_PERICOLO", "3", "1; 2; 5; 10"));
    riga("LF", Con(s, "R1_LF", "0,03"), fuori("R1_LF", "0,03", "0,1; 0,05; 0,02; 0,01"));
    // Shared by the three refusals below. The lower limit is excluded and the upper one included,
    // so 0 and 8761 fail while 8760 passes, and a word gets the same message as a number out of
    // range.
    const QString ore =
        "non è ammesso; indicare le ore all'anno di presenza di persone, un numero maggiore di "
        "0 e non superiore a 8760";
    riga("ore 0", Con(s, "R1_ORE", "0"), "Colonna R1_ORE: il valore \"0\" " + ore);
    riga("ore oltre l'anno", Con(s, "R1_ORE", "8761"), "Colonna R1_ORE: il valore \"8761\" " + ore);
    riga("ore non numero", Con(s, "R1_ORE", "tutte"), "Colonna R1_ORE: il valore \"tutte\" " + ore);
    // Same kind of range as the hours: 0 is refused, 1000 is allowed, and 1000,5 is just beyond
    // it.
    const QString ll =
        "non è ammesso; indicare la lunghezza della linea in m, maggiore di 0 e non superiore a "
        "1000 (1000 se non è nota)";
    riga("LL 0", Con(s, "ENERGIA_LL", "0"), "Colonna ENERGIA_LL: il valore \"0\" " + ll);
    riga("LL oltre 1000", Con(s, "ENERGIA_LL", "1000,5"), "Colonna ENERGIA_LL: il valore \"1000,5\" " + ll);
    // Some of the refused values here are valid in another column: 0,2 is allowed for CT but not
    // for CI or CE, 0,5 for CI and CE but not for CT, and 0,0001 for R1_PTA but not for PTU. A
    // column checked against the wrong table would let them through.
    riga("CI", Con(s, "ENERGIA_CI", "0,2"), fuori("ENERGIA_CI", "0,2", "1; 0,5; 0,01"));
    riga("CE", Con(s, "ENERGIA_CE", "0,2"), fuori("ENERGIA_CE", "0,2", "1; 0,5; 0,1; 0,01"));
    riga("CT", Con(s, "ENERGIA_CT", "0,5"), fuori("ENERGIA_CT", "0,5", "1; 0,2"));
    riga("PTU", Con(s, "ENERGIA_PTU", "0,0001"), fuori("ENERGIA_PTU", "0,0001", "1; 0,1; 0,01; 0,001; 0"));
    riga("PEB", Con(s, "ENERGIA_PEB", "0,03"),
         fuori("ENERGIA_PEB", "0,03", "1; 0,05; 0,02; 0,01; 0,005; 0,001"));
    riga("PEB vuoto con la linea", Con(s, "ENERGIA_PEB", ""), manca("ENERGIA_PEB"));
    // The allowed values are not in falling order: 0,4 comes after 0,1. Sorting this list would
    // break the comparison with the message.
    riga("PLD", Con(s, "ENERGIA_PLD", "0,7"),
         fuori("ENERGIA_PLD", "0,7", "1; 0,95; 0,9; 0,8; 0,6; 0,3; 0,1; 0,4; 0,2; 0,04; 0,02"));
    riga("CLD", Con(s, "ENERGIA_CLD", "0,5"), fuori("ENERGIA_CLD", "0,5", "1; 0"));
    // Sets the four adjacent structure columns of the power line together; the tests below spoil
    // one of them at a time.
    const auto adj = [&s](const QString& l, const QString& w, const QString& h, const QString& cd) {
        return Con(Con(Con(Con(s, "ENERGIA_ADJ_L", l), "ENERGIA_ADJ_W", w), "ENERGIA_ADJ_H", h),
                   "ENERGIA_ADJ_CD", cd);
    };
    riga("ADJ in parte", adj("10", "", "5", "1"),
         "Colonna ENERGIA_ADJ_W: le quattro colonne della struttura adiacente (ENERGIA_ADJ_L, ENERGIA_ADJ_W, "
         "ENERGIA_ADJ_H, ENERGIA_ADJ_CD) vanno compilate tutte o lasciate tutte vuote");
    riga("ADJ L 0", adj("0", "8", "5", "1"),
         "Colonna ENERGIA_ADJ_L: il valore \"0\" non è ammesso; indicare un numero maggiore di 0 e non "
         "superiore a 1000 (m)");
    // Height 0 is allowed, unlike length 0, so the refusal needs a negative number.
    riga("ADJ H negativa", adj("10", "8", "-1", "1"),
         "Colonna ENERGIA_ADJ_H: il valore \"-1\" non è ammesso; indicare un numero da 0 a 1000 (m)");
    riga("ADJ CD", adj("10", "8", "5", "0,75"), fuori("ENERGIA_ADJ_CD", "0,75", "0,25; 0,5; 1; 2"));
    // The simple case has no telecom line. A value typed for a line without a length is refused,
    // not ignored.
    riga("telecom senza LL", Con(s, "TELECOM_CI", "1"),
         "Colonna TELECOM_CI: va lasciata vuota, perché TELECOM_LL è vuota (nessuna linea)");
    riga("telecom ADJ senza LL", Con(s, "TELECOM_ADJ_CD", "1"),
         "Colonna TELECOM_ADJ_CD: va lasciata vuota, perché TELECOM_LL è vuota (nessuna linea)");
    // A line column alone also makes the row an R1 row, and the columns of the building are
    // reported before those of the line.
    riga("solo una colonna di linea", {{"ENERGIA_LL", "1000"}}, manca("R1_PB"));
}

void tst_SerieR1::rifiuti()
{
    QFETCH(QStringList, r1);
    QFETCH(QString, errore);
    // A good row after the refused one: the batch goes on.
    const Uscita u = Esegui(TabellaR1({r1, R1(Semplice())}));
    // A refused row does not fail the run: the outcome is a success, and the refusal shows only in
    // the counts and in the ERRORE column.
    QCOMPARE(Fallimento(u.esito), QString());
    QCOMPARE(u.righe.size(), 2);
    QCOMPARE(Valore(u, 0, "ERRORE"), errore);
    // The refusal takes the whole row. The base results stay empty too, although the base columns
    // are valid.
    for (const char* c : {"AE", "ND", "ESITO"}) {
        QCOMPARE(Valore(u, 0, c), QString());
    }
    QCOMPARE(UscitaR1(u, 0), QStringList(7, QString()));
    QCOMPARE(u.esito->rifiutate, 1);
    QCOMPARE(u.esito->valutate, 1);
    QCOMPARE(Valore(u, 1, "R1"), QStringLiteral("3,40623E-05"));
}

void tst_SerieR1::metallicaEVuota()
{
    // A metal structure with its R1 columns filled, even wrongly, and a row
    // with every R1 column empty: both assessed, their R1 columns empty.
    const QStringList metallo = Base(QStringLiteral("Strutture metalliche all'aperto"),
                                     QStringLiteral("Ordinario"), QStringLiteral("D"));
    // The value 7 in R1_PB would be refused in an ordinary building. Here it passes, which shows
    // that the R1 columns of a metal structure are not checked.
    QList<QStringList> righe{metallo + R1(Semplice()), metallo + R1(Con(Semplice(), "R1_PB", "7")),
                             Base() + R1({})};
    const Uscita u = Esegui(Tabella(NomiBase() + NomiR1(), righe));
    QCOMPARE(Fallimento(u.esito), QString());
    QCOMPARE(u.esito->valutate, 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(Valore(u, i, "ERRORE"), QString());
        QCOMPARE(UscitaR1(u, i), QStringList(7, QString()));
        // Together with the empty ERRORE, this tells a row that was assessed without R1 from one
        // that was skipped.
        QVERIFY(!Valore(u, i, "ESITO").isEmpty());
    }
}

void tst_SerieR1::senzaColonneR1()
{
    // No R1 column: the table of before, header and rows, byte for byte.
    const QByteArray tabella = Tabella(NomiBase(), {Base()});
    const Uscita u = Esegui(tabella);
    QCOMPARE(Fallimento(u.esito), QString());
    // Compares raw bytes, so separators, rounding and line ends count as well. ND = 0,0103115 is
    // written 0,01031 and is below NA = 0,1, hence the outcome without protection. The semicolon
    // at the end of the row comes before the empty ERRORE column.
    QCOMPARE(u.grezza,
             QByteArray(
                 "H;L;W;POSIZIONE;STATO;PROV;CITTA;INDICE;TIPO;RISCHIO;METALLICA;CLIENTE;TECNICO;AE;CD;NG;ND;"
                 "NA;ESITO;ERRORE\n"
                 "6;15;20;3;ITALIA;PESCARA;PESCARA;4;Edifici agricoli;Ordinario;;;;2577,876019896;1;4;"
                 "0,01031;0,10000;Non occorre protezione contro la fulminazione diretta.;\n"));
    // One R1 column is enough for the seven results, between ESITO and ERRORE.
    const Uscita con = Esegui(Tabella(NomiBase() + QStringList{"TELECOM_LL"}, {Base() + QStringList{""}}));
    // The first names skipped are the input columns: the base ones and the single TELECOM_LL. The
    // results follow, with ERRORE last. The header alone decides this, since the row leaves
    // TELECOM_LL empty.
    QCOMPARE(con.intestazione.mid(NomiBase().size() + 1),
             (QStringList{"AE", "CD", "NG", "ND", "NA", "ESITO", "R1_RA", "R1_RB", "R1_RU", "R1_RV", "R1",
                          "R1_ESITO", "R1_LPS_MINIMO", "ERRORE"}));
}

void tst_SerieR1::colonneVuoteComeAssenti()
{
    // The same rows with their R1 columns empty give the results of the table
    // without them, R1 columns aside.
    const Uscita senza = Esegui(Tabella(NomiBase(), {Base(), Base(QStringLiteral("Scuole"))}));
    // TabellaR1 gives all its rows the same base, so the school is added as a row of text after
    // the final newline.
    const Uscita con = Esegui(TabellaR1({R1({})}, Base()) +
                              RigaCsv(Base(QStringLiteral("Scuole")) + R1({})).toUtf8() + '\n');
    QCOMPARE(con.righe.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QStringList ridotta;
        for (qsizetype k = 0; k < con.intestazione.size(); ++k) {
            // Leaves out both the R1 inputs and the R1 results. The cells that remain keep their
            // order, ERRORE included, so they can be compared with the row of the smaller table as
            // one list.
            if (!NomiR1().contains(con.intestazione[k]) &&
                !ColonneRisultatoR1().contains(con.intestazione[k])) {
                ridotta << con.righe[i][k];
            }
        }
        QCOMPARE(ridotta, senza.righe[i]);
    }
}

// The first output already holds result columns. If they were kept as ordinary input, the second
// header would list them twice.
void tst_SerieR1::rilettura()
{
    // The result table run again: R1's old results give way to the new ones.
    const Uscita primo = Esegui(TabellaR1({R1(Semplice())}));
    const Uscita secondo = Esegui(primo.grezza);
    QCOMPARE(secondo.intestazione, primo.intestazione);
    QCOMPARE(secondo.righe, primo.righe);
    // Counts exact matches, so R1_RA and the other names beginning with R1 do not add to it.
    QCOMPARE(secondo.intestazione.count("R1"), 1);
}

// Each data row holds a column, a text, the name of the factor it should reach and the number
// expected there. The names often differ: R1_SUOLO reaches rt, R1_ORE reaches tz, and ADJ_CD
// reaches CDJ.
void tst_SerieR1::ogniValoreLetto_data()
{
    QTest::addColumn<QString>("colonna");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("fattore");
    QTest::addColumn<double>("valore");

    // Every value of every table, written as the tables write it, reaches its
    // own factor in the result.
    const auto righe = [](const char* colonna, const char* fattore, const QStringList& testi,
                          const QList<double>& valori) {
        // The texts and the numbers are parallel lists and must have the same length; the loop
        // counts the texts only.
        for (qsizetype i = 0; i < testi.size(); ++i) {
            QTest::addRow("%s %s", colonna, qPrintable(testi[i]))
                << QString::fromLatin1(colonna) << testi[i] << QString::fromLatin1(fattore) << valori[i];
        }
    };
    righe("R1_PB", "PB", {"1", "0,2", "0,1", "0,05", "0,02", "0,01", "0,001"},
          {1, 0.2, 0.1, 0.05, 0.02, 0.01, 0.001});
    righe("R1_PTA", "PTA", {"1", "0,1", "0,01", "0,001", "0,0001", "0,00001", "0"},
          {1, 0.1, 0.01, 0.001, 0.0001, 0.00001, 0});
    righe("R1_SUOLO", "rt", {"0,01", "0,001", "0,0001", "0,00001"}, {0.01, 0.001, 0.0001, 0.00001});
    righe("R1_ANTINCENDIO", "rp", {"1", "0,5", "0,2"}, {1, 0.5, 0.2});
    righe("R1_PERICOLO", "hz", {"1", "2", "5", "10"}, {1, 2, 5, 10});
    righe("R1_LF", "LF", {"0,1", "0,05", "0,02", "0,01"}, {0.1, 0.05, 0.02, 0.01});
    // The hours have no table, so these are samples: the upper limit, half of it, and a fraction
    // of an hour. LL below is sampled in the same way.
    righe("R1_ORE", "tz", {"8760", "4380", "0,5"}, {8760, 4380, 0.5});
    for (const char* linea : {"ENERGIA", "TELECOM"}) {
        // Returns a QByteArray by value. Its constData is valid only until the end of the
        // statement, which is long enough because righe copies the name.
        const auto c = [linea](const char* nome) {
            return QStringLiteral("%1_%2").arg(linea, nome).toLatin1();
        };
        righe(c("LL").constData(), "LL", {"1000", "0,5", "250"}, {1000, 0.5, 250});
        righe(c("CI").constData(), "CI", {"1", "0,5", "0,01"}, {1, 0.5, 0.01});
        righe(c("CE").constData(), "CE", {"1", "0,5", "0,1", "0,01"}, {1, 0.5, 0.1, 0.01});
        righe(c("CT").constData(), "CT", {"1", "0,2"}, {1, 0.2});
        righe(c("PTU").constData(), "PTU", {"1", "0,1", "0,01", "0,001", "0"}, {1, 0.1, 0.01, 0.001, 0});
        righe(c("PEB").constData(), "PEB", {"1", "0,05", "0,02", "0,01", "0,005", "0,001"},
              {1, 0.05, 0.02, 0.01, 0.005, 0.001});
        righe(c("PLD").constData(), "PLD",
              {"1", "0,95", "0,9", "0,8", "0,6", "0,3", "0,1", "0,4", "0,2", "0,04", "0,02"},
              {1, 0.95, 0.9, 0.8, 0.6, 0.3, 0.1, 0.4, 0.2, 0.04, 0.02});
        righe(c("CLD").constData(), "CLD", {"1", "0"}, {1, 0});
        righe(c("ADJ_CD").constData(), "CDJ", {"0,25", "0,5", "1", "2"}, {0.25, 0.5, 1, 2});
    }
}

void tst_SerieR1::ogniValoreLetto()
{
    QFETCH(QString, colonna);
    QFETCH(QString, testo);
    QFETCH(QString, fattore);
    QFETCH(double, valore);
    // Both lines present, with an adjacent structure, so every column is read.
    QList<std::pair<QString, QString>> valori = Semplice();
    for (const char* linea : {"ENERGIA", "TELECOM"}) {
        for (const auto& [nome, v] : QList<std::pair<QString, QString>>{{"LL", "1000"},
                                                                        {"CI", "1"},
                                                                        {"CE", "1"},
                                                                        {"CT", "1"},
                                                                        {"PTU", "1"},
                                                                        {"PEB", "1"},
                                                                        {"PLD", "1"},
                                                                        {"CLD", "1"},
                                                                        {"ADJ_L", "10"},
                                                                        {"ADJ_W", "10"},
                                                                        {"ADJ_H", "10"},
                                                                        {"ADJ_CD", "1"}}) {
            valori = Con(valori, QStringLiteral("%1_%2").arg(linea, nome), v);
        }
    }
    // Must come after the loop, which would otherwise put the ordinary value back over the one
    // under test.
    valori = Con(valori, colonna, testo);
    TestiR1 testi;
    const QStringList r1 = R1(valori);
    // R1 gives one text for each column in the official order, and TestiR1 must have a place for
    // each of them, because the copy does not check the length.
    std::copy(r1.begin(), r1.end(), testi.begin());
    const auto letti = LeggiColonneR1(testi);
    QVERIFY2(letti, qPrintable(letti ? QString() : letti.Motivo()));
    // The result has two layers: the outer one tells whether the reading failed, the inner one
    // whether there are any choices. Both must be there before the double dereference below.
    QVERIFY(letti->has_value());

    DatiValutazione d;
    d.tipo = QStringLiteral("Scuole");
    const auto r = CalcolaR1(CostruisciValutazione(d), **letti);
    QVERIFY2(r, qPrintable(r ? QString() : r.Motivo()));
    const bool energia = colonna.startsWith(QStringLiteral("ENERGIA_"));
    // An R1_ column also ends up on the telecom side. This does no harm, because both lines are
    // present and the factors of those columns are taken from the result itself.
    const FattoriLinea& l = energia ? *r->energia : *r->telecom;
    const std::map<QString, double> fattori{
        {"PB", r->PB},  {"PTA", r->PTA}, {"rt", r->rt},  {"rp", r->rp},  {"hz", r->hz}, {"LF", r->LF},
        {"tz", r->tz},  {"LL", l.LL},    {"CI", l.CI},   {"CE", l.CE},   {"CT", l.CT},  {"PTU", l.PTU},
        {"PEB", l.PEB}, {"PLD", l.PLD},  {"CLD", l.CLD}, {"CDJ", l.CDJ},
    };
    // Catches a factor name missing from the map before at() would throw.
    QVERIFY(fattori.count(fattore) == 1);
    const double letto = fattori.at(fattore);
    // The tolerance is relative: 10⁻⁹ for a length of 1000 m, and nothing for an expected 0, which
    // must therefore be met exactly. The message prints 17 digits, enough to tell any two doubles
    // apart.
    QVERIFY2(letto == valore || std::fabs(letto - valore) <= 1e-12 * valore,
             qPrintable(QStringLiteral("%1 = %2").arg(fattore).arg(letto, 0, 'g', 17)));
}

// Lets Qt Test keep IngressiR1 in a data column. The macro specialises a Qt template, so it must
// stay outside the unnamed namespace and before the first use of the column.
Q_DECLARE_METATYPE(IngressiR1)

namespace {

// Choices where every factor reaches R1: both lines, each with an adjacent
// structure, measures none, SPDs none, lines unshielded.
IngressiR1 SceltePiene()
{
    IngressiR1 in;
    LineaR1 l;
    // The sum is 0,30000000000000004 as a double. A text cut to 15 digits would read back as 0,3
    // and fail the comparison of the bits.
    l.lunghezza = 0.1 + 0.2; // no short decimal: the text must keep every bit
    l.adiacente = StrutturaAdiacente{12.5, 8.0, 6.0, Posizione::Option2};
    in.energia = l;
    // The power line already has its own copy, so l can be changed and used again for the telecom
    // line. Fields not set here keep their defaults in both.
    l.lunghezza = 730.0;
    // One third has no finite decimal form, which tests the text once more, and height 0 is the
    // lowest one allowed.
    l.adiacente = StrutturaAdiacente{20.0, 1.0 / 3.0, 0.0, Posizione::Option4};
    in.telecom = l;
    in.ore = 2920.5;
    return in;
}

// Every row of a table as a choice, one data row each.
template <typename Scelta, std::size_t N, typename Imposta>
void OgniRiga(const char* nome, const std::array<Scelta, N>& ids, Imposta imposta)
{
    for (std::size_t k = 0; k < N; ++k) {
        // A new copy for each row, so one choice does not carry over into the next.
        IngressiR1 in = SceltePiene();
        imposta(in, ids[k]);
        QTest::addRow("%s %zu", nome, k) << in;
    }
}

// Takes the id of each row of a table. Inside this template Tabella is the table's type and hides
// the function of that name above. The number of rows comes from the type, so a row added to a
// table becomes a new test case by itself.
template <typename Tabella> auto Righe(const Tabella& tabella)
{
    std::array<std::remove_cvref_t<decltype(tabella[0].id)>, std::tuple_size_v<Tabella>> ids{};
    for (std::size_t k = 0; k < ids.size(); ++k) {
        ids[k] = tabella[k].id;
    }
    return ids;
}

} // namespace

void tst_SerieR1::colonneDaScelte_data()
{
    QTest::addColumn<IngressiR1>("scelte");
    QTest::newRow("piene") << SceltePiene();
    OgniRiga("lps", Righe(TabellaPb()), [](IngressiR1& in, ClasseLps c) { in.lps = c; });
    OgniRiga("suolo", Righe(TabellaRt()), [](IngressiR1& in, Suolo c) { in.suolo = c; });
    OgniRiga("antincendio", Righe(TabellaRp()), [](IngressiR1& in, Antincendio c) { in.antincendio = c; });
    OgniRiga("pericolo", Righe(TabellaHz()), [](IngressiR1& in, Pericolo c) { in.pericolo = c; });
    OgniRiga("uso", Righe(TabellaLf()), [](IngressiR1& in, UsoStruttura c) { in.uso = c; });
    // The 16 values of m give each combination of the four measures, one bit for each. With m = 5,
    // for example, the first and the third are on.
    for (unsigned m = 0; m < 16; ++m) {
        IngressiR1 in = SceltePiene();
        in.misure = {(m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0};
        QTest::addRow("misure struttura %u", m) << in;
    }
    for (const char* nome : {"energia", "telecom"}) {
        // Returns a reference into the choices it is given, so the assignments below change the
        // row being built. That line must be present, as it is in SceltePiene.
        const auto linea = [nome](IngressiR1& in) -> LineaR1& {
            return qstrcmp(nome, "energia") == 0 ? *in.energia : *in.telecom;
        };
        const QByteArray n(nome);
        OgniRiga((n + " installazione").constData(), Righe(TabellaCi()),
                 [&](IngressiR1& in, Installazione c) { linea(in).installazione = c; });
        OgniRiga((n + " ambiente").constData(), Righe(TabellaCe()),
                 [&](IngressiR1& in, AmbienteLinea c) { linea(in).ambiente = c; });
        OgniRiga((n + " tipo").constData(), Righe(TabellaCt()),
                 [&](IngressiR1& in, TipoLinea c) { linea(in).tipo = c; });
        OgniRiga((n + " condizione").constData(), Righe(TabellaCld()),
                 [&](IngressiR1& in, CondizioneLinea c) { linea(in).condizione = c; });
        OgniRiga((n + " spd").constData(), Righe(TabellaPeb()),
                 [&](IngressiR1& in, LivelloSpd c) { linea(in).spd = c; });
        OgniRiga((n + " posizione adiacente").constData(), Righe(OpzioniPosizione()),
                 [&](IngressiR1& in, Posizione c) { linea(in).adiacente->posizione = c; });
        for (const auto schermo : Righe(TabellaPld())) {
            // Shield and withstand voltage are tried in all their pairs, not one at a time. The
            // shield's number goes into the row name to keep the names apart.
            OgniRiga(
                (n + " schermo " + QByteArray::number(static_cast<int>(schermo)) + " tenuta").constData(),
                Righe(TensioniTenuta()), [&](IngressiR1& in, TensioneTenuta c) {
                    linea(in).schermo = schermo;
                    linea(in).tenuta = c;
                });
        }
        for (unsigned m = 0; m < 8; ++m) {
            IngressiR1 in = SceltePiene();
            linea(in).misure = {(m & 1) != 0, (m & 2) != 0, (m & 4) != 0};
            QTest::addRow("misure %s %u", nome, m) << in;
        }
        IngressiR1 senzaAdiacente = SceltePiene();
        linea(senzaAdiacente).adiacente.reset();
        QTest::addRow("%s senza adiacente", nome) << senzaAdiacente;
        IngressiR1 senzaLinea = SceltePiene();
        (qstrcmp(nome, "energia") == 0 ? senzaLinea.energia : senzaLinea.telecom).reset();
        QTest::addRow("senza %s", nome) << senzaLinea;
    }
    IngressiR1 nessuna = SceltePiene();
    nessuna.energia.reset();
    nessuna.telecom.reset();
    QTest::newRow("nessuna linea") << nessuna;
    // Choices left as they are when nothing is set.
    QTest::newRow("predefinite") << IngressiR1{};
}

void tst_SerieR1::colonneDaScelte()
{
    // The columns of the choices give, read back, the R1 of the choices themselves.
    QFETCH(IngressiR1, scelte);
    DatiValutazione d;
    d.tipo = QStringLiteral("Scuole");
    // The same assessment serves both calculations, so a difference can only come from the passage
    // through the columns.
    const Valutazione v = CostruisciValutazione(d);
    const auto diretto = CalcolaR1(v, scelte);
    QVERIFY2(diretto, qPrintable(Fallimento(diretto)));

    const TestiR1 colonne = ColonneDaIngressiR1(scelte);
    const auto letti = LeggiColonneR1(colonne);
    QVERIFY2(letti, qPrintable(Fallimento(letti)));
    QVERIFY(letti->has_value());
    const auto riletto = CalcolaR1(v, **letti);
    QVERIFY2(riletto, qPrintable(Fallimento(riletto)));
    // Bit for bit, not within QCOMPARE's tolerance: the texts lose nothing.
    std::vector<std::tuple<QString, double, double>> cifre{
        {"RA", riletto->RA, diretto->RA}, {"RB", riletto->RB, diretto->RB},
        {"RU", riletto->RU, diretto->RU}, {"RV", riletto->RV, diretto->RV},
        {"R1", riletto->R1, diretto->R1}, {"tz", riletto->tz, diretto->tz},
        {"LF", riletto->LF, diretto->LF}, {"PTA", riletto->PTA, diretto->PTA}};
    // Pairs the read back line with the direct one through pointers, which avoids copying the
    // optionals into the tuples.
    for (const auto& [nome, r, dr] : {std::tuple{"energia", &riletto->energia, &diretto->energia},
                                      std::tuple{"telecom", &riletto->telecom, &diretto->telecom}}) {
        // Once both are known to agree on being present, testing one is enough to dereference the
        // two.
        QCOMPARE(r->has_value(), dr->has_value());
        if (*r) {
            const QString n = QString::fromLatin1(nome) + u' ';
            QCOMPARE((*r)->adiacente, (*dr)->adiacente);
            cifre.insert(cifre.end(), {{n + "LL", (*r)->LL, (*dr)->LL},
                                       {n + "ADJ", (*r)->ADJ, (*dr)->ADJ},
                                       {n + "CDJ", (*r)->CDJ, (*dr)->CDJ},
                                       {n + "PU", (*r)->PU, (*dr)->PU},
                                       {n + "PV", (*r)->PV, (*dr)->PV}});
        }
    }
    for (const auto& [nome, r, dr] : cifre) {
        // Compares the bytes, which is stricter than ==: even 0 and -0 would differ.
        QVERIFY2(std::memcmp(&r, &dr, sizeof(double)) == 0,
                 qPrintable(QStringLiteral("%1: %2 through the columns, %3 directly")
                                .arg(nome)
                                .arg(r, 0, 'g', 17)
                                .arg(dr, 0, 'g', 17)));
    }
    QVERIFY(riletto->seNoi == diretto->seNoi);
    QCOMPARE(riletto->usoPredefinito, diretto->usoPredefinito);
    QCOMPARE(riletto->lpsMinimo, diretto->lpsMinimo);
    // The choices read back from the columns write the same columns.
    QCOMPARE(ColonneDaIngressiR1(**letti), colonne);
}

// Starts the tests without a graphical environment. The moc file is included below because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_SerieR1)
#include "tst_SerieR1.moc"
