/*
 * Checks that an assessment survives being written to its JSON file and read back, and that bad
 * input is refused with an exact message. Most cases start from one sample assessment, which is
 * composed to bytes, sometimes with a single JSON field edited, and handed to the reader; the
 * result is either compared with the original value or its refusal text is compared whole. The R1
 * choices are also tested on their own, as a JSON object rather than a whole file. The tests share
 * no state: each builds its own sample, and the disk test works in its own temporary folder.
 */
#include "salvataggi/FileValutazione.h"
#include "salvataggi/SceltaR1.h"
#include "tests/kit/Valutazioni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <functional>

namespace {

// A whole assessment as the wizard leaves it, with texts that need care in
// JSON: quotes, a backslash, accents and a caret.
FileValutazione Esempio()
{
    FileValutazione f;
    Immissioni& im = f.immissioni;
    im.h = QStringLiteral("10");
    // Measures are texts, not numbers, so the decimal comma and the leading space of " 8" are part
    // of the sample. CampiScritti checks that this space reaches the file.
    im.l = QStringLiteral("12,5");
    im.w = QStringLiteral(" 8");
    im.posizione = QStringLiteral("2");
    im.stato = QStringLiteral("ITALIA");
    im.regione = QStringLiteral("ABRUZZO");
    im.provincia = QStringLiteral("L^AQUILA");
    im.comune = QStringLiteral("L^AQUILA");
    im.tipo = QStringLiteral("Scuole");
    im.rischio = QStringLiteral("Ordinario");
    im.cliente = QStringLiteral("Comune dell'Aquila, \"scuola\" C:\\media – però");
    im.tecnico = QStringLiteral("Ing. Maria Rossi");
    // The seven values are matched by position, in the order ae, cd, ng, nd, na, esito, fonte. All
    // are texts, so two swapped lines would still compile. Being texts, "0,00520" and "0,10000"
    // keep their trailing zeros.
    f.risultati = RisultatiSalvati{QStringLiteral("4157,4333886"),
                                   QStringLiteral("0,5"),
                                   QStringLiteral("2,5"),
                                   QStringLiteral("0,00520"),
                                   QStringLiteral("0,10000"),
                                   QStringLiteral("Non occorre protezione contro la fulminazione diretta."),
                                   QStringLiteral("archivio")};
    f.programma = QStringLiteral("Folgo10 1.0.0");
    // UTC and whole seconds, because that is all the written form holds ("2026-03-14T09:26:53Z").
    // A sample date with milliseconds would come back different and break the equality checks.
    f.data = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53), Qt::UTC);
    return f;
}

// The example's bytes with one JSON edit: the value at a dotted path replaced
// (or removed, with an undefined value).
QByteArray Modificato(const QString& percorso, const QJsonValue& valore)
{
    // Starting from a file that reads well means that a refusal comes from the one edit and not
    // from some other field.
    QJsonObject radice = QJsonDocument::fromJson(ComponiFileValutazione(Esempio())).object();
    const QStringList parti = percorso.split(u'.');
    // Only as deep as the format goes: root, immissioni, immissioni.luogo.
    std::function<void(QJsonObject&, qsizetype)> imposta = [&](QJsonObject& o, qsizetype i) {
        // The last part of the path names the field itself; the parts before it name the objects
        // to go through. With "immissioni.luogo.comune" the calls run with i = 0, 1 and 2, and the
        // field is changed at i = 2.
        if (i == parti.size() - 1) {
            // Undefined means "take the key out", while a JSON null is a value like the others and
            // gets inserted. The tests rely on the difference: a missing field and a null one give
            // different messages.
            if (valore.isUndefined()) {
                o.remove(parti[i]);
            } else {
                o.insert(parti[i], valore);
            }
            return;
        }
        // QJsonObject is a value type, so this is a copy of the child. The edit has to be put back
        // with insert() at each level on the way out, or the parent would keep the old child.
        QJsonObject figlio = o.value(parti[i]).toObject();
        imposta(figlio, i + 1);
        o.insert(parti[i], figlio);
    };
    imposta(radice, 0);
    return QJsonDocument(radice).toJson();
}

} // namespace

