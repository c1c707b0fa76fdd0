#include "location/ArchivioComuni.h"
#include "tests/kit/ArchivioDiProva.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using Esito = ArchivioComuni::Densita::Esito;
Q_DECLARE_METATYPE(Esito)

namespace {

// Densities here are fictitious, chosen only to tell records apart.
QList<RigaProva> RigheDiProva()
{
    return {
        {"ITALIA", "ABRUZZO", "L^AQUILA", "SCANNO", 2.5},
        {"ITALIA", "ABRUZZO", "L^AQUILA", "L^AQUILA", 3.0},
        {"ITALIA", "ABRUZZO", "L^AQUILA", "ACCIANO", 1.5},
        {"ITALIA", "ABRUZZO", "CHIETI", "SAN VITO", 4.0},
        {"ITALIA", "CAMPANIA", "NAPOLI", "SAN VITO", 9.0},
        {"ITALIA", "EMILIA ROMAGNA", "Forlì", "FORLÌ", 2},
        {"ITALIA", "PIEMONTE", "TORINO", "SANT'ANNA", QString("2,5")},
        {"ITALIA", "PIEMONTE", "TORINO", "DENSITA PUNTO", QString("2.5")},
        {"ITALIA", "PIEMONTE", "TORINO", "DENSITA SPAZI", QString(" 3,5 ")},
        {"ITALIA", "PIEMONTE", "TORINO", "DENSITA ZERO", 0},
        {"ITALIA", "PIEMONTE", "TORINO", "DENSITA ZERO TESTO", QString("0,0")},
        {"ITALIA", "PIEMONTE", "TORINO", "DENSITA NULLA", QVariant()},
        {"ITALIA", "PIEMONTE", "TORINO", "DENSITA VUOTA", QString("")},
        {"ITALIA", "PIEMONTE", "TORINO", "DENSITA BLANK", QString("   ")},
        {"ITALIA", "PIEMONTE", "TORINO", "DENSITA TESTO", QString("alta")},
        {"ITALIA", "PIEMONTE", "TORINO", "DENSITA ESPONENTE", QString("1e3")},
        {"ITALIA", "PIEMONTE", "TORINO", "DENSITA DUE VIRGOLE", QString("2,5,1")},
        {"ITALIA", "PIEMONTE", "TORINO", "DENSITA NEGATIVA", -1.0},
        {"ITALIA", "PIEMONTE", "TORINO", "DENSITA BINARIA", QByteArray("\x01\x02", 2)},
        {"REPUBBLICA DI SAN MARINO", "RSM", "RSM", "SAN MARINO", 2.0},
        {"ITALIA", "MOLISE", "L^AQUILA", "ALTRA REGIONE", 1.0},
        {"ITALIA", "ABRUZZO", "L^AQUILA", "BARREA", 1.0},
    };
}

QByteArray Impronta(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A new SQLite file made by statements (for files the fixture builder cannot make).
QString CreaConSql(const QString& percorso, const QStringList& istruzioni)
{
    QFile::remove(percorso);
    return EseguiSql(percorso, istruzioni);
}

} // namespace

class tst_ArchivioComuni final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void elencaComuni_data();
    void elencaComuni();
    void leggiIndice_data();
    void leggiIndice();
    void queryRiusate();
    void nonModificaIlFile();
    void aperturaFallita_data();
    void aperturaFallita();
    void cittaNulla();
    void fileBloccatoDaAltroProgramma();
    void archivioApertoBloccaGliScrittori();
    void connessioniDistinte();
    void percorso_data();
    void percorso();

private:
    QTemporaryDir m_cartella;
    QString m_prova;
};

void tst_ArchivioComuni::initTestCase()
{
    QVERIFY(m_cartella.isValid());
    m_prova = m_cartella.filePath("prova.flg");
    QCOMPARE(CreaArchivioDiProva(m_prova, RigheDiProva()), QString());
}

