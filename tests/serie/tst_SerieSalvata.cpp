/*
 * Runs the batch end to end in memory, from table rows to saved assessment files and back, and
 * checks that the second result table equals the first. DaTabella and DaFile are the two ways in:
 * one feeds CSV bytes to the batch, the other a list of saved files, and both return a Corsa that
 * the tests compare. The other cases put something wrong in between, such as a damaged file, a
 * refused value or an edited R1 object, and check which row and message come out. Runs share the
 * densities archive in g_archivio, which initTestCase must prepare first, and a temporary folder
 * where the cases make their own subfolders.
 */
#include "core/R1.h"
#include "file/LettoreCsv.h"
#include "passi/DensitaArchivio.h"
#include "passi/Passi.h"
#include "salvataggi/FileValutazione.h"
#include "salvataggi/SceltaR1.h"
#include "serie/Serie.h"
#include "serie/SerieSalvata.h"
#include "serie/ValutaRiga.h"
#include "tests/kit/ArchivioDiProva.h"
#include "tests/kit/Colonne2024.h"
#include "tests/kit/Esiti.h"
#include "tests/kit/Valutazioni.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

// A batch saved as assessment files and read back gives its table again.
class tst_SerieSalvata final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void andataERitorno();
    void fileGuastiFraGliAltri_data();
    void fileGuastiFraGliAltri();
    void campoRifiutato_data();
    void campoRifiutato();
    void sceltaR1_data();
    void sceltaR1();
    void sceltaR1Rifiutata_data();
    void sceltaR1Rifiutata();

private:
    // Holds the densities archive as well as the saved files, and is deleted with the test object.
    // Cases use separate subfolders because FileIn takes every assessment file it finds in a
    // folder.
    QTemporaryDir m_cartella;
};

namespace {

// Global because the free helpers below need it and have no access to the test object. It is empty
// until initTestCase has run.
QString g_archivio; // the shipped records, with the example's densities

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What one batch run leaves behind: its counts or error, the raw bytes of the result table, and
// its warnings, one per entry.
struct Corsa
{
    Esito<ConteggiSerie, ErroreSerie> esito = ConteggiSerie{};
    QByteArray tabella;
    QStringList avvisi;
};

// Runs the batch on a table held in memory. `salva` is the folder for the assessment files; an
// empty string is passed when none are wanted.
Corsa DaTabella(const QByteArray& tabella, const QString& salva)
{
    QBuffer ingresso;
    ingresso.setData(tabella);
    ingresso.open(QIODevice::ReadOnly);
    QBuffer uscita;
    uscita.open(QIODevice::WriteOnly);
    QString avvisi;
    QTextStream flusso(&avvisi);
    OpzioniSerie opzioni{g_archivio, QString(), QString()};
    opzioni.cartellaValutazioni = salva;
    // Braced initialisers are evaluated left to right, so the batch has finished writing before
    // uscita.data() is read. With the two in the other order the table would be empty.
    Corsa c{EseguiSerie(ingresso, uscita, opzioni, flusso), uscita.data(), {}};
    // Flushing first means that whatever the stream still holds is in the string before it is
    // split into lines.
    flusso.flush();
    c.avvisi = avvisi.split(u'\n', Qt::SkipEmptyParts);
    return c;
}

// The same run as DaTabella, but starting from saved files. The order of `file` matters: the tests
// expect the result rows in that order.
Corsa DaFile(const QStringList& file, const QString& salva = {})
{
    QBuffer uscita;
    uscita.open(QIODevice::WriteOnly);
    QString avvisi;
    QTextStream flusso(&avvisi);
    OpzioniSerie opzioni{g_archivio, QString(), QString()};
    opzioni.cartellaValutazioni = salva;
    Corsa c{EseguiSerieDaFile(file, uscita, opzioni, flusso), uscita.data(), {}};
    flusso.flush();
    c.avvisi = avvisi.split(u'\n', Qt::SkipEmptyParts);
    return c;
}

// Returns full paths sorted by name. Saved names carry the line number padded with zeros, as in
// riga-0002, so name order is also row order, which the table comparisons rely on.
QStringList FileIn(const QString& cartella)
{
    QStringList file;
    const QDir d(cartella);
    for (const QString& nome : d.entryList({QStringLiteral("*.folgo10")}, QDir::Files, QDir::Name)) {
        file << d.filePath(nome);
    }
    return file;
}

// One building of the example table, with its header.
const QByteArray kIntestazione =
    "H;L;W;POSIZIONE;STATO;PROV;CITTA;INDICE;TIPO;RISCHIO;METALLICA;CLIENTE;TECNICO\n";

// A result table as header and rows of fields.
struct Tabella
{
    QStringList intestazione;
    QList<QStringList> righe;

