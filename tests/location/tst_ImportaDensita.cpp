#include "core/Controlli.h"
#include "location/ArchivioComuni.h"
#include "location/DensitaDellUtente.h"
#include "location/FileDensita.h"
#include "location/ImportaDensita.h"
#include "tests/kit/ArchivioDiProva.h"
#include "tests/kit/Esiti.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// The technician's density file: every line checked against the records, the
// user's archive written whole from the shipped records, merged on later
// imports, and left byte for byte as it was whenever anything is refused.
namespace {

QList<RecordDensita> Record()
{
    return {
        {"ITALIA", "ABRUZZO", "L^AQUILA", "L^AQUILA", "A345"},
        {"ITALIA", "LOMBARDIA", "MILANO", "MILANO", "F205"},
        {"ITALIA", "LOMBARDIA", "PAVIA", "VALVERDE", "L659"},
        {"ITALIA", "SICILIA", "CATANIA", "VALVERDE", "L658"},
        {"ITALIA", "EMILIA ROMAGNA", "Forlì", "FORLÌ", "D704"},
        {"ITALIA", "PIEMONTE", "TORINO", "SANT^AMBROGIO DI TORINO", "I258"},
        {"REPUBBLICA DI SAN MARINO", "RSM", "RSM", "SAN MARINO", ""},
    };
}

using Valori = QList<QPair<qsizetype, double>>;

QByteArray Impronta(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Every file below a folder, with its digest: what "nothing written" compares.
QMap<QString, QByteArray> Contenuto(const QString& cartella)
{
    QMap<QString, QByteArray> c;
    QDir dir(cartella);
    if (!dir.exists()) {
        return c;
    }
    for (const QFileInfo& f :
         dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        c.insert(f.fileName(), f.isDir() ? QByteArray("cartella") : Impronta(f.filePath()));
    }
    return c;
}

// The records of an archive in stored order, each with its INDICE.
struct Righe
{
    QStringList chiavi; // STATO|REGIONE|PROV|CITTA
    QList<QVariant> indici;
    QString errore;
};

Righe Leggi(const QString& percorso)
{
    Righe r;
    const QString nome = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nome);
        db.setDatabaseName(percorso);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        QSqlQuery q(db);
        if (!db.open() || !q.exec("SELECT STATO, REGIONE, PROV, CITTA, INDICE FROM Comuni ORDER BY rowid")) {
            r.errore = db.lastError().text() + q.lastError().text();
        }
        while (q.next()) {
            r.chiavi << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(3).toString()}
                            .join('|');
            r.indici << q.value(4);
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return r;
}

bool Scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dati) == dati.size();
}

const QByteArray kFileDiProva = "PROV;CITTA;INDICE\n"
                                "L^AQUILA;L^AQUILA;2,5\n"
                                "MILANO;MILANO;4\n"
                                "CATANIA;VALVERDE;3,1\n"
                                "PAVIA;VALVERDE;1.9\n";

} // namespace

class tst_ImportaDensita final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileAccettato_data();
    void fileAccettato();
    void fileRifiutato_data();
    void fileRifiutato();
    void valoriCondivisi_data();
    void valoriCondivisi();
    void limiteComeLaSchermata_data();
    void limiteComeLaSchermata();
    void archivioScritto();
    void importazioneSuccessiva();
    void aggiornamentoDellElenco();
    void archivioPrecedenteRiportato_data();
    void archivioPrecedenteRiportato();
    void archivioPrecedenteIllegibile();
    void fonteConservata_data();
    void fonteConservata();
    void rifiutoNonScriveNulla_data();
    void rifiutoNonScriveNulla();
    void avvisiInOgniEsito_data();
    void avvisiInOgniEsito();
    void cartellaNonScrivibile_data();
    void cartellaNonScrivibile();
    void archivioDiPartenzaIllegibile_data();
    void archivioDiPartenzaIllegibile();

private:
    QString m_distribuito;
    Righe m_righeDistribuite;
};

void tst_ImportaDensita::initTestCase()
{
    m_distribuito = QStringLiteral(FOLGO_COMUNI_DB);
    QVERIFY2(QFileInfo(m_distribuito).isFile(), qPrintable(m_distribuito));
    m_righeDistribuite = Leggi(m_distribuito);
    QCOMPARE(m_righeDistribuite.errore, QString());
    QCOMPARE(m_righeDistribuite.chiavi.size(), 8104);
}

