/*
 * Reads small tables given as bytes through LettoreCsv and compares what the reader tells. Leggi()
 * runs one reader to its end or to a stopping fault and gathers records, line numbers, raw bytes,
 * faults and warnings in a Letti, which the tests compare with their data rows. To show that the
 * size of the reads does not matter, the same bytes also go through Goccia, and the reading from a
 * buffer is the answer to match. The helpers that quote text, write a row and guard a spreadsheet
 * cell are tested last, the written row by reading it back.
 */
#include "file/LettoreCsv.h"
#include "file/RigaCsv.h"

#include <QBuffer>
#include <QTest>
#include <algorithm>
#include <cstring>

// The one table reader, as spreadsheets write tables: quotes, blanks around
// fields, line breaks inside a field, CRLF, a byte order mark, Windows-1252,
// ',' or tab from the header; faults named with their line.
class TestLettoreCsv final : public QObject
{
    Q_OBJECT

    struct Letti
    {
        // campi, righe and grezzi grow together, one entry for each good record; a refused record
        // is in none of them, so an index here is not a count of the file's rows.
        QList<QStringList> campi;
        QList<qint64> righe;
        QList<QByteArray> grezzi; // each record's bytes
        QStringList erroriRecord; // "riga N: ..." of the records refused alone
        QString errore;           // the fault that stopped the reading, empty at the end
        bool finito = false;      // the last call answered the end, not a record
        bool ripete = false;      // a call after that answered the same
        QChar separatore;
        bool windows = false;
        QStringList avvisi;
    };

    // A stream that gives at most `passo` bytes a read, as a pipe may: a line
    // then never lies whole in the reader's block.
    class Goccia final : public QIODevice
    {
    public:
        Goccia(QByteArray dati, qint64 passo) : m_dati(std::move(dati)), m_passo(passo)
        {
            // Unbuffered, or QIODevice would fetch larger blocks of its own and the calls to
            // readData() would no longer follow the reader's requests.
            open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        }
        bool isSequential() const override { return true; }
        qint64 letturaMassima = 0; // the most one read gave

    protected:
        qint64 readData(char* dati, qint64 massimo) override
        {
            // The least of what is asked, the step and what is left; at the end that is 0 and
            // nothing is copied. The cast gives std::min one common type.
            const qint64 n = std::min({massimo, m_passo, qint64(m_dati.size()) - m_letti});
            std::memcpy(dati, m_dati.constData() + m_letti, std::size_t(n));
            m_letti += n;
            letturaMassima = std::max(letturaMassima, n);
            return n;
        }
        qint64 writeData(const char*, qint64) override { return -1; }

    private:
        QByteArray m_dati;
        qint64 m_passo;
        qint64 m_letti = 0;
    };

    static Letti Leggi(const QByteArray& testo)
    {
        QBuffer buffer;
        // The data must be set before open(): QBuffer ignores setData() while open.
        buffer.setData(testo);
        buffer.open(QIODevice::ReadOnly);
        return Leggi(buffer);
    }