    // An unknown column or a row past the end gives a marker such as "<R1 missing>" instead of a
    // failure, so comparing with an empty string also proves that the column is there. `riga` must
    // not be negative, and the row must have as many fields as the header.
    QString Valore(int riga, const QString& colonna) const
    {
        const qsizetype i = intestazione.indexOf(colonna);
        return i < 0 || riga >= righe.size() ? QStringLiteral("<%1 missing>").arg(colonna) : righe[riga][i];
    }
};

// Parses a result table with the program's own CSV reader. The first record becomes the header and
// the rest become rows; reading stops at the first error or at anything that is not a record. A
// record without fields is kept as one "unreadable" field, so it still counts as a row.
Tabella Campi(const QByteArray& testo)
{
    QBuffer b;
    b.setData(testo);
    b.open(QIODevice::ReadOnly);
    LettoreCsv lettore(b);
    Tabella t;
    RecordCsv r;
    for (Esito<LettoreCsv::Letto> letto = lettore.Leggi(r); letto && *letto == LettoreCsv::Letto::Record;
         letto = lettore.Leggi(r)) {
        const QStringList campi = r.campi ? *r.campi : QStringList{QStringLiteral("unreadable")};
        if (t.intestazione.isEmpty()) {
            t.intestazione = campi;
        } else {
            t.righe << campi;
        }
    }
    return t;
}

// The file of one batch row, as --salva writes it, with `r1` as its R1
// object instead.
QString FileConR1(const QString& cartella, const QByteArray& riga, const std::optional<QJsonObject>& r1)
{
    // Each failed step returns an empty path, because the QtTest check macros cannot be used in a
    // function that returns a value. Callers must check the path before using it.
    if (!QDir().mkpath(cartella)) {
        return {};
    }
    const Corsa tabella = DaTabella(kIntestazione + riga + '\n', cartella);
    const QStringList file = FileIn(cartella);
    // The folder must be new to the case: a file left by an earlier run would make the count
    // differ from 1.
    if (!tabella.esito || file.size() != 1) {
        return {};
    }
    Esito<FileValutazione, FileNonLetto> letto = ApriFileValutazione(file.first());
    if (!letto) {
        return {};
    }
    // The object as it is, valid or not: written into the file's JSON.
    QJsonObject radice = QJsonDocument::fromJson(ComponiFileValutazione(*letto)).object();
    // Removed even when nothing replaces it, so an absent `r1` gives a file with no R1 object at
    // all.
    radice.remove(QStringLiteral("r1"));
    if (r1) {
        radice.insert(QStringLiteral("r1"), *r1);
    }
    const QString percorso = QDir(cartella).filePath(QStringLiteral("schermate.folgo10"));
    // The saved original goes away, leaving the rewritten file alone in the folder. sceltaR1
    // depends on this when it later looks for the one file added by its own run.
    QFile::remove(file.first());
    QFile scritto(percorso);
    const QByteArray dati = QJsonDocument(radice).toJson();
    // A short write counts as a failure. The file is closed when `scritto` goes out of scope, so
    // its bytes are written out before the caller opens the path.
    return scritto.open(QIODevice::WriteOnly) && scritto.write(dati) == dati.size() ? percorso : QString();
}

// Every choice away from its default, with none that zeroes a component,
// so each factor reaches R1.
IngressiR1 ScelteDiProva()
{
    IngressiR1 in = SceltaR1Completa();
    in.misure.restrizioni = false;
    // Needs SceltaR1Completa to have filled in the energy line, since the arrow reads through it.
    in.energia->condizione = CondizioneLinea::Schermata;
    return in;
}

// The INDICE field is empty, so the row brings no density of its own; initTestCase sets 2.5 for
// L^AQUILA in the archive.
const QByteArray kRigaScuola = "10;12,5;8;2;ITALIA;L^AQUILA;L^AQUILA;;Scuole;Ordinario;;;";

} // namespace