void tst_ImportaDensita::fileAccettato_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Valori>("attesi"); // record index, value, in the order of the file

    QTest::newRow("per provincia e nome, virgola e punto")
        << kFileDiProva << Valori{{0, 2.5}, {1, 4.0}, {3, 3.1}, {2, 1.9}};
    QTest::newRow("per codice, in minuscole")
        << QByteArray("CODICE;INDICE\na345;2,5\nL658;3\n") << Valori{{0, 2.5}, {3, 3.0}};
    QTest::newRow("colonne in un altro ordine")
        << QByteArray("INDICE;CITTA;PROV\n7;VALVERDE;PAVIA\n") << Valori{{2, 7.0}};
    QTest::newRow("come data/comuni.csv, colonne in piu")
        << QByteArray("STATO;REGIONE;PROV;CITTA;INDICE;CODICE;FONTE\n"
                      "ITALIA;SICILIA;CATANIA;VALVERDE;3,1;L658;misura\n")
        << Valori{{3, 3.1}};
    QTest::newRow("BOM e fine riga CRLF")
        << QByteArray("\xEF\xBB\xBFPROV;CITTA;INDICE\r\nMILANO;MILANO;4\r\n") << Valori{{1, 4.0}};
    QTest::newRow("nomi scritti come in italiano") << QByteArray("PROV;CITTA;INDICE\nL'Aquila;l\xE2\x80\x99"
                                                                 "aquila;2,5\nforlì;Forlì;1\n"
                                                                 "torino;Sant'Ambrogio  di Torino;2\n")
                                                   << Valori{{0, 2.5}, {4, 1.0}, {5, 2.0}};
    QTest::newRow("campi tra virgolette")
        << QByteArray("PROV;CITTA;INDICE\n\"L'AQUILA\";\"L^AQUILA\" ;\"2,5\"\n") << Valori{{0, 2.5}};
    QTest::newRow("righe vuote e blank attorno")
        << QByteArray("PROV;CITTA;INDICE\n\n  MILANO ; MILANO ; 4 \n   \n") << Valori{{1, 4.0}};
    QTest::newRow("stesso comune due volte, stesso valore")
        << QByteArray("PROV;CITTA;CODICE;INDICE\nMILANO;MILANO;;4\n;;F205;4,0\nMILANO;MILANO;F205;4.00\n")
        << Valori{{1, 4.0}};
    QTest::newRow("estremi: appena sopra 0 e 20")
        << QByteArray("CODICE;INDICE\nA345;0,001\nF205;20\n") << Valori{{0, 0.001}, {1, 20.0}};
    QTest::newRow("piccolo stato per nome")
        << QByteArray("PROV;CITTA;INDICE\nRSM;SAN MARINO;2\n") << Valori{{6, 2.0}};
    QTest::newRow("forme del numero")
        << QByteArray("CODICE;INDICE\nA345;2,\nF205;,5\nL659;+3\n") << Valori{{0, 2.0}, {1, 0.5}, {2, 3.0}};
    // A spreadsheet's plain "CSV": Windows-1252 (0xEC is ì, 0xCC Ì).
    QTest::newRow("Windows-1252") << QByteArray("PROV;CITTA;INDICE\nForl\xEC;FORL\xCC;1\nMILANO;MILANO;4\n")
                                  << Valori{{4, 1.0}, {1, 4.0}};
    QTest::newRow("virgola come separatore")
        << QByteArray("PROV,CITTA,INDICE\nMILANO,MILANO,4\nPAVIA,VALVERDE,\"1,9\"\n")
        << Valori{{1, 4.0}, {2, 1.9}};
    QTest::newRow("tabulazione come separatore")
        << QByteArray("CODICE\tINDICE\nF205\t4\n") << Valori{{1, 4.0}};
    QTest::newRow("righe di soli separatori, prima riga vuota")
        << QByteArray("\nPROV;CITTA;INDICE\n;;\nMILANO;MILANO;4\n ; ; \n") << Valori{{1, 4.0}};
}

void tst_ImportaDensita::fileAccettato()
{
    QFETCH(QByteArray, file);
    QFETCH(Valori, attesi);
    const LetturaDensita l = LeggiFileDensita(file, Record());
    QCOMPARE(l.rifiutate, QList<RigaRifiutata>());
    Valori letti;
    for (const ValoreDensita& v : l.valori) {
        letti.append({v.record, v.valore});
    }
    QCOMPARE(letti, attesi);
}