// Qt Test runs the private slots as tests, except that a slot ending in _data fills the table for
// the slot of the same name without the suffix. The two names must stay paired: a test that calls
// QFETCH without its table fails.
class tst_FileValutazione final : public QObject
{
    Q_OBJECT

private slots:
    void AndataERitorno_data();
    void AndataERitorno();
    void CampiScritti();
    void DataLetta_data();
    void DataLetta();
    void FileRifiutati_data();
    void FileRifiutati();
    void SuDisco();
    void Versioni();
    void SceltaR1AndataERitorno();
    void SceltaR1Rifiutata_data();
    void SceltaR1Rifiutata();
};

void tst_FileValutazione::AndataERitorno_data()
{
    // Each row must stream its values in the order the columns are added, with the same types. The
    // text in r1 is a switch read by the test body: "scelte", "colonne", "vuote", or empty for no
    // R1 data.
    QTest::addColumn<bool>("personalizzato");
    QTest::addColumn<bool>("conRisultati");
    QTest::addColumn<QString>("r1");
    QTest::addColumn<bool>("conDensita");
    QTest::newRow("archivio, con risultati") << false << true << QString() << false;
    QTest::newRow("luogo personalizzato") << true << true << QString() << false;
    QTest::newRow("valori rifiutati, senza risultati") << false << false << QString() << false;
    QTest::newRow("con R1") << false << true << QStringLiteral("scelte") << false;
    QTest::newRow("con colonne R1") << false << true << QStringLiteral("colonne") << false;
    QTest::newRow("con colonne R1 vuote") << false << true << QStringLiteral("vuote") << false;
    QTest::newRow("densità usata, fonte e riferimento") << false << true << QString() << true;
    QTest::newRow("densità digitata e usata") << true << true << QString() << true;
}

void tst_FileValutazione::AndataERitorno()
{
    QFETCH(bool, personalizzato);
    QFETCH(bool, conRisultati);
    QFETCH(QString, r1);
    QFETCH(bool, conDensita);
    FileValutazione f = Esempio();
    if (personalizzato) {
        // A place of the user's own has no region, a name with quotes to escape and a density
        // typed as text. The typed text "2,5" is separate from densitaUsata, the number set
        // further down when conDensita is true.
        f.immissioni.luogoPersonalizzato = true;
        f.immissioni.regione.clear();
        f.immissioni.comune = QStringLiteral("Borgo \"Nuovo\"");
        f.immissioni.densita = QStringLiteral("2,5");
    }
    if (!conRisultati) {
        // The row calls this value refused, yet the file must still carry it: reading gives back
        // what was typed and does not judge it. The results are absent altogether, which must come
        // back as absent and not as a set of empty texts.
        f.immissioni.h = QStringLiteral("60,01");
        f.risultati.reset();
    }
    if (r1 == QLatin1String("scelte")) {
        f.immissioni.sceltaR1 = SceltaR1Completa();
    } else if (r1 == QLatin1String("colonne")) {
        // Texts as typed, refused or not: the file keeps them as they are.
        f.immissioni.colonneR1.emplace();
        (*f.immissioni.colonneR1)[0] = QStringLiteral("0,1");
        // The first and the last column are filled and those between stay empty, so a column
        // skipped or shifted at either end shows up. The spaces around 2 must survive too.
        f.immissioni.colonneR1->back() = QStringLiteral(" 2 ");
    } else if (r1 == QLatin1String("vuote")) {
        // A row whose R1 columns are all empty still had them.
        f.immissioni.colonneR1.emplace();
    }
    if (conDensita) {
        // A density that no decimal text writes exactly: the file keeps the double.
        f.immissioni.densitaUsata = personalizzato ? 2.5 : 0.1 + 0.2;
        // A used density needs a source beside it: FileRifiutati has the reader refuse either one
        // without the other. The reference may be empty, as it is for a typed density. In the
        // other case, 0.1 + 0.2 is 0.30000000000000004 as a double, so a writer that rounded it to
        // 0.3 would fail the comparison.
        f.immissioni.fonte = personalizzato ? QStringLiteral("digitata") : QStringLiteral("archivio-utente");
        f.immissioni.riferimento = personalizzato ? QString() : QStringLiteral("Certificato \"CESI\" n. 7");
    }
    const QByteArray dati = ComponiFileValutazione(f);
    const Esito<FileValutazione, FileNonLetto> letto = LeggiFileValutazione(dati);
    // The conditional asks for Motivo() only when reading failed, since the message argument may
    // be evaluated even if the check passes. The check also has to come before *letto, which needs
    // a successful result.
    QVERIFY2(letto, qPrintable(letto ? QString() : letto.Motivo()));
    QCOMPARE(*letto, f);
    // Written again, the same bytes: nothing is lost or reordered on the way.
    QCOMPARE(ComponiFileValutazione(*letto), dati);
}

