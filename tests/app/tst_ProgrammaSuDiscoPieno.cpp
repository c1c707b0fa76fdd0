#include "tests/kit/DiscoQuasiPieno.h"
#include "tests/kit/Esiti.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The command-line modes with their output on a nearly full disk, at several
// free sizes: each either succeeds with whole files or fails with exit status
// 2 (1 for pages not written), the system's reason, and the earlier file
// unchanged; no temporary file is left behind.
class TestProgrammaSuDiscoPieno final : public QObject
{
    Q_OBJECT

    DiscoQuasiPieno m_disco;
    QTemporaryDir m_altrove; // inputs, off the full disk

    struct Esito
    {
        int stato = -1;
        QString uscita;
        QString errori;
    };

    Esito Esegui(const QStringList& argomenti) const
    {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("XDG_DATA_HOME"),
                        QDir(m_disco.Cartella()).filePath(QStringLiteral("dati")));
        p.setProcessEnvironment(ambiente);
        p.start(QStringLiteral(FOLGO10), argomenti);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // Every file on the disk but the ballast, with its digest.
    QMap<QString, QByteArray> Contenuto() const
    {
        QMap<QString, QByteArray> c;
        QDirIterator it(m_disco.Cartella(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            if (it.fileName() == QLatin1String(".zavorra")) {
                continue;
            }
            QFile f(p);
            c.insert(QDir(m_disco.Cartella()).relativeFilePath(p),
                     f.open(QIODevice::ReadOnly)
                         ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                         : QByteArray("?"));
        }
        return c;
    }

    QString Scrivi(const QString& nome, const QByteArray& dati) const
    {
        const QString p = m_altrove.filePath(nome);
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size()) {
            return QString();
        }
        return p;
    }

    static QByteArray Tabella(int righe)
    {
        QByteArray t = "H;L;W;POSIZIONE;STATO;PROV;CITTA;INDICE;TIPO;RISCHIO;METALLICA;CLIENTE;TECNICO\n";
        for (int i = 0; i < righe; ++i) {
            t += "10;12,5;8;2;ITALIA;PESCARA;PESCARA;2,5;Scuole;Ordinario;;Comune di Pescara, scuola " +
                 QByteArray::number(i) + ";Ing. Maria Rossi\n";
        }
        return t;
    }

    static void Dimensioni()
    {
        QTest::addColumn<qint64>("libero");
        for (const int kb : {0, 4, 64, 200, 500, 800}) {
            QTest::addRow("%d KB free", kb) << qint64(kb) * 1024;
        }
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(Fallimento(m_disco.Pronto()), QString());
        QVERIFY(m_altrove.isValid());
        qInfo("%s", m_disco.Reale() ? "a real tmpfs" : "writes limited by the preloaded DiscoFinto");
    }
    void cleanup() { m_disco.Pulisci(); }

    // A value for every municipality of the list, each with a long source:
    // about 1.8 MB of the user's densities.
    static QByteArray OgniComune()
    {
        QFile elenco(QStringLiteral(FOLGO_COMUNI_CSV));
        if (!elenco.open(QIODevice::ReadOnly)) {
            return {};
        }
        QByteArray t = "CODICE;INDICE;FONTE\n";
        const QByteArray fonte(190, 'x');
        elenco.readLine();
        while (!elenco.atEnd()) {
            const QByteArray codice = elenco.readLine().split(';').value(5);
            if (!codice.isEmpty()) {
                t += codice + ";1;" + fonte + '\n';
            }
        }
        return t;
    }

