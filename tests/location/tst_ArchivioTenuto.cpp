#include "location/ArchivioComuni.h"
#include "location/ImportaDensita.h"
#include "tests/kit/Esiti.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <thread>

// An import while the user's densities are held: the location screen holds
// the list open but reads the densities whole, so it never stops an import,
// and sees the new values at its next query. A spreadsheet showing the
// densities file holds it open: Windows cannot replace an open file, so
// there the import waits, says why, and finishes once the file is let go, or
// gives up saying so. Elsewhere it never waits.
class tst_ArchivioTenuto final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_distribuito = QStringLiteral(FOLGO_COMUNI_DB);
        QVERIFY2(QFileInfo(m_distribuito).isFile(), qPrintable(m_distribuito));
    }

    void importazione_data()
    {
        QTest::addColumn<bool>("foglio");    // held by another program, not by the screen
        QTest::addColumn<int>("rilascioMs"); // when it lets go; -1 never during the import
        QTest::newRow("la schermata aperta") << false << -1;
        QTest::newRow("un foglio di calcolo lo lascia dopo 1,5 s") << true << 1500;
        QTest::newRow("un foglio di calcolo lo tiene") << true << -1;
    }

    void importazione()
    {
        QFETCH(bool, foglio);
        QFETCH(int, rilascioMs);
        QTemporaryDir dati;
        QVERIFY(dati.isValid());
        const QString destinazione = dati.filePath(QStringLiteral("DensitaUtente.csv"));
        EsitoImportazione e =
            ImportaDensita(QByteArray("PROV;CITTA;INDICE\nMILANO;MILANO;4\n"), m_distribuito, destinazione);
        QVERIFY2(e.Riuscito(), qPrintable(Fallimento(e)));

        // The screen: the list open, a province listed.
        ArchivioComuni schermata(m_distribuito, destinazione);
        QVERIFY(schermata.Apri());
        const auto elenco = schermata.ElencaComuni(QStringLiteral("ITALIA"), QStringLiteral("LOMBARDIA"),
                                                   QStringLiteral("MILANO"));
        QVERIFY(elenco);
        const ArchivioComuni::Chiave milano{QStringLiteral("ITALIA"), QStringLiteral("LOMBARDIA"),
                                            QStringLiteral("MILANO"), "MILANO"};
        QCOMPARE(schermata.LeggiIndice(milano)->valore, 4.0);
        std::optional<QFile> tenuto;
        if (foglio) {
            tenuto.emplace(destinazione);
            QVERIFY(tenuto->open(QIODevice::ReadOnly));
        }

        QMutex guardia;
        QStringList avvisi;
        QElapsedTimer tempo;
        tempo.start();
        std::thread importazione([&] {
            e = ImportaDensita(QByteArray("PROV;CITTA;INDICE\nMILANO;MILANO;7\n"), m_distribuito,
                               destinazione, [&](const QString& motivo) {
                                   QMutexLocker l(&guardia);
                                   avvisi << motivo;
                               });
        });
        if (rilascioMs >= 0) {
            QThread::msleep(static_cast<unsigned long>(rilascioMs));
            tenuto.reset();
        }
        importazione.join();
        const qint64 durata = tempo.elapsed();
        tenuto.reset();
        const Esito<DensitaArchiviata> letta = schermata.LeggiIndice(milano);
        QVERIFY(letta);
#ifdef Q_OS_WIN
        if (foglio) {
            QCOMPARE(avvisi.size(), 1);
            QVERIFY2(avvisi.first().contains(QStringLiteral("è aperto in un altro programma")) &&
                         avvisi.first().contains(
                             QStringLiteral("al massimo %1 secondi").arg(kAttesaArchivioSecondi)),
                     qPrintable(avvisi.first()));
            if (rilascioMs >= 0) {
                QCOMPARE(Fallimento(e), QString());
                QVERIFY2(durata >= rilascioMs, qPrintable(QString::number(durata)));
                QCOMPARE(letta->valore, 7.0);
            } else {
                QVERIFY(!e.Riuscito());
                QCOMPARE(e.ErroreAvuto().tipo, ImportazioneNonRiuscita::Tipo::Fallita);
                QVERIFY2(e.Motivo().contains(
                             QStringLiteral("è rimasto aperto in un altro programma per %1 secondi")
                                 .arg(kAttesaArchivioSecondi)),
                         qPrintable(e.Motivo()));
                QVERIFY(durata >= kAttesaArchivioSecondi * 1000);
                QCOMPARE(letta->valore, 4.0); // as it was
            }
            return;
        }
#endif
        // An open file is replaced as it is: no wait, no word of one.
        QCOMPARE(avvisi, QStringList());
        QVERIFY2(e.Riuscito(), qPrintable(Fallimento(e)));
        QCOMPARE(letta->valore, 7.0);
        QVERIFY2(durata < 1000 || rilascioMs >= 0, qPrintable(QString::number(durata)));
    }

private:
    QString m_distribuito;
};

QTEST_GUILESS_MAIN(tst_ArchivioTenuto)
#include "tst_ArchivioTenuto.moc"
