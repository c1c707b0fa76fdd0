#include "tests/kit/Colonne2024.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// `folgo10 --valuta` run as the user runs it: exit statuses, where the table
// goes, files written whole or not at all, pages without a window system.
class tst_Valuta final : public QObject
{
    Q_OBJECT

    struct Esito
    {
        int stato = -1;
        QByteArray uscita;
        QString errori;
    };

    QTemporaryDir m_cartella;

    static Esito Esegui(const QStringList& argomenti, const QString& piattaforma = QStringLiteral("xcb"),
                        const QString& datiUtente = QString())
    {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        if (!datiUtente.isEmpty()) {
            ambiente.insert(QStringLiteral("XDG_DATA_HOME"), datiUtente);
        }
        // No window system at all: a mode that tried to open one would fail.
        ambiente.remove(QStringLiteral("DISPLAY"));
        ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
        ambiente.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!piattaforma.isEmpty()) {
            ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), piattaforma);
        }
        p.setProcessEnvironment(ambiente);
        p.start(QStringLiteral(FOLGO10), argomenti.value(0).startsWith(QLatin1String("--"))
                                             ? argomenti
                                             : QStringList{QStringLiteral("--valuta")} + argomenti);
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QString File(const QString& nome, const QByteArray& contenuto)
    {
        const QString percorso = m_cartella.filePath(nome);
        QFile f(percorso);
        if (!f.open(QIODevice::WriteOnly) || f.write(contenuto) != contenuto.size()) {
            return QString();
        }
        return percorso;
    }

    static QByteArray Leggi(const QString& percorso)
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    static constexpr char kIntestazione[] =
        "H;L;W;POSIZIONE;STATO;PROV;CITTA;INDICE;TIPO;RISCHIO;METALLICA\n";
    static constexpr char kBuona[] = "10;12,5;8;2;ITALIA;PESCARA;PESCARA;2,5;Scuole;Ordinario;\n";
    static constexpr char kRifiutata[] = "60,01;12,5;8;2;ITALIA;PESCARA;PESCARA;2,5;Scuole;Ordinario;\n";