void tst_FileValutazione::CampiScritti()
{
    // The documented names, read by a plain JSON reader.
    const QJsonObject o = QJsonDocument::fromJson(ComponiFileValutazione(Esempio())).object();
    // A round trip alone cannot notice a renamed key, because writer and reader would change
    // together. Here the names and values are spelled out, so a rename that would make existing
    // files unreadable fails.
    QCOMPARE(o.value("formato").toString(), QStringLiteral("folgo10-valutazione"));
    // Without a 2024 risk the file is written as version 1; Versioni covers the step to 2.
    QCOMPARE(o.value("versione").toInt(), 1);
    QCOMPARE(o.value("data").toString(), QStringLiteral("2026-03-14T09:26:53Z"));
    const QJsonObject im = o.value("immissioni").toObject();
    QCOMPARE(im.value("w").toString(), QStringLiteral(" 8"));
    QCOMPARE(im.value("luogo").toObject().value("origine").toString(), QStringLiteral("archivio"));
    QCOMPARE(im.value("luogo").toObject().value("provincia").toString(), QStringLiteral("L^AQUILA"));
    QCOMPARE(o.value("risultati").toObject().value("nd").toString(), QStringLiteral("0,00520"));
    // With no R1 data the key is left out, not written as null or as an empty object.
    QVERIFY(!o.contains("r1"));
}

void tst_FileValutazione::DataLetta_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("scritta");
    QTest::newRow("secondi interi") << "2026-03-14T09:26:53Z"
                                    << "2026-03-14T09:26:53Z";
    // 19:27 and 0,27 of a minute: 16,2 s, kept as 16.
    QTest::newRow("frazione di minuto") << "2026-12-25T19:27,27Z"
                                        << "2026-12-25T19:27:16Z";
    // The fraction is dropped, not rounded: rounding 53.999 would give 54.
    QTest::newRow("millisecondi") << "2026-03-14T09:26:53.999Z"
                                  << "2026-03-14T09:26:53Z";
    // The offset is turned into UTC, 09:26 at +01:00 being 08:26, and the comma is accepted as
    // decimal sign just like the point in the row above.
    QTest::newRow("altro fuso, con frazione") << "2026-03-14T09:26:53,5+01:00"
                                              << "2026-03-14T08:26:53Z";
}

void tst_FileValutazione::DataLetta()
{
    QFETCH(QString, data);
    QFETCH(QString, scritta);
    // Only the date differs from the sample, so a failure here concerns how the date is read.
    const Esito<FileValutazione, FileNonLetto> letto = LeggiFileValutazione(Modificato("data", data));
    QVERIFY2(letto, qPrintable(letto ? QString() : letto.Motivo()));
    const QByteArray dati = ComponiFileValutazione(*letto);
    QCOMPARE(QJsonDocument::fromJson(dati).object().value("data").toString(), scritta);
    // Read back, the same file: a fraction would be lost between the two.
    const Esito<FileValutazione, FileNonLetto> riletto = LeggiFileValutazione(dati);
    QVERIFY(riletto);
    QCOMPARE(*riletto, *letto);
}