void tst_ArchivioComuni::elencaComuni_data()
{
    QTest::addColumn<QString>("stato");
    QTest::addColumn<QString>("regione");
    QTest::addColumn<QString>("prov");
    QTest::addColumn<QStringList>("attesi");

    QTest::newRow("ordine memorizzato, caret")
        << "ITALIA"
        << "ABRUZZO"
        << "L^AQUILA" << QStringList{"SCANNO", "L^AQUILA", "ACCIANO", "BARREA"};
    QTest::newRow("stessa provincia in un'altra regione") << "ITALIA"
                                                          << "MOLISE"
                                                          << "L^AQUILA" << QStringList{"ALTRA REGIONE"};
    QTest::newRow("omonimo in Chieti") << "ITALIA"
                                       << "ABRUZZO"
                                       << "CHIETI" << QStringList{"SAN VITO"};
    QTest::newRow("omonimo in Napoli") << "ITALIA"
                                       << "CAMPANIA"
                                       << "NAPOLI" << QStringList{"SAN VITO"};
    QTest::newRow("Forlì") << "ITALIA"
                           << "EMILIA ROMAGNA"
                           << "Forlì" << QStringList{"FORLÌ"};
    QTest::newRow("FORLÌ in capitali") << "ITALIA"
                                       << "EMILIA ROMAGNA"
                                       << "FORLÌ" << QStringList{};
    QTest::newRow("San Marino") << "REPUBBLICA DI SAN MARINO"
                                << "RSM"
                                << "RSM" << QStringList{"SAN MARINO"};
    QTest::newRow("RSM sotto ITALIA") << "ITALIA"
                                      << "RSM"
                                      << "RSM" << QStringList{};
    QTest::newRow("provincia senza comuni") << "ITALIA"
                                            << "LAZIO"
                                            << "ROMA" << QStringList{};
    QTest::newRow("apostrofo nel testo") << "ITALIA"
                                         << "ABRUZZO"
                                         << "L'AQUILA" << QStringList{};
    QTest::newRow("testo che sembra SQL") << "ITALIA"
                                          << "PIEMONTE"
                                          << "TORINO' OR '1'='1" << QStringList{};
    QTest::newRow("testi vuoti") << ""
                                 << ""
                                 << "" << QStringList{};
}

void tst_ArchivioComuni::elencaComuni()
{
    QFETCH(QString, stato);
    QFETCH(QString, regione);
    QFETCH(QString, prov);
    QFETCH(QStringList, attesi);
    ArchivioComuni archivio(m_prova);
    QCOMPARE(archivio.Apri(), std::nullopt);
    QVERIFY(archivio.Aperto());
    const ArchivioComuni::Elenco e = archivio.ElencaComuni(stato, regione, prov);
    QCOMPARE(e.errore, std::nullopt);
    QCOMPARE(e.comuni, attesi);
}

void tst_ArchivioComuni::leggiIndice_data()
{
    QTest::addColumn<QString>("citta");
    QTest::addColumn<Esito>("esito");
    QTest::addColumn<double>("valore");

    QTest::newRow("reale") << "SCANNO" << Esito::Trovata << 2.5;
    QTest::newRow("caret") << "L^AQUILA" << Esito::Trovata << 3.0;
    QTest::newRow("intero") << "FORLÌ" << Esito::Trovata << 2.0;
    QTest::newRow("omonimo: il primo nella tabella") << "SAN VITO" << Esito::Trovata << 4.0;
    QTest::newRow("apostrofo, testo con virgola") << "SANT'ANNA" << Esito::Trovata << 2.5;
    QTest::newRow("testo con punto") << "DENSITA PUNTO" << Esito::Trovata << 2.5;
    QTest::newRow("testo con blank attorno") << "DENSITA SPAZI" << Esito::Trovata << 3.5;
    QTest::newRow("zero") << "DENSITA ZERO" << Esito::Mancante << 0.0;
    QTest::newRow("zero come testo") << "DENSITA ZERO TESTO" << Esito::Mancante << 0.0;
    QTest::newRow("NULL") << "DENSITA NULLA" << Esito::Mancante << 0.0;
    QTest::newRow("testo vuoto") << "DENSITA VUOTA" << Esito::Mancante << 0.0;
    QTest::newRow("solo blank") << "DENSITA BLANK" << Esito::Mancante << 0.0;
    QTest::newRow("testo non numerico") << "DENSITA TESTO" << Esito::Errore << 0.0;
    QTest::newRow("esponente") << "DENSITA ESPONENTE" << Esito::Errore << 0.0;
    QTest::newRow("due virgole") << "DENSITA DUE VIRGOLE" << Esito::Errore << 0.0;
    QTest::newRow("negativo") << "DENSITA NEGATIVA" << Esito::Errore << 0.0;
    QTest::newRow("binario") << "DENSITA BINARIA" << Esito::Errore << 0.0;
    QTest::newRow("assente") << "INESISTENTE" << Esito::NonTrovato << 0.0;
    QTest::newRow("minuscole") << "san vito" << Esito::NonTrovato << 0.0;
    QTest::newRow("caret al posto dell'apostrofo") << "SANT^ANNA" << Esito::NonTrovato << 0.0;
    QTest::newRow("vuoto") << "" << Esito::NonTrovato << 0.0;
}