    // Reads until the reader answers Fine or fails, then asks once more to see that the answer
    // stays. A record whose fields were refused is noted with its line and the loop goes on; a
    // failed Leggi() ends it.
    static Letti Leggi(QIODevice& ingresso)
    {
        LettoreCsv lettore(ingresso);
        Letti l;
        RecordCsv r;
        Esito<LettoreCsv::Letto> letto = lettore.Leggi(r);
        for (; letto && *letto == LettoreCsv::Letto::Record; letto = lettore.Leggi(r)) {
            if (!r.campi) {
                l.erroriRecord << QStringLiteral("riga %1: %2").arg(r.riga).arg(r.campi.Motivo());
                continue;
            }
            l.campi.append(*r.campi);
            l.righe.append(r.riga);
            l.grezzi.append(r.grezzo);
        }
        l.errore = letto ? QString() : letto.Motivo();
        l.finito = letto && *letto == LettoreCsv::Letto::Fine;
        const Esito<LettoreCsv::Letto> ancora = lettore.Leggi(r);
        // The same answer means both calls succeeded and the second gave Fine again, or both
        // failed with the same reason.
        l.ripete = bool(ancora) == bool(letto) &&
                   (ancora ? *ancora == LettoreCsv::Letto::Fine : ancora.Motivo() == l.errore);
        // Asked last, since the encoding may show itself late: a byte that is not UTF-8 can stand
        // in the last row.
        l.separatore = lettore.Separatore();
        l.windows = lettore.CodificaLetta() == LettoreCsv::Codifica::Windows1252;
        l.avvisi = lettore.Avvisi();
        return l;
    }

private slots:
    void lettura_data()
    {
        QTest::addColumn<QByteArray>("testo");
        QTest::addColumn<QList<QStringList>>("campi");
        QTest::addColumn<QList<qint64>>("righe");
        QTest::addColumn<QChar>("separatore");
        QTest::addColumn<bool>("windows");

        using L = QList<QStringList>;
        using R = QList<qint64>;
        const QChar pv(u';');
        QTest::newRow("plain") << QByteArray("H;L;W\n10;12,5;8\n") << L{{"H", "L", "W"}, {"10", "12,5", "8"}}
                               << R{1, 2} << pv << false;
        QTest::newRow("CRLF, no break at the end")
            << QByteArray("a;b\r\n1;2") << L{{"a", "b"}, {"1", "2"}} << R{1, 2} << pv << false;
        QTest::newRow("byte order mark")
            << QByteArray("\xEF\xBB\xBFH;L\n") << L{{"H", "L"}} << R{1} << pv << false;
        QTest::newRow("empty lines skipped, still counted")
            << QByteArray("a\n\n\r\nb\n") << L{{"a"}, {"b"}} << R{1, 4} << pv << false;
        QTest::newRow("rows of separators only skipped")
            << QByteArray("a;b\n;;\n ; \r\n1;2\n") << L{{"a", "b"}, {"1", "2"}} << R{1, 4} << pv << false;
        // The quotes tell an empty row meant as one from the ;; above; the rows RigaCsv() writes
        // for empty fields depend on this.
        QTest::newRow("quoted empty fields are a row")
            << QByteArray("a;b\n\"\";\n") << L{{"a", "b"}, {"", ""}} << R{1, 2} << pv << false;
        QTest::newRow("blanks around fields dropped")
            << QByteArray(" Scuole ;\tx\t\n") << L{{"Scuole", "x"}} << R{1} << pv << false;
        QTest::newRow("blanks around quotes dropped")
            << QByteArray("\"ROMA\" ;ROMA; \"2,5\"\n") << L{{"ROMA", "ROMA", "2,5"}} << R{1} << pv << false;
        QTest::newRow("blanks inside quotes kept")
            << QByteArray("\" a \";b\n") << L{{" a ", "b"}} << R{1} << pv << false;
        QTest::newRow("semicolon in quotes")
            << QByteArray("\"a;b\";c\n") << L{{"a;b", "c"}} << R{1} << pv << false;
        QTest::newRow("quotes doubled")
            << QByteArray("\"via \"\"Roma\"\"\";x\n") << L{{"via \"Roma\"", "x"}} << R{1} << pv << false;
        QTest::newRow("line break inside a field")
            << QByteArray("\"uno\ndue\";x\ny;z\n") << L{{"uno\ndue", "x"}, {"y", "z"}} << R{1, 3} << pv
            << false;
        QTest::newRow("CRLF inside a field")
            << QByteArray("\"uno\r\ndue\"\r\n") << L{{"uno\ndue"}} << R{1} << pv << false;
        // A quote opens a quoted field only at the field's start; later it is plain text.
        QTest::newRow("apostrophe and a quote inside a plain field")
            << QByteArray("all'aperto;5\"\n") << L{{"all'aperto", "5\""}} << R{1} << pv << false;
        // Only at the very start of the file is U+FEFF a byte order mark, not at the start of a
        // later line.
        QTest::newRow("U+FEFF inside is text")
            << QByteArray("a;\xEF\xBB\xBF"
                          "b\n\xEF\xBB\xBF"
                          "c\n")
            << L{{"a", QStringLiteral("\uFEFFb")}, {QStringLiteral("\uFEFFc")}} << R{1, 2} << pv << false;
        QTest::newRow("accents in UTF-8")
            << QByteArray("Forl\xC3\xAC;CITT\xC3\x80\n")
            << L{{QStringLiteral("Forlì"), QStringLiteral("CITTÀ")}} << R{1} << pv << false;
        // Windows-1252: 0xCC is Ì, 0xC0 À (as Latin-1), 0x80 the euro sign,
        // 0x92 the right single quote (0x80-0x9F differ from Latin-1).
        QTest::newRow("Windows-1252") << QByteArray("CITTA;NOTA\nFORL\xCC;\x80 5\nCITT\xC0;l\x92"
                                                    "altro\n")
                                      << L{{"CITTA", "NOTA"},
                                           {QStringLiteral("FORLÌ"), QStringLiteral("€ 5")},
                                           {QStringLiteral("CITTÀ"), QStringLiteral("l\u2019altro")}}
                                      << R{1, 2, 3} << pv << true;
        // The comma in 2,5 needs its quotes here; without them the row would have four fields.
        QTest::newRow("comma from the header")
            << QByteArray("PROV,CITTA,INDICE\nRM,ROMA,\"2,5\"\n")
            << L{{"PROV", "CITTA", "INDICE"}, {"RM", "ROMA", "2,5"}} << R{1, 2} << QChar(u',') << false;
        // The last line holds a tab alone and is skipped, as ;; is; the blank inside x y stays.
        QTest::newRow("tab from the header, blanks still dropped")
            << QByteArray("A\tB\nx y\t z \n\t\n") << L{{"A", "B"}, {"x y", "z"}} << R{1, 2} << QChar(u'\t')
            << false;
        QTest::newRow("a semicolon in the header wins")
            << QByteArray("A;B,C\n1;2,5\n") << L{{"A", "B,C"}, {"1", "2,5"}} << R{1, 2} << pv << false;
        QTest::newRow("a comma inside quotes is not the separator")
            << QByteArray("\"A,B\"\n1\n") << L{{"A,B"}, {"1"}} << R{1, 2} << pv << false;
    }