Q_DECLARE_METATYPE(IngressiR1)

void tst_SerieSalvata::initTestCase()
{
    // QtTest runs this once before the other slots and skips them if it fails, so no case works
    // with an empty archive path.
    QVERIFY(m_cartella.isValid());
    g_archivio = ArchivioConDensita(QStringLiteral(FOLGO_COMUNI_DB), m_cartella.path());
    QVERIFY(!g_archivio.isEmpty());
    // The densities the example's result table was made with.
    QCOMPARE(EseguiSql(g_archivio,
                       {"UPDATE Comuni SET INDICE = 2.5 WHERE CITTA = 'L^AQUILA'",
                        "UPDATE Comuni SET INDICE = 4 WHERE CITTA = 'MILANO'",
                        "UPDATE Comuni SET INDICE = 3.1 WHERE CITTA = 'VALVERDE' AND PROV = 'CATANIA'"}),
             QString());
}

void tst_SerieSalvata::andataERitorno()
{
    // The example has assessed rows, metal exemptions and refused rows.
    const QString salva = m_cartella.filePath(QStringLiteral("esempio"));
    // The folder is made before the run that saves into it.
    QVERIFY(QDir().mkpath(salva));
    const Corsa tabella = DaTabella(Leggi(QStringLiteral(FOLGO_ESEMPIO)), salva);
    QCOMPARE(Fallimento(tabella.esito), QString());
    QCOMPARE(tabella.tabella, Leggi(QStringLiteral(FOLGO_ESEMPIO_RISULTATI)));
    // Refused rows are not a failed run: the outcome is still a success, and the refusals are only
    // counted.
    QCOMPARE(tabella.esito->rifiutate, 4);

    const QStringList file = FileIn(salva);
    // One file per row, named by the row's line and municipality.
    QCOMPARE(file.size(), 19); // the example's 19 rows, R1 rows included
    QCOMPARE(QFileInfo(file.first()).fileName(), QStringLiteral("riga-0002-L_AQUILA.folgo10"));
    const Corsa riletta = DaFile(file);
    QCOMPARE(Fallimento(riletta.esito), QString());
    QCOMPARE(riletta.esito->valutate, tabella.esito->valutate);
    QCOMPARE(riletta.esito->rifiutate, tabella.esito->rifiutate);
    // With 4 refused rows the exit status is 1, even though the run itself succeeded.
    QCOMPARE(StatoUscita(riletta.esito), 1);
    // The same table, with the 2024 columns assessment files always have (empty here).
    QVERIFY(riletta.tabella.startsWith(
        Leggi(QStringLiteral(FOLGO_ESEMPIO_RISULTATI)).split('\n').first().chopped(7) +
        ";R_MAX;ZONA_R_MAX;F_MAX;ESITO_2024;PROTEZIONE_2024;ERRORE\n"));
    // The expected header above is built by cutting the last 7 characters, ";ERRORE", from the
    // reference header and adding the 2024 columns before it. Here those columns are taken out
    // again, so that the rest can be compared whole.
    QCOMPARE(QString::fromUtf8(SenzaColonne2024(riletta.tabella)), QString::fromUtf8(tabella.tabella));
    QCOMPARE(SenzaColonne2024(riletta.tabella), Leggi(QStringLiteral(FOLGO_ESEMPIO_RISULTATI)));
}