    // A second import on a disk without room for the new densities file: the
    // first import's values stay, and the advice is about the space, not the file.
    void importazione_data() { Dimensioni(); }
    void importazione()
    {
        QFETCH(qint64, libero);
        const QByteArray tutti = OgniComune();
        QVERIFY(tutti.size() > 1500000);
        const Esito primo = Esegui({"--importa-densita", Scrivi("a.csv", tutti)});
        QVERIFY2(primo.stato == 0, qPrintable(primo.errori));
        const QString archivio =
            QDir(m_disco.Cartella()).filePath(QStringLiteral("dati/folgo10/DensitaUtente.csv"));
        QVERIFY(QFile::exists(archivio));
        const QMap<QString, QByteArray> prima = Contenuto();

        QVERIFY(m_disco.Riempi(libero));
        const Esito e = Esegui({"--importa-densita", Scrivi("b.csv", "CODICE;INDICE\nF205;4\n")});
        m_disco.Svuota();

        // The densities file (1.8 MB) never fits in what is left.
        QCOMPARE(e.stato, 2);
        QVERIFY2(e.errori.contains(QStringLiteral("spazio esaurito sul disco")), qPrintable(e.errori));
        QVERIFY2(e.errori.contains(QStringLiteral("Le densità memorizzate non sono state modificate")),
                 qPrintable(e.errori));
        QVERIFY2(!e.errori.contains(QStringLiteral("eliminare")), qPrintable(e.errori));
        QCOMPARE(e.uscita, QString());
        QCOMPARE(Contenuto(), prima);
    }

    // The result table larger than the room left: exit 2, the earlier table whole.
    void tabellaDeiRisultati_data() { Dimensioni(); }
    void tabellaDeiRisultati()
    {
        QFETCH(qint64, libero);
        const QString ingresso = Scrivi("serie.csv", Tabella(6000)); // about 1.1 MB of results
        const QString risultati = QDir(m_disco.Cartella()).filePath(QStringLiteral("risultati.csv"));
        {
            QFile f(risultati);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("i risultati di ieri\n");
        }
        const QMap<QString, QByteArray> prima = Contenuto();
        QVERIFY(m_disco.Riempi(libero));
        const Esito e = Esegui({"--valuta", ingresso, "--uscita", risultati});
        m_disco.Svuota();
        QCOMPARE(e.stato, 2);
        QVERIFY2(e.errori.contains(QStringLiteral("Il file dei risultati \"%1\" non è stato scritto")
                                       .arg(QDir::toNativeSeparators(risultati))),
                 qPrintable(e.errori));
        QVERIFY2(e.errori.contains(QStringLiteral("spazio esaurito sul disco")), qPrintable(e.errori));
        QCOMPARE(Contenuto(), prima);
    }

    // Pages that do not fit are not written and named; the others are whole.
    void pagine_data() { Dimensioni(); }
    void pagine()
    {
        QFETCH(qint64, libero);
        const int righe = 60; // some 20 KB a page: more than 800 KB in all
        const QString ingresso = Scrivi("serie.csv", Tabella(righe));
        const QString cartella = QDir(m_disco.Cartella()).filePath(QStringLiteral("pagine"));
        QVERIFY(QDir().mkpath(cartella));
        QVERIFY(m_disco.Riempi(libero));
        const Esito e = Esegui({"--valuta", ingresso, "--pdf", cartella});
        m_disco.Svuota();

        const QStringList scritte = QDir(cartella).entryList(QDir::Files | QDir::Hidden);
        const int nonScritte = int(e.errori.count(QStringLiteral("Salvataggio non riuscito")));
        QCOMPARE(e.stato, 1);
        QCOMPARE(scritte.size() + nonScritte, righe);
        QVERIFY(nonScritte > 0);
        QVERIFY2(e.errori.contains(QStringLiteral("spazio esaurito sul disco")),
                 qPrintable(e.errori.left(2000)));
        qint64 occupato = 0;
        for (const QString& nome : scritte) {
            QVERIFY2(nome.startsWith(QStringLiteral("riga-")) && nome.endsWith(QStringLiteral(".pdf")),
                     qPrintable(nome)); // no temporary file left
            QFile f(QDir(cartella).filePath(nome));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray pdf = f.readAll();
            QVERIFY2(pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF"), qPrintable(nome));
            occupato += pdf.size();
        }
        QVERIFY(occupato <= libero);
        // The table itself, on standard output, names each missing page.
        QCOMPARE(int(e.uscita.count(QStringLiteral("Pagina PDF non scritta"))), nonScritte);
    }
};

QTEST_GUILESS_MAIN(TestProgrammaSuDiscoPieno)
#include "tst_ProgrammaSuDiscoPieno.moc"