    void lettura()
    {
        QFETCH(QByteArray, testo);
        QFETCH(QList<QStringList>, campi);
        QFETCH(QList<qint64>, righe);
        QFETCH(QChar, separatore);
        QFETCH(bool, windows);
        const Letti l = Leggi(testo);
        QCOMPARE(l.errore, QString());
        QVERIFY(l.finito);
        QVERIFY(l.ripete);
        QCOMPARE(l.erroriRecord, QStringList());
        QCOMPARE(l.campi, campi);
        QCOMPARE(l.righe, righe);
        QCOMPARE(l.separatore, separatore);
        QCOMPARE(l.windows, windows);
        // Each way the file differs is told, and only then.
        QCOMPARE(l.avvisi.size(), int(windows) + int(separatore != u';'));
        // The encoding warning is expected first and the separator warning last, should a row ever
        // have both.
        if (windows) {
            QVERIFY(l.avvisi.first().contains(QStringLiteral("Windows-1252")));
        }
        if (separatore != u';') {
            QVERIFY(l.avvisi.last().contains(separatore == u',' ? QStringLiteral("virgola")
                                                                : QStringLiteral("tabulazione")));
        }
    }

    // Faults that stop the reading, and faults of one record that do not.
    void guasti_data()
    {
        QTest::addColumn<QByteArray>("testo");
        QTest::addColumn<int>("letti"); // records read
        QTest::addColumn<QStringList>("erroriRecord");
        QTest::addColumn<QString>("errore"); // the fault that stopped it, if any

        QTest::newRow("quote never closed")
            << QByteArray("a\n\"b;c\nd\n") << 1 << QStringList() << "riga 2: virgolette aperte e mai chiuse";
        QTest::newRow("text after the closing quote, then a good row")
            << QByteArray("a\n\"b\"c;d\ne\n") << 2
            << QStringList{"riga 2: dopo le virgolette che chiudono un campo deve venire \";\""} << "";
        QTest::newRow("text after the closing quote, comma file")
            << QByteArray("a,b\n\"b\"c,d\n") << 1
            << QStringList{"riga 2: dopo le virgolette che chiudono un campo deve venire \",\""} << "";
        // Once a line has proved to be UTF-8, a byte that is not refuses its own record. In the
        // Windows-1252 row of lettura_data() nothing but ASCII comes before the first such byte,
        // and the file is read in that encoding instead.
        QTest::newRow("UTF-8, then not")
            << QByteArray("Forl\xC3\xAC\nb\xff;c\nd\n") << 2
            << QStringList{"riga 2: il testo non è in UTF-8 come nelle righe precedenti (salvare il file con "
                           "una sola codifica)"}
            << "";
        // Ten bytes over the limit and no line end, so the reader must give up by count.
        QTest::newRow("line with no end in sight")
            << QByteArray(LettoreCsv::kMassimoRecord + 10, 'x') << 0 << QStringList()
            << "riga 1: riga troppo lunga (oltre 1048576 byte)";
        QTest::newRow("quoted field with no end in sight")
            << QByteArray("a\n\"") + QByteArray(LettoreCsv::kMassimoRecord + 10, '\n') << 1 << QStringList()
            << "riga 2: campo troppo lungo (oltre 1048576 byte)";
    }

