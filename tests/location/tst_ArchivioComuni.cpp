#include "location/ArchivioComuni.h"
#include "location/MotiviSqlite.h"
#include "location/Percorsi.h"
#include "tests/kit/ArchivioDiProva.h"
#include "tests/kit/DatiUtente.h"
#include "tests/kit/Esiti.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <filesystem>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

Q_DECLARE_METATYPE(DensitaArchiviata)

namespace {

bool ScriviFile(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dati) == dati.size();
}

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

// The key of a fixture row found by province and name (the first such row);
// a name absent from the fixture gets its province's territory.
ArchivioComuni::Chiave ChiaveDi(const QString& prov, const QString& citta)
{
    for (const RigaProva& r : RigheDiProva()) {
        if (r.prov == prov) {
            return {r.stato, r.regione, r.prov, citta.toUtf8()};
        }
    }
    return {"ITALIA", "LAZIO", prov, citta.toUtf8()};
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
    void stessaProvinciaAltraRegione();
    void nomiNonUtf8();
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
    void percorsoUtente_data();
    void percorsoUtente();
    void soloLElencoDelProgramma();
    void densitaDellUtente_data();
    void densitaDellUtente();
    void densitaDellUtenteCambiate();
    void densitaDellUtenteIllegibili_data();
    void densitaDellUtenteIllegibili();
    void lasciatoDaUnAltroProgramma_data();
    void lasciatoDaUnAltroProgramma();
    void sostituitoMentreAperto_data();
    void sostituitoMentreAperto();
    void motiviInItaliano_data();
    void motiviInItaliano();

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
    QCOMPARE(Fallimento(archivio.Apri()), QString());
    QVERIFY(archivio.Aperto());
    const Esito<ArchivioComuni::Elenco> e = archivio.ElencaComuni(stato, regione, prov);
    QCOMPARE(Fallimento(e), QString());
    QCOMPARE(e->comuni, attesi);
}

void tst_ArchivioComuni::leggiIndice_data()
{
    QTest::addColumn<QString>("prov");
    QTest::addColumn<QString>("citta");
    QTest::addColumn<Lettura>("esito");
    QTest::addColumn<double>("valore");

    QTest::newRow("reale") << "L^AQUILA"
                           << "SCANNO" << Lettura::Trovata << 2.5;
    QTest::newRow("caret") << "L^AQUILA"
                           << "L^AQUILA" << Lettura::Trovata << 3.0;
    QTest::newRow("intero") << "Forlì"
                            << "FORLÌ" << Lettura::Trovata << 2.0;
    QTest::newRow("omonimo in Chieti: il suo") << "CHIETI"
                                               << "SAN VITO" << Lettura::Trovata << 4.0;
    QTest::newRow("omonimo in Napoli: il suo") << "NAPOLI"
                                               << "SAN VITO" << Lettura::Trovata << 9.0;
    QTest::newRow("apostrofo, testo con virgola") << "TORINO"
                                                  << "SANT'ANNA" << Lettura::Trovata << 2.5;
    QTest::newRow("testo con punto") << "TORINO"
                                     << "DENSITA PUNTO" << Lettura::Trovata << 2.5;
    QTest::newRow("testo con blank attorno") << "TORINO"
                                             << "DENSITA SPAZI" << Lettura::Trovata << 3.5;
    QTest::newRow("zero") << "TORINO"
                          << "DENSITA ZERO" << Lettura::Mancante << 0.0;
    QTest::newRow("zero come testo") << "TORINO"
                                     << "DENSITA ZERO TESTO" << Lettura::Mancante << 0.0;
    QTest::newRow("NULL") << "TORINO"
                          << "DENSITA NULLA" << Lettura::Mancante << 0.0;
    QTest::newRow("testo vuoto") << "TORINO"
                                 << "DENSITA VUOTA" << Lettura::Mancante << 0.0;
    QTest::newRow("solo blank") << "TORINO"
                                << "DENSITA BLANK" << Lettura::Mancante << 0.0;
    QTest::newRow("testo non numerico") << "TORINO"
                                        << "DENSITA TESTO" << Lettura::Errore << 0.0;
    QTest::newRow("esponente") << "TORINO"
                               << "DENSITA ESPONENTE" << Lettura::Errore << 0.0;
    QTest::newRow("due virgole") << "TORINO"
                                 << "DENSITA DUE VIRGOLE" << Lettura::Errore << 0.0;
    QTest::newRow("negativo") << "TORINO"
                              << "DENSITA NEGATIVA" << Lettura::Errore << 0.0;
    QTest::newRow("binario") << "TORINO"
                             << "DENSITA BINARIA" << Lettura::Errore << 0.0;
    QTest::newRow("assente") << "TORINO"
                             << "INESISTENTE" << Lettura::NonTrovato << 0.0;
    QTest::newRow("nome di un'altra provincia") << "TORINO"
                                                << "SCANNO" << Lettura::NonTrovato << 0.0;
    QTest::newRow("minuscole") << "CHIETI"
                               << "san vito" << Lettura::NonTrovato << 0.0;
    QTest::newRow("caret al posto dell'apostrofo") << "TORINO"
                                                   << "SANT^ANNA" << Lettura::NonTrovato << 0.0;
    QTest::newRow("vuoto") << "TORINO"
                           << "" << Lettura::NonTrovato << 0.0;
}

