#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// The import as many users run it: many at once into one archive, a big
// file in flat memory, and an install where the user's archive would be the
// shipped file.
class TestImportazioniInsieme final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_casa;

    QProcessEnvironment Ambiente(const QString& dati) const
    {
        QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
        a.insert(QStringLiteral("HOME"), m_casa.path());
        a.remove(QStringLiteral("XDG_DATA_HOME"));
        if (!dati.isEmpty()) {
            a.insert(QStringLiteral("XDG_DATA_HOME"), dati);
        }
        return a;
    }

    QString Scrivi(const QString& nome, const QByteArray& dati) const
    {
        QFile f(m_casa.filePath(nome));
        return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size() ? f.fileName() : QString();
    }

    static QByteArray Impronta(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
    }

    // CODICE -> INDICE of every record with a value.
    // The user's densities file, read as written: "CODICE";"PROV";"CITTA";"INDICE";"FONTE".
    static QMap<QString, double> Valori(const QString& densita)
    {
        QMap<QString, double> v;
        QFile f(densita);
        if (!f.open(QIODevice::ReadOnly)) {
            return v;
        }
        f.readLine();
        while (!f.atEnd()) {
            const QList<QByteArray> campi = f.readLine().trimmed().split(';');
            if (campi.size() == 5) {
                const auto senzaVirgolette = [](const QByteArray& c) {
                    return QString::fromUtf8(c.mid(1, c.size() - 2));
                };
                v.insert(senzaVirgolette(campi[0]), senzaVirgolette(campi[3]).replace(u',', u'.').toDouble());
            }
        }
        return v;
    }