void tst_FileValutazione::FileRifiutati_data()
{
    // The column holds bytes, so the rows pass QByteArray values. A bare string literal would be
    // stored as a QString and would not match the column type.
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<QString>("messaggio");

    const QByteArray buono = ComponiFileValutazione(Esempio());
    QTest::newRow("vuoto") << QByteArray() << QStringLiteral("il file è vuoto");
    QTest::newRow("solo spazi") << QByteArray(" \n\t\n") << QStringLiteral("il file è vuoto");
    // The file's own key in the message, its line break shown, not broken.
    QTest::newRow("colonna R1 sconosciuta")
        << Modificato(QStringLiteral("r1"), QJsonObject{{QStringLiteral("R1\nPB"), QStringLiteral("1")}})
        << QStringLiteral("il campo r1.R1\\nPB non è una delle colonne R1");
    // The key is a known column here, so the refusal is about the value: the number 1 is not
    // converted to the text "1".
    QTest::newRow("colonna R1 non un testo")
        << Modificato(QStringLiteral("r1"), QJsonObject{{QStringLiteral("R1_PB"), 1}})
        << QStringLiteral("il campo r1.R1_PB non è un testo");
    // Cut in half, the file ends inside the JSON. The byte reported is the length of what is left:
    // a file of 1001 bytes is cut to 500 and the message says 500.
    QTest::newRow("troncato") << buono.left(buono.size() / 2)
                              << QStringLiteral(
                                     "il file è incompleto: finisce al byte %1 prima della fine della "
                                     "valutazione")
                                     .arg(buono.size() / 2);
    QByteArray rovinato = buono;
    // The first colon follows the "data" key, as keys are written in alphabetical order. It sits
    // at index 12, after the brace, the line break, four spaces and the quoted key; messages count
    // bytes from 1, hence the + 1 and byte 13.
    rovinato[rovinato.indexOf(':')] = '=';
    QTest::newRow("danneggiato") << rovinato
                                 << QStringLiteral("il file è danneggiato (testo JSON non valido al byte %1)")
                                        .arg(buono.indexOf(':') + 1);
    QByteArray latino = buono;
    // The two UTF-8 bytes of "ò" become the single byte F2, its Latin-1 code, which is not valid
    // UTF-8 at that place. The letters p, e, r take three bytes, so the bad byte is at indexOf +
    // 3, or + 4 when counted from 1.
    latino.replace("però", "per\xf2");
    QTest::newRow("non UTF-8") << latino
                               << QStringLiteral("il file è danneggiato: il testo al byte %1 non è in UTF-8")
                                      .arg(buono.indexOf("però") + 4);
    QTest::newRow("un elenco") << QByteArray("[1, 2]")
                               << QStringLiteral(
                                      "il file non è una valutazione di Folgo10 (manca l'oggetto {...} "
                                      "principale)");
    QTest::newRow("altro formato") << Modificato("formato", QStringLiteral("altro-programma"))
                                   << QStringLiteral(
                                          "il file non è una valutazione di Folgo10 (il campo formato "
                                          "non vale \"folgo10-valutazione\")");
    // This object also lacks versione and immissioni, yet the message is about formato: the format
    // has to be checked first, so that a foreign JSON file is not reported as a damaged
    // assessment.
    QTest::newRow("senza formato") << QByteArray(R"({"nome": "x"})")
                                   << QStringLiteral(
                                          "il file non è una valutazione di Folgo10 (manca il campo "
                                          "formato)");
    // The number 3 is the first version beyond the newest one readable, 2. If a version 3 is
    // introduced, this row and the "fino alla 2" in both messages have to move with it.
    QTest::newRow("versione futura")
        << Modificato("versione", 3)
        << QStringLiteral(
               "il file è stato scritto da una versione più recente del programma (campo versione 3; "
               "questa versione legge fino alla 2)");
    // Beyond every integer type: no overflow on the way to the message.
    QTest::newRow("versione enorme")
        << Modificato("versione", 1e300)
        << QStringLiteral("il file è stato scritto da una versione più recente del programma (campo versione "
                          "1e+300; questa versione legge fino alla 2)");
    // The first element spells out std::pair and so fixes the type of the list; the braces of the
    // others are converted to it. An undefined value makes Modificato remove the field, and a
    // missing version gets the same message as a wrong one, unlike the other required fields,
    // whose message starts with "manca il campo".
    for (const auto& [nome, valore] : {std::pair{"versione 0", QJsonValue(0)},
                                       {"versione 1,5", QJsonValue(1.5)},
                                       {"versione testo", QJsonValue(QStringLiteral("1"))},
                                       {"senza versione", QJsonValue(QJsonValue::Undefined)}}) {
        QTest::newRow(nome) << Modificato("versione", valore)
                            << QStringLiteral("il campo versione non è un numero intero da 1 in su");
    }
    QTest::newRow("senza immissioni")
        << Modificato("immissioni", QJsonValue::Undefined) << QStringLiteral("manca il campo immissioni");
    QTest::newRow("immissioni testo") << Modificato("immissioni", QStringLiteral("10;12"))
                                      << QStringLiteral("il campo immissioni non è un oggetto {...}");
    QTest::newRow("H numero") << Modificato("immissioni.h", 10)
                              << QStringLiteral("il campo immissioni.h non è un testo");
    QTest::newRow("senza tecnico") << Modificato("immissioni.tecnico", QJsonValue::Undefined)
                                   << QStringLiteral("manca il campo immissioni.tecnico");
    // A null is present but is not a text, so the message is not the "manca il campo" of a removed
    // key.
    QTest::newRow("metallica null") << Modificato("immissioni.metallica", QJsonValue::Null)
                                    << QStringLiteral("il campo immissioni.metallica non è un testo");
    QTest::newRow("senza comune") << Modificato("immissioni.luogo.comune", QJsonValue::Undefined)
                                  << QStringLiteral("manca il campo immissioni.luogo.comune");
    QTest::newRow("origine ignota")
        << Modificato("immissioni.luogo.origine", QStringLiteral("mappa"))
        << QStringLiteral("il campo immissioni.luogo.origine vale \"mappa\": sono ammessi \"archivio\" e "
                          "\"personalizzato\"");
    QTest::newRow("origine su due righe")
        << Modificato("immissioni.luogo.origine", QStringLiteral("a\nb"))
        << QStringLiteral("il campo immissioni.luogo.origine vale \"a\\nb\": sono ammessi \"archivio\" e "
                          "\"personalizzato\"");
    // The sample's place comes from the archive, so a typed density contradicts it. The empty text
    // that the writer puts there is accepted, as the round trip shows.
    QTest::newRow("densita con archivio")
        << Modificato("immissioni.luogo.densita", QStringLiteral("3"))
        << QStringLiteral(
               "il campo immissioni.luogo.densita va lasciato vuoto quando l'origine è \"archivio\" "
               "(la densità si legge dall'archivio)");
    QTest::newRow("risultati elenco") << Modificato("risultati", QJsonArray{1})
                                      << QStringLiteral("il campo risultati non è un oggetto {...}");
    // The results may be missing as a whole, but once the object is there a gap in it is refused.
    QTest::newRow("risultati senza nd")
        << Modificato("risultati.nd", QJsonValue::Undefined) << QStringLiteral("manca il campo risultati.nd");
    QTest::newRow("data sbagliata") << Modificato("data", QStringLiteral("14/03/2026"))
                                    << QStringLiteral(
                                           "il campo data non è una data nella forma AAAA-MM-GGThh:mm:ssZ");
    QTest::newRow("r1 testo") << Modificato("r1", QStringLiteral("sì"))
                              << QStringLiteral("il campo r1 non è un oggetto {...}");
    // A key is quoted as the user may read it: a line break shows as "\n".
    QTest::newRow("r1 colonna su due righe")
        << Modificato("r1", QJsonObject{{QStringLiteral("R1_\nX"), QStringLiteral("1")}})
        << QStringLiteral("il campo r1.R1_\\nX non è una delle colonne R1");
    // The edited file still says version 1, and the field is checked all the same.
    QTest::newRow("rischio testo") << Modificato("rischio", QStringLiteral("2024"))
                                   << QStringLiteral(
                                          "il campo rischio vale \"2024\": deve essere un oggetto {...}");
    QTest::newRow("densita usata testo")
        << Modificato("immissioni.luogo.densita_usata", QStringLiteral("2,5"))
        << QStringLiteral("il campo immissioni.luogo.densita_usata non è un numero maggiore di 0");
    // Zero is the excluded end of the range: the density must be strictly greater than 0.
    QTest::newRow("densita usata zero")
        << Modificato("immissioni.luogo.densita_usata", 0)
        << QStringLiteral("il campo immissioni.luogo.densita_usata non è un numero maggiore "
                          "di 0");
    // This row and the next test the pair from both sides: a density without its source, then a
    // source without its density. Each has its own message.
    QTest::newRow("densita usata senza fonte") << Modificato("immissioni.luogo.densita_usata", 2.5)
                                               << QStringLiteral("manca il campo immissioni.luogo.fonte");
    QTest::newRow("fonte senza densita usata")
        << Modificato("immissioni.luogo.fonte", QStringLiteral("archivio"))
        << QStringLiteral(
               "il campo immissioni.luogo.fonte sta insieme al campo immissioni.luogo.densita_usata, "
               "che manca");
    FileValutazione conFonte = Esempio();
    // An unknown source can only be reached with a density beside it, otherwise the row above
    // would apply. That takes two fields, so the sample is set up in memory and not through
    // Modificato.
    conFonte.immissioni.densitaUsata = 2.5;
    conFonte.immissioni.fonte = QStringLiteral("archivio");
    QByteArray fonteIgnota = ComponiFileValutazione(conFonte);
    // The edit is on the text and depends on the writer's spacing, one blank after the colon. It
    // changes each match, so the fonte of risultati becomes "mappa" as well; the message expected
    // is the one for immissioni.luogo.fonte.
    fonteIgnota.replace("\"fonte\": \"archivio\"", "\"fonte\": \"mappa\"");
    QTest::newRow("fonte ignota") << fonteIgnota
                                  << QStringLiteral(
                                         "il campo immissioni.luogo.fonte vale \"mappa\": sono ammessi "
                                         "\"archivio\", \"archivio-utente\", \"digitata\"");
}