void tst_SerieSalvata::fileGuastiFraGliAltri_data()
{
    // `guasto` is the whole content of the bad file, and `motivo` the reason expected at the end
    // of its error message.
    QTest::addColumn<QByteArray>("guasto");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("vuoto") << QByteArray() << QStringLiteral("il file è vuoto");
    // The text is exactly 50 bytes long, counting the final space, which is the position the
    // message must report.
    QTest::newRow("troncato") << QByteArray("{\"formato\": \"folgo10-valutazione\", \"versione\": 1, ")
                              << QStringLiteral(
                                     "il file è incompleto: finisce al byte 50 prima della fine della "
                                     "valutazione");
    QTest::newRow("estraneo") << QByteArray("H;L;W\n10;10;10\n")
                              << QStringLiteral("il file è danneggiato (testo JSON non valido al byte 1)");
    // The JSON itself is valid here, so the refusal comes from the version number alone: 7 is
    // above the 2 named in the message.
    QTest::newRow("più recente") << QByteArray(R"({"formato": "folgo10-valutazione", "versione": 7})")
                                 << QStringLiteral(
                                        "il file è stato scritto da una versione più recente del "
                                        "programma (campo versione 7; questa versione legge fino alla 2)");
}

void tst_SerieSalvata::fileGuastiFraGliAltri()
{
    QFETCH(QByteArray, guasto);
    QFETCH(QString, motivo);
    const QString cartella = m_cartella.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(cartella));
    const Corsa tabella =
        DaTabella(kIntestazione + "10;12,5;8;2;ITALIA;L^AQUILA;L^AQUILA;2,8;Scuole;Ordinario;;;\n"
                                  "12;30;18,5;1;ITALIA;TORINO;TORINO;2,5;Scuole;Ridotto;;;\n",
                  cartella);
    QCOMPARE(Fallimento(tabella.esito), QString());
    QCOMPARE(tabella.esito->valutate, 2);
    QStringList file = FileIn(cartella);
    // Both rows are good and saved, so the refusal counted later can only come from the file added
    // below.
    QCOMPARE(file.size(), 2);
    const QString rotto = QDir(cartella).filePath(QStringLiteral("rotto.folgo10"));
    QFile f(rotto);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(guasto), guasto.size());
    // Closed before the batch reads it, so that all the bytes are on disk.
    f.close();
    // Placed by hand between the two good files; sorted by name, "rotto" would come after both
    // "riga-" files. In the middle it shows that the batch carries on after a bad file and keeps
    // the order.
    file.insert(1, rotto);

    const Corsa riletta = DaFile(file);
    QCOMPARE(Fallimento(riletta.esito), QString());
    QCOMPARE(riletta.esito->valutate, 2);
    QCOMPARE(riletta.esito->rifiutate, 1);
    QCOMPARE(StatoUscita(riletta.esito), 1);
    const QList<QByteArray> righe = SenzaColonne2024(riletta.tabella).split('\n');
    const QList<QByteArray> attese = tabella.tabella.split('\n');
    QCOMPARE(righe.size(), 5); // header, three rows, the empty piece after the last line end
    // The refused file takes row 2, so the good rows 1 and 3 of this table match rows 1 and 2 of
    // the first one.
    QCOMPARE(righe[1], attese[1]);
    const QString messaggio = QStringLiteral("Il file \"%1\" non può essere aperto: %2.")
                                  .arg(QDir::toNativeSeparators(rotto), motivo);
    // The message holds quotes, so its field is quoted, each quote written twice.
    QCOMPARE(QString::fromUtf8(righe[2]), QStringLiteral(";;;;;;;;;;;;;;;;;;;\"") +
                                              QString(messaggio).replace(u'"', QStringLiteral("\"\"")) +
                                              u'"');
    QCOMPARE(righe[3], attese[2]);
    // The refusal is also reported once as a warning, where the file's path identifies the row.
    QCOMPARE(
        riletta.avvisi,
        QStringList{
            QStringLiteral("file %1: File non valido - %2").arg(QDir::toNativeSeparators(rotto), messaggio)});
}