void tst_ArchivioComuni::leggiIndice()
{
    QFETCH(QString, prov);
    QFETCH(QString, citta);
    QFETCH(Lettura, esito);
    QFETCH(double, valore);
    ArchivioComuni archivio(m_prova);
    QCOMPARE(Fallimento(archivio.Apri()), QString());
    const Esito<DensitaArchiviata> d = archivio.LeggiIndice(ChiaveDi(prov, citta));
    QCOMPARE(StatoDi(d), esito);
    QCOMPARE(ValoreDi(d), valore);
    if (esito == Lettura::Errore) {
        QVERIFY2(d.Motivo().contains(citta), qPrintable(d.Motivo()));
    }
}

// The same name under the same province code in another region is another record.
void tst_ArchivioComuni::stessaProvinciaAltraRegione()
{
    ArchivioComuni archivio(m_prova);
    QCOMPARE(Fallimento(archivio.Apri()), QString());
    QCOMPARE(ValoreDi(archivio.LeggiIndice("ITALIA", "MOLISE", "L^AQUILA", "ALTRA REGIONE")), 1.0);
    QCOMPARE(StatoDi(archivio.LeggiIndice("ITALIA", "ABRUZZO", "L^AQUILA", "ALTRA REGIONE")),
             Lettura::NonTrovato);
    QCOMPARE(StatoDi(archivio.LeggiIndice("ITALIA", "RSM", "RSM", "SAN MARINO")), Lettura::NonTrovato);
    QCOMPARE(ValoreDi(archivio.LeggiIndice("REPUBBLICA DI SAN MARINO", "RSM", "RSM", "SAN MARINO")), 2.0);
}

// Names stored as bytes that are not UTF-8: each listed row finds its own
// record, even when two such names are shown alike.
void tst_ArchivioComuni::nomiNonUtf8()
{
    const QString percorso = m_cartella.filePath("non-utf8.flg");
    QCOMPARE(CreaArchivioDiProva(percorso, {{"ITALIA", "ABRUZZO", "TERAMO", "ALFA", 1.0}}), QString());
    QCOMPARE(EseguiSql(percorso, {"INSERT INTO Comuni VALUES ('ITALIA', 'ABRUZZO', 'TERAMO', "
                                  "CAST(X'43415354454CE8' AS TEXT), 2.5)",
                                  "INSERT INTO Comuni VALUES ('ITALIA', 'ABRUZZO', 'TERAMO', "
                                  "CAST(X'43415354454CE9' AS TEXT), 3.5)",
                                  "INSERT INTO Comuni VALUES ('ITALIA', 'ABRUZZO', 'TERAMO', "
                                  "CAST(X'C3' AS TEXT), 4.5)"}),
             QString());
    ArchivioComuni archivio(percorso);
    QCOMPARE(Fallimento(archivio.Apri()), QString());
    const Esito<ArchivioComuni::Elenco> e = archivio.ElencaComuni("ITALIA", "ABRUZZO", "TERAMO");
    QCOMPARE(Fallimento(e), QString());
    QCOMPARE(e->comuni.size(), 4);
    QCOMPARE(e->nomiMemorizzati, (QList<QByteArray>{"ALFA", QByteArray("CASTEL\xE8"),
                                                    QByteArray("CASTEL\xE9"), QByteArray("\xC3")}));
    const double attesi[] = {1.0, 2.5, 3.5, 4.5};
    for (int i = 0; i < 4; ++i) {
        const Esito<DensitaArchiviata> d =
            archivio.LeggiIndice({"ITALIA", "ABRUZZO", "TERAMO", e->nomiMemorizzati[i]});
        QCOMPARE(StatoDi(d), Lettura::Trovata);
        QCOMPARE(ValoreDi(d), attesi[i]);
    }
}

