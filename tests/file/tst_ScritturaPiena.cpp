#include "file/ScritturaIntera.h"
#include "tests/kit/DiscoQuasiPieno.h"
#include "tests/kit/Esiti.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

// The writer on a nearly full disk: at every free size tried, the file is
// whole or the write fails with the system's reason, the file that was there
// is untouched and no temporary file is left behind.
class TestScritturaPiena final : public QObject
{
    Q_OBJECT

    DiscoQuasiPieno m_disco;

    QMap<QString, QByteArray> Contenuto() const
    {
        QMap<QString, QByteArray> c;
        for (const QFileInfo& f :
             QDir(m_disco.Cartella()).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
            QFile file(f.filePath());
            if (f.fileName() != QLatin1String(".zavorra") && file.open(QIODevice::ReadOnly)) {
                c.insert(f.fileName(), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
            }
        }
        return c;
    }

private slots:
    void initTestCase() { QCOMPARE(Fallimento(m_disco.Pronto()), QString()); }
    void cleanup() { m_disco.Pulisci(); }

    void discoPieno_data()
    {
        QTest::addColumn<qint64>("libero");  // bytes free when writing
        QTest::addColumn<qint64>("dati");    // bytes to write
        QTest::addColumn<bool>("esistente"); // over a file of the same name
        QTest::addColumn<int>("pezzo");      // bytes per Scrivi(); 0: ScriviFileIntero at once
        for (const int kb : {0, 4, 64, 200, 500, 800}) {
            const qint64 libero = qint64(kb) * 1024;
            // 900 KB never fits, whatever is free.
            for (const bool esistente : {false, true}) {
                for (const int pezzo : {0, 10000}) {
                    QTest::addRow("%d KB free, 900 KB, %s, %s", kb, esistente ? "over a file" : "new",
                                  pezzo ? "in pieces" : "at once")
                        << libero << qint64(900 * 1024) << esistente << pezzo;
                }
            }
            // What fits is written whole (a tmpfs takes whole 4 KB pages).
            if (kb >= 4) {
                QTest::addRow("%d KB free, %d KB fits", kb, kb - 4 > 0 ? kb - 4 : 1)
                    << libero << (kb > 4 ? libero - 4096 : qint64(1000)) << false << 1000;
            }
        }
    }

    void discoPieno()
    {
        QFETCH(qint64, libero);
        QFETCH(qint64, dati);
        QFETCH(bool, esistente);
        QFETCH(int, pezzo);
        const QString bersaglio = QDir(m_disco.Cartella()).filePath(QStringLiteral("risultati.csv"));
        QByteArray contenuto(dati, Qt::Uninitialized);
        for (qint64 i = 0; i < dati; ++i) {
            contenuto[i] = char('a' + i % 26);
        }
        if (esistente) {
            QFile f(bersaglio);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write("la versione di ieri\n"), qint64(20));
        }
        const QMap<QString, QByteArray> prima = Contenuto();
        QVERIFY2(m_disco.Riempi(libero), qPrintable(QString::number(m_disco.Libero())));

        Esito<QString> esito = Fallito(Errore{QStringLiteral("not run")});
        if (pezzo == 0) {
            esito = ScriviFileIntero(contenuto, bersaglio);
        } else {
            Esito<ScritturaIntera> file = ScritturaIntera::Apri(bersaglio);
            QVERIFY2(file || libero == 0, file ? "" : qPrintable(file.Motivo()));
            if (!file) {
                esito = Fallito(file.ErroreAvuto());
            } else {
                Esito<> scritto;
                for (qint64 i = 0; scritto && i < dati; i += pezzo) {
                    scritto = file->Scrivi(
                        QByteArrayView(contenuto.constData() + i, std::min<qint64>(pezzo, dati - i)));
                }
                esito = scritto ? file->Concludi() : Esito<QString>(Fallito(scritto.ErroreAvuto()));
            }
        }
        m_disco.Svuota();

        if (dati + 4096 <= libero || (dati <= 4096 && libero >= 4096)) {
            QVERIFY2(esito, esito ? "" : qPrintable(esito.Motivo()));
            QFile f(bersaglio);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), contenuto);
            return;
        }
        QVERIFY(!esito);
        QVERIFY2(esito.Motivo().contains(QStringLiteral("spazio esaurito sul disco")),
                 qPrintable(esito.Motivo()));
        qInfo("%s", qPrintable(esito.Motivo()));
        // The old file as it was, no partial file, no temporary file.
        QCOMPARE(Contenuto(), prima);
    }
};

QTEST_GUILESS_MAIN(TestScritturaPiena)
#include "tst_ScritturaPiena.moc"