void tst_SerieSalvata::campoRifiutato_data()
{
    // Each row has one value that gets refused, and `campo` is its path in the saved file, not the
    // name of the table column: H becomes immissioni.h.
    QTest::addColumn<QByteArray>("riga");
    QTest::addColumn<QString>("campo");
    QTest::newRow("H") << QByteArray("60,01;10;10;1;ITALIA;TORINO;TORINO;2,5;Scuole;Ordinario;;;")
                       << QStringLiteral("immissioni.h");
    QTest::newRow("W") << QByteArray("10;10;-1;1;ITALIA;TORINO;TORINO;2,5;Scuole;Ordinario;;;")
                       << QStringLiteral("immissioni.w");
    QTest::newRow("posizione") << QByteArray("10;10;10;5;ITALIA;TORINO;TORINO;2,5;Scuole;Ordinario;;;")
                               << QStringLiteral("immissioni.posizione");
    // INDICE is left empty, so the density has to come from the municipality, and ATLANTIDE is not
    // found.
    QTest::newRow("comune") << QByteArray("10;10;10;3;ITALIA;L^AQUILA;ATLANTIDE;;Scuole;Ordinario;;;")
                            << QStringLiteral("immissioni.luogo.comune");
    // The density is written with a point, 2.5, where the accepted rows use a comma, 2,5.
    QTest::newRow("densita") << QByteArray("10;10;10;1;ITALIA;TORINO;TORINO;2.5;Scuole;Ordinario;;;")
                             << QStringLiteral("immissioni.luogo.densita");
    // Only the capital letter differs from the accepted "Scuole", so the match on the type is case
    // sensitive.
    QTest::newRow("tipo") << QByteArray("10;10;10;1;ITALIA;TORINO;TORINO;2,5;scuole;Ordinario;;;")
                          << QStringLiteral("immissioni.tipo");
    QTest::newRow("rischio") << QByteArray("10;10;10;1;ITALIA;TORINO;TORINO;2,5;Scuole;Alto;;;")
                             << QStringLiteral("immissioni.rischio");
    QTest::newRow("metallica") << QByteArray("10;10;10;1;ITALIA;TORINO;TORINO;2,5;Scuole;Ordinario;B;;")
                               << QStringLiteral("immissioni.metallica");
    // With its own header: R1 refuses the value of an R1 column, no input field.
    QTest::newRow("r1") << kIntestazione.chopped(1) + ";R1_PB\n" +
                               "10;10;10;1;ITALIA;TORINO;TORINO;2,5;Scuole;Ordinario;;;;7"
                        << QStringLiteral("r1");
}

void tst_SerieSalvata::campoRifiutato()
{
    // The rules' refusal of a saved value names the file's field.
    QFETCH(QByteArray, riga);
    QFETCH(QString, campo);
    const QString cartella = m_cartella.filePath(QStringLiteral("rifiuto-") + QTest::currentDataTag());
    QVERIFY(QDir().mkpath(cartella));
    // A row that brings its own header starts with "H;", while the others start with a number, so
    // the prefix is enough to tell them apart.
    const Corsa tabella = DaTabella((riga.startsWith("H;") ? riga : kIntestazione + riga) + '\n', cartella);
    QCOMPARE(Fallimento(tabella.esito), QString());
    QCOMPARE(tabella.esito->rifiutate, 1);
    const QStringList file = FileIn(cartella);
    // A refused row is saved too, with its inputs but no results, as the check on `risultati`
    // below confirms.
    QCOMPARE(file.size(), 1);
    const Esito<FileValutazione, FileNonLetto> letto = ApriFileValutazione(file.first());
    QVERIFY(letto);
    QVERIFY(!letto->risultati);
    DensitaArchivio archivio(g_archivio);
    // Evaluates the saved inputs directly, without the batch, to get at the refused field itself.
    // RifiutoDelFile then turns that field and the warning text into the message for a file.
    const Esito<ValutazioneCalcolata, RifiutoPasso> esito = ValutaImmissioni(letto->immissioni, archivio);
    QVERIFY(!esito);
    const QString rifiuto = RifiutoDelFile(esito.ErroreAvuto().campo, esito.ErroreAvuto().avviso.testo);
    QVERIFY2(rifiuto.startsWith(QStringLiteral("il valore del campo %1 non è accettato: ").arg(campo)),
             qPrintable(rifiuto));
}

