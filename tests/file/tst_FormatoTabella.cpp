/*
 * Checks the two halves of the output format: FormatoPerIngresso(), which picks Unix or Excel from
 * the first bytes of the input, and UscitaNelFormato, which passes writes on to another device in
 * the chosen form. The first half is fed byte strings and its answer compared with the enum. The
 * second writes each row's pieces one after another into a buffer and compares the whole result.
 */
#include "file/FormatoTabella.h"

#include <QBuffer>
#include <QTest>

// Lets the enum be a column type for addColumn() and QFETCH.
Q_DECLARE_METATYPE(FormatoUscita)

// The form of a result table: chosen from the input as a spreadsheet wrote
// it, and written with the byte order mark and CRLF for Excel.
class tst_FormatoTabella final : public QObject
{
    Q_OBJECT

private slots:
    void perIngresso_data()
    {
        QTest::addColumn<QByteArray>("inizio");
        QTest::addColumn<FormatoUscita>("atteso");
        using F = FormatoUscita;
        QTest::newRow("UTF-8, LF") << QByteArray("H;CITTA\n10;CANT\xC3\x99\n") << F::Unix;
        QTest::newRow("ASCII, LF") << QByteArray("H;CITTA\n10;ROMA\n") << F::Unix;
        QTest::newRow("vuoto") << QByteArray() << F::Unix;
        // Either sign is enough alone: here the mark with plain LF, in the next row CRLF without
        // the mark.
        QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBFH;CITTA\n10;ROMA\n") << F::Excel;
        QTest::newRow("CRLF") << QByteArray("H;CITTA\r\n10;ROMA\r\n") << F::Excel;
        // Plain "CSV" of an Italian spreadsheet: 0xD9 is Ù in Windows-1252.
        QTest::newRow("Windows-1252") << QByteArray("H;CITTA\n10;CANT\xD9\n") << F::Excel;
        QTest::newRow("Windows-1252 in un campo tra virgolette")
            << QByteArray("H;CITTA\n10;\"CANT\xD9\"\n") << F::Excel;
        // A CR only inside the first line is no line end.
        QTest::newRow("CR non in fondo alla prima riga") << QByteArray("H;CI\rTTA\n10;ROMA\r\n") << F::Unix;
        // The window ends inside a UTF-8 sequence: not taken for Windows-1252.
        QByteArray taglio = "H;CITTA\n" + QByteArray(kInizioEsaminato - 9, 'A') + "\xC3\x99";
        // The first line is 8 bytes and the filling kInizioEsaminato - 9, so 0xC3 is the last byte
        // of the window and 0x99 the first one outside.
        QTest::newRow("UTF-8 tagliato in fondo alla finestra") << taglio << F::Unix;
        QByteArray dopo = "H;CITTA\n" + QByteArray(kInizioEsaminato, 'A') + ";CANT\xD9\n";
        QTest::newRow("Windows-1252 oltre la finestra") << dopo << F::Unix;
    }

    void perIngresso()
    {
        QFETCH(QByteArray, inizio);
        QFETCH(FormatoUscita, atteso);
        QCOMPARE(FormatoPerIngresso(inizio), atteso);
    }

    void scrittura_data()
    {
        QTest::addColumn<FormatoUscita>("formato");
        QTest::addColumn<QByteArrayList>("scritture");
        QTest::addColumn<QByteArray>("atteso");
        using F = FormatoUscita;
        QTest::newRow("unix, com'è") << F::Unix << QByteArrayList{"a;b\n", "c\n"} << QByteArray("a;b\nc\n");
        // The literal is split because an a right after \xBF would be read as another hex digit.
        QTest::newRow("excel") << F::Excel << QByteArrayList{"a;b\n", "c\n"}
                               << QByteArray("\xEF\xBB\xBF"
                                             "a;b\r\nc\r\n");
        QTest::newRow("excel, CRLF già scritto") << F::Excel << QByteArrayList{"a\r\n", "b\n"}
                                                 << QByteArray("\xEF\xBB\xBF"
                                                               "a\r\nb\r\n");
        // The writer must remember a CR across writes, or this would give CR CR LF.
        QTest::newRow("excel, CR e LF in due scritture") << F::Excel << QByteArrayList{"a\r", "\nb\n"}
                                                         << QByteArray("\xEF\xBB\xBF"
                                                                       "a\r\nb\r\n");
        // Quotes make no difference: a line break inside a field becomes CRLF too.
        QTest::newRow("excel, a capo dentro un campo")
            << F::Excel << QByteArrayList{"\"x\ny\";1\n"} << QByteArray("\xEF\xBB\xBF\"x\r\ny\";1\r\n");
    }

    void scrittura()
    {
        QFETCH(FormatoUscita, formato);
        QFETCH(QByteArrayList, scritture);
        QFETCH(QByteArray, atteso);
        QBuffer destinazione;
        QVERIFY(destinazione.open(QIODevice::WriteOnly));
        UscitaNelFormato uscita(destinazione, formato);
        for (const QByteArray& s : scritture) {
            // The answer counts the bytes handed in, not the mark and the CRs added.
            QCOMPARE(uscita.write(s), s.size());
        }
        // Read while uscita still exists, so nothing may be held back for its destructor.
        QCOMPARE(destinazione.data(), atteso);
    }

    // A write the destination refuses fails with the destination's reason.
    void scritturaRifiutata()
    {
        // Never opened, so the buffer refuses the write.
        QBuffer chiuso;
        UscitaNelFormato uscita(chiuso, FormatoUscita::Excel);
        QCOMPARE(uscita.write("a\n"), qint64(-1));
        QVERIFY(!uscita.errorString().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_FormatoTabella)
#include "tst_FormatoTabella.moc"