private slots:
    void initTestCase() { QVERIFY(m_casa.isValid()); }

    // Twenty imports of different municipalities started together: every
    // one that says it stored its value finds it in the final archive.
    void ventiInsieme()
    {
        const QString dati = m_casa.filePath(QStringLiteral("venti"));
        QStringList codici;
        {
            const QString nome = QUuid::createUuid().toString();
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
                db.setDatabaseName(QStringLiteral(FOLGO_COMUNI_DB));
                db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
                QSqlQuery q(db);
                QVERIFY(db.open() && q.exec(QStringLiteral("SELECT CODICE FROM Comuni WHERE CODICE <> '' "
                                                           "ORDER BY rowid LIMIT 20")));
                while (q.next()) {
                    codici << q.value(0).toString();
                }
            }
            QSqlDatabase::removeDatabase(nome);
        }
        QCOMPARE(codici.size(), 20);
        std::vector<std::unique_ptr<QProcess>> corse;
        for (qsizetype i = 0; i < codici.size(); ++i) {
            // 1,1 to 3,0: each its own value.
            const QString valore = QStringLiteral("%1,%2").arg(1 + (i + 1) / 10).arg((i + 1) % 10);
            const QString csv = Scrivi(QStringLiteral("v%1.csv").arg(i),
                                       ("CODICE;INDICE\n" + codici[i] + ";" + valore + "\n").toUtf8());
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(Ambiente(dati));
            p->start(QStringLiteral(FOLGO10), {QStringLiteral("--importa-densita"), csv});
            corse.push_back(std::move(p));
        }
        int riuscite = 0;
        const QString archivio = dati + QStringLiteral("/folgo10/DensitaUtente.csv");
        QMap<QString, double> attesi;
        for (qsizetype i = 0; i < codici.size(); ++i) {
            QProcess& p = *corse[std::size_t(i)];
            QVERIFY(p.waitForFinished(120000));
            const QString errori = QString::fromUtf8(p.readAllStandardError());
            if (p.exitCode() == 0) {
                ++riuscite;
                attesi.insert(codici[i], (1 + (i + 1) / 10) + ((i + 1) % 10) / 10.0);
            } else {
                // Only a wait that ran out may fail, and it says so.
                QCOMPARE(p.exitCode(), 2);
                QVERIFY2(errori.contains(QStringLiteral("un'altra importazione")), qPrintable(errori));
            }
        }
        qInfo("%d of 20 imports stored their value", riuscite);
        QVERIFY(riuscite > 0);
        const QMap<QString, double> valori = Valori(archivio);
        for (auto it = attesi.cbegin(); it != attesi.cend(); ++it) {
            QVERIFY2(valori.contains(it.key()), qPrintable(it.key()));
            QCOMPARE(valori.value(it.key()), it.value());
        }
        QCOMPARE(valori.size(), attesi.size());
        QVERIFY(!QFile::exists(archivio + QStringLiteral(".lock")));
        QCOMPARE(QDir(dati + QStringLiteral("/folgo10")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("DensitaUtente.csv")});
    }

    // A file of 100 MB: read as a stream, the program stays under 150 MB.
    void fileGrande()
    {
        const QString csv = m_casa.filePath(QStringLiteral("grande.csv"));
        {
            QFile f(csv);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("CODICE;INDICE\n");
            // The same value again and again is accepted: 100 MB of lines.
            const QByteArray blocco = QByteArray("A345;2,5\n").repeated(100000);
            while (f.size() < 100 * 1024 * 1024) {
                QCOMPARE(f.write(blocco), blocco.size());
            }
        }
        const QString dati = m_casa.filePath(QStringLiteral("grande-dati"));
        QProcessEnvironment a = Ambiente(dati);
        // Under AddressSanitizer freed memory waits in a quarantine of 256 MB:
        // the sanitizer's, not the program's.
        a.insert(QStringLiteral("ASAN_OPTIONS"),
                 a.value(QStringLiteral("ASAN_OPTIONS")) +
                     QStringLiteral(":quarantine_size_mb=0:thread_local_quarantine_size_kb=0"));
        QList<QByteArray> ambiente;
        for (const QString& v : a.toStringList()) {
            ambiente << v.toLocal8Bit();
        }
        std::vector<char*> envp;
        for (QByteArray& v : ambiente) {
            envp.push_back(v.data());
        }
        envp.push_back(nullptr);
        QByteArray programma = QByteArrayLiteral(FOLGO10);
        QByteArray opzione = "--importa-densita";
        QByteArray file = QFile::encodeName(csv);
        char* argv[] = {programma.data(), opzione.data(), file.data(), nullptr};
        pid_t pid = 0;
        QCOMPARE(posix_spawn(&pid, programma.constData(), nullptr, nullptr, argv, envp.data()), 0);
        int stato = 0;
        rusage uso = {};
        // wait4 gives this child's own peak resident size.
        QCOMPARE(wait4(pid, &stato, 0, &uso), pid);
        QVERIFY(WIFEXITED(stato));
        QCOMPARE(WEXITSTATUS(stato), 0);
        qInfo("peak resident size of a 100 MB import: %ld KB", uso.ru_maxrss);
        QVERIFY(uso.ru_maxrss < 150 * 1024);
        QCOMPARE(Valori(dati + QStringLiteral("/folgo10/DensitaUtente.csv")).value(QStringLiteral("A345")),
                 2.5);
    }

    // The lock of an import that is gone and cannot be removed (another's
    // file in a shared folder) is said for what it is, with the file to
    // remove; a living import's lock is waited for, as before.
    void bloccoRimasto_data()
    {
        QTest::addColumn<bool>("finito");
        QTest::newRow("importazione in corso") << false;
        // A file the user cannot remove in a folder the user writes takes
        // another owner: root makes it and runs the import as nobody.
        if (geteuid() == 0) {
            QTest::newRow("importazione interrotta") << true;
        }
    }

    void bloccoRimasto()
    {
        QFETCH(bool, finito);
        QTemporaryDir dati;
        QVERIFY(dati.isValid());
        QVERIFY(QFile::setPermissions(dati.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther));
        const QString cartella = dati.filePath(QStringLiteral("folgo10"));
        QVERIFY(QDir().mkdir(cartella));
        const QString nomeBlocco = cartella + QStringLiteral("/DensitaUtente.csv.lock");
        std::optional<QLockFile> vivo;
        if (finito) {
            // Sticky and open to all, as /tmp: only its owner removes a file in it.
            QCOMPARE(chmod(QFile::encodeName(cartella).constData(), 01777), 0);
            const pid_t figlio = fork();
            if (figlio == 0) {
                QLockFile blocco(nomeBlocco);
                _exit(blocco.tryLock(0) ? 0 : 1); // left behind: no destructor runs
            }
            int stato = 0;
            QCOMPARE(waitpid(figlio, &stato, 0), figlio);
            QVERIFY(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
        } else {
            vivo.emplace(nomeBlocco);
            QVERIFY(vivo->tryLock(0));
        }
        const QString csv = dati.filePath(QStringLiteral("d.csv"));
        {
            QFile f(csv);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("CODICE;INDICE\nA345;2,5\n");
        }
        QProcess p;
        QProcessEnvironment ambiente = Ambiente(dati.path());
        ambiente.insert(QStringLiteral("HOME"), dati.path());
        ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        p.setProcessEnvironment(ambiente);
        const QStringList argomenti{QStringLiteral("--importa-densita"), csv};
        if (finito) {
            p.start(QStringLiteral("setpriv"),
                    QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                QStringLiteral("--clear-groups"), QStringLiteral("--"),
                                QStringLiteral(FOLGO10)} +
                        argomenti);
        } else {
            p.start(QStringLiteral(FOLGO10), argomenti);
        }
        QVERIFY(p.waitForFinished(60000));
        const QString errori = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 2);
        const QString atteso =
            finito
                ? QStringLiteral("Importazione non eseguita: il file di blocco \"%1\" è rimasto da "
                                 "un'importazione interrotta e il programma non può eliminarlo: eliminarlo a "
                                 "mano, poi ripetere l'importazione. Le densità memorizzate non sono "
                                 "state modificate.")
                      .arg(nomeBlocco)
                : QStringLiteral("un'altra importazione sta ancora scrivendo le densità dell'utente (blocco "
                                 "\"%1\"")
                      .arg(nomeBlocco);
        QVERIFY2(errori.contains(atteso), qPrintable(errori));
        QVERIFY(!QFileInfo::exists(cartella + QStringLiteral("/DensitaUtente.csv")));
    }

    // Installed with the prefix ~/.local: the shipped list lies where an
    // earlier version kept the user's copy. It is never taken for one: the
    // import writes the user's densities beside it and leaves it as it was.
    void installazioneInLocal()
    {
        const QString bin = m_casa.filePath(QStringLiteral(".local/bin"));
        const QString share = m_casa.filePath(QStringLiteral(".local/share/folgo10"));
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(share));
        const QString programma = bin + QStringLiteral("/folgo10");
        const QString distribuito = share + QStringLiteral("/Comuni.flg");
        QVERIFY(QFile::copy(QStringLiteral(FOLGO10), programma));
        QVERIFY(QFile::copy(QStringLiteral(FOLGO_COMUNI_DB), distribuito));
        const QByteArray prima = Impronta(distribuito);
        QProcess p;
        p.setProcessEnvironment(Ambiente(QString()));
        p.start(programma,
                {QStringLiteral("--importa-densita"), Scrivi("l.csv", "CODICE;INDICE\nA345;2,5\n")});
        QVERIFY(p.waitForFinished(60000));
        const QString errori = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(errori, QString());
        QCOMPARE(Impronta(distribuito), prima);
        QCOMPARE(QDir(share).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("Comuni.flg"), QStringLiteral("DensitaUtente.csv")}));
        QCOMPARE(Valori(share + QStringLiteral("/DensitaUtente.csv")).value(QStringLiteral("A345")), 2.5);
    }
};

QTEST_GUILESS_MAIN(TestImportazioniInsieme)
#include "tst_ImportazioniInsieme.moc"