void tst_FileValutazione::FileRifiutati()
{
    QFETCH(QByteArray, dati);
    QFETCH(QString, messaggio);
    const Esito<FileValutazione, FileNonLetto> letto = LeggiFileValutazione(dati);
    QVERIFY(!letto);
    // The whole message is compared, so any change of wording in the reader has to be repeated in
    // the table.
    QCOMPARE(letto.Motivo(), messaggio);
}

void tst_FileValutazione::Versioni()
{
    // A version-1 file as the program wrote it before the 2024 risk (the
    // documented example): it opens, and is written back byte for byte,
    // still as version 1.
    const QByteArray versione1 = R"({
    "data": "2026-03-14T09:26:53Z",
    "formato": "folgo10-valutazione",
    "immissioni": {
        "cliente": "Comune dell'Aquila, scuola media",
        "h": "10",
        "l": "12,5",
        "luogo": {
            "comune": "L^AQUILA",
            "densita": "",
            "origine": "archivio",
            "provincia": "L^AQUILA",
            "regione": "ABRUZZO",
            "stato": "ITALIA"
        },
        "metallica": "",
        "posizione": "2",
        "rischio": "Ordinario",
        "tecnico": "Ing. Maria Rossi",
        "tipo": "Scuole",
        "w": "8"
    },
    "programma": "Folgo10 1.0.0",
    "risultati": {
        "ae": "4157,4333886",
        "cd": "0,5",
        "esito": "Non occorre protezione contro la fulminazione diretta.",
        "fonte": "archivio",
        "na": "0,10000",
        "nd": "0,00520",
        "ng": "2,5"
    },
    "versione": 1
}
)";
    const auto letto = LeggiFileValutazione(versione1);
    QVERIFY2(letto, qPrintable(letto ? QString() : letto.Motivo()));
    // Fields that are absent from the file leave these optionals empty; no default risk or density
    // is made up.
    QVERIFY(!letto->immissioni.rischio2024 && !letto->immissioni.densitaUsata);
    // Comparing bytes also fixes the layout: keys in alphabetical order, four spaces of indent and
    // a line break at the end. The literal above must keep that form when it is edited.
    QCOMPARE(ComponiFileValutazione(*letto), versione1);

    // With a risk, version 2; read back the same.
    FileValutazione conRischio = Esempio();
    IngressiRischio rischio;
    rischio.struttura.L = 20;
    rischio.struttura.W = 15;
    rischio.struttura.H = 6;
    rischio.struttura.NSG = 8;
    ZonaRischio zona;
    zona.nome = QStringLiteral("Z1");
    zona.tz = 8760;
    zona.rf = 0.01;
    // One zone is enough to take the list of zones through the file as well as the single values
    // of struttura.
    rischio.zone.push_back(zona);
    conRischio.immissioni.rischio2024 = rischio;
    const QByteArray dati = ComponiFileValutazione(conRischio);
    // The version follows from the content: the same sample without the risk is written as 1.
    QCOMPARE(QJsonDocument::fromJson(dati).object().value("versione").toInt(), 2);
    const auto riletto = LeggiFileValutazione(dati);
    QVERIFY2(riletto, qPrintable(riletto ? QString() : riletto.Motivo()));
    QCOMPARE(*riletto, conRischio);

    // A version-2 file without a risk is read; written again it is version 1.
    const auto senza = LeggiFileValutazione(Modificato("versione", 2));
    QVERIFY2(senza, qPrintable(senza ? QString() : senza.Motivo()));
    // Equality with the plain sample shows that the version number read is not part of the
    // assessment. The next save therefore works it out afresh, and gives 1.
    QCOMPARE(*senza, Esempio());
    QCOMPARE(QJsonDocument::fromJson(ComponiFileValutazione(*senza)).object().value("versione").toInt(), 1);
}