// The prepared statements are reused: each call must see only its own values.
void tst_ArchivioComuni::queryRiusate()
{
    ArchivioComuni archivio(m_prova);
    QCOMPARE(Fallimento(archivio.Apri()), QString());
    for (int giro = 0; giro < 3; ++giro) {
        QCOMPARE(ComuniDi(archivio.ElencaComuni("ITALIA", "ABRUZZO", "CHIETI")), QStringList{"SAN VITO"});
        QCOMPARE(ValoreDi(archivio.LeggiIndice(ChiaveDi("L^AQUILA", "SCANNO"))), 2.5);
        QCOMPARE(ComuniDi(archivio.ElencaComuni("ITALIA", "LAZIO", "ROMA")), QStringList{});
        QCOMPARE(StatoDi(archivio.LeggiIndice(ChiaveDi("TORINO", "INESISTENTE"))), Lettura::NonTrovato);
        QCOMPARE(ComuniDi(archivio.ElencaComuni("ITALIA", "ABRUZZO", "L^AQUILA")).size(), 4);
        QCOMPARE(ValoreDi(archivio.LeggiIndice(ChiaveDi("NAPOLI", "SAN VITO"))), 9.0);
        QCOMPARE(ValoreDi(archivio.LeggiIndice(ChiaveDi("CHIETI", "SAN VITO"))), 4.0);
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
        QCOMPARE(Fallimento(archivio.Apri()), QString());
        (void)archivio.ElencaComuni("ITALIA", "ABRUZZO", "L^AQUILA");
        (void)archivio.LeggiIndice(ChiaveDi("L^AQUILA", "SCANNO"));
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
                              << "è una cartella";
#ifdef Q_OS_UNIX
    // SQLite's own open would wait for a writer forever.
    QTest::newRow("FIFO") << "fifo"
                          << "non è un file ordinario";
#endif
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
    // Read through a private copy, which cannot be made.
    QTest::newRow("WAL, -wal illeggibile") << "wal illeggibile"
                                           << "non è stato possibile leggerne una copia: impossibile leggere";
    QTest::newRow("WAL, copia che SQLite non sistema")
        << "wal danneggiato"
        << "non è stato possibile leggerne una copia: il file non è un archivio SQLite.";
}

void tst_ArchivioComuni::aperturaFallita()
{
    QFETCH(QString, caso);
    QFETCH(QString, messaggio);
    const QString percorso = m_cartella.filePath(QString(caso).replace(' ', '_') + ".flg");
#ifdef Q_OS_UNIX
    if (caso == "fifo") {
        QCOMPARE(mkfifo(QFile::encodeName(percorso).constData(), 0600), 0);
    }
#endif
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
    } else if (caso == "wal illeggibile") {
        QCOMPARE(CreaArchivioDiProva(percorso, RigheDiProva()), QString());
        QCOMPARE(LasciaInWal(percorso, "UPDATE Comuni SET INDICE = INDICE + 5;"), QString());
        QVERIFY(QFile::remove(percorso + "-wal"));
        QVERIFY(QDir().mkpath(percorso + "-wal"));
    } else if (caso == "wal danneggiato") {
        // A WAL header over bytes that are no database.
        QByteArray testo = QByteArray("SQLite format 3\0", 16) + QByteArray(4080, 'x');
        testo[18] = 2;
        testo[19] = 2;
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(testo), testo.size());
    }
    const QStringList connessioni = QSqlDatabase::connectionNames();

    ArchivioComuni archivio(percorso);
    const QString errore = Fallimento(archivio.Apri());
    QVERIFY2(errore.contains(messaggio), qPrintable(errore));
    QVERIFY2(errore.contains(QDir::toNativeSeparators(percorso)), qPrintable(errore));
    QVERIFY(!archivio.Aperto());
    QCOMPARE(QSqlDatabase::connectionNames(), connessioni);

    const Esito<ArchivioComuni::Elenco> e = archivio.ElencaComuni("ITALIA", "LAZIO", "ROMA");
    QVERIFY(!Fallimento(e).isEmpty());
    const Esito<DensitaArchiviata> d = archivio.LeggiIndice("ITALIA", "LAZIO", "ROMA", "ROMA");
    QVERIFY(!Fallimento(d).isEmpty());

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
    QCOMPARE(Fallimento(archivio.Apri()), QString());
    const Esito<ArchivioComuni::Elenco> torino = archivio.ElencaComuni("ITALIA", "PIEMONTE", "TORINO");
    const QString errore = Fallimento(torino);
    QVERIFY2(errore.contains("senza nome") && errore.contains("TORINO"), qPrintable(errore));
    const Esito<ArchivioComuni::Elenco> asti = archivio.ElencaComuni("ITALIA", "PIEMONTE", "ASTI");
    QCOMPARE(Fallimento(asti), QString());
    QCOMPARE(asti->comuni, QStringList{"GAMMA"});
    QCOMPARE(ValoreDi(archivio.LeggiIndice("ITALIA", "PIEMONTE", "TORINO", "BETA")), 2.0);
}