void tst_ImportaDensita::fileRifiutato_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("righe");  // refused lines
    QTest::addColumn<QString>("frammento"); // in the first refusal

    const QByteArray t = "PROV;CITTA;INDICE\n";
    QTest::newRow("zero") << t + "MILANO;MILANO;0\n" << QList<int>{2} << "maggiore di 0";
    QTest::newRow("zero con decimali") << t + "MILANO;MILANO;0,000\n" << QList<int>{2} << "maggiore di 0";
    QTest::newRow("negativo") << t + "MILANO;MILANO;-1\n" << QList<int>{2} << "maggiore di 0";
    QTest::newRow("21") << t + "MILANO;MILANO;21\n" << QList<int>{2} << "non può superare 20";
    QTest::newRow("FONTE oltre 200 caratteri")
        << QByteArray("PROV;CITTA;INDICE;FONTE\nMILANO;MILANO;2;") + QByteArray(201, 'x') + "\n"
        << QList<int>{2} << "FONTE supera 200 caratteri";
    // U+202E is E2 80 AE in UTF-8: "LIAM" would print as "MAIL".
    QTest::newRow("FONTE con un cambio di direzione")
        << QByteArray("PROV;CITTA;INDICE;FONTE\nMILANO;MILANO;2;\xE2\x80\xAELIAM\n") << QList<int>{2}
        << "FONTE contiene il carattere U+202E, che cambia la direzione del testo";
    QTest::newRow("FONTE con un carattere nullo")
        << QByteArray("PROV;CITTA;INDICE;FONTE\nMILANO;MILANO;2;cert\0ificato\n", 53) << QList<int>{2}
        << "FONTE contiene il carattere nullo (U+0000)";
    QTest::newRow("appena oltre 20") << t + "MILANO;MILANO;20,0001\n"
                                     << QList<int>{2} << "non può superare 20";
    QTest::newRow("testo") << t + "MILANO;MILANO;alta\n" << QList<int>{2} << "non è un numero: \"alta\"";
    QTest::newRow("esponente") << t + "MILANO;MILANO;1e1\n" << QList<int>{2} << "non è un numero";
    QTest::newRow("migliaia") << t + "MILANO;MILANO;1.234,5\n" << QList<int>{2} << "non è un numero";
    QTest::newRow("infinito") << t + "MILANO;MILANO;inf\n" << QList<int>{2} << "non è un numero";
    QTest::newRow("valore vuoto") << t + "MILANO;MILANO;\n" << QList<int>{2} << "manca il valore di INDICE";
    QTest::newRow("campo mancante") << t + "MILANO;MILANO\n"
                                    << QList<int>{2} << "mancano dei campi: 2 invece dei 3";
    QTest::newRow("campi in meno delle colonne in piu")
        << QByteArray("PROV;CITTA;INDICE;NOTE\nMILANO;MILANO;4\n") << QList<int>{2}
        << "mancano dei campi: 3 invece dei 4";
    QTest::newRow("CITTA vuota") << t + "MILANO;;4\n" << QList<int>{2} << "manca il campo CITTA";
    QTest::newRow("PROV vuota") << t + ";MILANO;4\n" << QList<int>{2} << "manca il campo PROV";
    QTest::newRow("codice vuoto") << QByteArray("CODICE;INDICE\n;4\n") << QList<int>{2}
                                  << "manca il campo CODICE";
    QTest::newRow("provincia sconosciuta") << t + "MONZA;MONZA;4\n"
                                           << QList<int>{2} << "provincia sconosciuta";
    QTest::newRow("comune sconosciuto")
        << t + "MILANO;MILANESE;4\n"
        << QList<int>{2} << "comune sconosciuto nella provincia MILANO: \"MILANESE\"";
    QTest::newRow("comune di un'altra provincia") << t + "PAVIA;MILANO;4\n"
                                                  << QList<int>{2} << "comune sconosciuto";
    QTest::newRow("codice sconosciuto")
        << QByteArray("CODICE;INDICE\nZ999;4\n") << QList<int>{2} << "codice sconosciuto: \"Z999\"";
    QTest::newRow("codice di un altro comune")
        << QByteArray("PROV;CITTA;CODICE;INDICE\nPAVIA;VALVERDE;L658;4\n") << QList<int>{2}
        << "il codice L658 è del comune VALVERDE (CATANIA)";
    QTest::newRow("troppi campi") << t + "MILANO;MILANO;4;5\n"
                                  << QList<int>{2} << "troppi campi: 4 invece dei 3";
    QTest::newRow("virgolette aperte") << t + "\"MILANO;MILANO;4\n"
                                       << QList<int>{2} << "virgolette aperte e mai chiuse";
    QTest::newRow("testo dopo le virgolette, poi una riga buona")
        << t + "\"MILANO\"X;MILANO;4\nPAVIA;VALVERDE;2\n"
        << QList<int>{2} << "dopo le virgolette che chiudono un campo deve venire \";\"";
    QTest::newRow("stesso comune, due valori") << t + "MILANO;MILANO;4\nPAVIA;VALVERDE;2\nMILANO;MILANO;5\n"
                                               << QList<int>{4} << "la riga 2 dà già un altro valore";
    QTest::newRow("stesso comune per codice e per nome")
        << QByteArray("PROV;CITTA;CODICE;INDICE\n;;L658;3\nCATANIA;VALVERDE;;3,5\n") << QList<int>{3}
        << "per VALVERDE (CATANIA) la riga 2";
    QTest::newRow("UTF-8, poi Windows-1252") << t + "Forl\xC3\xAC;FORL\xC3\x8C;1\nMILANO;MILAN\xD2;4\n"
                                             << QList<int>{3} << "non è in UTF-8 come nelle righe precedenti";
    // The input quoted in a message: control characters escaped, a long text cut.
    QTest::newRow("caratteri di controllo citati") << t + "MILANO;MI\x1b[2J\x07;4\n"
                                                   << QList<int>{2} << "\"MI\\x1B[2J\\x07\"";
    QTest::newRow("testo lungo citato") << t + "MILANO;" + QByteArray(5000, 'X') + ";4\n"
                                        << QList<int>{2} << "\"" + QString(80, u'X') + "…\"";
    QTest::newRow("piu righe sbagliate, ognuna col suo numero")
        << t + "MILANO;MILANO;0\nPAVIA;VALVERDE;2\n\nMONZA;X;3\nCATANIA;VALVERDE;99\n"
        << QList<int>{2, 5, 6} << "maggiore di 0";
    QTest::newRow("nome e valore sbagliati insieme")
        << t + "MONZA;X;0\n"
        << QList<int>{2} << "provincia sconosciuta: \"MONZA\"; INDICE deve essere";
    QTest::newRow("intestazione sconosciuta")
        << QByteArray("NOME;VALORE\nMILANO;4\n") << QList<int>{1} << "l'intestazione deve essere";
    QTest::newRow("intestazione senza INDICE")
        << QByteArray("PROV;CITTA\nMILANO;MILANO\n") << QList<int>{1} << "l'intestazione deve essere";
    QTest::newRow("colonna doppia") << QByteArray("PROV;CITTA;INDICE;INDICE\n") << QList<int>{1}
                                    << "la colonna INDICE compare due volte";
    QTest::newRow("file vuoto") << QByteArray() << QList<int>{1} << "il file è vuoto";
    QTest::newRow("solo intestazione") << t << QList<int>{2} << "non contiene valori";
    QTest::newRow("intestazione con un altro separatore")
        << QByteArray("PROV|CITTA|INDICE\nMILANO|MILANO|4\n") << QList<int>{1}
        << "l'intestazione deve essere";
}

void tst_ImportaDensita::fileRifiutato()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, righe);
    QFETCH(QString, frammento);
    const LetturaDensita l = LeggiFileDensita(file, Record());
    QList<int> numeri;
    for (const RigaRifiutata& r : l.rifiutate) {
        numeri << int(r.riga);
        QVERIFY(!r.motivo.isEmpty());
    }
    QCOMPARE(numeri, righe);
    QVERIFY2(l.rifiutate.first().motivo.contains(frammento), qPrintable(l.rifiutate.first().motivo));
    QCOMPARE(TestoRigaRifiutata(l.rifiutate.first()),
             QStringLiteral("riga %1: %2").arg(righe.first()).arg(l.rifiutate.first().motivo));
}