void tst_ArchivioComuni::leggiIndice()
{
    QFETCH(QString, citta);
    QFETCH(Esito, esito);
    QFETCH(double, valore);
    ArchivioComuni archivio(m_prova);
    QCOMPARE(archivio.Apri(), std::nullopt);
    const ArchivioComuni::Densita d = archivio.LeggiIndice(citta);
    QCOMPARE(d.esito, esito);
    if (esito == Esito::Trovata) {
        QCOMPARE(d.valore, valore);
    }
    if (esito == Esito::Errore || esito == Esito::NonTrovato) {
        QVERIFY(!d.errore.isEmpty());
        QVERIFY2(d.errore.contains(citta), qPrintable(d.errore));
    }
}

// The prepared statements are reused: each call must see only its own values.
void tst_ArchivioComuni::queryRiusate()
{
    ArchivioComuni archivio(m_prova);
    QCOMPARE(archivio.Apri(), std::nullopt);
    for (int giro = 0; giro < 3; ++giro) {
        QCOMPARE(archivio.ElencaComuni("ITALIA", "ABRUZZO", "CHIETI").comuni, QStringList{"SAN VITO"});
        QCOMPARE(archivio.LeggiIndice("SCANNO").valore, 2.5);
        QCOMPARE(archivio.ElencaComuni("ITALIA", "LAZIO", "ROMA").comuni, QStringList{});
        QCOMPARE(archivio.LeggiIndice("INESISTENTE").esito, Esito::NonTrovato);
        QCOMPARE(archivio.ElencaComuni("ITALIA", "ABRUZZO", "L^AQUILA").comuni.size(), 4);
        QCOMPARE(archivio.LeggiIndice("SAN VITO").valore, 4.0);
    }
}

void tst_ArchivioComuni::nonModificaIlFile()
{
    const QString copia = m_cartella.filePath("intatto.flg");
    QVERIFY(QFile::copy(m_prova, copia));
    const QByteArray prima = Impronta(copia);
    QVERIFY(!prima.isEmpty());
    {
        ArchivioComuni archivio(copia);
        QCOMPARE(archivio.Apri(), std::nullopt);
        archivio.ElencaComuni("ITALIA", "ABRUZZO", "L^AQUILA");
        archivio.LeggiIndice("SCANNO");
    }
    QCOMPARE(Impronta(copia), prima);
    QVERIFY(!QFile::exists(copia + "-journal"));
}

void tst_ArchivioComuni::aperturaFallita_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("messaggio");

    QTest::newRow("file mancante") << "mancante"
                                   << "non trovato";
    QTest::newRow("cartella") << "cartella"
                              << "non è un file";
    QTest::newRow("non è un database") << "testo"
                                       << "non è un archivio dei comuni valido";
    QTest::newRow("file vuoto") << "vuoto"
                                << "non contiene la tabella Comuni";
    QTest::newRow("senza tabella Comuni") << "altra tabella"
                                          << "non contiene la tabella Comuni";
    QTest::newRow("senza campo INDICE") << "senza INDICE"
                                        << "manca il campo INDICE";
    QTest::newRow("senza campo CITTA") << "senza CITTA"
                                       << "manca il campo CITTA";
}