void tst_FileValutazione::SuDisco()
{
    QTemporaryDir cartella;
    // The folder and what is in it are deleted when cartella goes out of scope. If it could not be
    // created, the paths below would mean nothing, so the test stops here.
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("scuola.folgo10"));
    const Esito<QString> salvato = SalvaFileValutazione(Esempio(), percorso);
    QVERIFY2(salvato, qPrintable(salvato ? QString() : salvato.Motivo()));
    const Esito<FileValutazione, FileNonLetto> letto = ApriFileValutazione(percorso);
    QVERIFY(letto);
    QCOMPARE(*letto, Esempio());

    // A file too large to be an assessment is refused before it is parsed.
    const QString grande = cartella.filePath(QStringLiteral("grande.folgo10"));
    QFile f(grande);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // One byte over the limit of 1048576 is the smallest size refused. The content is only blanks,
    // which the parser would report as an empty file, so the size message proves that the size is
    // looked at first.
    QVERIFY(f.write(QByteArray(kMassimoFile + 1, ' ')) == kMassimoFile + 1);
    // Closing flushes the buffered bytes; until then the file on disk could be shorter than the
    // limit when it is opened again.
    f.close();
    const Esito<FileValutazione, FileNonLetto> troppo = ApriFileValutazione(grande);
    QVERIFY(!troppo);
    QCOMPARE(troppo.Motivo(),
             QStringLiteral("Il file \"%1\" non può essere aperto: è troppo grande per essere "
                            "una valutazione (più di 1048576 byte).")
                 .arg(QDir::toNativeSeparators(grande)));

    const Esito<FileValutazione, FileNonLetto> cartellaAperta = ApriFileValutazione(cartella.path());
    QVERIFY(!cartellaAperta);
    // Only the end of the message is compared; the path comes before it.
    QVERIFY(cartellaAperta.Motivo().endsWith(QStringLiteral(": è una cartella.")));

    // Saving into a folder that does not exist changes nothing and says so.
    const QString altrove = cartella.filePath(QStringLiteral("manca/x.folgo10"));
    const Esito<QString> nonSalvato = SalvaFileValutazione(Esempio(), altrove);
    QVERIFY(!nonSalvato);
    // The text after the colon is the reason for the failure, which is not pinned down here; just
    // the fixed start and the path are.
    QVERIFY(
        nonSalvato.Motivo().startsWith(QStringLiteral("Impossibile salvare la valutazione nel file \"%1\": ")
                                           .arg(QDir::toNativeSeparators(altrove))));
    QVERIFY(!QFileInfo::exists(altrove));
}