void tst_ImportaDensita::valoriCondivisi_data()
{
    QTest::addColumn<QString>("valore");
    QTest::addColumn<bool>("accettato");
    QFile casi(QStringLiteral(FOLGO_VALORI_DENSITA));
    QVERIFY2(casi.open(QIODevice::ReadOnly | QIODevice::Text), FOLGO_VALORI_DENSITA);
    int righe = 0;
    while (!casi.atEnd()) {
        const QString riga = QString::fromUtf8(casi.readLine()).chopped(1);
        if (riga.isEmpty() || riga.startsWith('#')) {
            continue;
        }
        const QStringList campi = riga.split('\t');
        QCOMPARE(campi.size(), 2);
        QTest::addRow("%s", qPrintable('"' + campi[0] + '"')) << campi[0] << (campi[1] == "ok");
        ++righe;
    }
    QVERIFY(righe > 10);
}

// The cases shared with the generator's test in tools/comuni: both refuse
// the same values.
void tst_ImportaDensita::valoriCondivisi()
{
    QFETCH(QString, valore);
    QFETCH(bool, accettato);
    const Esito<double> l = LeggiValoreDensita(valore);
    QVERIFY2(l.Riuscito() == accettato, qPrintable(Fallimento(l)));
    // The same through a whole file.
    const LetturaDensita f = LeggiFileDensita("CODICE;INDICE\nA345;" + valore.toUtf8() + "\n", Record());
    QCOMPARE(f.rifiutate.isEmpty(), accettato);
}

void tst_ImportaDensita::limiteComeLaSchermata_data()
{
    QTest::addColumn<QString>("valore");
    for (const char* v : {"19,9999", "20", "20,0001", "21", "0,5"}) {
        QTest::newRow(v) << QString::fromLatin1(v);
    }
}

// The highest density is the one the custom location screen accepts.
void tst_ImportaDensita::limiteComeLaSchermata()
{
    QFETCH(QString, valore);
    const bool schermata = ControllaIndice(valore).Riuscito();
    const bool importazione = LeggiValoreDensita(valore).Riuscito();
    QCOMPARE(importazione, schermata);
}

// The user's densities: the values given, keyed by the list's codes, in a
// file of their own; the shipped file is only read.
void tst_ImportaDensita::archivioScritto()
{
    QTemporaryDir dati;
    QVERIFY(dati.isValid());
    const QString destinazione = dati.filePath("folgo10/DensitaUtente.csv");
    const QByteArray prima = Impronta(m_distribuito);

    const EsitoImportazione e = ImportaDensita(kFileDiProva, m_distribuito, destinazione);
    QCOMPARE(Fallimento(e), QString());
    QVERIFY(e.Riuscito());
    QCOMPARE(e->memorizzati, 4);
    QCOMPARE(e->sostituiti, 0);
    QCOMPARE(e->archivio, destinazione);
    QCOMPARE(e->avvisi, QStringList());
    QCOMPARE(Impronta(m_distribuito), prima);
    // Only the file in its folder: no temporary file, no lock left behind.
    QCOMPARE(QDir(dati.filePath("folgo10")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"DensitaUtente.csv"});
    // Read and let go: Windows cannot replace a file the test holds open.
    QByteArray scritto;
    {
        QFile f(destinazione);
        QVERIFY(f.open(QIODevice::ReadOnly));
        scritto = f.readAll();
    }
    QCOMPARE(scritto, QByteArray("CODICE;PROV;CITTA;INDICE;FONTE\r\n"
                                 "\"A345\";\"L^AQUILA\";\"L^AQUILA\";\"2,5\";\"\"\r\n"
                                 "\"F205\";\"MILANO\";\"MILANO\";\"4\";\"\"\r\n"
                                 "\"L658\";\"CATANIA\";\"VALVERDE\";\"3,1\";\"\"\r\n"
                                 "\"L659\";\"PAVIA\";\"VALVERDE\";\"1,9\";\"\"\r\n"));

    ArchivioComuni archivio(m_distribuito, destinazione);
    QCOMPARE(Fallimento(archivio.Apri()), QString());
    QCOMPARE(archivio.LeggiIndice("ITALIA", "ABRUZZO", "L^AQUILA", "L^AQUILA")->valore, 2.5);
    QCOMPARE(archivio.LeggiIndice("ITALIA", "SICILIA", "CATANIA", "VALVERDE")->valore, 3.1);
    QCOMPARE(archivio.LeggiIndice("ITALIA", "LOMBARDIA", "PAVIA", "VALVERDE")->valore, 1.9);
    QCOMPARE(archivio.LeggiIndice("ITALIA", "LAZIO", "ROMA", "ROMA")->stato,
             DensitaArchiviata::Stato::Mancante);

    // By code, as data/comuni.csv writes it.
    const EsitoImportazione c = ImportaDensita("CODICE;INDICE\nH501;3,5\n", m_distribuito, destinazione);
    QVERIFY2(c.Riuscito(), qPrintable(Fallimento(c)));
    QCOMPARE(archivio.LeggiIndice("ITALIA", "LAZIO", "ROMA", "ROMA")->valore, 3.5);
}

// A later import merges: new values replace older ones of the same record,
// the others stay.
void tst_ImportaDensita::importazioneSuccessiva()
{
    QTemporaryDir dati;
    QVERIFY(dati.isValid());
    const QString destinazione = dati.filePath("folgo10/DensitaUtente.csv");
    QCOMPARE(Fallimento(ImportaDensita(kFileDiProva, m_distribuito, destinazione)), QString());

    const EsitoImportazione e = ImportaDensita(
        "PROV;CITTA;INDICE\nCATANIA;VALVERDE;2\nMILANO;MILANO;4\nROMA;ROMA;3\n", m_distribuito, destinazione);
    QCOMPARE(Fallimento(e), QString());
    QVERIFY(e.Riuscito());
    QCOMPARE(e->memorizzati, 3);
    QCOMPARE(e->sostituiti, 1);
    ArchivioComuni archivio(m_distribuito, destinazione);
    QCOMPARE(Fallimento(archivio.Apri()), QString());
    QCOMPARE(archivio.LeggiIndice("ITALIA", "SICILIA", "CATANIA", "VALVERDE")->valore, 2.0);
    QCOMPARE(archivio.LeggiIndice("ITALIA", "LOMBARDIA", "MILANO", "MILANO")->valore, 4.0);
    QCOMPARE(archivio.LeggiIndice("ITALIA", "LAZIO", "ROMA", "ROMA")->valore, 3.0);
    QCOMPARE(archivio.LeggiIndice("ITALIA", "ABRUZZO", "L^AQUILA", "L^AQUILA")->valore, 2.5);
    QCOMPARE(archivio.LeggiIndice("ITALIA", "LOMBARDIA", "PAVIA", "VALVERDE")->valore, 1.9);
}