// Another process in the middle of writing: opening fails quickly with a
// message, and succeeds once that process has let go.
void tst_ArchivioComuni::fileBloccatoDaAltroProgramma()
{
    const QString percorso = m_cartella.filePath("bloccato.flg");
    QVERIFY(QFile::copy(m_prova, percorso));

    ScrittoreEsterno scrittore(percorso, "DELETE FROM Comuni WHERE CITTA = 'SCANNO';");
    QCOMPARE(Fallimento(scrittore.Pronto()), QString());

    {
        ArchivioComuni archivio(percorso);
        QElapsedTimer tempo;
        tempo.start();
        const QString errore = Fallimento(archivio.Apri());
        const qint64 durata = tempo.elapsed();
        QVERIFY2(errore.contains("in uso da un altro programma"), qPrintable(errore));
        QVERIFY(!archivio.Aperto());
        QVERIFY2(durata < 4000, qPrintable(QString::number(durata)));
    }

    QVERIFY(scrittore.Rilascia());

    ArchivioComuni archivio(percorso);
    QCOMPARE(Fallimento(archivio.Apri()), QString());
    QCOMPARE(ValoreDi(archivio.LeggiIndice(ChiaveDi("L^AQUILA", "SCANNO"))), 2.5);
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
        QCOMPARE(Fallimento(archivio.Apri()), QString());

        QString uscita;
        QString errore;
        QVERIFY(Sqlite3(percorso, scrittura, &uscita, &errore) != 0);
        QVERIFY2(errore.contains("locked"), qPrintable(errore));

        QCOMPARE(Sqlite3(percorso, "SELECT count(*) FROM Comuni;", &uscita, &errore), 0);
        QCOMPARE(uscita, QString::number(righe));

        // A second reader in this program (a lookup connection) still works.
        ArchivioComuni secondo(percorso);
        QCOMPARE(Fallimento(secondo.Apri()), QString());
        QCOMPARE(ValoreDi(secondo.LeggiIndice(ChiaveDi("L^AQUILA", "SCANNO"))), 2.5);
        QCOMPARE(ValoreDi(archivio.LeggiIndice(ChiaveDi("L^AQUILA", "SCANNO"))), 2.5);
    }
    QString errore;
    QCOMPARE(Sqlite3(percorso, scrittura, nullptr, &errore), 0);
    ArchivioComuni archivio(percorso);
    QCOMPARE(Fallimento(archivio.Apri()), QString());
    QCOMPARE(ValoreDi(archivio.LeggiIndice(ChiaveDi("L^AQUILA", "SCANNO"))), 99.0);
}

