/*
 * Passes the same INI file between Impostazioni and QSettings, each acting once as the writer and
 * once as the reader, so the two must agree on quoting, escaping and lists. Both directions draw
 * on one table of values and work in a temporary directory that goes away with the slot. The
 * remaining cases start from a hand-written file, compare the default path with the one QSettings
 * picks, and on Unix put a FIFO where the file belongs. No state passes between the slots, so each
 * can run alone.
 */
#include "location/Impostazioni.h"
#include "location/Percorsi.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// The settings file: Qt's own INI files are read (the file earlier versions
// wrote), what is written reads back in Qt too, and a file the program may
// not replace is refused with its name and the reason, never blocking.
class tst_Impostazioni final : public QObject
{
    Q_OBJECT

private slots:
    void valoriScrittiDaQt_data();
    void valoriScrittiDaQt();
    // Qt Test finds a slot's rows by its name plus _data, so this forwards to the shared table: a
    // row added there is tested in both directions.
    void valoriLettiDaQt_data() { valoriScrittiDaQt_data(); }
    void valoriLettiDaQt();
    void altreImpostazioniTenute();
    void stessoFileDiPrima();
#ifdef Q_OS_UNIX
    void fileNonOrdinario();
#endif
};

void tst_Impostazioni::valoriScrittiDaQt_data()
{
    QTest::addColumn<QString>("valore");
    QTest::newRow("semplice") << QStringLiteral("Ing. Maria Rossi");
    QTest::newRow("accenti e apostrofo") << QStringLiteral("Per. ind. Niccolò D'Amico");
    QTest::newRow("virgola e punto e virgola") << QStringLiteral("Rossi, Bianchi; Verdi");
    // Unescaped, the value ends in a backslash, which would swallow the closing quote if it were
    // written as it stands.
    QTest::newRow("virgolette e barra") << QStringLiteral("\"Studio\" C:\\Lavori\\");
    QTest::newRow("spazi ai margini") << QStringLiteral("  Rossi  ");
    QTest::newRow("a capo e tabulazione") << QStringLiteral("riga 1\nriga 2\tfine");
    // QSettings marks its encoded types with a leading @, so it stores this text as @@studio and
    // the reader has to drop one.
    QTest::newRow("chiocciola iniziale") << QStringLiteral("@studio");
    // QCOMPARE holds a null QString equal to an empty one, so either may come back.
    QTest::newRow("vuoto") << QString();
}

void tst_Impostazioni::valoriScrittiDaQt()
{
    QFETCH(QString, valore);
    QTemporaryDir qui;
    QVERIFY(qui.isValid());
    const QString ini = qui.filePath(QStringLiteral("Folgo10.ini"));
    {
        QSettings qt(ini, QSettings::IniFormat);
        qt.setValue(QStringLiteral("stampa/tecnico"), valore);
        // The comma separates list items in the INI format; "/a, b" must come back as one item and
        // not two.
        qt.setValue(QStringLiteral("cartelle"), QStringList{QStringLiteral("/a, b"), valore});
        // setValue only changes memory; sync writes the file, so the status checked next covers
        // the writing too.
        qt.sync();
        QCOMPARE(qt.status(), QSettings::NoError);
    }
    const Impostazioni impostazioni(ini);
    QCOMPARE(impostazioni.Valore(QStringLiteral("stampa/tecnico")), valore);
    QCOMPARE(impostazioni.Elenco(QStringLiteral("cartelle")), (QStringList{QStringLiteral("/a, b"), valore}));
    QCOMPARE(impostazioni.Valore(QStringLiteral("stampa/altro")), QString());
}