// An upgrade: the program ships a new list, with a municipality added and one
// gone. The densities typed before are all applied to it, the new
// municipality is listed and takes a density of its own.
void tst_ImportaDensita::aggiornamentoDellElenco()
{
    QTemporaryDir dati;
    QVERIFY(dati.isValid());
    const QString destinazione = dati.filePath("folgo10/DensitaUtente.csv");
    const QString versione1 = dati.filePath("1/Comuni.flg");
    const QString versione2 = dati.filePath("2/Comuni.flg");
    QVERIFY(QDir().mkpath(dati.filePath("1")) && QDir().mkpath(dati.filePath("2")));
    QVERIFY(QFile::copy(m_distribuito, versione1));
    QVERIFY(QFile::copy(m_distribuito, versione2));
    QVERIFY(QFile::setPermissions(versione2, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(Fallimento(ImportaDensita(kFileDiProva + "RSM;SAN MARINO;2\n", versione1, destinazione)),
             QString());

    // The new list: a municipality added to MILANO (a list's own density
    // beside it), and one of the old ones no longer there.
    QString uscita;
    QString errore;
    QCOMPARE(Sqlite3(versione2,
                     "INSERT INTO Comuni (STATO, REGIONE, PROV, CITTA, INDICE, CODICE) VALUES "
                     "('ITALIA', 'LOMBARDIA', 'MILANO', 'NUOVO COMUNE', NULL, 'Z001'), "
                     "('ITALIA', 'LOMBARDIA', 'MILANO', 'ALTRO NUOVO', 1.5, 'Z002');"
                     "DELETE FROM Comuni WHERE CODICE = 'L659';",
                     &uscita, &errore),
             0);

    ArchivioComuni archivio(versione2, destinazione);
    QCOMPARE(Fallimento(archivio.Apri()), QString());
    const Esito<ArchivioComuni::Elenco> milano = archivio.ElencaComuni("ITALIA", "LOMBARDIA", "MILANO");
    QVERIFY(milano);
    QVERIFY(milano->comuni.contains("NUOVO COMUNE"));
    QCOMPARE(archivio.LeggiIndice("ITALIA", "ABRUZZO", "L^AQUILA", "L^AQUILA")->valore, 2.5);
    QCOMPARE(archivio.LeggiIndice("ITALIA", "LOMBARDIA", "MILANO", "MILANO")->valore, 4.0);
    QCOMPARE(archivio.LeggiIndice("ITALIA", "SICILIA", "CATANIA", "VALVERDE")->valore, 3.1);
    QCOMPARE(archivio.LeggiIndice("REPUBBLICA DI SAN MARINO", "RSM", "RSM", "SAN MARINO")->valore, 2.0);
    QCOMPARE(archivio.LeggiIndice("ITALIA", "LOMBARDIA", "MILANO", "NUOVO COMUNE")->stato,
             DensitaArchiviata::Stato::Mancante);
    const Esito<DensitaArchiviata> altro =
        archivio.LeggiIndice("ITALIA", "LOMBARDIA", "MILANO", "ALTRO NUOVO");
    QCOMPARE(altro->valore, 1.5);
    QCOMPARE(altro->origine, FonteIndice::Archivio);
    QCOMPARE(archivio.LeggiIndice("ITALIA", "LOMBARDIA", "PAVIA", "VALVERDE")->stato,
             DensitaArchiviata::Stato::NonTrovato);

    // The import knows the new municipality, and the earlier values stay.
    const EsitoImportazione e =
        ImportaDensita("PROV;CITTA;INDICE\nMILANO;NUOVO COMUNE;5\n", versione2, destinazione);
    QCOMPARE(Fallimento(e), QString());
    QCOMPARE(e->memorizzati, 1);
    QCOMPARE(archivio.LeggiIndice("ITALIA", "LOMBARDIA", "MILANO", "NUOVO COMUNE")->valore, 5.0);
    QCOMPARE(archivio.LeggiIndice("ITALIA", "ABRUZZO", "L^AQUILA", "L^AQUILA")->valore, 2.5);
    // The old list's municipality's value is still in the file, for a list that brings it back.
    const Esito<DensitaDellUtente> file = DensitaDellUtente::Leggi(destinazione);
    QVERIFY(file);
    QVERIFY(file->Cerca("L659", "PAVIA", "VALVERDE"));
    QCOMPARE(file->Voci().size(), 6);
}

void tst_ImportaDensita::archivioPrecedenteRiportato_data()
{
    QTest::addColumn<bool>("conCodici"); // the old copy had CODICE
    QTest::newRow("copia con i codici") << true;
    QTest::newRow("copia senza codici, per provincia e nome") << false;
}

// An earlier version's full copy, as it was left in the user's folder: its
// densities become the user's once, the codes gone are named, the copy
// itself is left as it was and never read again.
void tst_ImportaDensita::archivioPrecedenteRiportato()
{
    QFETCH(bool, conCodici);
    QTemporaryDir dati;
    QVERIFY(dati.isValid());
    QVERIFY(QDir().mkpath(dati.filePath("folgo10")));
    const QString vecchio = dati.filePath("folgo10/Comuni.flg");
    const QString destinazione = dati.filePath("folgo10/DensitaUtente.csv");
    QVERIFY(QFile::copy(m_distribuito, vecchio));
    QVERIFY(QFile::setPermissions(vecchio, QFile::ReadOwner | QFile::WriteOwner));
    // As the earlier import wrote it: values and sources in the copy, and a
    // municipality the list no longer has.
    QString errore;
    QCOMPARE(Sqlite3(vecchio,
                     QStringLiteral("ALTER TABLE Comuni ADD COLUMN FONTE TEXT;"
                                    "UPDATE Comuni SET INDICE = 2.5, FONTE = 'cert. 1' WHERE CODICE = 'A345';"
                                    "UPDATE Comuni SET INDICE = 4 WHERE CODICE = 'F205';"
                                    "UPDATE Comuni SET INDICE = '3,1' WHERE CODICE = 'L658';"
                                    "UPDATE Comuni SET INDICE = 2 WHERE PROV = 'RSM';"
                                    "INSERT INTO Comuni (STATO, REGIONE, PROV, CITTA, INDICE, CODICE) VALUES "
                                    "('ITALIA', 'LOMBARDIA', 'MILANO', 'SOPPRESSO', 7, 'Z999');%1")
                         .arg(conCodici ? QString() : QStringLiteral("UPDATE Comuni SET CODICE = NULL;")),
                     nullptr, &errore),
             0);
    const QByteArray primaVecchio = Impronta(vecchio);

    const Esito<std::optional<DensitaRiportate>> r =
        RiportaArchivioPrecedente(vecchio, m_distribuito, destinazione);
    QCOMPARE(Fallimento(r), QString());
    QVERIFY(r->has_value());
    QCOMPARE((*r)->conservate, 4);
    QCOMPARE((*r)->scomparsi,
             QStringList{conCodici ? QStringLiteral("Z999") : QStringLiteral("SOPPRESSO (MILANO)")});
    QCOMPARE((*r)->densita, destinazione);
    QCOMPARE(
        (*r)->Riga(vecchio),
        QStringLiteral(
            "Le densità dell'archivio dell'utente \"%1\" sono ora nel file \"%2\" (densità conservate: 4). "
            "Non più nell'elenco dei comuni (le loro densità restano nel file, non usate): %3.")
            .arg(QDir::toNativeSeparators(vecchio), QDir::toNativeSeparators(destinazione),
                 (*r)->scomparsi.first()));
    QCOMPARE(Impronta(vecchio), primaVecchio);

    ArchivioComuni archivio(m_distribuito, destinazione);
    QCOMPARE(Fallimento(archivio.Apri()), QString());
    const Esito<DensitaArchiviata> aquila = archivio.LeggiIndice("ITALIA", "ABRUZZO", "L^AQUILA", "L^AQUILA");
    QCOMPARE(aquila->valore, 2.5);
    QCOMPARE(aquila->fonte, QStringLiteral("cert. 1"));
    QCOMPARE(aquila->origine, FonteIndice::ArchivioUtente);
    QCOMPARE(archivio.LeggiIndice("ITALIA", "LOMBARDIA", "MILANO", "MILANO")->valore, 4.0);
    QCOMPARE(archivio.LeggiIndice("ITALIA", "SICILIA", "CATANIA", "VALVERDE")->valore, 3.1);
    QCOMPARE(archivio.LeggiIndice("REPUBBLICA DI SAN MARINO", "RSM", "RSM", "SAN MARINO")->valore, 2.0);
    // Keyed as the list keys them: by its code, even when the copy had none.
    const Esito<DensitaDellUtente> file = DensitaDellUtente::Leggi(destinazione);
    QVERIFY(file);
    const VoceDensitaUtente* perCodice = file->Cerca("A345", {}, {});
    QVERIFY(perCodice);
    QCOMPARE(perCodice->citta, QStringLiteral("L^AQUILA"));

    // Once only: with the densities file there, nothing more is done.
    QCOMPARE(Fallimento(ImportaDensita("CODICE;INDICE\nF205;5\n", m_distribuito, destinazione)), QString());
    const Esito<std::optional<DensitaRiportate>> ancora =
        RiportaArchivioPrecedente(vecchio, m_distribuito, destinazione);
    QVERIFY(ancora);
    QVERIFY(!ancora->has_value());
    QCOMPARE(archivio.LeggiIndice("ITALIA", "LOMBARDIA", "MILANO", "MILANO")->valore, 5.0);
}

// A copy that cannot be read: the reason, nothing written, tried again next time.
void tst_ImportaDensita::archivioPrecedenteIllegibile()
{
    QTemporaryDir dati;
    QVERIFY(dati.isValid());
    QVERIFY(QDir().mkpath(dati.filePath("folgo10")));
    const QString vecchio = dati.filePath("folgo10/Comuni.flg");
    const QString destinazione = dati.filePath("folgo10/DensitaUtente.csv");
    QVERIFY(Scrivi(vecchio, QByteArray(8192, '\x5a')));
    const Esito<std::optional<DensitaRiportate>> r =
        RiportaArchivioPrecedente(vecchio, m_distribuito, destinazione);
    QVERIFY(!r);
    QVERIFY2(
        r.Motivo().startsWith(QStringLiteral("Le densità dell'archivio dell'utente \"%1\" non sono state "
                                             "riportate")
                                  .arg(QDir::toNativeSeparators(vecchio))),
        qPrintable(r.Motivo()));
    QVERIFY2(r.Motivo().contains("non è un archivio dei comuni valido"), qPrintable(r.Motivo()));
    QVERIFY(!QFileInfo::exists(destinazione));
    // No copy at all: nothing to do.
    QVERIFY(QFile::remove(vecchio));
    const Esito<std::optional<DensitaRiportate>> nulla =
        RiportaArchivioPrecedente(vecchio, m_distribuito, destinazione);
    QVERIFY(nulla && !nulla->has_value());
    QVERIFY(!QFileInfo::exists(destinazione));
}

// The source named beside a value is kept with it in the user's densities and
// read back with the density; an archive without the column (the shipped
// one) still reads, with no source.
void tst_ImportaDensita::fonteConservata_data()
{
    QTest::addColumn<QByteArray>("prima"); // imported first; empty: none
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<double>("valore"); // MILANO's, read back
    QTest::addColumn<QString>("fonte");

    QTest::newRow("per nome, con FONTE")
        << QByteArray() << QByteArray("PROV;CITTA;INDICE;FONTE\nMILANO;MILANO;2,5;CEI ProDiS, cert. 123\n")
        << 2.5 << "CEI ProDiS, cert. 123";
    QTest::newRow("per codice, FONTE prima di INDICE, blank ripuliti")
        << QByteArray() << QByteArray("CODICE;FONTE;INDICE\nF205;\"  mappa   2026 \";4\n") << 4.0
        << "mappa 2026";
    QTest::newRow("FONTE vuota") << QByteArray() << QByteArray("CODICE;INDICE;FONTE\nF205;3;\n") << 3.0 << "";
    QTest::newRow("senza colonna FONTE")
        << QByteArray() << QByteArray("CODICE;INDICE\nF205;3\n") << 3.0 << "";
    QTest::newRow("nuovo valore senza fonte toglie la vecchia")
        << QByteArray("CODICE;INDICE;FONTE\nF205;3;vecchia\n") << QByteArray("CODICE;INDICE\nF205;3,5\n")
        << 3.5 << "";
    QTest::newRow("altro comune: la fonte resta")
        << QByteArray("CODICE;INDICE;FONTE\nF205;3;vecchia\n") << QByteArray("CODICE;INDICE\nH501;1\n") << 3.0
        << "vecchia";
    QTest::newRow("fonte con virgolette e punto e virgola")
        << QByteArray() << QByteArray("CODICE;INDICE;FONTE\nF205;3;\"carta \"\"A\"\"; foglio 2\"\n") << 3.0
        << "carta \"A\"; foglio 2";
}

void tst_ImportaDensita::fonteConservata()
{
    QFETCH(QByteArray, prima);
    QFETCH(QByteArray, file);
    QFETCH(double, valore);
    QFETCH(QString, fonte);
    QTemporaryDir dati;
    QVERIFY(dati.isValid());
    const QString destinazione = dati.filePath("folgo10/DensitaUtente.csv");
    if (!prima.isEmpty()) {
        QVERIFY(ImportaDensita(prima, m_distribuito, destinazione).Riuscito());
    }
    const EsitoImportazione e = ImportaDensita(file, m_distribuito, destinazione);
    QCOMPARE(Fallimento(e), QString());
    QVERIFY(e.Riuscito());

    ArchivioComuni archivio(m_distribuito, destinazione);
    QVERIFY(archivio.Apri());
    const Esito<DensitaArchiviata> letta = archivio.LeggiIndice("ITALIA", "LOMBARDIA", "MILANO", "MILANO");
    QVERIFY(letta);
    QCOMPARE(letta->stato, DensitaArchiviata::Stato::Trovata);
    QCOMPARE(letta->valore, valore);
    QCOMPARE(letta->fonte, fonte);
    QCOMPARE(letta->origine, FonteIndice::ArchivioUtente);

    // The shipped archive has no FONTE column and is read as before.
    ArchivioComuni distribuito(m_distribuito);
    QVERIFY(distribuito.Apri());
    const Esito<DensitaArchiviata> roma = distribuito.LeggiIndice("ITALIA", "LAZIO", "ROMA", "ROMA");
    QVERIFY(roma);
    QCOMPARE(roma->fonte, QString());
}

void tst_ImportaDensita::rifiutoNonScriveNulla_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray t = "PROV;CITTA;INDICE\nMILANO;MILANO;4\n";
    QTest::newRow("zero") << t + "PAVIA;VALVERDE;0\n";
    QTest::newRow("21") << t + "PAVIA;VALVERDE;21\n";
    QTest::newRow("testo") << t + "PAVIA;VALVERDE;molti\n";
    QTest::newRow("nome sconosciuto") << t + "PAVIA;VALVERDONE;2\n";
    QTest::newRow("campo mancante") << t + "PAVIA;VALVERDE\n";
}

// Refused input leaves everything as it was: no folder on a first import, the
// earlier archive byte for byte on a later one.
void tst_ImportaDensita::rifiutoNonScriveNulla()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dati;
    QVERIFY(dati.isValid());
    const QString destinazione = dati.filePath("folgo10/DensitaUtente.csv");

    // A refusal carries no count of values stored: there is none.
    const EsitoImportazione primo = ImportaDensita(file, m_distribuito, destinazione);
    QVERIFY(!primo.Riuscito());
    QCOMPARE(primo.ErroreAvuto().tipo, ImportazioneNonRiuscita::Tipo::Rifiutata);
    QCOMPARE(primo.ErroreAvuto().rifiutate.size(), 1);
    QCOMPARE(primo.ErroreAvuto().rifiutate.first().riga, 3);
    QCOMPARE(primo.ErroreAvuto().altreRifiutate, 0);
    QCOMPARE(primo.Motivo(),
             QStringLiteral("Nessun valore è stato memorizzato: correggere le righe indicate e "
                            "ripetere l'importazione."));
    QVERIFY(!QFileInfo::exists(dati.filePath("folgo10")));

    QCOMPARE(Fallimento(ImportaDensita(kFileDiProva, m_distribuito, destinazione)), QString());
    const QMap<QString, QByteArray> prima = Contenuto(dati.filePath("folgo10"));
    const EsitoImportazione dopo = ImportaDensita(file, m_distribuito, destinazione);
    QVERIFY(!dopo.Riuscito());
    QCOMPARE(dopo.ErroreAvuto().tipo, ImportazioneNonRiuscita::Tipo::Rifiutata);
    QCOMPARE(Contenuto(dati.filePath("folgo10")), prima);
}

