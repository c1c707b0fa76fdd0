#include "core/Edizioni.h"

#include <QTest>

// Which edition an assessment follows, and until when the 2010 one applies:
// the computer's date is a parameter, so the end of October 2027 is tried now.
class tst_Edizioni final : public QObject
{
    Q_OBJECT

private slots:
    void Testo_data()
    {
        QTest::addColumn<int>("edizione");
        QTest::addColumn<QDate>("oggi");
        QTest::addColumn<bool>("applicabile");
        QTest::addColumn<QString>("testo");
        const QString applicabile =
            QStringLiteral("CEI EN 62305-2:2013 (IEC 62305-2:2010), applicabile fino al 31/10/2027");
        const QString non =
            QStringLiteral("CEI EN 62305-2:2013 (IEC 62305-2:2010), non più applicabile dal 1/11/2027");
        const int ed2010 = static_cast<int>(Edizione::Iec2010);
        QTest::newRow("2010, 1 marzo 2025") << ed2010 << QDate(2025, 3, 1) << true << applicabile;
        QTest::newRow("2010, ultimo giorno") << ed2010 << QDate(2027, 10, 31) << true << applicabile;
        QTest::newRow("2010, primo giorno dopo") << ed2010 << QDate(2027, 11, 1) << false << non;
        QTest::newRow("2010, anni dopo") << ed2010 << QDate(2031, 1, 1) << false << non;
        QTest::newRow("2024") << static_cast<int>(Edizione::Iec2024) << QDate(2031, 1, 1) << true
                              << QStringLiteral("CEI EN IEC 62305-2 (IEC 62305-2:2024)");
    }

    void Testo()
    {
        QFETCH(int, edizione);
        QFETCH(QDate, oggi);
        QFETCH(bool, applicabile);
        QFETCH(QString, testo);
        QCOMPARE(EdizioneApplicabile(static_cast<Edizione>(edizione), oggi), applicabile);
        QCOMPARE(TestoEdizione(static_cast<Edizione>(edizione), oggi), testo);
    }

    void Codice()
    {
        QCOMPARE(CodiceEdizione(Edizione::Iec2010), QStringLiteral("2010"));
        QCOMPARE(CodiceEdizione(Edizione::Iec2024), QStringLiteral("2024"));
    }
};

QTEST_GUILESS_MAIN(tst_Edizioni)
#include "tst_Edizioni.moc"