void tst_Impostazioni::valoriLettiDaQt()
{
    QFETCH(QString, valore);
    QTemporaryDir qui;
    QVERIFY(qui.isValid());
    // The Folgo10 subdirectory does not exist yet, so the first Imposta has to create it for the
    // write to succeed.
    const QString ini = qui.filePath(QStringLiteral("Folgo10/Folgo10.ini"));
    Impostazioni impostazioni(ini);
    QCOMPARE(impostazioni.Imposta(QStringLiteral("stampa/tecnico"), valore).Riuscito(), true);
    QCOMPARE(
        impostazioni.ImpostaElenco(QStringLiteral("ultime/pdf"), {valore, QStringLiteral("x,y")}).Riuscito(),
        true);
    QCOMPARE(impostazioni.Valore(QStringLiteral("stampa/tecnico")), valore);
    // Opened only after both writes, so QSettings parses the finished file.
    const QSettings qt(ini, QSettings::IniFormat);
    QCOMPARE(qt.value(QStringLiteral("stampa/tecnico")).toString(), valore);
    QCOMPARE(qt.value(QStringLiteral("ultime/pdf")).toStringList(),
             (QStringList{valore, QStringLiteral("x,y")}));
}

// The file earlier versions kept through QSettings is the one read now, so
// the technician remembered then is still proposed.
void tst_Impostazioni::stessoFileDiPrima()
{
    const QSettings qt(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Folgo10"),
                       QStringLiteral("Folgo10"));
    QCOMPARE(PercorsoImpostazioni(), QDir::cleanPath(qt.fileName()));
}

void tst_Impostazioni::altreImpostazioniTenute()
{
    QTemporaryDir qui;
    QVERIFY(qui.isValid());
    const QString ini = qui.filePath(QStringLiteral("Folgo10.ini"));
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // QSettings gives keys under [General] no prefix, so versione is asked for by its bare name
    // below. Blanks around the equals sign are dropped, while those inside the quotes belong to
    // the value.
    f.write("; scritto a mano\n[General]\nversione=3\n\n[stampa]\ntecnico=Ing. Rossi\naltro = \"  x \"\n");
    f.close();
    Impostazioni impostazioni(ini);
    // altro exists only under stampa, so the bare key must not find it.
    QCOMPARE(impostazioni.Valore(QStringLiteral("altro")), QString());
    QCOMPARE(impostazioni.Valore(QStringLiteral("stampa/altro")), QStringLiteral("  x "));
    QVERIFY(
        impostazioni.Imposta(QStringLiteral("stampa/tecnico"), QStringLiteral("Ing. Bianchi")).Riuscito());
    QCOMPARE(impostazioni.Valore(QStringLiteral("versione")), QStringLiteral("3"));
    QCOMPARE(impostazioni.Valore(QStringLiteral("stampa/altro")), QStringLiteral("  x "));
    QCOMPARE(impostazioni.Valore(QStringLiteral("stampa/tecnico")), QStringLiteral("Ing. Bianchi"));
    QVERIFY(!impostazioni.DaSegnalare());
}

#ifdef Q_OS_UNIX
void tst_Impostazioni::fileNonOrdinario()
{
    QTemporaryDir qui;
    QVERIFY(qui.isValid());
    const QString ini = qui.filePath(QStringLiteral("Folgo10.ini"));
    // Mode 0600 lets the owner read and write, so a refusal comes from the kind of file and not
    // from its permissions.
    QCOMPARE(mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
    Impostazioni impostazioni(ini);
    // Read at once (a blocking open would hang here until the test's timeout).
    QCOMPARE(impostazioni.Valore(QStringLiteral("stampa/tecnico")), QString());
    const Esito<> scritto = impostazioni.Imposta(QStringLiteral("stampa/tecnico"), QStringLiteral("Rossi"));
    QVERIFY(!scritto);
    QCOMPARE(scritto.Motivo(),
             QStringLiteral("Il file delle impostazioni \"%1\" non può essere letto: non è un "
                            "file ordinario.")
                 .arg(ini));
    // A failure is announced once: the first call answers true, later ones false, even after
    // another refused write.
    QVERIFY(impostazioni.DaSegnalare());
    QVERIFY(!impostazioni.DaSegnalare());
    QVERIFY(!impostazioni.Imposta(QStringLiteral("stampa/tecnico"), QStringLiteral("Rossi")));
    QVERIFY(!impostazioni.DaSegnalare());
}
#endif

QTEST_GUILESS_MAIN(tst_Impostazioni)
#include "tst_Impostazioni.moc"