void tst_ImportaDensita::avvisiInOgniEsito_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("riuscita");
    QTest::newRow("accettato") << QByteArray("PROV,CITTA,INDICE\nMILANO,MILANO,4\n") << true;
    QTest::newRow("rifiutato") << QByteArray("PROV,CITTA,INDICE\nMILANO,MILANO,40\n") << false;
    QTest::newRow("rifiutato, Windows-1252")
        << QByteArray("PROV,CITTA,INDICE\nFORL\xCC,FORL\xCC,40\n") << false;
}

// How the file was read is told with every outcome, the refusal's too.
void tst_ImportaDensita::avvisiInOgniEsito()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, riuscita);
    QTemporaryDir dati;
    QVERIFY(dati.isValid());
    const EsitoImportazione e =
        ImportaDensita(file, m_distribuito, dati.filePath("folgo10/DensitaUtente.csv"));
    QCOMPARE(e.Riuscito(), riuscita);
    QStringList attesi;
    if (file.contains('\xCC')) {
        attesi << QStringLiteral(
            "Il file non è in UTF-8: è stato letto come Windows-1252 (il \"CSV\" dei fogli "
            "di calcolo).");
    }
    attesi << QStringLiteral(
        "Il file separa i campi con la virgola: letto così (il separatore atteso è \";\").");
    QCOMPARE(AvvisiDi(e), attesi);
    if (!riuscita) {
        QCOMPARE(e.ErroreAvuto().tipo, ImportazioneNonRiuscita::Tipo::Rifiutata);
        QCOMPARE(e.ErroreAvuto().rifiutate.size(), 1);
    }
}

