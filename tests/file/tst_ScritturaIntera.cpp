#include "file/DispositivoIntero.h"
#include "file/ScritturaIntera.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

// The one writer: whole files or none, never through a link, special files
// written as they are.
class TestScritturaIntera final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_cartella;

    QString Percorso(const QString& nome) const { return m_cartella.filePath(nome); }
    static QByteArray Leggi(const QString& percorso)
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illeggibile>");
    }
    static void Crea(const QString& percorso, const QByteArray& dati)
    {
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(dati), dati.size());
    }
    QStringList Contenuto() const
    {
        return QDir(m_cartella.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

private slots:
    void init()
    {
        QVERIFY(m_cartella.isValid());
        for (const QString& nome : Contenuto()) {
            const QFileInfo voce(Percorso(nome));
            QVERIFY(voce.isDir() && !voce.isSymLink() ? QDir(voce.filePath()).removeRecursively()
                                                      : QFile::remove(voce.filePath()));
        }
    }

    // What is already at the name, and what each option makes of it.
    void nomeEsistente_data()
    {
        QTest::addColumn<QString>("presente"); // "", "file", "link", "orfano", "cartella"
        QTest::addColumn<int>("opzione");
        QTest::addColumn<QString>("scritto"); // the name answered; empty: refused
        QTest::addColumn<QString>("rifiuto"); // part of the reason when refused

        const int sost = int(SeEsiste::Sostituisci);
        const int nuovo = int(SeEsiste::NomeNuovo);
        const int segui = int(SeEsiste::SeguiCollegamento);
        QTest::newRow("nuovo, sostituisci") << "" << sost << "pagina.pdf"
                                            << "";
        QTest::newRow("file, sostituisci") << "file" << sost << "pagina.pdf"
                                           << "";
        QTest::newRow("link, sostituisci") << "link" << sost << ""
                                           << "collegamento simbolico";
        QTest::newRow("link orfano, sostituisci") << "orfano" << sost << ""
                                                  << "collegamento simbolico";
        QTest::newRow("cartella, sostituisci") << "cartella" << sost << ""
                                               << "è una cartella";
        QTest::newRow("nuovo, nome nuovo") << "" << nuovo << "pagina.pdf"
                                           << "";
        QTest::newRow("file, nome nuovo") << "file" << nuovo << "pagina (2).pdf"
                                          << "";
        QTest::newRow("link, nome nuovo") << "link" << nuovo << "pagina (2).pdf"
                                          << "";
        QTest::newRow("link orfano, nome nuovo") << "orfano" << nuovo << "pagina (2).pdf"
                                                 << "";
        QTest::newRow("cartella, nome nuovo") << "cartella" << nuovo << "pagina (2).pdf"
                                              << "";
        QTest::newRow("file, segui") << "file" << segui << "pagina.pdf"
                                     << "";
        QTest::newRow("link, segui") << "link" << segui << "altrove/vero.pdf"
                                     << "";
        QTest::newRow("link orfano, segui") << "orfano" << segui << "altrove/manca.pdf"
                                            << "";
        QTest::newRow("cartella, segui") << "cartella" << segui << ""
                                         << "è una cartella";
    }

    void nomeEsistente()
    {
        QFETCH(QString, presente);
        QFETCH(int, opzione);
        QFETCH(QString, scritto);
        QFETCH(QString, rifiuto);
        QVERIFY(QDir(m_cartella.path()).mkpath(QStringLiteral("altrove")));
        const QString bersaglio = Percorso(QStringLiteral("pagina.pdf"));
        const QString vero = Percorso(QStringLiteral("altrove/vero.pdf"));
        Crea(vero, "il file di un altro");
        if (presente == QLatin1String("file")) {
            Crea(bersaglio, "ieri");
        } else if (presente == QLatin1String("link")) {
            QVERIFY(QFile::link(QStringLiteral("altrove/vero.pdf"), bersaglio));
        } else if (presente == QLatin1String("orfano")) {
            QVERIFY(QFile::link(QStringLiteral("altrove/manca.pdf"), bersaglio));
        } else if (presente == QLatin1String("cartella")) {
            QVERIFY(QDir(m_cartella.path()).mkdir(QStringLiteral("pagina.pdf")));
        }

        const Esito<QString> esito =
            ScriviFileIntero("oggi", bersaglio, {static_cast<SeEsiste>(opzione), false});

        if (scritto.isEmpty()) {
            QVERIFY(!esito);
            QVERIFY2(esito.Motivo().contains(rifiuto), qPrintable(esito.Motivo()));
            QVERIFY(!QFile::exists(Percorso(QStringLiteral("altrove/manca.pdf"))));
        } else {
            QVERIFY2(esito, esito ? "" : qPrintable(esito.Motivo()));
            QCOMPARE(*esito, QDir::cleanPath(Percorso(scritto)));
            QCOMPARE(Leggi(*esito), QByteArray("oggi"));
        }
        // Whatever was at the name and is not the file written stays as it was.
        if (!esito || *esito != QDir::cleanPath(vero)) {
            QCOMPARE(Leggi(vero), QByteArray("il file di un altro"));
        }
        if (presente == QLatin1String("link") || presente == QLatin1String("orfano")) {
            QVERIFY(QFileInfo(bersaglio).isSymLink());
        }
        if (presente == QLatin1String("file") && opzione == int(SeEsiste::NomeNuovo)) {
            QCOMPARE(Leggi(bersaglio), QByteArray("ieri"));
        }
        // No temporary file left beside it.
        for (const QString& nome : Contenuto()) {
            QVERIFY2(!nome.endsWith(QLatin1String(".tmp")), qPrintable(nome));
        }
    }

    void numeriSuccessivi_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("attesi"); // the names written, in order
        QTest::newRow("estensione") << "pagina.pdf"
                                    << QStringList{"pagina.pdf", "pagina (2).pdf", "pagina (3).pdf"};
        QTest::newRow("senza estensione")
            << "LEGGIMI" << QStringList{"LEGGIMI", "LEGGIMI (2)", "LEGGIMI (3)"};
        QTest::newRow("nascosto") << ".nota" << QStringList{".nota", ".nota (2)", ".nota (3)"};
        QTest::newRow("due punti") << "a.tar.gz" << QStringList{"a.tar.gz", "a.tar (2).gz", "a.tar (3).gz"};
    }

    void numeriSuccessivi()
    {
        QFETCH(QString, nome);
        QFETCH(QStringList, attesi);
        for (qsizetype i = 0; i < attesi.size(); ++i) {
            const QByteArray dati = QByteArray::number(i);
            const Esito<QString> esito = ScriviFileIntero(dati, Percorso(nome), {SeEsiste::NomeNuovo});
            QVERIFY(esito);
            QCOMPARE(QFileInfo(*esito).fileName(), attesi[i]);
            QCOMPARE(Leggi(*esito), dati);
        }
        QCOMPARE(Leggi(Percorso(nome)), QByteArray("0"));
    }

    // A replaced file keeps the permissions it had.
    void permessi()
    {
        const QString bersaglio = Percorso(QStringLiteral("archivio"));
        Crea(bersaglio, "prima");
        QCOMPARE(chmod(QFile::encodeName(bersaglio).constData(), 0640), 0);
        QVERIFY(ScriviFileIntero("dopo", bersaglio));
        struct stat st = {};
        QCOMPARE(stat(QFile::encodeName(bersaglio).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, 0640u);
        QCOMPARE(Leggi(bersaglio), QByteArray("dopo"));
    }

    // A file the user may not write is never replaced (the rename would take
    // it over all the same): read-only for them, or another's without write
    // permission; also where the name is a link to it. Root is held to the
    // permission bits too, so the cases run as any user.
    void protetti_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("opzione");
        QTest::addColumn<QString>("motivo"); // %1 the file
        const QString solaLettura = QStringLiteral("\"%1\" è di sola lettura: non viene sostituito");
        QTest::newRow("di sola lettura") << "sola lettura" << int(SeEsiste::Sostituisci) << solaLettura;
        QTest::newRow("di sola lettura, per un collegamento")
            << "sola lettura" << int(SeEsiste::SeguiCollegamento) << solaLettura;
        // Making a file another's takes root; run as another user, the
        // program's test (tests/app/tst_Valuta.cpp) covers it.
        if (geteuid() == 0) {
            QTest::newRow("di un altro utente")
                << "altro" << int(SeEsiste::Sostituisci)
                << QStringLiteral("\"%1\" appartiene all'utente \"nobody\" e non si ha il permesso di "
                                  "scriverlo: non viene sostituito");
        }
    }

    void protetti()
    {
        QFETCH(QString, caso);
        QFETCH(int, opzione);
        QFETCH(QString, motivo);
        const QString bersaglio = Percorso(QStringLiteral("risultati.csv"));
        Crea(bersaglio, "prima");
        const QByteArray nativo = QFile::encodeName(bersaglio);
        if (caso == "altro") {
            QCOMPARE(chown(nativo.constData(), 65534, 65534), 0);
            QCOMPARE(chmod(nativo.constData(), 0644), 0);
        } else {
            QCOMPARE(chmod(nativo.constData(), 0444), 0);
        }
        QString nome = bersaglio;
        if (SeEsiste(opzione) == SeEsiste::SeguiCollegamento) {
            nome = Percorso(QStringLiteral("collegamento"));
            QVERIFY(QFile::link(bersaglio, nome));
        }
        const QStringList prima = Contenuto();
        const Esito<QString> scritto = ScriviFileIntero("dopo", nome, {SeEsiste(opzione)});
        QVERIFY(!scritto);
        QCOMPARE(scritto.Motivo(), motivo.arg(bersaglio));
        QCOMPARE(Leggi(bersaglio), QByteArray("prima"));
        QCOMPARE(Contenuto(), prima); // no temporary file left
        // A file of one's own with write permission is replaced as before.
        QCOMPARE(chmod(nativo.constData(), 0644), 0);
        if (caso != "altro") {
            QVERIFY(ScriviFileIntero("dopo", nome, {SeEsiste(opzione)}));
            QCOMPARE(Leggi(bersaglio), QByteArray("dopo"));
        }
    }

    // Temporary files a killed run left behind are removed at the next write
    // in their folder: the program's own name pattern, a day old, the user's
    // own regular files; nothing else.
    void temporaneiVecchi()
    {
        QTemporaryDir qui;
        QVERIFY(qui.isValid());
        const QDir dir(qui.path());
        const auto crea = [&dir](const QString& nome, qint64 ore) {
            const QString p = dir.filePath(nome);
            Crea(p, "resto");
            struct timeval tempi[2] = {};
            tempi[0].tv_sec = tempi[1].tv_sec = time(nullptr) - ore * 3600;
            QCOMPARE(utimes(QFile::encodeName(p).constData(), tempi), 0);
        };
        crea(QStringLiteral(".risultati.csv.0123456789ab.tmp"), 25);   // removed
        crea(QStringLiteral(".pagina (2).pdf.00000000ffff.tmp"), 48);  // removed
        crea(QStringLiteral(".risultati.csv.0123456789ac.tmp"), 23);   // not a day old
        crea(QStringLiteral(".risultati.csv.tmp"), 48);                // not the pattern
        crea(QStringLiteral("risultati.csv.0123456789ab.tmp"), 48);    // not hidden
        crea(QStringLiteral(".risultati.csv.0123456789AB.tmp"), 48);   // not the program's digits
        crea(QStringLiteral(".risultati.csv.0123456789ab.tmp.x"), 48); // another ending
        QStringList restano{QStringLiteral(".risultati.csv.0123456789ac.tmp"),
                            QStringLiteral(".risultati.csv.tmp"),
                            QStringLiteral("risultati.csv.0123456789ab.tmp"),
                            QStringLiteral(".risultati.csv.0123456789AB.tmp"),
                            QStringLiteral(".risultati.csv.0123456789ab.tmp.x")};
        // A link of that name, and another's file, stay.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("risultati.csv.0123456789ab.tmp")),
                            dir.filePath(QStringLiteral(".collegamento.0123456789ab.tmp"))));
        restano << QStringLiteral(".collegamento.0123456789ab.tmp");
        if (geteuid() == 0) {
            crea(QStringLiteral(".altrui.0123456789ab.tmp"), 48);
            QCOMPARE(
                chown(QFile::encodeName(dir.filePath(QStringLiteral(".altrui.0123456789ab.tmp"))).constData(),
                      65534, 65534),
                0);
            restano << QStringLiteral(".altrui.0123456789ab.tmp");
        }
        QVERIFY(ScriviFileIntero("nuovo", dir.filePath(QStringLiteral("nuovo.csv"))));
        restano << QStringLiteral("nuovo.csv");
        restano.sort();
        QCOMPARE(
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
            restano);
    }

    // A FIFO is written as it is and stays a FIFO; refused without the option.
    void fifo()
    {
        const QString fifo = Percorso(QStringLiteral("tubo"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!ScriviFileIntero("x", fifo));

        QByteArray letto;
        QThread* lettore = QThread::create([&letto, fifo] {
            QFile f(fifo);
            if (f.open(QIODevice::ReadOnly)) {
                letto = f.readAll();
            }
        });
        lettore->start();
        const QByteArray dati(300000, 'r'); // more than a pipe holds at once
        const Esito<QString> esito = ScriviFileIntero(dati, fifo, {SeEsiste::Sostituisci, true});
        QVERIFY(lettore->wait(10000));
        delete lettore;
        QVERIFY2(esito, esito ? "" : qPrintable(esito.Motivo()));
        QCOMPARE(*esito, fifo);
        QCOMPARE(letto, dati);
        struct stat st = {};
        QCOMPARE(lstat(QFile::encodeName(fifo).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        QCOMPARE(Contenuto(), QStringList{QStringLiteral("tubo")});
    }

    // Devices: written directly, their errors reported, never replaced.
    void dispositivi_data()
    {
        QTest::addColumn<QString>("dispositivo");
        QTest::addColumn<QString>("motivo"); // empty: written
        QTest::newRow("/dev/null") << "/dev/null"
                                   << "";
        QTest::newRow("/dev/full") << "/dev/full"
                                   << "spazio esaurito sul disco";
    }

    void dispositivi()
    {
        QFETCH(QString, dispositivo);
        QFETCH(QString, motivo);
        const QByteArray nome = QFile::encodeName(dispositivo);
        struct stat prima = {};
        QCOMPARE(lstat(nome.constData(), &prima), 0);
        QVERIFY(S_ISCHR(prima.st_mode));

        QVERIFY(!ScriviFileIntero("x", dispositivo)); // a device is no regular file
        const Esito<QString> esito =
            ScriviFileIntero(QByteArray(1000, 'x'), dispositivo, {SeEsiste::Sostituisci, true});
        if (motivo.isEmpty()) {
            QVERIFY(esito);
        } else {
            QVERIFY(!esito);
            QCOMPARE(esito.Motivo(), motivo);
        }
        struct stat dopo = {};
        QCOMPARE(lstat(nome.constData(), &dopo), 0);
        QVERIFY(S_ISCHR(dopo.st_mode));
        QCOMPARE(dopo.st_rdev, prima.st_rdev);
        QCOMPARE(dopo.st_ino, prima.st_ino);
    }

    // Given up before the end: no temporary left, the old file whole.
    void abbandonata()
    {
        const QString bersaglio = Percorso(QStringLiteral("risultati.csv"));
        Crea(bersaglio, "vecchio");
        QString temporaneo;
        {
            Esito<ScritturaIntera> file = ScritturaIntera::Apri(bersaglio);
            QVERIFY(file);
            QVERIFY(file->Scrivi("nuovo a metà"));
            temporaneo = file->Temporaneo();
            QCOMPARE(QFileInfo(temporaneo).absolutePath(), QFileInfo(bersaglio).absolutePath());
            QVERIFY(QFile::exists(temporaneo));
            QCOMPARE(Leggi(bersaglio), QByteArray("vecchio"));
            // Moved: the moved-to object owns the temporary, the empty one nothing.
            ScritturaIntera spostata = std::move(*file);
            QVERIFY(QFile::exists(temporaneo));
        }
        QVERIFY(!QFile::exists(temporaneo));
        QCOMPARE(Leggi(bersaglio), QByteArray("vecchio"));
        QCOMPARE(Contenuto(), QStringList{QStringLiteral("risultati.csv")});
    }

    // The device form, as the table writer uses it: a failed write is kept
    // and answered again at the end.
    void dispositivo()
    {
        const QString bersaglio = Percorso(QStringLiteral("tabella.csv"));
        Esito<ScritturaIntera> file = ScritturaIntera::Apri(bersaglio);
        QVERIFY(file);
        DispositivoIntero d(std::move(*file));
        QByteArray atteso;
        for (int i = 0; i < 20000; ++i) {
            const QByteArray riga = "riga " + QByteArray::number(i) + ";x\n";
            QCOMPARE(d.write(riga), riga.size());
            atteso += riga;
        }
        QVERIFY(!QFile::exists(bersaglio));
        const Esito<QString> fatto = d.Concludi();
        QVERIFY(fatto);
        QCOMPARE(Leggi(bersaglio), atteso);

        Esito<ScritturaIntera> pieno =
            ScritturaIntera::Apri(QStringLiteral("/dev/full"), {SeEsiste::Sostituisci, true});
        QVERIFY(pieno);
        DispositivoIntero p(std::move(*pieno));
        QByteArray blocco(100000, 'x');
        QCOMPARE(p.write(blocco), -1);
        QVERIFY(p.ErroreAvuto());
        const Esito<QString> fallito = p.Concludi();
        QVERIFY(!fallito);
        QCOMPARE(fallito.Motivo(), QStringLiteral("spazio esaurito sul disco"));
    }

    // Stopped by a signal while writing: the temporary file goes too.
    void segnale_data()
    {
        QTest::addColumn<int>("segnale");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void segnale()
    {
        QFETCH(int, segnale);
        const QString bersaglio = Percorso(QStringLiteral("archivio"));
        Crea(bersaglio, "vecchio");
        QProcess figlio;
        figlio.setProgram(QCoreApplication::applicationFilePath());
        figlio.setArguments({QStringLiteral("--scrivi-e-aspetta"), bersaglio});
        figlio.start();
        QVERIFY(figlio.waitForStarted());
        QVERIFY(figlio.waitForReadyRead(10000));
        const QString temporaneo = QString::fromLocal8Bit(figlio.readLine().trimmed());
        QVERIFY2(QFile::exists(temporaneo), qPrintable(temporaneo));
        QCOMPARE(::kill(figlio.processId(), segnale), 0);
        QVERIFY(figlio.waitForFinished(10000));
        QCOMPARE(figlio.exitStatus(), QProcess::CrashExit); // ended by the signal itself
        QVERIFY(!QFile::exists(temporaneo));
        QCOMPARE(Leggi(bersaglio), QByteArray("vecchio"));
        QCOMPARE(Contenuto(), QStringList{QStringLiteral("archivio")});
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--scrivi-e-aspetta") == 0) {
        Esito<ScritturaIntera> file = ScritturaIntera::Apri(QFile::decodeName(argv[2]));
        if (!file || !file->Scrivi("a metà")) {
            return 3;
        }
        std::printf("%s\n", QFile::encodeName(file->Temporaneo()).constData());
        std::fflush(stdout);
        pause();
        return 4;
    }
    QCoreApplication app(argc, argv);
    TestScritturaIntera t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_ScritturaIntera.moc"
