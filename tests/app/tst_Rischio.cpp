/*
 * Starts the built program as a child process with `--rischio` and checks its exit status,
 * standard output and standard error. Esegui makes the run and returns an Esito; Casa, File and
 * CasaConIngresso prepare inputs by editing a parsed copy of the example house and writing it to
 * the shared temporary folder. The tests then parse the JSON, from standard output or from the
 * file given to `--uscita`, and compare it with expected figures or messages. Across the tests, 0
 * means that no file was refused, 1 that some were, and 2 that the arguments or the output could
 * not be used. The paths of the program and of the house come from the build as the macros FOLGO10
 * and FOLGO_CASA_F2.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// `folgo10 --rischio` run as the user runs it: the standard's house of
// example F.2 to its published digits, the JSON array in the order given,
// refused files among the others, exit statuses, where the output goes.
class tst_Rischio final : public QObject
{
    Q_OBJECT

    struct Esito
    {
        // Stays -1 when the child did not start, timed out or crashed. The tests expect 0, 1 or 2,
        // so such a run cannot pass for a real exit status.
        int stato = -1;
        // Kept as raw bytes, because the tests check what was written byte for byte or hand it to
        // the JSON parser. The errors are decoded from UTF-8, since the messages hold accented
        // letters.
        QByteArray uscita;
        QString errori;
    };

    // One folder for the whole test object, removed with it. Tests that use the same file name
    // overwrite each other's file, so names differ where a file must last.
    QTemporaryDir m_cartella;

    static Esito Esegui(const QStringList& argomenti)
    {
        QProcess p;
        // Begins with the environment of the test itself, so that search paths reach the child,
        // and then changes the display variables alone.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // No window system at all: the mode needs none.
        ambiente.remove(QStringLiteral("DISPLAY"));
        ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Qt's xcb platform cannot start without a display. A run that tried to create a GUI
        // application would therefore abort here instead of passing unnoticed on a machine with a
        // desktop.
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        p.setProcessEnvironment(ambiente);
        p.start(QStringLiteral(FOLGO10), QStringList{QStringLiteral("--rischio")} + argomenti);
        // False both after 30 seconds and when the program could not be started. The second wait
        // lets the killed child end before the QProcess is destroyed.
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        // An exit code means something only after a normal exit, so a crash is turned into -1
        // whatever code the system reports.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // A file that cannot be opened reads as empty. Parsed as JSON it gives an empty array or
    // object, so the size and key checks that follow fail.
    static QByteArray Leggi(const QString& percorso)
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Parses the file anew at each call, so a test can change its copy without touching the house
    // on disk or the copy of another test.
    static QJsonObject Casa()
    {
        return QJsonDocument::fromJson(Leggi(QStringLiteral(FOLGO_CASA_F2))).object();
    }

    // Returns the full path, or an empty string if the file could not be opened or took fewer
    // bytes than given. The QFile closes on return, which flushes the contents before a child
    // process reads them.
    QString File(const QString& nome, const QByteArray& contenuto)
    {
        const QString percorso = m_cartella.filePath(nome);
        QFile f(percorso);
        if (!f.open(QIODevice::WriteOnly) || f.write(contenuto) != contenuto.size()) {
            return QString();
        }
        return percorso;
    }

    // The house with its structure's entrance bonding set (F.9: SPDs of LPL IV).
    QString CasaConIngresso(double peb)
    {
        // QJsonObject::value() hands back copies, so a change deep inside has to be inserted again
        // at each level: PEB into struttura, struttura into rischio, rischio into the house. Leave
        // out one step and the file written is the plain house.
        QJsonObject casa = Casa();
        QJsonObject rischio = casa.value(QStringLiteral("rischio")).toObject();
        QJsonObject struttura = rischio.value(QStringLiteral("struttura")).toObject();
        struttura.insert(QStringLiteral("PEB"), peb);
        rischio.insert(QStringLiteral("struttura"), struttura);
        casa.insert(QStringLiteral("rischio"), rischio);
        return File(QStringLiteral("casa-ingresso.folgo10"), QJsonDocument(casa).toJson());
    }

    // A figure to the digits the standard prints: 1.7929e-5 at 3 decimals of 1e-5 is "1.793".
    static QString Cifre(const QJsonValue& valore, double unita, int decimali)
    {
        // QString::number ignores the locale and gives a decimal point. A missing key converts to
        // 0 and prints as "0.00", which does not match the non-zero digits expected by the
        // callers.
        return QString::number(valore.toDouble() / unita, 'f', decimali);
    }

private slots:
    // When initTestCase fails, Qt Test skips the other test functions, so none of them runs
    // without a folder to write in.
    void initTestCase() { QVERIFY(m_cartella.isValid()); }

    void casaF2()
    {
        const Esito e = Esegui({QStringLiteral(FOLGO_CASA_F2)});
        QCOMPARE(e.stato, 0);
        // The summary is expected on standard error, which leaves standard output to the JSON
        // alone and lets the next step parse it whole.
        QVERIFY2(e.errori.contains(QStringLiteral("File valutati: 1; file rifiutati: 0.")),
                 qPrintable(e.errori));
        const QJsonArray risultati = QJsonDocument::fromJson(e.uscita).array();
        QCOMPARE(risultati.size(), 1);
        const QJsonObject r = risultati.at(0).toObject();
        // The path comes back exactly as it was given on the command line; fileRifiutati relies on
        // this to match results with arguments.
        QCOMPARE(r.value("file").toString(), QStringLiteral(FOLGO_CASA_F2));
        QCOMPARE(r.value("edizione").toString(), QStringLiteral("2024"));
        // Table F.5: ND = 8 x 2577,9 m² x 1 x 1e-6 = 2,06e-2; NM = 0,75; NL = 8 x 40 x 1000 x 1e-6 = 0,32
        // for power and 8 x 40 x 800 x 1e-6 = 0,256 for telecom.
        QCOMPARE(r.value("NSG").toDouble(), 8.0);
        QCOMPARE(Cifre(r.value("ND"), 1e-2, 2), QStringLiteral("2.06"));
        QCOMPARE(Cifre(r.value("NM"), 1, 2), QStringLiteral("0.75"));
        const QJsonArray linee = r.value("linee").toArray();
        QCOMPARE(linee.size(), 2);
        QCOMPARE(linee.at(0).toObject().value("nome").toString(), QStringLiteral("energia"));
        QCOMPARE(Cifre(linee.at(0).toObject().value("NL"), 1, 2), QStringLiteral("0.32"));
        QCOMPARE(Cifre(linee.at(1).toObject().value("NL"), 1, 3), QStringLiteral("0.256"));
        // Table F.5's NI: 3,07 (2,5 kV) and 6,17 (1,5 kV).
        QCOMPARE(Cifre(linee.at(0).toObject().value("NI"), 1, 2), QStringLiteral("3.07"));
        QCOMPARE(Cifre(linee.at(1).toObject().value("NI"), 1, 2), QStringLiteral("6.17"));
        // Table F.8, x 1e-5.
        const QJsonArray zone = r.value("zone").toArray();
        QCOMPARE(zone.size(), 1);
        const QJsonObject z = zone.at(0).toObject();
        QCOMPARE(z.value("nome").toString(), QStringLiteral("Z2 interno"));
        // The three components add up to the total checked below: 0.062 + 0.003 + 1.728 = 1.793.
        QCOMPARE(Cifre(z.value("RB"), 1e-5, 3), QStringLiteral("0.062"));
        QCOMPARE(Cifre(z.value("RU"), 1e-5, 3), QStringLiteral("0.003"));
        QCOMPARE(Cifre(z.value("RV"), 1e-5, 3), QStringLiteral("1.728"));
        QCOMPARE(Cifre(z.value("R"), 1e-5, 3), QStringLiteral("1.793"));
        QCOMPARE(z.value("RT").toDouble(), 1e-5);
        // 1.793e-5 is above the 1e-5 of RT, hence not tolerable. The comparison is with a
        // QJsonValue and not through toBool(), because toBool() would turn a missing key into
        // false and let it pass.
        QCOMPARE(z.value("R_tollerabile"), QJsonValue(false));
        QCOMPARE(r.value("conforme"), QJsonValue(false));
        // Every key in every zone, 0 where a component does not apply.
        for (const char* chiave : {"RAT", "RAD",           "RB",           "RC", "RM", "RU", "RV", "RW", "RZ",
                                   "R",   "RL1",           "RL2",          "FC", "FM", "FW", "FZ", "F",  "RT",
                                   "FT",  "R_tollerabile", "F_tollerabile"}) {
            // Tests for presence, since value() on a missing key converts to 0 and the two zero
            // checks below would pass without it. The key doubles as the failure message.
            QVERIFY2(z.contains(QLatin1String(chiave)), chiave);
        }
        QCOMPARE(z.value("RAD").toDouble(), 0.0);
        QCOMPARE(z.value("RC").toDouble(), 0.0);
        // The lightest protection for R, as the standard concludes: no LPS,
        // entrance bonding of LPL III-IV (P_EB 0,05), no coordinated SPDs.
        QCOMPARE(r.value("protezione_minima_R").toObject(),
                 (QJsonObject{{"PLPS", 1}, {"PEB", 0.05}, {"PSPD", 1}}));
        // The combination that also covers F is checked for presence alone; valutaConColonne2024
        // looks at the case where none is enough.
        QVERIFY(r.contains("protezione_minima"));
    }

    // Differs from casaF2 in PEB alone. RB therefore keeps its 0.062, while RV falls to a
    // twentieth.
    void casaConSpdIngresso()
    {
        // Table F.9: with entrance SPDs of LPL IV (P_EB 0,05), RV 1,728 x 0,05 = 0,086 and R 0,149 (x 1e-5).
        const Esito e = Esegui({CasaConIngresso(0.05)});
        QCOMPARE(e.stato, 0);
        const QJsonObject z = QJsonDocument::fromJson(e.uscita)
                                  .array()
                                  .at(0)
                                  .toObject()
                                  .value("zone")
                                  .toArray()
                                  .at(0)
                                  .toObject();
        QCOMPARE(Cifre(z.value("RB"), 1e-5, 3), QStringLiteral("0.062"));
        QCOMPARE(Cifre(z.value("RV"), 1e-5, 3), QStringLiteral("0.086"));
        // Each figure is rounded by itself, so the printed 0.062 + 0.086 = 0.148 need not reach
        // the last digit of the total.
        QCOMPARE(Cifre(z.value("R"), 1e-5, 3), QStringLiteral("0.149"));
        // 0.149e-5 is below the limit of 1e-5 that the plain house exceeds, so the verdict turns
        // to true.
        QCOMPARE(z.value("R_tollerabile"), QJsonValue(true));
    }

    // Six arguments, of which two are assessed and four refused, each for a different reason. The
    // fifth is a well-formed house whose only change is a value outside the table.
    void fileRifiutati()
    {
        // In the order given: the house, a version-1 file without a risk, a
        // damaged file, a missing one, the house again.
        QJsonObject v1 = Casa();
        v1.remove(QStringLiteral("rischio"));
        v1.insert(QStringLiteral("versione"), 1);
        const QString senza = File(QStringLiteral("senza-rischio.folgo10"), QJsonDocument(v1).toJson());
        // Cut off in the middle of an object, so the parser meets the end of the file before the
        // value.
        const QString rotto = File(QStringLiteral("rotto.folgo10"), QByteArray("{\"formato\": "));
        // Only the path is made; no file is created there.
        const QString mancante = m_cartella.filePath(QStringLiteral("mancante.folgo10"));
        QJsonObject fuori = Casa();
        QJsonObject rischio = fuori.value(QStringLiteral("rischio")).toObject();
        QJsonArray zone = rischio.value(QStringLiteral("zone")).toArray();
        QJsonObject zona = zone.at(0).toObject();
        // 0.3 is a valid number but not one of the admitted 1, 0.1, 0.001, 0.01 and 0, so the
        // refusal must come from the check against the table and not from parsing.
        zona.insert(QStringLiteral("rf"), 0.3);
        zone[0] = zona;
        rischio.insert(QStringLiteral("zone"), zone);
        fuori.insert(QStringLiteral("rischio"), rischio);
        const QString fuoriTabella =
            File(QStringLiteral("fuori-tabella.folgo10"), QJsonDocument(fuori).toJson());
        const QString casa = QStringLiteral(FOLGO_CASA_F2);
        const QString risultati = m_cartella.filePath(QStringLiteral("risultati.json"));

        const Esito e =
            Esegui({casa, senza, rotto, mancante, fuoriTabella, casa, QStringLiteral("--uscita"), risultati});
        // Refused files do not stop the run: the good ones are still assessed, and the status is 1
        // rather than 2.
        QCOMPARE(e.stato, 1);
        QCOMPARE(e.uscita, QByteArray());
        QVERIFY2(e.errori.contains(QStringLiteral("File valutati: 2; file rifiutati: 4.")),
                 qPrintable(e.errori));
        const QJsonArray a = QJsonDocument::fromJson(Leggi(risultati)).array();
        QCOMPARE(a.size(), 6);
        // The same sequence as the arguments. The house stands in it twice and must give two
        // results, so duplicates may not be merged.
        const QStringList attesi{casa, senza, rotto, mancante, fuoriTabella, casa};
        for (qsizetype i = 0; i < a.size(); ++i) {
            QCOMPARE(a.at(i).toObject().value("file").toString(), attesi[i]);
        }
        for (const qsizetype i : {0, 5}) {
            QVERIFY(!a.at(i).toObject().contains("errore"));
            QVERIFY(a.at(i).toObject().contains("zone"));
        }
        // A refused file: its name and why, nothing else.
        const auto errore = [&a](qsizetype i) {
            // QJsonObject returns its keys sorted, so this equality holds only for an object with
            // exactly these two. An object with other keys yields "?", which makes the comparisons
            // below fail and shows why.
            const QJsonObject o = a.at(i).toObject();
            return o.keys() == QStringList{"errore", "file"} ? o.value("errore").toString()
                                                             : QStringLiteral("?");
        };
        QCOMPARE(errore(1),
                 QStringLiteral("Il file \"%1\" non ha il rischio secondo l'edizione 2024 (manca il campo "
                                "rischio).")
                     .arg(QDir::toNativeSeparators(senza)));
        // Only the beginning is compared, because the rest of the reason goes into detail that
        // this test does not fix. The message shows the path with native separators, unlike the
        // "file" key.
        QVERIFY2(
            errore(2).startsWith(QStringLiteral("Il file \"%1\" non può essere aperto: il file è incompleto")
                                     .arg(QDir::toNativeSeparators(rotto))),
            qPrintable(errore(2)));
        QVERIFY2(errore(3).startsWith(QStringLiteral("Il file \"%1\" non può essere aperto: ")
                                          .arg(QDir::toNativeSeparators(mancante))),
                 qPrintable(errore(3)));
        QCOMPARE(errore(4),
                 QStringLiteral("Il file \"%1\" non può essere aperto: il campo rischio.zone[0].rf: il "
                                "valore 0.3 non è ammesso; valori ammessi: 1, 0.1, 0.001, 0.01, 0 "
                                "(tabella B.6).")
                     .arg(QDir::toNativeSeparators(fuoriTabella)));
        // Each refusal told on standard error too.
        QVERIFY2(e.errori.contains(errore(1)) && e.errori.contains(errore(4)), qPrintable(e.errori));
    }

    void valutaConColonne2024()
    {
        // --valuta on assessment files: after the R1 columns, the 2024 ones,
        // empty for a file without a rischio.
        QJsonObject v1 = Casa();
        v1.remove(QStringLiteral("rischio"));
        const QString senza = File(QStringLiteral("valuta-senza.folgo10"), QJsonDocument(v1).toJson());
        QProcess p;
        // Started directly and not through Esegui, which would put `--rischio` in front of the
        // arguments.
        p.start(QStringLiteral(FOLGO10), {QStringLiteral("--valuta"), QStringLiteral(FOLGO_CASA_F2), senza});
        QVERIFY(p.waitForFinished(30000));
        // Here a file without a rischio is not a refusal, whereas `--rischio` counts such a file
        // as refused in fileRifiutati.
        QCOMPARE(p.exitCode(), 0);
        const QList<QByteArray> righe = p.readAllStandardOutput().split('\n');
        // The header, two rows and the empty piece that split() leaves after the final line break.
        QCOMPARE(righe.size(), 4);
        QVERIFY2(righe[0].endsWith(";ESITO;R_MAX;ZONA_R_MAX;F_MAX;ESITO_2024;PROTEZIONE_2024;ERRORE"),
                 righe[0].constData());
        // R = 1,79285E-05 in the house's one zone; F = FC + FM + FW + FZ = 0,0206 + 0,7495 + 0,576 +
        // 9,2443 = 10,5904 per year, above FT 0,1, and no combination brings F within it.
        QVERIFY2(righe[1].endsWith(";1,79285E-05;Z2 interno;1,05904E+01;non conforme;nessuna combinazione "
                                   "sufficiente;"),
                 righe[1].constData());
        // Six semicolons after the ESITO text stand for six empty fields: the five 2024 columns
        // and ERRORE.
        QVERIFY2(righe[2].endsWith("fulminazione diretta.;;;;;;"), righe[2].constData());
    }

    void uscita_data()
    {
        QTest::addColumn<QString>("uscita"); // empty: none given
        QTest::newRow("standard output") << QString();
        QTest::newRow("trattino") << QStringLiteral("-");
        QTest::newRow("file") << QStringLiteral("uscita.json");
    }

    void uscita()
    {
        QFETCH(QString, uscita);
        QStringList argomenti{QStringLiteral(FOLGO_CASA_F2)};
        // Only the .json name is placed in the temporary folder. The dash must reach the program
        // as typed, since it stands for standard output.
        const QString file = uscita.endsWith(QLatin1String(".json")) ? m_cartella.filePath(uscita) : uscita;
        if (!uscita.isEmpty()) {
            argomenti << QStringLiteral("--uscita") << file;
        }
        const Esito e = Esegui(argomenti);
        QCOMPARE(e.stato, 0);
        const QByteArray json = file.endsWith(QLatin1String(".json")) ? Leggi(file) : e.uscita;
        QJsonParseError errore{};
        const QJsonDocument d = QJsonDocument::fromJson(json, &errore);
        // Checked by itself because fromJson() returns an empty document on bad input; the
        // parser's error tells broken JSON from a wrong count.
        QCOMPARE(errore.error, QJsonParseError::NoError);
        QCOMPARE(d.array().size(), 1);
        if (file.endsWith(QLatin1String(".json"))) {
            QCOMPARE(e.uscita, QByteArray());
        }
    }

    void nonScrivibile()
    {
        // A folder as the output, and an output inside a missing folder: 2,
        // with nothing written.
        const QString cartella = m_cartella.filePath(QStringLiteral("una-cartella"));
        QVERIFY(QDir().mkpath(cartella));
        for (const QString& uscita : {cartella, m_cartella.filePath(QStringLiteral("manca/r.json"))}) {
            const Esito e = Esegui({QStringLiteral(FOLGO_CASA_F2), QStringLiteral("--uscita"), uscita});
            QCOMPARE(e.stato, 2);
            // The message has to come first on standard error, so no report about the input files
            // may precede it.
            QVERIFY2(e.errori.startsWith(QStringLiteral("Impossibile scrivere il file dei risultati \"%1\": ")
                                             .arg(QDir::toNativeSeparators(uscita))),
                     qPrintable(e.errori));
            QCOMPARE(e.uscita, QByteArray());
        }
        // The program must not create the missing parent folder in order to write its results.
        QVERIFY(!QFile::exists(m_cartella.filePath(QStringLiteral("manca"))));
        // The output named as one of the files read: refused before anything is written.
        const QString copia = File(QStringLiteral("copia.folgo10"), Leggi(QStringLiteral(FOLGO_CASA_F2)));
        // Works on a copy, so a failure of this rule damages a temporary file and not the shared
        // example house.
        const Esito e = Esegui({copia, QStringLiteral("--uscita"), copia});
        QCOMPARE(e.stato, 2);
        QCOMPARE(Leggi(copia), Leggi(QStringLiteral(FOLGO_CASA_F2)));
    }

    void uso_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("nessun file") << QStringList{} << "L'opzione --rischio vuole uno o più file .folgo10.";
        QTest::newRow("opzione sconosciuta")
            << QStringList{"a.folgo10", "--pdf", "x"} << "L'opzione --rischio non conosce --pdf.";
        QTest::newRow("--uscita senza file")
            << QStringList{"a.folgo10", "--uscita"} << "--uscita vuole un argomento: il file dei risultati.";
        QTest::newRow("--uscita due volte")
            << QStringList{"a.folgo10", "--uscita", "x", "--uscita", "y"} << "--uscita è indicata due volte.";
    }

    // The files named in the rows are not created by the test, so the expected message has to come
    // from the reading of the arguments, before a file is opened. The usage line must follow it on
    // standard error.
    void uso()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(QString, messaggio);
        const Esito e = Esegui(argomenti);
        QCOMPARE(e.stato, 2);
        QVERIFY2(e.errori.startsWith(messaggio), qPrintable(e.errori));
        QVERIFY2(e.errori.contains(QStringLiteral("Uso: folgo10 --rischio FILE.folgo10... [--uscita "
                                                  "RISULTATI.json|-]")),
                 qPrintable(e.errori));
        QCOMPARE(e.uscita, QByteArray());
    }
};

QTEST_GUILESS_MAIN(tst_Rischio)
#include "tst_Rischio.moc"