void tst_ImportaDensita::cartellaNonScrivibile_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("al posto della cartella un file") << "file";
    QTest::newRow("al posto dell'archivio una cartella") << "cartella";
#ifdef Q_OS_UNIX
    // A read-only file system and POSIX permission bits (which do not stop root).
    QTest::newRow("cartella in un file system di sola lettura") << "proc";
    if (geteuid() != 0) {
        QTest::newRow("cartella senza permesso di scrittura") << "permessi";
    }
#endif
}

void tst_ImportaDensita::cartellaNonScrivibile()
{
    QFETCH(QString, caso);
    QTemporaryDir dati;
    QVERIFY(dati.isValid());
    QString destinazione = dati.filePath("folgo10/DensitaUtente.csv");
    if (caso == "file") {
        QVERIFY(Scrivi(dati.filePath("folgo10"), "non una cartella"));
    } else if (caso == "cartella") {
        QVERIFY(QDir().mkpath(destinazione));
    } else if (caso == "proc") {
        destinazione = "/proc/self/folgo10/DensitaUtente.csv";
    } else {
        QVERIFY(QDir().mkpath(dati.filePath("folgo10")));
        QVERIFY(QFile::setPermissions(dati.filePath("folgo10"), QFile::ReadOwner | QFile::ExeOwner));
    }
    const QMap<QString, QByteArray> prima = Contenuto(dati.path());

    const EsitoImportazione e = ImportaDensita(kFileDiProva, m_distribuito, destinazione);
    QVERIFY(!e.Riuscito());
    QCOMPARE(e.ErroreAvuto().tipo, ImportazioneNonRiuscita::Tipo::Fallita);
    QVERIFY2(e.Motivo().contains("cartella"), qPrintable(e.Motivo()));
    QVERIFY2(e.Motivo().contains(QDir::toNativeSeparators(QFileInfo(destinazione).path())),
             qPrintable(e.Motivo()));
    QCOMPARE(Contenuto(dati.path()), prima);
    if (caso == "permessi") {
        QCOMPARE(QDir(dati.filePath("folgo10")).entryList(QDir::Files | QDir::Hidden), QStringList());
        QFile::setPermissions(dati.filePath("folgo10"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

void tst_ImportaDensita::archivioDiPartenzaIllegibile_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("frammento");
    QTest::newRow("mancante") << "mancante"
                              << "non trovato";
    QTest::newRow("non una tabella") << "spazzatura"
                                     << "riga 1: l'intestazione deve essere";
    QTest::newRow("vuoto") << "vuoto"
                           << "il file è vuoto";
}

// The user's densities cannot be read, or the shipped list is missing: an
// Italian reason, how to start again, and nothing written.
void tst_ImportaDensita::archivioDiPartenzaIllegibile()
{
    QFETCH(QString, caso);
    QFETCH(QString, frammento);
    QTemporaryDir dati;
    QVERIFY(dati.isValid());
    QVERIFY(QDir().mkpath(dati.filePath("folgo10")));
    const QString destinazione = dati.filePath("folgo10/DensitaUtente.csv");
    if (caso == "spazzatura") {
        QVERIFY(Scrivi(destinazione, QByteArray(8192, '\x5a')));
    } else if (caso == "vuoto") {
        QVERIFY(Scrivi(destinazione, QByteArray()));
    }
    const QMap<QString, QByteArray> prima = Contenuto(dati.filePath("folgo10"));
    // "mancante": no user archive and no shipped one where it was looked for.
    const QString distribuito = caso == "mancante" ? dati.filePath("programma/Comuni.flg") : m_distribuito;
    const EsitoImportazione e = ImportaDensita(kFileDiProva, distribuito, destinazione);
    QVERIFY(!e.Riuscito());
    QCOMPARE(e.ErroreAvuto().tipo, ImportazioneNonRiuscita::Tipo::Fallita);
    QVERIFY2(e.Motivo().contains(frammento), qPrintable(e.Motivo()));
    if (caso != "mancante") {
        QVERIFY2(e.Motivo().contains("eliminare"), qPrintable(e.Motivo()));
    }
    QCOMPARE(Contenuto(dati.filePath("folgo10")), prima);
}

QTEST_GUILESS_MAIN(tst_ImportaDensita)
#include "tst_ImportaDensita.moc"