    void guasti()
    {
        QFETCH(QByteArray, testo);
        QFETCH(int, letti);
        QFETCH(QStringList, erroriRecord);
        QFETCH(QString, errore);
        const Letti l = Leggi(testo);
        QCOMPARE(l.campi.size(), letti);
        QCOMPARE(l.erroriRecord, erroriRecord);
        QCOMPARE(l.errore, errore);
        // A stopping fault is a failure, not the end, and it stays.
        QCOMPARE(l.finito, errore.isEmpty());
        QVERIFY(l.ripete);
    }

    // A record's bytes as written, without its line end: what the batch
    // writes back when it repeats a row unchanged.
    void grezzo_data()
    {
        QTest::addColumn<QByteArray>("testo");
        QTest::addColumn<QList<QByteArray>>("grezzi");
        using G = QList<QByteArray>;
        // A CR drops out only as part of the line end; the one before 2 stays.
        QTest::newRow("blanks kept, CRLF dropped")
            << QByteArray(" a ;b\t\r\n1;\r2\r\n") << G{" a ;b\t", "1;\r2"};
        QTest::newRow("no line end at the end") << QByteArray("a;b\n1;2") << G{"a;b", "1;2"};
        QTest::newRow("quotes as they were") << QByteArray("\"a;\"\"b\"\"\";c\n") << G{"\"a;\"\"b\"\"\";c"};
        // Inside quotes CRLF is kept as a bare LF, so the raw bytes can differ here from the
        // file's.
        QTest::newRow("line break in quotes") << QByteArray("\"x\r\ny\";z\r\n") << G{"\"x\ny\";z"};
    }

    void grezzo()
    {
        QFETCH(QByteArray, testo);
        QFETCH(QList<QByteArray>, grezzi);
        QCOMPARE(Leggi(testo).grezzi, grezzi);
    }