void tst_ArchivioComuni::connessioniDistinte()
{
    const QStringList prima = QSqlDatabase::connectionNames();
    {
        ArchivioComuni a(m_prova);
        ArchivioComuni b(m_prova);
        QCOMPARE(Fallimento(a.Apri()), QString());
        QCOMPARE(Fallimento(b.Apri()), QString());
        QCOMPARE(Fallimento(a.Apri()), QString()); // already open: no second connection
        QCOMPARE(QSqlDatabase::connectionNames().size(), prima.size() + 2);
        QCOMPARE(ComuniDi(a.ElencaComuni("ITALIA", "ABRUZZO", "CHIETI")), QStringList{"SAN VITO"});
        QCOMPARE(ComuniDi(b.ElencaComuni("ITALIA", "CAMPANIA", "NAPOLI")), QStringList{"SAN VITO"});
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
    QCOMPARE(NomeArchivio(), QString("Comuni.flg"));
    QCOMPARE(PercorsoArchivioDistribuitoPer(bin.path()), QDir::cleanPath(bin.filePath(atteso)));
    QCOMPARE(PercorsoArchivioDistribuito(),
             PercorsoArchivioDistribuitoPer(QCoreApplication::applicationDirPath()));
}

void tst_ArchivioComuni::percorsoUtente_data()
{
    QTest::addColumn<QString>("variabile");
    QTest::addColumn<QString>("valore"); // empty: not set
    QTest::addColumn<bool>("modoProva");
    QTest::addColumn<QString>("atteso"); // the folder; "~" is the home folder

#ifdef Q_OS_WIN
    QTest::newRow("APPDATA") << "APPDATA"
                             << "C:/Users/t/AppData/Roaming" << false
                             << "C:/Users/t/AppData/Roaming/folgo10/";
    QTest::newRow("APPDATA con barre rovesce")
        << "APPDATA"
        << "C:\\Users\\t\\AppData\\Roaming" << false << "C:/Users/t/AppData/Roaming/folgo10/";
    // Unset: the shell's own roaming folder.
    QTest::newRow("senza APPDATA") << "APPDATA"
                                   << "" << false << "~/AppData/Roaming/folgo10/";
#else
    QTest::newRow("XDG_DATA_HOME") << "XDG_DATA_HOME"
                                   << "/dati/io" << false << "/dati/io/folgo10/";
    QTest::newRow("XDG_DATA_HOME con barra finale") << "XDG_DATA_HOME"
                                                    << "/dati/io/" << false << "/dati/io/folgo10/";
    QTest::newRow("senza XDG_DATA_HOME") << "XDG_DATA_HOME"
                                         << "" << false << "~/.local/share/folgo10/";
    QTest::newRow("XDG_DATA_HOME relativa: ignorata") << "XDG_DATA_HOME"
                                                      << "dati" << false << "~/.local/share/folgo10/";
    QTest::newRow("APPDATA non conta su Linux")
        << "APPDATA"
        << "C:/Users/t/AppData/Roaming" << false << "/dati/prova/folgo10/";
    // The folder comes from QStandardPaths: its test mode moves it too.
    QTest::newRow("modo di prova di QStandardPaths") << "XDG_DATA_HOME"
                                                     << "" << true << "~/.qttest/share/folgo10/";
#endif
}

void tst_ArchivioComuni::percorsoUtente()
{
    QFETCH(QString, variabile);
    QFETCH(QString, valore);
    QFETCH(bool, modoProva);
    QFETCH(QString, atteso);
    const QByteArray nome = variabile.toLatin1();
    const QByteArray dati = qgetenv("XDG_DATA_HOME");
    const QByteArray prima = qgetenv(nome.constData());
    const auto ripristina = qScopeGuard([&] {
        QStandardPaths::setTestModeEnabled(false);
        qputenv("XDG_DATA_HOME", dati);
        qputenv(nome.constData(), prima);
    });
    qputenv("XDG_DATA_HOME", "/dati/prova");
    if (valore.isEmpty()) {
        qunsetenv(nome.constData());
    } else {
        qputenv(nome.constData(), valore.toUtf8());
    }
    QStandardPaths::setTestModeEnabled(modoProva);
    atteso.replace(QLatin1String("~"), QDir::homePath());
    QCOMPARE(PercorsoDensitaUtente(), atteso + "DensitaUtente.csv");
    QCOMPARE(PercorsoArchivioUtentePrecedente(), atteso + "Comuni.flg");
}

// The program looks for its list in its own folder only: an earlier
// version's copy in the user's folder is never where it looks.
void tst_ArchivioComuni::soloLElencoDelProgramma()
{
    QTemporaryDir dati;
    QVERIFY(dati.isValid());
    const QByteArray prima = qgetenv(VariabileDatiUtente());
    qputenv(VariabileDatiUtente(), dati.path().toUtf8());
    const auto ripristina = qScopeGuard([&prima] { qputenv(VariabileDatiUtente(), prima); });

    const QString vecchio = dati.filePath("folgo10/Comuni.flg");
    QVERIFY(QDir().mkpath(dati.filePath("folgo10")));
    QVERIFY(QFile::copy(m_prova, vecchio));
    QCOMPARE(PercorsoArchivioUtentePrecedente(), vecchio);
    QCOMPARE(PercorsiArchivioCercati(),
             (QStringList{
                 QDir(QCoreApplication::applicationDirPath()).filePath("Comuni.flg"),
                 QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/folgo10/Comuni.flg")}));
    QCOMPARE(PercorsoArchivioDistribuito(),
             PercorsoArchivioDistribuitoPer(QCoreApplication::applicationDirPath()));
}

// The fixture with cadastral codes, as the shipped list has them (SAN MARINO none).
QString ProvaConCodici(const QString& cartella)
{
    const QString percorso = cartella + "/codici.flg";
    if (const QString e = CreaArchivioDiProva(percorso, RigheDiProva()); !e.isEmpty()) {
        return e;
    }
    return EseguiSql(percorso, {"ALTER TABLE Comuni ADD COLUMN CODICE TEXT",
                                "UPDATE Comuni SET CODICE = 'C' || rowid WHERE PROV <> 'RSM'"})
                   .isEmpty()
               ? percorso
               : QString();
}

void tst_ArchivioComuni::densitaDellUtente_data()
{
    QTest::addColumn<QByteArray>("densita"); // the user's file
    QTest::addColumn<QString>("prov");
    QTest::addColumn<QString>("citta");
    QTest::addColumn<DensitaArchiviata>("attesa");
    using S = DensitaArchiviata::Stato;
    const QByteArray t = "CODICE;PROV;CITTA;INDICE;FONTE\r\n";
    // SCANNO is row 1 (code C1), ACCIANO row 3, DENSITA NULLA row 12.
    QTest::newRow("per codice, sopra il valore dell'elenco")
        << t + "\"C1\";\"L^AQUILA\";\"SCANNO\";\"7,5\";\"cert. 9\"\r\n"
        << "L^AQUILA"
        << "SCANNO" << DensitaArchiviata{S::Trovata, 7.5, "cert. 9", FonteIndice::ArchivioUtente};
    // The code decides: a name written otherwise in the user's file still matches.
    QTest::newRow("il codice conta, non il nome")
        << t + "\"c1\";\"L^AQUILA\";\"SCANNO VECCHIO\";\"7\";\"\"\r\n"
        << "L^AQUILA"
        << "SCANNO" << DensitaArchiviata{S::Trovata, 7.0, "", FonteIndice::ArchivioUtente};
    QTest::newRow("dove l'elenco non ne ha")
        << t + "\"C12\";\"TORINO\";\"DENSITA NULLA\";\"1,25\";\"\"\r\n"
        << "TORINO"
        << "DENSITA NULLA" << DensitaArchiviata{S::Trovata, 1.25, "", FonteIndice::ArchivioUtente};
    QTest::newRow("nessun valore dell'utente: quello dell'elenco")
        << t + "\"C1\";\"L^AQUILA\";\"SCANNO\";\"7,5\";\"\"\r\n"
        << "L^AQUILA"
        << "ACCIANO" << DensitaArchiviata{S::Trovata, 1.5, "", FonteIndice::Archivio};
    QTest::newRow("nessun valore da nessuna parte") << t << "TORINO"
                                                    << "DENSITA NULLA" << DensitaArchiviata{S::Mancante};
    // A record without a code is found by province and name.
    QTest::newRow("senza codice, per provincia e nome")
        << t + "\"\";\"RSM\";\"SAN MARINO\";\"3\";\"\"\r\n"
        << "RSM"
        << "SAN MARINO" << DensitaArchiviata{S::Trovata, 3.0, "", FonteIndice::ArchivioUtente};
    // The user's value wins over an unreadable one of the list.
    QTest::newRow("sopra un valore illeggibile")
        << t + "\"C15\";\"TORINO\";\"DENSITA TESTO\";\"2\";\"\"\r\n"
        << "TORINO"
        << "DENSITA TESTO" << DensitaArchiviata{S::Trovata, 2.0, "", FonteIndice::ArchivioUtente};
    // A code the list no longer has changes nothing.
    QTest::newRow("codice che l'elenco non ha")
        << t + "\"Z999\";\"L^AQUILA\";\"ACCIANO\";\"9\";\"\"\r\n"
        << "L^AQUILA"
        << "ACCIANO" << DensitaArchiviata{S::Trovata, 1.5, "", FonteIndice::Archivio};
}

// The user's densities are laid over the list, record by record.
void tst_ArchivioComuni::densitaDellUtente()
{
    QFETCH(QByteArray, densita);
    QFETCH(QString, prov);
    QFETCH(QString, citta);
    QFETCH(DensitaArchiviata, attesa);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString elenco = ProvaConCodici(cartella.path());
    QVERIFY(!elenco.isEmpty());
    const QString file = cartella.filePath("DensitaUtente.csv");
    QVERIFY(ScriviFile(file, densita));
    ArchivioComuni archivio(elenco, file);
    QCOMPARE(Fallimento(archivio.Apri()), QString());
    const ArchivioComuni::Chiave chiave = ChiaveDi(prov, citta);
    const Esito<DensitaArchiviata> letta = archivio.LeggiIndice(chiave);
    QCOMPARE(Fallimento(letta), QString());
    QCOMPARE(*letta, attesa);
    // The list's own records, as the import reads them, carry no user's value.
    const Esito<ArchivioComuni::Records> record = archivio.LeggiRecord();
    QCOMPARE(Fallimento(record), QString());
    QCOMPARE(record->record.size(), RigheDiProva().size());
    QCOMPARE(record->record.first().codice, QStringLiteral("C1"));
    QCOMPARE(record->indici.first().toDouble(), 2.5);
}

// A changed densities file is read again at the next query, as the list is;
// a batch asking at most every second sees it then.
void tst_ArchivioComuni::densitaDellUtenteCambiate()
{
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString elenco = ProvaConCodici(cartella.path());
    QVERIFY(!elenco.isEmpty());
    const QString file = cartella.filePath("DensitaUtente.csv");
    ArchivioComuni archivio(elenco, file);
    QCOMPARE(Fallimento(archivio.Apri()), QString());
    QVERIFY(!archivio.Cambiato());
    const ArchivioComuni::Chiave scanno = ChiaveDi("L^AQUILA", "SCANNO");
    QCOMPARE(archivio.LeggiIndice(scanno)->valore, 2.5);

    QVERIFY(ScriviFile(file, "CODICE;INDICE\nC1;6\n"));
    QVERIFY(archivio.Cambiato());
    const Esito<DensitaArchiviata> letta = archivio.LeggiIndice(scanno);
    QCOMPARE(Fallimento(letta), QString());
    QCOMPARE(letta->valore, 6.0);
    QCOMPARE(letta->origine, FonteIndice::ArchivioUtente);

    QVERIFY(QFile::remove(file));
    QCOMPARE(archivio.LeggiIndice(scanno)->valore, 2.5);
}

void tst_ArchivioComuni::densitaDellUtenteIllegibili_data()
{
    QTest::addColumn<QByteArray>("densita");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("vuoto") << QByteArray() << "il file è vuoto";
    QTest::newRow("intestazione sconosciuta")
        << QByteArray("NOME;VALORE\nSCANNO;2\n")
        << "riga 1: l'intestazione deve essere CODICE;PROV;CITTA;INDICE;FONTE";
    QTest::newRow("valore fuori dai limiti")
        << QByteArray("CODICE;INDICE\nC1;2\nC3;25\n") << "riga 3: INDICE non può superare 20: \"25\"";
    QTest::newRow("riga senza chiave") << QByteArray("CODICE;PROV;CITTA;INDICE\n;TORINO;;2\n")
                                       << "riga 2: mancano il codice, la provincia o il nome del comune";
}

// A densities file that cannot be read stops the opening, saying which and what to do.
void tst_ArchivioComuni::densitaDellUtenteIllegibili()
{
    QFETCH(QByteArray, densita);
    QFETCH(QString, motivo);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString file = cartella.filePath("DensitaUtente.csv");
    QVERIFY(ScriviFile(file, densita));
    ArchivioComuni archivio(m_prova, file);
    QCOMPARE(
        Fallimento(archivio.Apri()),
        QStringLiteral("Impossibile leggere le densità dell'utente \"%1\": %2. Correggere il file, oppure "
                       "eliminarlo (le densità memorizzate vanno perse) e importarle di nuovo.")
            .arg(QDir::toNativeSeparators(file), motivo));
    QVERIFY(!archivio.Aperto());
}

void tst_ArchivioComuni::lasciatoDaUnAltroProgramma_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<double>("atteso"); // SCANNO's density as the copy reads it
    QTest::newRow("WAL con modifiche solo nel -wal") << "wal" << 7.5;
    QTest::newRow("WAL senza -wal") << "wal chiuso" << 7.5;
    QTest::newRow("diario caldo: la modifica è annullata") << "diario" << 2.5;
}

// Files another program left in WAL mode or half-way through a change are read
// (the settled state), and neither they nor the files beside them change.
void tst_ArchivioComuni::lasciatoDaUnAltroProgramma()
{
    QFETCH(QString, caso);
    QFETCH(double, atteso);
    QTemporaryDir qui;
    QVERIFY(qui.isValid());
    const QString origine = qui.filePath("origine.flg");
    QList<RigaProva> righe = RigheDiProva();
    for (int i = 0; i < 3000; ++i) {
        righe.append({"ITALIA", "PIEMONTE", "ASTI", QStringLiteral("RIEMPITIVO %1").arg(i), 1.0});
    }
    QCOMPARE(CreaArchivioDiProva(origine, righe), QString());
    const QString scrittura = "UPDATE Comuni SET INDICE = INDICE + 5;";

    QString percorso = qui.filePath("Comuni.flg");
    if (caso == "diario") {
        QCOMPARE(CopiaConDiarioCaldo(origine, percorso, scrittura), QString());
        QVERIFY(QFileInfo(percorso + "-journal").size() > 0);
    } else {
        QVERIFY(QFile::copy(origine, percorso));
        QCOMPARE(LasciaInWal(percorso, scrittura), QString());
        if (caso == "wal chiuso") {
            // A clean close folds the log in; the file stays in WAL mode.
            QCOMPARE(Sqlite3(percorso, "PRAGMA journal_mode;"), 0);
            QVERIFY(!QFile::exists(percorso + "-wal"));
        }
    }
    QMap<QString, QByteArray> impronte;
    for (const QString& f : QDir(qui.path()).entryList(QDir::Files)) {
        impronte.insert(f, Impronta(qui.filePath(f)));
    }

    {
        ArchivioComuni archivio(percorso);
        QCOMPARE(Fallimento(archivio.Apri()), QString());
        QCOMPARE(ComuniDi(archivio.ElencaComuni("ITALIA", "PIEMONTE", "ASTI")).size(), 3000);
        const Esito<DensitaArchiviata> d = archivio.LeggiIndice(ChiaveDi("L^AQUILA", "SCANNO"));
        QCOMPARE(StatoDi(d), Lettura::Trovata);
        QCOMPARE(ValoreDi(d), atteso);
        // A second reader of the same file, as the lookup may be.
        ArchivioComuni secondo(percorso);
        QCOMPARE(Fallimento(secondo.Apri()), QString());
        QCOMPARE(ValoreDi(secondo.LeggiIndice(ChiaveDi("L^AQUILA", "SCANNO"))), atteso);
    }
    QMap<QString, QByteArray> dopo;
    for (const QString& f : QDir(qui.path()).entryList(QDir::Files)) {
        dopo.insert(f, Impronta(qui.filePath(f)));
    }
    // -shm is SQLite's shared index of a WAL file: rebuilt by readers, no data.
    impronte.remove("Comuni.flg-shm");
    dopo.remove("Comuni.flg-shm");
    QCOMPARE(dopo, impronte);
}

void tst_ArchivioComuni::sostituitoMentreAperto_data()
{
    QTest::addColumn<bool>("rinomina"); // a new file renamed over, or the bytes rewritten in place
    QTest::newRow("riscritto sul posto") << false;
#ifdef Q_OS_UNIX
    // Windows refuses to replace a file that another handle holds open.
    QTest::newRow("rinominato al suo posto") << true;
#endif
}

// The file replaced while an archive holds it open: the next query reads the
// new file; a broken replacement gives an Italian message, and once the file
// is mended again the queries work.
void tst_ArchivioComuni::sostituitoMentreAperto()
{
    QFETCH(bool, rinomina);
    QTemporaryDir qui;
    QVERIFY(qui.isValid());
    const QString percorso = qui.filePath("Comuni.flg");
    const QString nuovo = qui.filePath("nuovo.flg");
    QList<RigaProva> righe;
    for (int i = 0; i < 2000; ++i) {
        righe.append({"ITALIA", "PIEMONTE", "TORINO", QStringLiteral("VECCHIO %1").arg(i), 1.0});
    }
    QCOMPARE(CreaArchivioDiProva(percorso, righe), QString());
    for (RigaProva& r : righe) {
        r.citta = r.citta.toString().replace("VECCHIO", "NUOVO");
        r.indice = 4.0;
    }
    QCOMPARE(CreaArchivioDiProva(nuovo, righe), QString());

    const auto sostituisci = [&](const QByteArray& dati) {
        if (rinomina) {
            const QString temporaneo = qui.filePath("temporaneo");
            QFile f(temporaneo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(dati), dati.size());
            f.close();
            std::error_code errore;
            std::filesystem::rename(temporaneo.toStdU16String(), percorso.toStdU16String(), errore);
            QVERIFY2(!errore, errore.message().c_str());
        } else {
            QFile f(percorso);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(dati), dati.size());
        }
    };
    QFile f(nuovo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray datiNuovi = f.readAll();

    ArchivioComuni archivio(percorso);
    QCOMPARE(Fallimento(archivio.Apri()), QString());
    QCOMPARE(ComuniDi(archivio.ElencaComuni("ITALIA", "PIEMONTE", "TORINO")).value(5), QString("VECCHIO 5"));
    QVERIFY(!archivio.Cambiato());

    sostituisci(datiNuovi);
    QVERIFY(archivio.Cambiato());
    const Esito<ArchivioComuni::Elenco> e = archivio.ElencaComuni("ITALIA", "PIEMONTE", "TORINO");
    QCOMPARE(Fallimento(e), QString());
    QCOMPARE(e->comuni.value(5), QString("NUOVO 5"));
    QCOMPARE(ValoreDi(archivio.LeggiIndice("ITALIA", "PIEMONTE", "TORINO", "NUOVO 5")), 4.0);

    sostituisci(QByteArray(64 * 1024, 'x'));
    const Esito<ArchivioComuni::Elenco> guasto = archivio.ElencaComuni("ITALIA", "PIEMONTE", "TORINO");
    QVERIFY2(Fallimento(guasto).contains("non è un archivio dei comuni valido"),
             qPrintable(Fallimento(guasto)));
    QVERIFY(!archivio.Aperto());
    // Unchanged since the failure: the same message, no new attempt needed.
    QVERIFY(!archivio.Cambiato());
    QCOMPARE(StatoDi(archivio.LeggiIndice("ITALIA", "PIEMONTE", "TORINO", "NUOVO 5")), Lettura::Errore);

    sostituisci(datiNuovi);
    QCOMPARE(ComuniDi(archivio.ElencaComuni("ITALIA", "PIEMONTE", "TORINO")).size(), 2000);
    QVERIFY(archivio.Aperto());
}

void tst_ArchivioComuni::motiviInItaliano_data()
{
    QTest::addColumn<int>("codice");
    for (int codice = 1; codice <= 28; ++codice) {
        QTest::addRow("codice %d", codice) << codice;
    }
    QTest::newRow("SQLITE_READONLY_ROLLBACK") << Sqlite::ReadOnlyRollback;
    QTest::newRow("SQLITE_IOERR_LOCK") << (10 | (15 << 8));
    QTest::newRow("SQLITE_CANTOPEN_ISDIR") << (14 | (2 << 8));
}

// What the user reads never carries the engine's English text.
void tst_ArchivioComuni::motiviInItaliano()
{
    QFETCH(int, codice);
    const QString motivo = MotivoSqlite(codice);
    QVERIFY(!motivo.isEmpty());
    static const QRegularExpression inglese(
        QStringLiteral("\\b(database|disk|unable|error|file is|malformed|locked|attempt|failed|not)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!inglese.match(motivo).hasMatch(), qPrintable(motivo));
    // The extended code of a known primary one says the same as the primary.
    if (codice > 0xff && codice != Sqlite::ReadOnlyRollback) {
        QCOMPARE(motivo, MotivoSqlite(codice & 0xff));
    }
    const QSqlError errore(QStringLiteral("driver text"), QStringLiteral("database disk image is malformed"),
                           QSqlError::StatementError, QString::number(codice));
    QCOMPARE(MotivoSqlite(errore), motivo);
}

QTEST_GUILESS_MAIN(tst_ArchivioComuni)
#include "tst_ArchivioComuni.moc"