void tst_ArchivioComuni::aperturaFallita()
{
    QFETCH(QString, caso);
    QFETCH(QString, messaggio);
    const QString percorso = m_cartella.filePath(QString(caso).replace(' ', '_') + ".flg");
    if (caso == "cartella") {
        QVERIFY(QDir().mkpath(percorso));
    } else if (caso == "testo" || caso == "vuoto") {
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (caso == "testo") {
            f.write(QByteArray("STATO;REGIONE;PROV;CITTA;INDICE\n").repeated(200));
        }
    } else if (caso == "altra tabella") {
        QCOMPARE(CreaConSql(percorso, {"CREATE TABLE Altro (STATO, REGIONE, PROV, CITTA, INDICE)"}),
                 QString());
    } else if (caso == "senza INDICE") {
        QCOMPARE(CreaConSql(percorso, {"CREATE TABLE Comuni (STATO, REGIONE, PROV, CITTA)",
                                       "INSERT INTO Comuni VALUES ('ITALIA', 'LAZIO', 'ROMA', 'ROMA')"}),
                 QString());
    } else if (caso == "senza CITTA") {
        QCOMPARE(CreaConSql(percorso, {"CREATE TABLE Comuni (STATO, REGIONE, PROV, COMUNE, INDICE)"}),
                 QString());
    }
    const QStringList connessioni = QSqlDatabase::connectionNames();

    ArchivioComuni archivio(percorso);
    const std::optional<QString> errore = archivio.Apri();
    QVERIFY(errore);
    QVERIFY2(errore->contains(messaggio), qPrintable(*errore));
    QVERIFY2(errore->contains(QDir::toNativeSeparators(percorso)), qPrintable(*errore));
    QVERIFY(!archivio.Aperto());
    QCOMPARE(QSqlDatabase::connectionNames(), connessioni);

    const ArchivioComuni::Elenco e = archivio.ElencaComuni("ITALIA", "LAZIO", "ROMA");
    QVERIFY(e.errore);
    QVERIFY(e.comuni.isEmpty());
    const ArchivioComuni::Densita d = archivio.LeggiIndice("ROMA");
    QCOMPARE(d.esito, Esito::Errore);
    QVERIFY(!d.errore.isEmpty());

    if (caso == "mancante") {
        QVERIFY(!QFileInfo::exists(percorso)); // read-only: never created
    }
}

// A record without a name would shift every later row of its province: the
// list of that province is refused, the others still work.
void tst_ArchivioComuni::cittaNulla()
{
    const QString percorso = m_cartella.filePath("citta-nulla.flg");
    QCOMPARE(CreaArchivioDiProva(percorso, {{"ITALIA", "PIEMONTE", "TORINO", "ALFA", 1.0},
                                            {"ITALIA", "PIEMONTE", "TORINO", QVariant(), 1.0},
                                            {"ITALIA", "PIEMONTE", "TORINO", "BETA", 2.0},
                                            {"ITALIA", "PIEMONTE", "ASTI", "GAMMA", 3.0}}),
             QString());
    ArchivioComuni archivio(percorso);
    QCOMPARE(archivio.Apri(), std::nullopt);
    const ArchivioComuni::Elenco torino = archivio.ElencaComuni("ITALIA", "PIEMONTE", "TORINO");
    QVERIFY(torino.errore);
    QVERIFY2(torino.errore->contains("senza nome") && torino.errore->contains("TORINO"),
             qPrintable(*torino.errore));
    QVERIFY(torino.comuni.isEmpty());
    const ArchivioComuni::Elenco asti = archivio.ElencaComuni("ITALIA", "PIEMONTE", "ASTI");
    QCOMPARE(asti.errore, std::nullopt);
    QCOMPARE(asti.comuni, QStringList{"GAMMA"});
    QCOMPARE(archivio.LeggiIndice("BETA").valore, 2.0);
}

// Another process in the middle of writing: opening fails quickly with a
// message, and succeeds once that process has let go.
void tst_ArchivioComuni::fileBloccatoDaAltroProgramma()
{
    const QString percorso = m_cartella.filePath("bloccato.flg");
    QVERIFY(QFile::copy(m_prova, percorso));

    ScrittoreEsterno scrittore(percorso, "DELETE FROM Comuni WHERE CITTA = 'SCANNO';");
    QVERIFY2(scrittore.Errore().isEmpty(), qPrintable(scrittore.Errore()));

    {
        ArchivioComuni archivio(percorso);
        QElapsedTimer tempo;
        tempo.start();
        const std::optional<QString> errore = archivio.Apri();
        const qint64 durata = tempo.elapsed();
        QVERIFY(errore);
        QVERIFY2(errore->contains("in uso da un altro programma"), qPrintable(*errore));
        QVERIFY(!archivio.Aperto());
        QVERIFY2(durata < 4000, qPrintable(QString::number(durata)));
    }

    QVERIFY(scrittore.Rilascia());

    ArchivioComuni archivio(percorso);
    QCOMPARE(archivio.Apri(), std::nullopt);
    QCOMPARE(archivio.LeggiIndice("SCANNO").valore, 2.5);
}