void tst_FileValutazione::SceltaR1AndataERitorno()
{
    IngressiR1 conPosizione = SceltaR1Completa();
    // In the JSON this value becomes a row of its table: 0.5 is written as posizione 1, as checked
    // below.
    conPosizione.CD = 0.5;
    // The empty choice comes first: with nothing chosen, writing and reading back must still work
    // and give an equal value.
    for (const IngressiR1& r : {IngressiR1{}, SceltaR1Completa(), conPosizione}) {
        const QJsonObject o = SceltaR1InJson(r);
        // Through the file's bytes, as it is saved.
        const QJsonObject riletto = QJsonDocument::fromJson(QJsonDocument(o).toJson()).object();
        const Esito<IngressiR1> letto = SceltaR1DaJson(riletto);
        QVERIFY2(letto, qPrintable(letto ? QString() : letto.Motivo()));
        QVERIFY(*letto == r);
    }
    // Rows as the tables list them: LPS class II is the fourth row (none, IV, III, II).
    QCOMPARE(SceltaR1InJson(SceltaR1Completa()).value("lps").toInt(), 3);
    // A line that was not chosen has no key at all, and the empty round trip above shows that the
    // reader accepts its absence.
    QVERIFY(!SceltaR1InJson(IngressiR1{}).contains("energia"));
    // R1's own position: Table A.1's second row ("stessa altezza o più bassi"); none without a choice.
    QCOMPARE(SceltaR1InJson(conPosizione).value("posizione").toInt(), 1);
    QVERIFY(!SceltaR1InJson(SceltaR1Completa()).contains("posizione"));
    QJsonObject fuori = SceltaR1InJson(conPosizione);
    // Rows count from 0, so a table of four rows ends at 3 and 4 is the first row refused.
    fuori.insert(QStringLiteral("posizione"), 4);
    const Esito<IngressiR1> rifiutata = SceltaR1DaJson(fuori);
    // If the object were accepted, the left side would be an empty text and the comparison would
    // fail, so no separate check of rifiutata is needed.
    QCOMPARE(rifiutata ? QString() : rifiutata.Motivo(),
             QStringLiteral("il campo r1.scelte.posizione non è una riga da 0 a 3 della sua tabella"));
}