void tst_SerieSalvata::sceltaR1_data()
{
    // `conR1` tells whether R1 values are expected in the result row; when it is false, the R1
    // result columns must be there but empty.
    QTest::addColumn<QByteArray>("riga");
    QTest::addColumn<IngressiR1>("scelte");
    QTest::addColumn<bool>("conR1");
    QTest::newRow("ogni fattore") << kRigaScuola << ScelteDiProva() << true;
    // Default choices have no energy line, so this case also covers the empty ENERGIA_LL column.
    QTest::newRow("predefinite, senza linee") << kRigaScuola << IngressiR1{} << true;
    // The metal type leaves R1 aside, as a batch row does.
    QTest::newRow("metallica") << QByteArray("10;12,5;8;2;ITALIA;L^AQUILA;L^AQUILA;;Strutture metalliche "
                                             "all'aperto;Ordinario;A;;")
                               << ScelteDiProva() << false;
}

void tst_SerieSalvata::sceltaR1()
{
    // A file the R1 screens saved gives the batch the R1 the screens computed.
    QFETCH(QByteArray, riga);
    QFETCH(IngressiR1, scelte);
    QFETCH(bool, conR1);
    const QString cartella = m_cartella.filePath(QStringLiteral("scelte-") + QTest::currentDataTag());
    // The choices are stored in the form the R1 screens use, under r1.scelte, and not as batch
    // columns.
    const QString file =
        FileConR1(cartella, riga, QJsonObject{{QStringLiteral("scelte"), SceltaR1InJson(scelte)}});
    QVERIFY(!file.isEmpty());

    // The core's own R1 on the assessment of the same row and the same choices.
    const Esito<FileValutazione, FileNonLetto> letto = ApriFileValutazione(file);
    QVERIFY(letto);
    // Works on a copy with both forms of R1 input removed, so the assessment comes out without R1
    // and CalcolaR1 can be applied to it separately. `valutata` thus provides an expected value
    // that does not pass through the batch.
    FileValutazione senzaR1 = *letto;
    senzaR1.immissioni.sceltaR1.reset();
    senzaR1.immissioni.colonneR1.reset();
    DensitaArchivio archivio(g_archivio);
    const auto valutata = ValutaImmissioni(senzaR1.immissioni, archivio);
    // The conditional keeps ErroreAvuto from being called on a success, whenever the macro
    // evaluates its message.
    QVERIFY2(valutata, qPrintable(valutata ? QString() : valutata.ErroreAvuto().avviso.testo));
    // Starts as one empty string per R1 result column, which is what the metal case must show; the
    // other cases replace it with the computed texts.
    QStringList attesi(ColonneRisultatoR1().size());
    if (conR1) {
        const Esito<RisultatoR1> diretto = CalcolaR1(valutata->valutazione, scelte);
        QVERIFY2(diretto, qPrintable(Fallimento(diretto)));
        attesi = TestiRisultatoR1(*diretto);
    }

    // Saves into the folder the file was read from, so afterwards that folder holds the input and
    // one new file.
    const Corsa corsa = DaFile({file}, cartella);
    QCOMPARE(Fallimento(corsa.esito), QString());
    QCOMPARE(corsa.esito->valutate, 1);
    const Tabella t = Campi(corsa.tabella);
    QCOMPARE(t.righe.size(), 1);
    QCOMPARE(t.Valore(0, QStringLiteral("ERRORE")), QString());
    QStringList r1;
    for (const QString& c : ColonneRisultatoR1()) {
        r1 << t.Valore(0, c);
    }
    QCOMPARE(r1, attesi);
    // The choices show as the batch's columns: a line shows its length.
    QCOMPARE(t.Valore(0, QStringLiteral("ENERGIA_LL")).isEmpty(), !scelte.energia);
    // Filled in every case, the metal one included: the choices are shown even when R1 is not
    // computed.
    QCOMPARE(t.Valore(0, QStringLiteral("R1_PB")).isEmpty(), false);

    // The result row read as a table row gives itself again.
    const Corsa comeTabella = DaTabella(corsa.tabella, QString());
    QCOMPARE(Fallimento(comeTabella.esito), QString());
    QCOMPARE(QString::fromUtf8(comeTabella.tabella), QString::fromUtf8(corsa.tabella));

    // --salva of the file's row writes a file read back to the same row.
    QStringList salvati = FileIn(cartella);
    // What remains after removing the input is the file written by this run.
    salvati.removeAll(file);
    QCOMPARE(salvati.size(), 1);
    const Corsa riletta = DaFile(salvati);
    QCOMPARE(QString::fromUtf8(riletta.tabella), QString::fromUtf8(corsa.tabella));
}