private slots:
    void initTestCase() { QVERIFY(m_cartella.isValid()); }

    void statiDiUscita_data()
    {
        QTest::addColumn<QByteArray>("tabella");
        QTest::addColumn<int>("stato");
        QTest::addColumn<int>("righe"); // lines of the table on standard output
        QTest::addColumn<QString>("errori");

        const QByteArray testa(kIntestazione);
        QTest::newRow("all assessed")
            << testa + kBuona + kBuona << 0 << 3 << "Edifici valutati: 2; righe rifiutate: 0.";
        QTest::newRow("one refused")
            << testa + kBuona + kRifiutata + kBuona << 1 << 4
            << "riga 3: Errore - Attenzione: H deve essere inferiore o uguale a 60 metri";
        QTest::newRow("malformed on line 3")
            << testa + kBuona + "10;12,5\n" + kBuona << 2 << 2 << "riga 3: 2 campi, l'intestazione ne ha 11";
        QTest::newRow("header only") << testa << 0 << 1 << "Edifici valutati: 0; righe rifiutate: 0.";
    }

    void statiDiUscita()
    {
        QFETCH(QByteArray, tabella);
        QFETCH(int, stato);
        QFETCH(int, righe);
        QFETCH(QString, errori);
        const QString file = File(QStringLiteral("tabella.csv"), tabella);
        const Esito e = Esegui({file});
        QCOMPARE(e.stato, stato);
        QVERIFY2(e.errori.contains(errori), qPrintable(e.errori));
        QCOMPARE(e.uscita.count('\n'), righe);
        QVERIFY(e.uscita.startsWith(
            "H;L;W;POSIZIONE;STATO;PROV;CITTA;INDICE;TIPO;RISCHIO;METALLICA;AE;CD;NG;ND;NA;ESITO;ERRORE\n"));
    }

    void uso_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QString>("messaggio");

        QTest::newRow("no file")
            << QStringList{}
            << "L'opzione --valuta vuole il file CSV degli edifici da valutare, oppure i loro "
               "file .folgo10.";
        QTest::newRow("two files")
            << QStringList{"a.csv", "b.csv"}
            << "L'opzione --valuta vuole un solo file CSV, oppure uno o più file .folgo10 "
               "(in più: b.csv).";
        QTest::newRow("assessment files then a table")
            << QStringList{"a.folgo10", "b.FOLGO10", "c.csv"}
            << "L'opzione --valuta vuole un solo file CSV, oppure uno o più file .folgo10 (in più: c.csv).";
        QTest::newRow("a table then an assessment file")
            << QStringList{"c.csv", "a.folgo10"}
            << "L'opzione --valuta vuole un solo file CSV, oppure uno o più file .folgo10 (in più: "
               "a.folgo10).";
        QTest::newRow("--salva without its folder")
            << QStringList{"a.csv", "--salva"}
            << "--salva vuole un argomento: la cartella delle valutazioni.";
        QTest::newRow("unknown option")
            << QStringList{"a.csv", "--boh"} << "L'opzione --valuta non conosce --boh.";
        QTest::newRow("--formato-uscita sconosciuto")
            << QStringList{"a.csv", "--formato-uscita", "mac"}
            << "--formato-uscita vuole excel (UTF-8 con BOM e righe CRLF, per Excel) oppure unix (UTF-8 e "
               "righe LF), non \"mac\".";
        QTest::newRow("--uscita without its file")
            << QStringList{"a.csv", "--uscita"} << "--uscita vuole un argomento: il file dei risultati.";
        QTest::newRow("--pdf twice") << QStringList{"a.csv", "--pdf", "x", "--pdf", "y"}
                                     << "--pdf è indicata due volte.";
        QTest::newRow("--pdf twice, the second without its folder")
            << QStringList{"a.csv", "--pdf", "x", "--pdf"} << "--pdf è indicata due volte.";
        QTest::newRow("--uscita with an empty value")
            << QStringList{"a.csv", "--uscita", ""} << "--uscita vuole un argomento: il file dei risultati.";
        QTest::newRow("--uscita= with nothing after")
            << QStringList{"a.csv", "--uscita="} << "--uscita vuole un argomento: il file dei risultati.";
        QTest::newRow("a value that begins with dashes")
            << QStringList{"a.csv", "--pdf", "--uscita", "--uscita"}
            << "--uscita vuole un argomento: il file dei risultati.";
        QTest::newRow("--sovrascrivi twice")
            << QStringList{"a.csv", "--pdf", "x", "--sovrascrivi", "--sovrascrivi"}
            << "--sovrascrivi è indicata due volte.";
        QTest::newRow("--sovrascrivi given a value") << QStringList{"a.csv", "--pdf", "x", "--sovrascrivi=sì"}
                                                     << "L'opzione --valuta non conosce --sovrascrivi=sì.";
        QTest::newRow("--sovrascrivi without --pdf") << QStringList{"a.csv", "--sovrascrivi"}
                                                     << "--sovrascrivi vale per le pagine PDF e i file di "
                                                        "valutazione: indicare anche --pdf CARTELLA o "
                                                        "--salva CARTELLA.";
        QTest::newRow("unknown option with a value")
            << QStringList{"a.csv", "--boh=3"} << "L'opzione --valuta non conosce --boh=3.";
        QTest::newRow("single-dash option")
            << QStringList{"a.csv", "-x"} << "L'opzione --valuta non conosce -x.";
        // Of several faults, the one typed first.
        QTest::newRow("twice, then unknown")
            << QStringList{"a.csv", "--pdf", "x", "--pdf", "y", "--boh"} << "--pdf è indicata due volte.";
        QTest::newRow("unknown, then twice") << QStringList{"a.csv", "--boh", "--pdf", "x", "--pdf", "y"}
                                             << "L'opzione --valuta non conosce --boh.";
        QTest::newRow("a second table, then no value")
            << QStringList{"a.csv", "b.csv", "--uscita"}
            << "L'opzione --valuta vuole un solo file CSV, oppure uno o più file .folgo10 (in più: b.csv).";
        QTest::newRow("no value, then no file")
            << QStringList{"--valuta", "--salva", ""}
            << "--salva vuole un argomento: la cartella delle valutazioni.";
    }

    void uso()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(QString, messaggio);
        const Esito e = Esegui(argomenti);
        QCOMPARE(e.stato, 2);
        QVERIFY2(e.errori.startsWith(messaggio), qPrintable(e.errori));
        QVERIFY(e.errori.contains(QStringLiteral("--valuta FILE.csv")));
        QCOMPARE(e.uscita, QByteArray());
    }

    // The forms read beyond the usage line: a value after `=`, and `--` before
    // names that begin with dashes.
    void formeDelleOpzioni_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<int>("stato");
        QTest::addColumn<QString>("scritto"); // a file the run writes; empty: none
        QTest::addColumn<QString>("errori");  // how standard error starts
        const QString tabella = File(QStringLiteral("forme.csv"), QByteArray(kIntestazione) + kBuona);
        const QString risultati = m_cartella.filePath(QStringLiteral("forme-risultati.csv"));
        const QString pagine = m_cartella.filePath(QStringLiteral("forme-pagine"));
        QTest::newRow("--uscita=FILE") << QStringList{tabella, "--uscita=" + risultati} << 0 << risultati
                                       << "Edifici valutati: 1; righe rifiutate: 0.";
        QTest::newRow("--pdf=CARTELLA --salva=CARTELLA")
            << QStringList{tabella, "--pdf=" + pagine, "--salva=" + pagine, "--uscita", risultati} << 0
            << pagine + "/riga-0002-PESCARA.folgo10"
            << "Edifici valutati: 1; righe rifiutate: 0.";
        QTest::newRow("-- then a name beginning with a dash")
            << QStringList{"--valuta", "--", "-forme.csv"} << 2 << QString()
            << "Impossibile leggere il file \"-forme.csv\":";
    }

    void formeDelleOpzioni()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(int, stato);
        QFETCH(QString, scritto);
        QFETCH(QString, errori);
        QDir(m_cartella.filePath(QStringLiteral("forme-pagine"))).removeRecursively();
        QFile::remove(m_cartella.filePath(QStringLiteral("forme-risultati.csv")));
        const Esito e = Esegui(argomenti, QString());
        QCOMPARE(e.stato, stato);
        QVERIFY2(e.errori.startsWith(errori), qPrintable(e.errori));
        QCOMPARE(e.uscita, QByteArray());
        if (!scritto.isEmpty()) {
            QVERIFY2(QFileInfo(scritto).isFile(), qPrintable(scritto));
            const QByteArray tabella = Leggi(m_cartella.filePath(QStringLiteral("forme-risultati.csv")));
            QCOMPARE(tabella.count('\n'), 2);
            QVERIFY(tabella.contains(";Non occorre protezione contro la fulminazione diretta.;\n"));
        }
        if (argomenti.contains(QStringLiteral("--pdf=") +
                               m_cartella.filePath(QStringLiteral("forme-pagine")))) {
            QVERIFY(Leggi(m_cartella.filePath(QStringLiteral("forme-pagine/riga-0002-PESCARA.pdf")))
                        .startsWith("%PDF-"));
        }
    }

    // A table saved as assessment files and read back: the same table, byte
    // for byte; a damaged file among them is one refused row.
    void salvaERileggi()
    {
        // Every column, in the documented order: the files' table has them all.
        const QString tabella =
            File(QStringLiteral("da-salvare.csv"),
                 "H;L;W;POSIZIONE;STATO;PROV;CITTA;INDICE;TIPO;RISCHIO;METALLICA;CLIENTE;TECNICO\n"
                 "10;12,5;8;2;ITALIA;PESCARA;PESCARA;2,5;Scuole;Ordinario;;\"Ditta \"\"Rossi\"\"\";\n"
                 "60,01;12,5;8;2;ITALIA;PESCARA;PESCARA;2,5;Scuole;Ordinario;;=1+1;\n");
        const QString cartella = m_cartella.filePath(QStringLiteral("salvate"));
        Esito prima = Esegui({tabella, QStringLiteral("--salva"), cartella});
        QCOMPARE(prima.stato, 1);
        QStringList file;
        for (const QString& nome :
             QDir(cartella).entryList({QStringLiteral("*.folgo10")}, QDir::Files, QDir::Name)) {
            file << QDir(cartella).filePath(nome);
        }
        QCOMPARE(file.size(), 2);
        const Esito dopo = Esegui(file);
        QCOMPARE(dopo.stato, 1);
        QCOMPARE(SenzaColonne2024(dopo.uscita), prima.uscita);
        // A client a spreadsheet would run as a formula comes back guarded, both ways.
        QVERIFY2(dopo.uscita.contains(";'=1+1;"), dopo.uscita.constData());

        const QString guasto = File(QStringLiteral("guasto.folgo10"), QByteArray("{\"formato\": "));
        const QString uscita = m_cartella.filePath(QStringLiteral("da-file.csv"));
        const Esito misto = Esegui({file[0], guasto, QStringLiteral("--uscita"), uscita});
        QCOMPARE(misto.stato, 1);
        const QList<QByteArray> righe = SenzaColonne2024(Leggi(uscita)).split('\n');
        QCOMPARE(righe.size(), 4);
        QCOMPARE(righe[1], prima.uscita.split('\n')[1]);
        QVERIFY2(righe[2].endsWith(
                     QStringLiteral("non può essere aperto: il file è incompleto: finisce al byte 12 "
                                    "prima della fine della valutazione.\"")
                         .toUtf8()),
                 righe[2].constData());
        QVERIFY(righe[2].contains(QDir::toNativeSeparators(guasto).toUtf8()));
        QVERIFY2(misto.errori.contains(QStringLiteral("Edifici valutati: 1; righe rifiutate: 1.")),
                 qPrintable(misto.errori));
    }

