#include "tests/kit/ArchivioDiProva.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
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

    // Runs folgo10 with a home of the test's own; `limiteFile` (blocks of 512
    // bytes) caps the size of any file it writes, as a full disk would.
    Esito Esegui(const QStringList& argomenti, int limiteFile = 0) const
    {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // No window system at all: a mode that tried to open one would fail.
        ambiente.remove(QStringLiteral("DISPLAY"));
        ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        ambiente.insert(QStringLiteral("HOME"), m_casa.path());
        ambiente.remove(QStringLiteral("XDG_DATA_HOME"));
        if (!m_datiUtente.isEmpty()) {
            ambiente.insert(QStringLiteral("XDG_DATA_HOME"), m_datiUtente);
        }
        p.setProcessEnvironment(ambiente);
        if (limiteFile > 0) {
            // An ignored SIGXFSZ stays ignored across exec: writes then fail with EFBIG.
            p.start(
                QStringLiteral("bash"),
                QStringList{"-c",
                            QStringLiteral("ulimit -f %1; trap '' XFSZ; exec \"$0\" \"$@\"").arg(limiteFile),
                            QStringLiteral(FOLGO10)} +
                    argomenti);
        } else {
            p.start(QStringLiteral(FOLGO10), argomenti);
        }
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    QString ArchivioUtente() const
    {
        return QDir(m_datiUtente.isEmpty() ? m_casa.filePath(".local/share") : m_datiUtente)
            .filePath("folgo10/DensitaUtente.csv");
    }

    QString FileCsv(const QByteArray& contenuto)
    {
        const QString percorso = m_casa.filePath(QStringLiteral("densita-%1.csv").arg(++m_file));
        QFile f(percorso);
        if (!f.open(QIODevice::WriteOnly) || f.write(contenuto) != contenuto.size()) {
            return {};
        }
        return percorso;
    }

    static QByteArray Impronta(const QString& percorso)
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
    }

    static QStringList FileIn(const QString& cartella)
    {
        return QDir(cartella).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_casa;
    QString m_datiUtente; // XDG_DATA_HOME, empty for the default below HOME
    int m_file = 0;

private slots:
    void init()
    {
        QVERIFY(m_casa.isValid());
        QDir(m_casa.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_casa.path()));
        m_datiUtente.clear();
    }

    void aiuto()
    {
        const Esito e = Esegui({QStringLiteral("--help")});
        QCOMPARE(e.stato, 0);
        QVERIFY2(e.uscita.startsWith(QStringLiteral("Uso: folgo10")), qPrintable(e.uscita));
        for (const char* opzione : {"--help", "--importa-densita FILE", "--archivio"}) {
            QVERIFY2(e.uscita.contains(QLatin1String(opzione)), opzione);
        }
        QCOMPARE(e.errori, QString());
    }

    // The Done-when path: into a fresh home, the user's densities beside the list.
    void importaEArchivio()
    {
        const QString distribuito = QFileInfo(QStringLiteral(FOLGO10)).dir().filePath("Comuni.flg");
        Esito e = Esegui({"--archivio"});
        QCOMPARE(e.stato, 0);
        QCOMPARE(e.uscita, QDir::toNativeSeparators(distribuito) + '\n');

        const QByteArray prima = Impronta(distribuito);
        e = Esegui({"--importa-densita", FileCsv("PROV;CITTA;INDICE\nL^AQUILA;L^AQUILA;2,5\nMILANO;MILANO;4\n"
                                                 "CATANIA;VALVERDE;3,1\nPAVIA;VALVERDE;1.9\n")});
        QVERIFY2(e.stato == 0, qPrintable(e.errori));
        QCOMPARE(e.uscita,
                 QStringLiteral("Archivio delle densità: %1\nValori memorizzati: 4, di cui sostituiti: 0.\n")
                     .arg(ArchivioUtente()));
        QCOMPARE(e.errori, QString());
        QCOMPARE(ArchivioUtente(), m_casa.filePath(".local/share/folgo10/DensitaUtente.csv"));
        QCOMPARE(Impronta(distribuito), prima);
        const auto contenuto = [this] {
            QFile f(ArchivioUtente());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("illeggibile");
        };
        QCOMPARE(contenuto(), QByteArray("CODICE;PROV;CITTA;INDICE;FONTE\r\n"
                                         "\"A345\";\"L^AQUILA\";\"L^AQUILA\";\"2,5\";\"\"\r\n"
                                         "\"F205\";\"MILANO\";\"MILANO\";\"4\";\"\"\r\n"
                                         "\"L658\";\"CATANIA\";\"VALVERDE\";\"3,1\";\"\"\r\n"
                                         "\"L659\";\"PAVIA\";\"VALVERDE\";\"1,9\";\"\"\r\n"));

        e = Esegui({"--archivio"});
        QCOMPARE(e.stato, 0);
        QCOMPARE(e.uscita, QDir::toNativeSeparators(distribuito) + '\n' + ArchivioUtente() + '\n');

        // A later import merges.
        e = Esegui({"--importa-densita", FileCsv("CODICE;INDICE\nL658;2\nF205;4\n")});
        QVERIFY2(e.stato == 0, qPrintable(e.errori));
        QVERIFY2(e.uscita.contains("Valori memorizzati: 2, di cui sostituiti: 1."), qPrintable(e.uscita));
        QCOMPARE(contenuto(), QByteArray("CODICE;PROV;CITTA;INDICE;FONTE\r\n"
                                         "\"A345\";\"L^AQUILA\";\"L^AQUILA\";\"2,5\";\"\"\r\n"
                                         "\"F205\";\"MILANO\";\"MILANO\";\"4\";\"\"\r\n"
                                         "\"L658\";\"CATANIA\";\"VALVERDE\";\"2\";\"\"\r\n"
                                         "\"L659\";\"PAVIA\";\"VALVERDE\";\"1,9\";\"\"\r\n"));
    }

    // An earlier version's full copy in the user's folder: the first start
    // carries its densities over and says so in one line, later ones say nothing.
    void archivioPrecedente()
    {
        const QString distribuito = QFileInfo(QStringLiteral(FOLGO10)).dir().filePath("Comuni.flg");
        const QString vecchio = m_casa.filePath(".local/share/folgo10/Comuni.flg");
        QVERIFY(QDir().mkpath(QFileInfo(vecchio).path()));
        QVERIFY(QFile::copy(distribuito, vecchio));
        QVERIFY(QFile::setPermissions(vecchio, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(Sqlite3(vecchio, "UPDATE Comuni SET INDICE = 3.5 WHERE CODICE = 'H501';"), 0);

        Esito e = Esegui({"--archivio"});
        QCOMPARE(e.stato, 0);
        QCOMPARE(e.errori,
                 QStringLiteral("Le densità dell'archivio dell'utente \"%1\" sono ora nel file \"%2\" "
                                "(densità conservate: 1).\n")
                     .arg(vecchio, ArchivioUtente()));
        QCOMPARE(e.uscita, distribuito + '\n' + ArchivioUtente() + '\n');
        e = Esegui({"--archivio"});
        QCOMPARE(e.errori, QString());
        // The batch finds ROMA's value without a column INDICE.
        const QString tabella = FileCsv("H;L;W;POSIZIONE;STATO;PROV;CITTA;INDICE;TIPO;RISCHIO;METALLICA\n"
                                        "10;10;10;2;ITALIA;ROMA;ROMA;;Scuole;Ordinario;\n");
        e = Esegui({"--valuta", tabella});
        QVERIFY2(e.stato == 0, qPrintable(e.errori));
        QVERIFY2(e.uscita.contains(";3,5;"), qPrintable(e.uscita));
    }

    void rifiutato_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("messaggio");
        const QByteArray t = "PROV;CITTA;INDICE\nMILANO;MILANO;4\n";
        QTest::newRow("zero") << t + "ROMA;ROMA;0\n"
                              << "riga 3: INDICE deve essere maggiore di 0: \"0\"";
        QTest::newRow("21") << t + "ROMA;ROMA;21\n"
                            << "riga 3: INDICE non può superare 20: \"21\"";
        QTest::newRow("testo") << t + "ROMA;ROMA;tanti\n"
                               << "riga 3: INDICE non è un numero: \"tanti\"";
        QTest::newRow("nome sconosciuto") << t + "ROMA;ROMANA;2\n"
                                          << "riga 3: comune sconosciuto nella provincia ROMA: \"ROMANA\"";
        QTest::newRow("campo mancante") << t + "ROMA;2\n"
                                        << "riga 3: mancano dei campi: 2 invece dei 3";
        QTest::newRow("UTF-8, poi no") << t + "Forl\xC3\xAC;FORL\xC3\x8C;1\nROMA;ROM\xC0;2\n"
                                       << "riga 4: il testo non è in UTF-8 come nelle righe precedenti";
    }

    // Each refused file names its line, exits 1 and leaves the archive as it was.
    void rifiutato()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, messaggio);
        QCOMPARE(Esegui({"--importa-densita", FileCsv("CODICE;INDICE\nA345;2,5\n")}).stato, 0);
        const QByteArray prima = Impronta(ArchivioUtente());
        const QStringList file = FileIn(QFileInfo(ArchivioUtente()).path());

        const Esito e = Esegui({"--importa-densita", FileCsv(contenuto)});
        QCOMPARE(e.stato, 1);
        QVERIFY2(e.errori.startsWith(messaggio), qPrintable(e.errori));
        QCOMPARE(e.errori.count('\n'), 2); // the line, then what to do
        QVERIFY2(e.errori.contains("Nessun valore è stato memorizzato"), qPrintable(e.errori));
        QCOMPARE(e.uscita, QString());
        QCOMPARE(Impronta(ArchivioUtente()), prima);
        QCOMPARE(FileIn(QFileInfo(ArchivioUtente()).path()), file);
    }

    void avvisiSempreMostrati_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<int>("stato");
        QTest::addColumn<QString>("errori");
        const QString virgola = QStringLiteral(
            "Il file separa i campi con la virgola: letto così (il separatore atteso è \";\").\n");
        QTest::newRow("accettato") << QByteArray("PROV,CITTA,INDICE\nMILANO,MILANO,4\n") << 0 << virgola;
        QTest::newRow("rifiutato") << QByteArray("PROV,CITTA,INDICE\nMILANO,MILANO,40\n") << 1
                                   << virgola +
                                          "riga 2: INDICE non può superare 20: \"40\"\n"
                                          "Nessun valore è stato memorizzato: correggere le righe indicate "
                                          "e ripetere l'importazione.\n";
    }

    // How the file was read comes first on standard error, whatever the outcome.
    void avvisiSempreMostrati()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(int, stato);
        QFETCH(QString, errori);
        const Esito e = Esegui({"--importa-densita", FileCsv(contenuto)});
        QCOMPARE(e.stato, stato);
        QCOMPARE(e.errori, errori);
        QCOMPARE(e.uscita, stato == 0
                               ? QStringLiteral("Archivio delle densità: %1\nValori memorizzati: 1, di cui "
                                                "sostituiti: 0.\n")
                                     .arg(ArchivioUtente())
                               : QString());
    }

    void nonScrivibile_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("frammento");
        QTest::newRow("cartella dei dati è un file") << "file"
                                                     << "Impossibile creare la cartella";
        QTest::newRow("cartella dei dati in sola lettura") << "proc"
                                                           << "Impossibile creare la cartella";
        QTest::newRow("disco pieno") << "pieno"
                                     << "Le densità memorizzate non sono state modificate";
        QTest::newRow("file delle densità mancante") << "mancante"
                                                     << "Impossibile leggere il file delle densità";
    }

    // The files cannot be read or written: an Italian message, exit 2, nothing half-written.
    void nonScrivibile()
    {
        QFETCH(QString, caso);
        QFETCH(QString, frammento);
        QString csv = FileCsv("CODICE;INDICE\nA345;2,5\n");
        int limite = 0;
        QByteArray prima;
        if (caso == "file") {
            QVERIFY(QDir().mkpath(m_casa.filePath(".local/share")));
            QFile f(m_casa.filePath(".local/share/folgo10"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (caso == "proc") {
            m_datiUtente = "/proc/self/non-scrivibile";
        } else if (caso == "pieno") {
            QCOMPARE(Esegui({"--importa-densita", csv}).stato, 0);
            prima = Impronta(ArchivioUtente());
            // Long sources: the new file is well over the 1 KiB limit.
            const QByteArray fonte(190, 'x');
            csv = FileCsv("CODICE;INDICE;FONTE\nF205;4;" + fonte + "\nH501;3;" + fonte + "\nL658;2;" + fonte +
                          "\nL659;1;" + fonte + "\nA074;1;" + fonte + "\nA109;1;" + fonte + "\n");
            limite = 1;
        } else {
            csv = m_casa.filePath("nessuno.csv");
        }
        const QStringList file = FileIn(QFileInfo(ArchivioUtente()).path());
        const Esito e = Esegui({"--importa-densita", csv}, limite);
        QCOMPARE(e.stato, 2);
        QVERIFY2(e.errori.contains(frammento), qPrintable(e.errori));
        QCOMPARE(e.uscita, QString());
        QCOMPARE(FileIn(QFileInfo(ArchivioUtente()).path()), file);
        if (caso == "pieno") {
            QCOMPARE(Impronta(ArchivioUtente()), prima);
        } else {
            QVERIFY(!QFileInfo::exists(ArchivioUtente()));
        }
    }

    void archivioMancante()
    {
        // A copy of the program with no archive beside it and none of the user's.
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QString copia = bin.filePath("folgo10");
        QVERIFY(QFile::copy(QStringLiteral(FOLGO10), copia));
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("HOME", m_casa.path());
        ambiente.remove("XDG_DATA_HOME");
        p.setProcessEnvironment(ambiente);
        p.start(copia, {"--archivio"});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 1);
        const QString errori = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(errori.startsWith("Nessun archivio dei comuni trovato."), qPrintable(errori));
        // The user's folder holds no list to look for.
        QVERIFY2(!errori.contains(m_casa.filePath(".local/share")), qPrintable(errori));
        QVERIFY2(errori.contains(bin.filePath("Comuni.flg")), qPrintable(errori));
    }

    void usoSbagliato_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("opzione sconosciuta") << QStringList{"--boh"} << "Opzione sconosciuta: --boh";
        QTest::newRow("argomento in piu")
            << QStringList{"--help", "x"} << "L'opzione --help non vuole argomenti.";
        QTest::newRow("importa senza file")
            << QStringList{"--importa-densita"} << "L'opzione --importa-densita vuole un argomento";
        QTest::newRow("importa due file") << QStringList{"--importa-densita", "a.csv", "b.csv"}
                                          << "L'opzione --importa-densita vuole un argomento";
        QTest::newRow("archivio con argomento")
            << QStringList{"--archivio", "x"} << "L'opzione --archivio non vuole argomenti.";
        QTest::newRow("help con un'opzione")
            << QStringList{"--help", "--boh"} << "L'opzione --help non vuole argomenti.";
        QTest::newRow("archivio con un'opzione")
            << QStringList{"--archivio", "--boh=1"} << "L'opzione --archivio non vuole argomenti.";
        QTest::newRow("importa con un'opzione")
            << QStringList{"--importa-densita", "--boh"} << "L'opzione --importa-densita non conosce --boh.";
        QTest::newRow("importa con un'opzione breve") << QStringList{"--importa-densita", "-x.csv"}
                                                      << "L'opzione --importa-densita non conosce -x.csv.";
        QTest::newRow("importa due file dopo --") << QStringList{"--importa-densita", "--", "a.csv", "b.csv"}
                                                  << "L'opzione --importa-densita vuole un argomento";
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

    // After `--` a name that begins with dashes is the file, not an option.
    void fileDopoDoppioTrattino()
    {
        const Esito e = Esegui({"--importa-densita", "--", "--nessuno.csv"});
        QCOMPARE(e.stato, 2);
        QVERIFY2(e.errori.startsWith("Impossibile leggere il file delle densità \"--nessuno.csv\":"),
                 qPrintable(e.errori));
        QCOMPARE(e.uscita, QString());
    }
};

QTEST_GUILESS_MAIN(tst_RigaDiComando)
#include "tst_RigaDiComando.moc"