void tst_SerieSalvata::sceltaR1Rifiutata_data()
{
    QTest::addColumn<QJsonObject>("r1");
    QTest::addColumn<QString>("motivo");
    // A valid set of choices; the cases below change one thing in a copy of it, so the refusal can
    // only come from that change. It includes the energy line, which the "linea" case edits.
    const QJsonObject buone = SceltaR1InJson(ScelteDiProva());
    QTest::newRow("non un oggetto") << QJsonObject{{"scelte", 3}}
                                    << QStringLiteral("il campo r1.scelte non è un oggetto {...}");
    QJsonObject fuori = buone;
    // One past the last row of the table, which goes from 0 to 6.
    fuori.insert("lps", 7);
    QTest::newRow("riga fuori tabella")
        << QJsonObject{{"scelte", fuori}}
        << QStringLiteral("il campo r1.scelte.lps non è una riga da 0 a 6 della sua tabella");
    QJsonObject senzaOre = buone;
    senzaOre.remove("ore");
    QTest::newRow("campo mancante") << QJsonObject{{"scelte", senzaOre}}
                                    << QStringLiteral("manca il campo r1.scelte.ore");
    QJsonObject linea = buone;
    QJsonObject energia = linea.value("energia").toObject();
    energia.insert("tenuta", 5);
    // toObject returned a copy, so the edited line has to be put back; otherwise the choices would
    // still be valid.
    linea.insert("energia", energia);
    QTest::newRow("linea")
        << QJsonObject{{"scelte", linea}}
        << QStringLiteral("il campo r1.scelte.energia.tenuta non è una riga da 0 a 4 della sua tabella");
    // Both forms are readable on their own, and the refusal is for giving them together.
    QTest::newRow("scelte e colonne")
        << QJsonObject{{"scelte", buone}, {"R1_PB", "1"}}
        << QStringLiteral("il campo r1.R1_PB (una colonna R1 della serie) non può stare insieme al campo "
                          "r1.scelte (le scelte delle schermate R1): il file deve darne uno solo");
}

void tst_SerieSalvata::sceltaR1Rifiutata()
{
    // Choices that cannot be read make a refused row naming the field.
    QFETCH(QJsonObject, r1);
    QFETCH(QString, motivo);
    // FileConR1 writes the object without checking it, so the bad choices are first judged when
    // the batch reads the file.
    const QString file =
        FileConR1(m_cartella.filePath(QStringLiteral("r1-") + QTest::currentDataTag()), kRigaScuola, r1);
    QVERIFY(!file.isEmpty());
    const Corsa corsa = DaFile({file});
    QCOMPARE(Fallimento(corsa.esito), QString());
    // The row's other inputs are good, but unreadable choices refuse the whole file: it is not
    // assessed with R1 left out.
    QCOMPARE(corsa.esito->valutate, 0);
    QCOMPARE(corsa.esito->rifiutate, 1);
    const Tabella t = Campi(corsa.tabella);
    QCOMPARE(t.righe.size(), 1);
    QCOMPARE(t.Valore(0, QStringLiteral("ERRORE")),
             QStringLiteral("Il file \"%1\" non può essere aperto: %2.")
                 .arg(QDir::toNativeSeparators(file), motivo));
    // Empty rather than the missing-column marker, so the R1 column is in the table but has no
    // value for the refused file.
    QCOMPARE(t.Valore(0, QStringLiteral("R1")), QString());
}

// Uses a main with no graphical application, so the tests need no display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_SerieSalvata)
#include "tst_SerieSalvata.moc"