    // Whatever size the reads come in, the same records, lines, bytes,
    // faults and warnings: a line that lies whole in the block is read
    // there at once, any other byte by byte.
    void comeArrivanoLeLetture_data()
    {
        // No expected values: the same text read from a buffer sets them in
        // comeArrivanoLeLetture().
        QTest::addColumn<QByteArray>("testo");
        QTest::newRow("plain") << QByteArray("H;L;W\n10;12,5;8\n");
        QTest::newRow("CRLF and blanks") << QByteArray(" a ;\tb\t\r\n1 ; 2\r\n;;\r\n \r\n\r\nx;\ry\r\n");
        QTest::newRow("no line end at the end") << QByteArray("a;b\r\n1;2");
        // No LF ever follows this CR, so the reader meets the end while it may still expect one.
        QTest::newRow("lone CR at the end") << QByteArray("a;b\n1;2\r");
        QTest::newRow("quotes beside plain lines") << QByteArray("a;b\n\"1;\"\"\";2\n3;4\n\" x \" ;5\n");
        QTest::newRow("quote inside a plain field") << QByteArray("all'aperto;5\"\n6;7\n");
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFH;L\n\xEF\xBB\xBF"
                                                       "1;2\n");
        QTest::newRow("UTF-8, then not") << QByteArray("Forl\xC3\xAC\nb\xff;c\nd\n");
        QTest::newRow("Windows-1252") << QByteArray("CITTA;NOTA\nFORL\xCC;\x80 5\nCITT\xC0;l\x92"
                                                    "altro\n");
        QTest::newRow("comma") << QByteArray("A,B\n1, 2 \n\"3,4\",5\n");
        QTest::newRow("tab") << QByteArray("A\tB\nx y\t z \n\t\n");
        QTest::newRow("text after the closing quote") << QByteArray("a\n\"b\"c;d\ne\n");
        QTest::newRow("quote never closed") << QByteArray("a\n\"b;c\nd\n");
        // Lines across the reader's 64 KiB blocks.
        QByteArray lunga = "H;L;W;CITTA\n";
        // The field of i % 50 letters changes the line lengths, so the block borders fall at
        // different places in a line. 200,000 bytes are just over three blocks of 65,536, that is
        // 196,608.
        for (int i = 0; lunga.size() < 200000; ++i) {
            lunga += QByteArray::number(i) + ";" + QByteArray(i % 50, 'x') + " ; " +
                     QByteArray::number(i % 7) +
                     ";SANT\xE2\x80\x99"
                     "ANGELO\r\n";
        }
        QTest::newRow("three blocks") << lunga;
        // This row and the next two stand at the limit, at the limit with a CR, and one byte over:
        // the limit must count the same whichever way the line is read.
        QTest::newRow("longest line")
            << QByteArray("a\n") + QByteArray(LettoreCsv::kMassimoRecord, 'y') + "\nb\n";
        QTest::newRow("longest line and CR")
            << QByteArray("a\n") + QByteArray(LettoreCsv::kMassimoRecord, 'y') + "\r\nb\n";
        QTest::newRow("one byte too long")
            << QByteArray("a\n") + QByteArray(LettoreCsv::kMassimoRecord + 1, 'y') + "\nb\n";
    }

    void comeArrivanoLeLetture()
    {
        QFETCH(QByteArray, testo);
        const Letti intero = Leggi(testo);
        // With steps of 1 and 7 a CRLF, a doubled quote or a UTF-8 character can be split between
        // reads; 4096 is still less than a block.
        for (const qint64 passo : {1, 7, 4096}) {
            Goccia goccia(testo, passo);
            const Letti l = Leggi(goccia);
            QVERIFY(goccia.letturaMassima <= passo);
            QCOMPARE(l.campi, intero.campi);
            QCOMPARE(l.righe, intero.righe);
            QCOMPARE(l.grezzi, intero.grezzi);
            QCOMPARE(l.erroriRecord, intero.erroriRecord);
            QCOMPARE(l.errore, intero.errore);
            QCOMPARE(l.finito, intero.finito);
            QCOMPARE(l.separatore, intero.separatore);
            QCOMPARE(l.avvisi, intero.avvisi);
        }
    }

    void citazione_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("citato");
        QTest::newRow("plain") << "ROMA"
                               << "ROMA";
        QTest::newRow("controls") << QStringLiteral("a\nb\tc\rd\x1b[31m\u0000e")
                                  << QStringLiteral("a\\nb\\tc\\rd\\x1B[31m\\x00e");
        QTest::newRow("direction mark") << QStringLiteral("a\u202Eb") << QStringLiteral("a\\u202Eb");
        // 80 characters shown, then the ellipsis.
        QTest::newRow("long") << QString(200, u'x') << QString(80, u'x') + QStringLiteral("…");
        // The limit itself is not cut, so no ellipsis appears for text shown in full.
        QTest::newRow("exactly 80") << QString(80, u'y') << QString(80, u'y');
    }

    void citazione()
    {
        QFETCH(QString, testo);
        QFETCH(QString, citato);
        QCOMPARE(Citazione(testo), citato);
    }

    void scrittura_data()
    {
        QTest::addColumn<QStringList>("campi");
        QTest::addColumn<QString>("riga");

        QTest::newRow("plain") << QStringList{"10", "12,5", "Scuole"} << "10;12,5;Scuole";
        // Written as ;; the row would be skipped on reading; quotes on the first field are enough
        // to keep it.
        QTest::newRow("empty, not a row of separators") << QStringList{"", "", ""} << "\"\";;";
        QTest::newRow("one empty field, not an empty line") << QStringList{""} << "\"\"";
        QTest::newRow("semicolon") << QStringList{"a;b", "c"} << "\"a;b\";c";
        QTest::newRow("quote") << QStringList{"via \"Roma\""} << "\"via \"\"Roma\"\"\"";
        QTest::newRow("line break") << QStringList{"uno\ndue", "x"} << "\"uno\ndue\";x";
        // This row may come first in a file, where a bare U+FEFF would be taken for the mark and
        // lost.
        QTest::newRow("leading U+FEFF, not a byte order mark")
            << QStringList{QStringLiteral("\uFEFFa"), "b"} << QStringLiteral("\"\uFEFFa\";b");
        QTest::newRow("blanks kept by quotes") << QStringList{" all'aperto "} << "\" all'aperto \"";
    }

    // RigaCsv() gives no line end, so one is added before reading back. The row is then also the
    // header that picks the separator, so a new data row needs a semicolon, or no bare comma or
    // tab.
    void scrittura()
    {
        QFETCH(QStringList, campi);
        QFETCH(QString, riga);
        QCOMPARE(RigaCsv(campi), riga);
        // What is written reads back as it was.
        const Letti l = Leggi(riga.toUtf8() + '\n');
        QCOMPARE(l.errore, QString());
        QVERIFY(l.finito);
        QCOMPARE(l.campi, QList<QStringList>{campi});
    }

    void celleSicure_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("sicuro");
        // A leading apostrophe keeps a spreadsheet from taking the cell as a formula. The quotes
        // inside are left as they are, since CellaSicura() does no CSV quoting.
        QTest::newRow("=") << "=HYPERLINK(\"x\")"
                           << "'=HYPERLINK(\"x\")";
        // The first character alone decides, so a phone number is marked too.
        QTest::newRow("+") << "+39 06"
                           << "'+39 06";
        QTest::newRow("-") << "-2+3"
                           << "'-2+3";
        QTest::newRow("@") << "@SUM(A1)"
                           << "'@SUM(A1)";
        QTest::newRow("tab") << "\t=1"
                             << "'\t=1";
        QTest::newRow("CR") << "\r=1"
                            << "'\r=1";
        QTest::newRow("plain") << "Rossi & C."
                               << "Rossi & C.";
        QTest::newRow("inside") << "a=b"
                                << "a=b";
        QTest::newRow("empty") << ""
                               << "";
    }

    void celleSicure()
    {
        QFETCH(QString, testo);
        QFETCH(QString, sicuro);
        QCOMPARE(CellaSicura(testo), sicuro);
    }
};

QTEST_GUILESS_MAIN(TestLettoreCsv)
#include "tst_LettoreCsv.moc"
