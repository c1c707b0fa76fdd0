#include <QProcess>
#include <QTest>

// folgo10 started with options: each mode answers on the console, with its
// exit status, and shows no window (the test has no display to show one on).
class tst_RigaDiComando final : public QObject
{
    Q_OBJECT

    struct Esito
    {
        int stato = -1;
        QString uscita;
        QString errori;
    };

    static Esito Esegui(const QStringList& argomenti)
    {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // No window system at all: a mode that tried to open one would fail.
        ambiente.remove(QStringLiteral("DISPLAY"));
        ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        p.setProcessEnvironment(ambiente);
        p.start(QStringLiteral(FOLGO10), argomenti);
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void aiuto()
    {
        const Esito e = Esegui({QStringLiteral("--help")});
        QCOMPARE(e.stato, 0);
        QVERIFY2(e.uscita.startsWith(QStringLiteral("Uso: folgo10")), qPrintable(e.uscita));
        QVERIFY(e.uscita.contains(QStringLiteral("--help")));
        QCOMPARE(e.errori, QString());
    }

    void usoSbagliato_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("opzione sconosciuta") << QStringList{"--boh"} << "Opzione sconosciuta: --boh";
        QTest::newRow("argomento in piu")
            << QStringList{"--help", "x"} << "L'opzione --help non vuole argomenti.";
    }

    void usoSbagliato()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(QString, messaggio);
        const Esito e = Esegui(argomenti);
        QCOMPARE(e.stato, 2);
        QVERIFY2(e.errori.contains(messaggio), qPrintable(e.errori));
        QCOMPARE(e.uscita, QString());
    }
};

QTEST_GUILESS_MAIN(tst_RigaDiComando)
#include "tst_RigaDiComando.moc"
