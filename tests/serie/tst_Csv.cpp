#include "serie/Csv.h"

#include <QBuffer>
#include <QTest>

// The ';' tables as spreadsheets write them: quotes, line breaks inside a
// field, CRLF, a byte order mark; faults named with their line.
class tst_Csv final : public QObject
{
    Q_OBJECT

    struct Letti
    {
        QList<QStringList> campi;
        QList<qint64> righe;
        std::optional<QString> errore;
    };

    static Letti Leggi(const QByteArray& testo)
    {
        QBuffer buffer;
        buffer.setData(testo);
        buffer.open(QIODevice::ReadOnly);
        LettoreCsv lettore(buffer);
        Letti l;
        RecordCsv r;
        while (lettore.Leggi(r)) {
            l.campi.append(r.campi);
            l.righe.append(r.riga);
        }
        l.errore = lettore.Errore();
        return l;
    }

private slots:
    void lettura_data()
    {
        QTest::addColumn<QByteArray>("testo");
        QTest::addColumn<QList<QStringList>>("campi");
        QTest::addColumn<QList<qint64>>("righe");

        using L = QList<QStringList>;
        using R = QList<qint64>;
        QTest::newRow("plain") << QByteArray("H;L;W\n10;12,5;8\n") << L{{"H", "L", "W"}, {"10", "12,5", "8"}}
                               << R{1, 2};
        QTest::newRow("CRLF, no break at the end")
            << QByteArray("a;b\r\n1;2") << L{{"a", "b"}, {"1", "2"}} << R{1, 2};
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFH;L\n") << L{{"H", "L"}} << R{1};
        QTest::newRow("empty lines skipped, still counted")
            << QByteArray("a\n\n\r\nb\n") << L{{"a"}, {"b"}} << R{1, 4};
        QTest::newRow("empty fields") << QByteArray(";;\n") << L{{"", "", ""}} << R{1};
        QTest::newRow("blanks are kept") << QByteArray(" Scuole ; x\n") << L{{" Scuole ", " x"}} << R{1};
        QTest::newRow("semicolon in quotes") << QByteArray("\"a;b\";c\n") << L{{"a;b", "c"}} << R{1};
        QTest::newRow("quotes doubled")
            << QByteArray("\"via \"\"Roma\"\"\";x\n") << L{{"via \"Roma\"", "x"}} << R{1};
        QTest::newRow("empty quoted field") << QByteArray("\"\";\"\"\n") << L{{"", ""}} << R{1};
        QTest::newRow("line break inside a field")
            << QByteArray("\"uno\ndue\";x\ny;z\n") << L{{"uno\ndue", "x"}, {"y", "z"}} << R{1, 3};
        QTest::newRow("CRLF inside a field") << QByteArray("\"uno\r\ndue\"\r\n") << L{{"uno\ndue"}} << R{1};
        QTest::newRow("apostrophe and a quote inside a plain field")
            << QByteArray("all'aperto;5\"\n") << L{{"all'aperto", "5\""}} << R{1};
        QTest::newRow("U+FEFF inside is text")
            << QByteArray("a;\xEF\xBB\xBF"
                          "b\n\xEF\xBB\xBF"
                          "c\n")
            << L{{"a", QStringLiteral("\uFEFFb")}, {QStringLiteral("\uFEFFc")}} << R{1, 2};
        QTest::newRow("accents") << QByteArray("Forl\xC3\xAC;CITT\xC3\x80\n")
                                 << L{{QStringLiteral("Forlì"), QStringLiteral("CITTÀ")}} << R{1};
    }

    void lettura()
    {
        QFETCH(QByteArray, testo);
        QFETCH(QList<QStringList>, campi);
        QFETCH(QList<qint64>, righe);
        const Letti l = Leggi(testo);
        QVERIFY2(!l.errore, l.errore ? qPrintable(*l.errore) : "");
        QCOMPARE(l.campi, campi);
        QCOMPARE(l.righe, righe);
    }

    void guasti_data()
    {
        QTest::addColumn<QByteArray>("testo");
        QTest::addColumn<int>("letti"); // records read before the fault
        QTest::addColumn<QString>("errore");

        QTest::newRow("quote never closed")
            << QByteArray("a\n\"b;c\nd\n") << 1 << "riga 2: virgolette aperte e mai chiuse";
        QTest::newRow("text after the closing quote")
            << QByteArray("a\n\"b\"c;d\n") << 1
            << "riga 2: dopo le virgolette che chiudono un campo deve venire \";\"";
        QTest::newRow("not UTF-8") << QByteArray("a\nb\xff;c\n") << 1 << "riga 2: il testo non è in UTF-8";
        QTest::newRow("Latin-1 accent")
            << QByteArray("H\nCITT\xC0\n") << 1 << "riga 2: il testo non è in UTF-8";
        QTest::newRow("line with no end in sight") << QByteArray(LettoreCsv::kMassimoRecord + 10, 'x') << 0
                                                   << "riga 1: riga troppo lunga (oltre 1048576 byte)";
    }

    void guasti()
    {
        QFETCH(QByteArray, testo);
        QFETCH(int, letti);
        QFETCH(QString, errore);
        const Letti l = Leggi(testo);
        QCOMPARE(l.campi.size(), letti);
        QCOMPARE(l.errore.value_or(QString()), errore);
    }

    void scrittura_data()
    {
        QTest::addColumn<QStringList>("campi");
        QTest::addColumn<QString>("riga");

        QTest::newRow("plain") << QStringList{"10", "12,5", "Scuole"} << "10;12,5;Scuole";
        QTest::newRow("empty") << QStringList{"", "", ""} << ";;";
        QTest::newRow("one empty field, not an empty line") << QStringList{""} << "\"\"";
        QTest::newRow("semicolon") << QStringList{"a;b", "c"} << "\"a;b\";c";
        QTest::newRow("quote") << QStringList{"via \"Roma\""} << "\"via \"\"Roma\"\"\"";
        QTest::newRow("line break") << QStringList{"uno\ndue", "x"} << "\"uno\ndue\";x";
        QTest::newRow("leading U+FEFF, not a byte order mark")
            << QStringList{QStringLiteral("\uFEFFa"), "b"} << QStringLiteral("\"\uFEFFa\";b");
        QTest::newRow("apostrophe and blanks") << QStringList{" all'aperto "} << " all'aperto ";
    }

    void scrittura()
    {
        QFETCH(QStringList, campi);
        QFETCH(QString, riga);
        QCOMPARE(RigaCsv(campi), riga);
        // What is written reads back as it was.
        const Letti l = Leggi(riga.toUtf8() + '\n');
        QVERIFY(!l.errore);
        QCOMPARE(l.campi, QList<QStringList>{campi});
    }
};

QTEST_GUILESS_MAIN(tst_Csv)
#include "tst_Csv.moc"