void tst_FileValutazione::SceltaR1Rifiutata_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QJsonValue>("valore");
    QTest::addColumn<QString>("messaggio");
    // The accepted rows are 0 to 6, and this row and the next try the values just outside, 7 and
    // -1.
    QTest::newRow("lps oltre la tabella")
        << "lps" << QJsonValue(7) << "il campo r1.scelte.lps non è una riga da 0 a 6 della sua tabella";
    QTest::newRow("lps negativa") << "lps" << QJsonValue(-1)
                                  << "il campo r1.scelte.lps non è una riga da 0 a 6 della sua tabella";
    // A fraction is refused, not cut down to row 1.
    QTest::newRow("suolo 1,5") << "suolo" << QJsonValue(1.5)
                               << "il campo r1.scelte.suolo non è una riga da 0 a 3 della sua tabella";
    // A number written as text is not converted, even when its digits would be valid.
    QTest::newRow("ore testo") << "ore" << QJsonValue("8760") << "il campo r1.scelte.ore non è un numero";
    // The undefined value tells the test to remove the key. A required choice that is missing is
    // an error, while a line such as energia may be absent.
    QTest::newRow("senza pericolo") << "pericolo" << QJsonValue(QJsonValue::Undefined)
                                    << "manca il campo r1.scelte.pericolo";
    QTest::newRow("linea testo") << "energia" << QJsonValue("sì")
                                 << "il campo r1.scelte.energia non è un oggetto {...}";
}

void tst_FileValutazione::SceltaR1Rifiutata()
{
    QFETCH(QString, campo);
    QFETCH(QJsonValue, valore);
    QFETCH(QString, messaggio);
    // The complete choice is valid, so the one field changed is what gets refused.
    QJsonObject o = SceltaR1InJson(SceltaR1Completa());
    if (valore.isUndefined()) {
        o.remove(campo);
    } else {
        o.insert(campo, valore);
    }
    const Esito<IngressiR1> letto = SceltaR1DaJson(o);
    QVERIFY(!letto);
    QCOMPARE(letto.Motivo(), messaggio);

    // A field of a line is named with its line.
    QJsonObject linea = SceltaR1InJson(SceltaR1Completa()).value("energia").toObject();
    // The valid rows here are 0 to 4, so 5 is just past the end. This part does not use the
    // fetched values and repeats the same check for each row of the table.
    linea.insert("tenuta", 5);
    QJsonObject conLinea = SceltaR1InJson(SceltaR1Completa());
    conLinea.insert("energia", linea);
    // The function receives only the object of the choices, so it adds the "r1.scelte." in front
    // of the name itself.
    QCOMPARE(SceltaR1DaJson(conLinea).Motivo(),
             QStringLiteral("il campo r1.scelte.energia.tenuta non è una riga da 0 a 4 della sua tabella"));
}

// The tests need no window, so this main creates a QCoreApplication and runs without a display.
// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file, and it
// must come after that class.
QTEST_GUILESS_MAIN(tst_FileValutazione)
#include "tst_FileValutazione.moc"