// While an archive is open, another program may read the file but not change
// it; after the archive is gone, the same write goes through.
void tst_ArchivioComuni::archivioApertoBloccaGliScrittori()
{
    const QString percorso = m_cartella.filePath("tenuto.flg");
    QVERIFY(QFile::copy(m_prova, percorso));
    const QString scrittura = "UPDATE Comuni SET INDICE = 99 WHERE CITTA = 'SCANNO';";
    const int righe = RigheDiProva().size();
    {
        ArchivioComuni archivio(percorso);
        QCOMPARE(archivio.Apri(), std::nullopt);

        QString uscita;
        QString errore;
        QVERIFY(Sqlite3(percorso, scrittura, &uscita, &errore) != 0);
        QVERIFY2(errore.contains("locked"), qPrintable(errore));

        QCOMPARE(Sqlite3(percorso, "SELECT count(*) FROM Comuni;", &uscita, &errore), 0);
        QCOMPARE(uscita, QString::number(righe));

        // A second reader in this program (a lookup connection) still works.
        ArchivioComuni secondo(percorso);
        QCOMPARE(secondo.Apri(), std::nullopt);
        QCOMPARE(secondo.LeggiIndice("SCANNO").valore, 2.5);
        QCOMPARE(archivio.LeggiIndice("SCANNO").valore, 2.5);
    }
    QString errore;
    QCOMPARE(Sqlite3(percorso, scrittura, nullptr, &errore), 0);
    ArchivioComuni archivio(percorso);
    QCOMPARE(archivio.Apri(), std::nullopt);
    QCOMPARE(archivio.LeggiIndice("SCANNO").valore, 99.0);
}

void tst_ArchivioComuni::connessioniDistinte()
{
    const QStringList prima = QSqlDatabase::connectionNames();
    {
        ArchivioComuni a(m_prova);
        ArchivioComuni b(m_prova);
        QCOMPARE(a.Apri(), std::nullopt);
        QCOMPARE(b.Apri(), std::nullopt);
        QCOMPARE(a.Apri(), std::nullopt); // already open: no second connection
        QCOMPARE(QSqlDatabase::connectionNames().size(), prima.size() + 2);
        QCOMPARE(a.ElencaComuni("ITALIA", "ABRUZZO", "CHIETI").comuni, QStringList{"SAN VITO"});
        QCOMPARE(b.ElencaComuni("ITALIA", "CAMPANIA", "NAPOLI").comuni, QStringList{"SAN VITO"});
    }
    QCOMPARE(QSqlDatabase::connectionNames(), prima);
}

void tst_ArchivioComuni::percorso_data()
{
    QTest::addColumn<bool>("accanto");
    QTest::addColumn<bool>("installato");
    QTest::addColumn<bool>("accantoCartella");
    QTest::addColumn<QString>("atteso"); // relative to the program folder

    QTest::newRow("nessuno: accanto, per il messaggio") << false << false << false << "Comuni.flg";
    QTest::newRow("solo accanto") << true << false << false << "Comuni.flg";
    QTest::newRow("solo installato") << false << true << false << "../share/folgo10/Comuni.flg";
    QTest::newRow("entrambi: accanto") << true << true << false << "Comuni.flg";
    QTest::newRow("accanto è una cartella") << false << true << true << "../share/folgo10/Comuni.flg";
}

void tst_ArchivioComuni::percorso()
{
    QFETCH(bool, accanto);
    QFETCH(bool, installato);
    QFETCH(bool, accantoCartella);
    QFETCH(QString, atteso);
    QTemporaryDir radice;
    QVERIFY(radice.isValid());
    const QDir bin(radice.filePath("bin"));
    QVERIFY(QDir().mkpath(bin.path()));
    QVERIFY(QDir().mkpath(radice.filePath("share/folgo10")));
    if (accanto) {
        QVERIFY(QFile::copy(m_prova, bin.filePath("Comuni.flg")));
    }
    if (accantoCartella) {
        QVERIFY(QDir().mkpath(bin.filePath("Comuni.flg")));
    }
    if (installato) {
        QVERIFY(QFile::copy(m_prova, radice.filePath("share/folgo10/Comuni.flg")));
    }
    QCOMPARE(ArchivioComuni::NomeFile(), QString("Comuni.flg"));
    QCOMPARE(ArchivioComuni::PercorsoPer(bin.path()), QDir::cleanPath(bin.filePath(atteso)));
    QCOMPARE(ArchivioComuni::PercorsoPredefinito(),
             ArchivioComuni::PercorsoPer(QCoreApplication::applicationDirPath()));
}

QTEST_GUILESS_MAIN(tst_ArchivioComuni)
#include "tst_ArchivioComuni.moc"