#ifdef Q_OS_UNIX
    // A FIFO named like an assessment or a table is refused at once (a
    // blocking open would wait for a writer forever); the other files go on.
    void fifoTraIFile()
    {
        const QString tabella =
            File(QStringLiteral("per-fifo.csv"),
                 QByteArray("H;L;W;POSIZIONE;STATO;PROV;CITTA;INDICE;TIPO;RISCHIO;METALLICA\n") + kBuona);
        const QString cartella = m_cartella.filePath(QStringLiteral("per-fifo"));
        QCOMPARE(Esegui({tabella, QStringLiteral("--salva"), cartella}).stato, 0);
        const QString buona =
            QDir(cartella).filePath(QDir(cartella).entryList({QStringLiteral("*.folgo10")}).value(0));
        const QString fifo = m_cartella.filePath(QStringLiteral("x.folgo10"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString uscita = m_cartella.filePath(QStringLiteral("dalla-fifo.csv"));
        const Esito e = Esegui({buona, fifo, QStringLiteral("--uscita"), uscita});
        QCOMPARE(e.stato, 1);
        const QList<QByteArray> righe = SenzaColonne2024(Leggi(uscita)).split('\n');
        QCOMPARE(righe.size(), 4);
        QVERIFY2(righe[1].endsWith(";"), righe[1].constData()); // the good file's row, no error
        QVERIFY2(righe[2].endsWith(QStringLiteral("\"Il file \"\"%1\"\" non può essere aperto: non è un file "
                                                  "ordinario.\"")
                                       .arg(fifo)
                                       .toUtf8()),
                 righe[2].constData());

        const QString fifoCsv = m_cartella.filePath(QStringLiteral("x.csv"));
        QCOMPARE(mkfifo(QFile::encodeName(fifoCsv).constData(), 0600), 0);
        const Esito tabellaFifo = Esegui({fifoCsv});
        QCOMPARE(tabellaFifo.stato, 2);
        QCOMPARE(tabellaFifo.errori.trimmed(),
                 QStringLiteral("Impossibile leggere il file \"%1\": non è un file ordinario.").arg(fifoCsv));
    }

    // --uscita over a file the user may not write, as a normal user (root
    // runs the program as nobody, in nobody's folder): refused with the file
    // and the reason, exit status 2, the file and its owner as they were.
    void fileProtetti_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("di sola lettura") << "sola lettura"
                                         << "è di sola lettura: non viene sostituito";
        // Another's file in the user's own folder takes root to make.
        if (geteuid() == 0) {
            QTest::newRow("di un altro utente") << "altro"
                                                << "appartiene all'utente \"root\" e non si ha il permesso "
                                                   "di scriverlo: non viene sostituito";
        }
    }

    void fileProtetti()
    {
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        const bool root = geteuid() == 0;
        QTemporaryDir qui;
        QVERIFY(qui.isValid());
        const QString cartella = qui.filePath(QStringLiteral("utente"));
        QVERIFY(QDir().mkdir(cartella));
        const QString tabella = QDir(cartella).filePath(QStringLiteral("serie.csv"));
        const QString risultati = QDir(cartella).filePath(QStringLiteral("ro.csv"));
        for (const QString& f : {tabella, risultati}) {
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(f == tabella ? QByteArray(kIntestazione) + kBuona : QByteArray("vecchi risultati\n"));
        }
        QCOMPARE(chmod(QFile::encodeName(qui.path()).constData(), 0755), 0);
        if (root) {
            QCOMPARE(chown(QFile::encodeName(cartella).constData(), 65534, 65534), 0);
            QCOMPARE(chown(QFile::encodeName(tabella).constData(), 65534, 65534), 0);
            if (caso == "sola lettura") {
                QCOMPARE(chown(QFile::encodeName(risultati).constData(), 65534, 65534), 0);
            }
        }
        QCOMPARE(chmod(QFile::encodeName(risultati).constData(), caso == "altro" ? 0644 : 0444), 0);
        struct stat prima = {};
        QCOMPARE(stat(QFile::encodeName(risultati).constData(), &prima), 0);

        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("HOME"), cartella);
        ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        p.setProcessEnvironment(ambiente);
        const QStringList argomenti{QStringLiteral("--valuta"), tabella, QStringLiteral("--uscita"),
                                    risultati};
        if (root) {
            p.start(QStringLiteral("setpriv"),
                    QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                QStringLiteral("--clear-groups"), QStringLiteral("--"),
                                QStringLiteral(FOLGO10)} +
                        argomenti);
        } else {
            p.start(QStringLiteral(FOLGO10), argomenti);
        }
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        const QString errori = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 2);
        QVERIFY2(
            errori.contains(QStringLiteral("Impossibile scrivere il file dei risultati \"%1\": \"%1\" %2.")
                                .arg(risultati, motivo)),
            qPrintable(errori));
        QCOMPARE(Leggi(risultati), QByteArray("vecchi risultati\n"));
        struct stat dopo = {};
        QCOMPARE(stat(QFile::encodeName(risultati).constData(), &dopo), 0);
        QCOMPARE(dopo.st_uid, prima.st_uid);
        QCOMPARE(dopo.st_ino, prima.st_ino);
        QCOMPARE(QDir(cartella).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
#endif

    // --salva over files already there: an edited assessment (a field of
    // the user's own in it) is the run's input and is never replaced, with
    // --sovrascrivi or not; another file of the name is replaced only with it.
    void salvaSuFileEsistenti()
    {
        const QString cartella = m_cartella.filePath(QStringLiteral("salva-esistenti"));
        const QString tabella =
            File(QStringLiteral("salva-esistenti.csv"), QByteArray(kIntestazione) + kBuona);
        QCOMPARE(Esegui({tabella, QStringLiteral("--salva"), cartella}).stato, 0);
        const QString salvato = QDir(cartella).filePath(QStringLiteral("riga-0002-PESCARA.folgo10"));
        QByteArray modificato = Leggi(salvato);
        QVERIFY(modificato.startsWith('{'));
        modificato.insert(1, "\n  \"nota\": \"sopralluogo del 3 marzo\",");
        QFile f(salvato);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(modificato), modificato.size());
        f.close();

        for (const bool sovrascrivi : {false, true}) {
            QStringList argomenti{salvato, QStringLiteral("--salva"), cartella};
            if (sovrascrivi) {
                argomenti << QStringLiteral("--sovrascrivi");
            }
            const Esito e = Esegui(argomenti);
            QCOMPARE(e.stato, 0);
            QCOMPARE(Leggi(salvato), modificato);
            const QString nuovo = QDir(cartella).filePath(QStringLiteral("riga-0001-PESCARA.folgo10"));
            QVERIFY(QFileInfo::exists(nuovo));
            // File 1 is named "riga-0001": free the first time, replaced with --sovrascrivi the second.
            if (sovrascrivi) {
                QVERIFY2(!e.errori.contains(QStringLiteral("(2)")), qPrintable(e.errori));
            }
        }
        // The table's own run again: its name is taken by the edited input of the last run.
        const Esito again = Esegui({tabella, QStringLiteral("--salva"), cartella});
        QCOMPARE(again.stato, 0);
        QCOMPARE(Leggi(salvato), modificato);
        const QString secondo = QDir(cartella).filePath(QStringLiteral("riga-0002-PESCARA (2).folgo10"));
        QVERIFY(QFileInfo::exists(secondo));
        QVERIFY2(again.errori.contains(
                     QStringLiteral("riga 2: valutazione scritta nel file \"%1\": "
                                    "\"riga-0002-PESCARA.folgo10\" esiste già (con --sovrascrivi "
                                    "lo si sostituisce).")
                         .arg(QDir::toNativeSeparators(secondo))),
                 qPrintable(again.errori));
        // With --sovrascrivi an input named like the output stays as it was.
        const QString daSe = QDir(cartella).filePath(QStringLiteral("riga-0001-PESCARA.folgo10"));
        const QByteArray primaDaSe = Leggi(daSe);
        const Esito stesso =
            Esegui({daSe, QStringLiteral("--salva"), cartella, QStringLiteral("--sovrascrivi")});
        QCOMPARE(stesso.stato, 0);
        QCOMPARE(Leggi(daSe), primaDaSe);
        QVERIFY2(stesso.errori.contains(
                     QStringLiteral("\"riga-0001-PESCARA.folgo10\" è uno dei file da valutare e "
                                    "non viene sostituito")),
                 qPrintable(stesso.errori));
    }

    void fileNonLeggibile()
    {
        const QString mancante = m_cartella.filePath(QStringLiteral("mancante.csv"));
        Esito e = Esegui({mancante});
        QCOMPARE(e.stato, 2);
        // The system's reason in Italian too.
        QCOMPARE(
            e.errori.trimmed(),
            QStringLiteral("Impossibile leggere il file \"%1\": file o cartella inesistente.").arg(mancante));
        e = Esegui({m_cartella.path()});
        QCOMPARE(e.stato, 2);
        QVERIFY2(e.errori.contains(QStringLiteral("è una cartella")), qPrintable(e.errori));
        QCOMPARE(e.uscita, QByteArray());
    }

    void fileDeiRisultati()
    {
        const QString tabella =
            File(QStringLiteral("serie.csv"), QByteArray(kIntestazione) + kBuona + kRifiutata);
        const QString risultati = m_cartella.filePath(QStringLiteral("risultati.csv"));
        QFile::remove(risultati);
        Esito e = Esegui({tabella, QStringLiteral("--uscita"), risultati});
        QCOMPARE(e.stato, 1);
        QCOMPARE(e.uscita, QByteArray()); // the table went to the file
        const QByteArray scritto = Leggi(risultati);
        QCOMPARE(scritto.count('\n'), 3);
        QVERIFY(
            scritto.contains(";0,00520;0,10000;Non occorre protezione contro la fulminazione diretta.;\n"));

        // A table that turns out malformed leaves the earlier results as they were.
        const QString guasta =
            File(QStringLiteral("guasta.csv"), QByteArray(kIntestazione) + kBuona + "\"non chiusa;\n");
        e = Esegui({guasta, QStringLiteral("--uscita"), risultati});
        QCOMPARE(e.stato, 2);
        QVERIFY2(e.errori.contains(QStringLiteral("riga 3: virgolette aperte e mai chiuse")),
                 qPrintable(e.errori));
        QVERIFY2(e.errori.contains(
                     QStringLiteral("Il file dei risultati \"%1\" non è stato scritto.").arg(risultati)),
                 qPrintable(e.errori));
        QCOMPARE(Leggi(risultati), scritto);
        QCOMPARE(QDir(m_cartella.path()).entryList({QStringLiteral("risultati.csv*")}, QDir::Files),
                 QStringList{QStringLiteral("risultati.csv")});

        // Never over the table being read.
        e = Esegui({tabella, QStringLiteral("--uscita"), tabella});
        QCOMPARE(e.stato, 2);
        QVERIFY2(e.errori.contains(QStringLiteral("è il file stesso da valutare")), qPrintable(e.errori));
        QCOMPARE(Leggi(tabella), QByteArray(kIntestazione) + kBuona + kRifiutata);

        // A folder that cannot hold it.
        e = Esegui({tabella, QStringLiteral("--uscita"),
                    m_cartella.filePath(QStringLiteral("no/such/folder/r.csv"))});
        QCOMPARE(e.stato, 2);
        QVERIFY2(e.errori.startsWith(QStringLiteral("Impossibile scrivere il file dei risultati")),
                 qPrintable(e.errori));
    }

    void pagineSenzaFinestre_data()
    {
        QTest::addColumn<QString>("piattaforma"); // empty: the user chose none
        QTest::newRow("no platform chosen") << QString();
        QTest::newRow("offscreen chosen") << QStringLiteral("offscreen");
    }

    void pagineSenzaFinestre()
    {
        QFETCH(QString, piattaforma);
        const QString tabella =
            File(QStringLiteral("pagine.csv"), QByteArray(kIntestazione) + kBuona + kRifiutata + kBuona);
        const QString pagine =
            m_cartella.filePath(QStringLiteral("pagine-") + QString::number(piattaforma.size()));
        QDir(pagine).removeRecursively();
        const Esito e = Esegui({tabella, QStringLiteral("--pdf"), pagine}, piattaforma);
        QCOMPARE(e.stato, 1);
        QCOMPARE(QDir(pagine).entryList(QDir::Files), (QStringList{QStringLiteral("riga-0002-PESCARA.pdf"),
                                                                   QStringLiteral("riga-0004-PESCARA.pdf")}));
        const QByteArray pdf = Leggi(QDir(pagine).filePath(QStringLiteral("riga-0002-PESCARA.pdf")));
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    }

    void archivioDellUtente()
    {
        // The densities a technician imported are the ones the batch uses,
        // each from its own record (two VALVERDE, in CATANIA and in PAVIA).
        QTemporaryDir dati;
        QVERIFY(dati.isValid());
        const QString densita =
            File(QStringLiteral("densita.csv"), "PROV;CITTA;INDICE\nCATANIA;VALVERDE;3,1\n"
                                                "PAVIA;VALVERDE;1,9\nMILANO;MILANO;4\n");
        Esito e = Esegui({QStringLiteral("--importa-densita"), densita}, QStringLiteral("xcb"), dati.path());
        QVERIFY2(e.stato == 0, qPrintable(e.errori));
        const QString tabella =
            File(QStringLiteral("archivio.csv"),
                 QByteArray(kIntestazione) + "10;12,5;8;2;ITALIA;CATANIA;VALVERDE;;Scuole;Ordinario;\n"
                                             "10;12,5;8;2;ITALIA;PAVIA;VALVERDE;;Scuole;Ordinario;\n"
                                             "10;12,5;8;2;ITALIA;MILANO;MILANO;;Scuole;Ordinario;\n"
                                             "10;12,5;8;2;ITALIA;MILANO;MONZA;;Scuole;Ordinario;\n");
        e = Esegui({tabella}, QStringLiteral("xcb"), dati.path());
        QCOMPARE(e.stato, 1);
        const QList<QByteArray> righe = e.uscita.split('\n');
        QVERIFY(righe.size() > 4);
        // NG, the density used, comes after AE and CD; nothing refused.
        const auto ng = [&righe](int i) { return righe[i].split(';').value(13); };
        const auto errore = [&righe](int i) { return righe[i].split(';').value(17); };
        QCOMPARE(ng(1), QByteArray("3,1"));
        QCOMPARE(ng(2), QByteArray("1,9"));
        QCOMPARE(ng(3), QByteArray("4"));
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(errore(i), QByteArray());
        }
        QVERIFY2(e.errori.contains(
                     QStringLiteral("riga 5: Dato mancante - Selezionare il comune di appartenenza")),
                 qPrintable(e.errori));
    }

    void formatoDelleRighe_data()
    {
        QTest::addColumn<QByteArray>("tabella");
        QTest::addColumn<QStringList>("opzioni");
        QTest::addColumn<bool>("perExcel"); // byte order mark and CRLF
        const QByteArray lf = QByteArray(kIntestazione) + kBuona;
        QByteArray crlf = lf;
        crlf.replace("\n", "\r\n");
        QTest::newRow("UTF-8 e LF") << lf << QStringList() << false;
        QTest::newRow("CRLF, come la salva Excel") << crlf << QStringList() << true;
        QTest::newRow("CSV UTF-8 di Excel: BOM") << "\xEF\xBB\xBF" + lf << QStringList() << true;
        QByteArray w1252 = lf;
        w1252.replace("PESCARA;PESCARA", "PESCARA;PESCARA \xC0");
        QTest::newRow("Windows-1252") << w1252 << QStringList() << true;
        QTest::newRow("excel indicato") << lf << QStringList{"--formato-uscita", "excel"} << true;
        QTest::newRow("unix indicato") << crlf << QStringList{"--formato-uscita=unix"} << false;
    }

    // The result table in the form of the spreadsheet the table came from,
    // unless told: what Excel opens right by a double click.
    void formatoDelleRighe()
    {
        QFETCH(QByteArray, tabella);
        QFETCH(QStringList, opzioni);
        QFETCH(bool, perExcel);
        const QString ingresso = File(QStringLiteral("formato.csv"), tabella);
        const QString risultati = m_cartella.filePath(QStringLiteral("formato-risultati.csv"));
        const Esito e = Esegui(QStringList{ingresso, QStringLiteral("--uscita"), risultati} + opzioni);
        QVERIFY2(e.stato == 0 || e.stato == 1, qPrintable(e.errori));
        const QByteArray scritto = Leggi(risultati);
        QCOMPARE(scritto.startsWith("\xEF\xBB\xBF"), perExcel);
        QCOMPARE(scritto.count("\r\n"), perExcel ? 2 : 0);
        QCOMPARE(scritto.count('\n'), 2);
        // The same on standard output.
        const Esito console = Esegui(QStringList{ingresso} + opzioni);
        QCOMPARE(console.uscita, scritto);
    }

    void esempioDelReadme()
    {
        // The result file in docs/ is what the program writes for the example,
        // with the example densities imported.
        QTemporaryDir dati;
        QVERIFY(dati.isValid());
        const QString docs = QStringLiteral(FOLGO_DOCS);
        Esito e = Esegui({QStringLiteral("--importa-densita"), docs + QStringLiteral("/esempio-densita.csv")},
                         QStringLiteral("xcb"), dati.path());
        QVERIFY2(e.stato == 0, qPrintable(e.errori));
        const QString risultati = m_cartella.filePath(QStringLiteral("esempio-risultati.csv"));
        e = Esegui({docs + QStringLiteral("/esempio-serie.csv"), QStringLiteral("--uscita"), risultati},
                   QStringLiteral("xcb"), dati.path());
        QCOMPARE(e.stato, 1);
        QVERIFY(e.errori.endsWith(QStringLiteral("Edifici valutati: 15; righe rifiutate: 4.\n")));
        QCOMPARE(Leggi(risultati), Leggi(docs + QStringLiteral("/esempio-serie-risultati.csv")));
    }

    void cartellaDellePagineNonValida()
    {
        const QString tabella = File(QStringLiteral("c.csv"), QByteArray(kIntestazione) + kBuona);
        const QString file = File(QStringLiteral("un-file"), "x");
        const Esito e = Esegui({tabella, QStringLiteral("--pdf"), file}, QString());
        QCOMPARE(e.stato, 2);
        QVERIFY2(e.errori.contains(QStringLiteral("non è una cartella")), qPrintable(e.errori));
        QCOMPARE(e.uscita, QByteArray());
    }
};

QTEST_GUILESS_MAIN(tst_Valuta)
#include "tst_Valuta.moc"
