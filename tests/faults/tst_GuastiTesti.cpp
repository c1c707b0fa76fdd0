/*
 * Drives one screen at a time on a fresh Banco holding a completed record, clicks the button that
 * goes on, and judges the outcome from the open screen, the messages collected and the record,
 * compared with a copy taken before. Two data-driven tests share this path: incollato() pastes
 * long or unprintable text into one field at a time and accepts either outcome, while esponenti()
 * types numbers in exponent notation and knows in advance which are refused. Both open the archive
 * that initTestCase() writes once into a temporary folder, so that must succeed first.
 */
#include "core/Numeri.h"
#include "report/ServizioStampa.h"
#include "tests/kit/Banco.h"
#include "tests/kit/Valutazioni.h"
#include "ui/Avvio.h"

#include <QClipboard>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>

// Hostile input typed or pasted into the real screens: 1,000 characters or
// control characters in every editable field, and numbers in exponent
// notation at every limit of the input rules. Whatever comes in, the program
// either goes on or refuses with a message and leaves the record as it was.
class tst_GuastiTesti final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void incollato_data();
    void incollato();
    void esponenti_data();
    void esponenti();

private:
    QTemporaryDir m_cartella;
    QString m_archivio;
};

namespace {

// A record as a whole pass leaves it, so that every screen has what it reads.
Valutazione RecordCompleto()
{
    DatiValutazione d = DatiCuboIsolato();
    // The place must match a row of the archive from initTestCase(), which holds AQ 0 to AQ 59.
    d.luogo = {QStringLiteral("ITALIA"), QStringLiteral("L^AQUILA"), QStringLiteral("AQ 48")};
    return ValutazioneFinoAlPasso(d, 4);
}

const char* BottoneAvanti(Schermata s)
{
    return s == Schermata::Stampa ? "cmdStampa" : "cmdAvanti";
}

} // namespace

// Qt Test runs this once, ahead of the tests. If a check here fails the tests are not run, so
// neither meets a missing archive.
void tst_GuastiTesti::initTestCase()
{
    PreparaApplicazione(*qApp);
    QVERIFY(m_cartella.isValid());
    m_archivio = m_cartella.filePath(QStringLiteral("Comuni.flg"));
    QList<RigaProva> righe;
    for (int i = 0; i < 60; ++i) {
        righe.append({"ITALIA", "ABRUZZO", "L^AQUILA", QStringLiteral("AQ %1").arg(i), 2.5});
    }
    QCOMPARE(CreaArchivioDiProva(m_archivio, righe), QString());
}

void tst_GuastiTesti::incollato_data()
{
    QTest::addColumn<int>("schermata");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("testo");

    QString mille;
    // Ten characters a turn, 100 turns: 1,000. The text looks like a number, so a cut at the
    // maximum length still leaves digits to judge.
    for (int i = 0; i < 100; ++i) {
        mille += QStringLiteral("1234567,90");
    }
    QString controllo = QStringLiteral("2,5");
    // Each control character from 0x00 to 0x1F is followed by a digit. With the three characters
    // added after the loop the text has 3 + 64 + 3 = 70, so a field of 70 can hold it whole,
    // direction mark included, which the refusal branch in incollato() looks for.
    for (char16_t c = 0; c < 0x20; ++c) {
        controllo += QChar(c);
        controllo += QChar(u'1');
    }
    controllo += QChar(0x7f);
    controllo += QChar(0x200e); // left-to-right mark
    controllo += QChar(0xfeff);

    const std::pair<Schermata, const char*> campi[] = {
        {Schermata::Dimensioni, "txtAlt"},     {Schermata::Dimensioni, "txtLun"},
        {Schermata::Dimensioni, "txtLar"},     {Schermata::Comuni, "cmbStato"},
        {Schermata::Comuni, "cmbRegione"},     {Schermata::Comuni, "cmbComuni"},
        {Schermata::Comuni2, "txtStatoPers"},  {Schermata::Comuni2, "txtProvinciaPers"},
        {Schermata::Comuni2, "txtComunePers"}, {Schermata::Comuni2, "txtIndicePers"},
        {Schermata::Tipo, "cmbTipo"},          {Schermata::Tipo, "cmbRischioInc"},
        {Schermata::Stampa, "txtIndirizzo"},   {Schermata::Stampa, "txtTecnico"},
    };
    for (const auto& [schermata, campo] : campi) {
        QTest::addRow("%s, 1000 caratteri", campo) << int(schermata) << campo << mille;
        QTest::addRow("%s, caratteri di controllo", campo) << int(schermata) << campo << controllo;
    }
}

void tst_GuastiTesti::incollato()
{
    QFETCH(int, schermata);
    QFETCH(QString, campo);
    QFETCH(QString, testo);
    const auto s = static_cast<Schermata>(schermata);

    QTemporaryDir qui;
    Banco banco(m_archivio, qui.filePath(QStringLiteral("pagina.pdf")));
    banco.record = RecordCompleto();
    QVERIFY(banco.Apri(s));
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(s));
    // Step 1 needs sound neighbours, so that the pasted field decides.
    if (s == Schermata::Dimensioni) {
        for (const char* altro : {"txtAlt", "txtLun", "txtLar"}) {
            QTest::keyClicks(banco.Controllo<QWidget>(altro), QStringLiteral("10"));
        }
    }
    // Province, town and density get good values first, and the paste then replaces one field. The
    // state is left as the screen opened it.
    if (s == Schermata::Comuni2) {
        Digita(banco.Controllo<QWidget>("txtProvinciaPers"), QStringLiteral("PRATO"), nullptr);
        Digita(banco.Controllo<QWidget>("txtComunePers"), QStringLiteral("VAIANO"), nullptr);
        Digita(banco.Controllo<QWidget>("txtIndicePers"), QStringLiteral("4"), nullptr);
    }
    // Taken after the typing, so that anything the typing stored or reported is not blamed on the
    // paste.
    const Valutazione prima = banco.record;
    const qsizetype messaggiPrima = banco.messaggi.voci.size();

    QLineEdit* riga = RigaDi(banco.Controllo<QWidget>(qPrintable(campo)));
    QVERIFY(riga);
    riga->setFocus(Qt::OtherFocusReason);
    // Selected first so that the paste replaces the text; otherwise a field already at its maximum
    // length would take nothing.
    riga->selectAll();
    QGuiApplication::clipboard()->setText(testo);
    // A real Ctrl+V passes the field's validator and maximum length, as a user's paste does;
    // setText() would skip the validator.
    QTest::keyClick(riga, Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(riga->text().size() <= riga->maxLength(), qPrintable(riga->text()));
    const QString nelCampo = riga->text();

    QTest::mouseClick(banco.Controllo<QPushButton>(BottoneAvanti(s)), Qt::LeftButton);
    Banco::Smaltisci();
    // Starts at the old count, so only new messages are looked at; with none, the loop does
    // nothing.
    for (qsizetype i = messaggiPrima; i < banco.messaggi.voci.size(); ++i) {
        QVERIFY(!banco.messaggi.voci.at(i).titolo.isEmpty());
        QVERIFY(!banco.messaggi.voci.at(i).testo.isEmpty());
    }

    if (s == Schermata::Stampa && nelCampo.contains(QChar(0x200e))) {
        // A direction mark (or a NUL) would print other than it reads:
        // refused with a message, nothing printed.
        QCOMPARE(banco.stampa.pagine.size(), 0);
        QCOMPARE(banco.messaggi.voci.size(), messaggiPrima + 1);
        QVERIFY2(banco.messaggi.voci.last().testo.contains(QStringLiteral("il carattere")),
                 qPrintable(banco.messaggi.voci.last().testo));
        return;
    }
    if (s == Schermata::Stampa) {
        // Otherwise the print screen checks nothing: the page is printed with
        // the texts as the boxes hold them, each at most 70 characters.
        QCOMPARE(banco.stampa.pagine.size(), 1);
        QVERIFY(QFile(qui.filePath(QStringLiteral("pagina.pdf"))).size() > 0);
        // The field under test decides which member must hold the text. It is compared with
        // nelCampo and not testo, since the box may have cut it.
        QCOMPARE(campo == u"txtIndirizzo" ? banco.record.Cliente : banco.record.Tecnico, nelCampo);
        QVERIFY(banco.record.Cliente.size() <= 70 && banco.record.Tecnico.size() <= 70);
        return;
    }
    if (banco.procedura.Corrente() == std::optional<Schermata>(s)) {
        // Refused: a message, and nothing stored. Step 4 may have assigned the
        // class before it refused the fire risk; step 3 may have read Indice.
        QVERIFY(banco.messaggi.voci.size() > messaggiPrima);
        // Classe and Indice are copied from the present record, so they compare equal whatever
        // they are; the rest must be as it was.
        Valutazione atteso = prima;
        atteso.Classe = banco.record.Classe;
        atteso.Indice = banco.record.Indice;
        QVERIFY(banco.record == atteso);
    } else {
        // Accepted: the next screen is open and what was stored reads back.
        QVERIFY(banco.procedura.Aperta());
        if (s == Schermata::Dimensioni) {
            QVERIFY(std::isfinite(banco.record.H) && std::isfinite(banco.record.L) &&
                    std::isfinite(banco.record.W));
            QVERIFY(std::isfinite(banco.record.AreaEquivalente));
        }
        // Nd is kept as text and may be unset; if set, it must read as a number again.
        if (banco.record.Nd) {
            QVERIFY2(LeggiNumero(*banco.record.Nd), qPrintable(*banco.record.Nd));
        }
    }
}

void tst_GuastiTesti::esponenti_data()
{
    QTest::addColumn<int>("schermata");
    QTest::addColumn<QStringList>("testi"); // H, L, W, or the density
    QTest::addColumn<QString>("messaggio"); // the start of the refusal, empty when accepted

    const int dim = int(Schermata::Dimensioni);
    const int pers = int(Schermata::Comuni2);
    const QString hMax = QStringLiteral("Attenzione: H deve essere inferiore o uguale a 60 metri");
    const QString hNeg = QStringLiteral("Attenzione: H non può assumere valori negativi!");
    const QString lNeg = QStringLiteral("Attenzione: L non può assumere valori negativi!");
    const QString wNeg = QStringLiteral("Attenzione: W non può assumere valori negativi!");
    const QString alto = QStringLiteral("Valore elevato. Indicare un valore non superiore a 20");
    const QString negativo = QStringLiteral("E' stato immesso un valore negativo.");

    QTest::newRow("H 6E1, the limit") << dim << QStringList{"6E1", "1", "1"} << QString();
    QTest::newRow("H 6E+1") << dim << QStringList{"6E+1", "1", "1"} << QString();
    QTest::newRow("H 6e+01") << dim << QStringList{"6e+01", "1", "1"} << QString();
    // The comma is the decimal sign: 6,1E1 is 61, just over 60.
    QTest::newRow("H 6,1E1 over") << dim << QStringList{"6,1E1", "1", "1"} << hMax;
    QTest::newRow("H 1E99 over") << dim << QStringList{"1E99", "1", "1"} << hMax;
    QTest::newRow("H 0E0, the floor") << dim << QStringList{"0E0", "1", "1"} << QString();
    // Minus zero is not below zero, so the sign alone must not cause a refusal; -1E-9 in the next
    // row does.
    QTest::newRow("H -0E0") << dim << QStringList{"-0E0", "1", "1"} << QString();
    QTest::newRow("H -1E-9 under") << dim << QStringList{"-1E-9", "1", "1"} << hNeg;
    // Too small for a float, it is stored as 0, which H allows; esponenti() expects the same after
    // its own cast.
    QTest::newRow("H 1E-99 tiny") << dim << QStringList{"1E-99", "1", "1"} << QString();
    // The largest float is about 3.4E38, so 3E38 fits and 4E38 in the next row does not.
    QTest::newRow("L 3E38 within a float") << dim << QStringList{"1", "3E38", "1"} << QString();
    QTest::newRow("L 4E38 beyond a float")
        << dim << QStringList{"1", "4E38", "1"} << QStringLiteral("Attenzione");
    QTest::newRow("L 9E+99") << dim << QStringList{"1", "9E+99", "1"} << QStringLiteral("Attenzione");
    QTest::newRow("L -1E-9 under") << dim << QStringList{"1", "-1E-9", "1"} << lNeg;
    QTest::newRow("W 3E38 within a float") << dim << QStringList{"1", "1", "3E38"} << QString();
    QTest::newRow("W 9E99 beyond a float")
        << dim << QStringList{"1", "1", "9E99"} << QStringLiteral("Attenzione");
    QTest::newRow("W -1E-9 under") << dim << QStringList{"1", "1", "-1E-9"} << wNeg;
    // L times W is 9E76, far beyond a float though well within a double; the area must still come
    // out finite.
    QTest::newRow("L and W 3E38 together") << dim << QStringList{"60", "3E38", "3E38"} << QString();

    const QString zero = QStringLiteral("Digitare un valore maggiore di 0");
    QTest::newRow("density 2E1, the limit") << pers << QStringList{"2E1"} << QString();
    QTest::newRow("density 2E+01") << pers << QStringList{"2E+01"} << QString();
    QTest::newRow("density 2000E-2") << pers << QStringList{"2000E-2"} << QString();
    QTest::newRow("density 2,00001E1 over") << pers << QStringList{"2,00001E1"} << alto;
    // 1E400 is beyond a double too (about 1.8E308), yet must be refused as too high and not as
    // something that is no number.
    QTest::newRow("density 1E400 over") << pers << QStringList{"1E400"} << alto;
    // No place is without lightning: 0 in any notation, or a value too small
    // for a float, is refused.
    QTest::newRow("density 0E0 refused") << pers << QStringList{"0E0"} << zero;
    // Below the smallest double as well, so it may read as 0; 1E-30 in the next row is small but a
    // float holds it.
    QTest::newRow("density 1E-400 tiny") << pers << QStringList{"1E-400"} << zero;
    QTest::newRow("density 1E-30 in a float") << pers << QStringList{"1E-30"} << QString();
    QTest::newRow("density -1E-9 under") << pers << QStringList{"-1E-9"} << negativo;
    QTest::newRow("density -1E400 under") << pers << QStringList{"-1E400"} << negativo;
}

void tst_GuastiTesti::esponenti()
{
    QFETCH(int, schermata);
    QFETCH(QStringList, testi);
    QFETCH(QString, messaggio);
    const auto s = static_cast<Schermata>(schermata);

    QTemporaryDir qui;
    Banco banco(m_archivio, qui.filePath(QStringLiteral("pagina.pdf")));
    banco.record = RecordCompleto();
    QVERIFY(banco.Apri(s));
    if (s == Schermata::Dimensioni) {
        const char* campi[] = {"txtAlt", "txtLun", "txtLar"};
        for (int i = 0; i < 3; ++i) {
            Digita(banco.Controllo<QWidget>(campi[i]), testi.at(i), nullptr);
            // The field must have taken each character: had it dropped the E, 6E1 would be tested
            // as 61.
            QCOMPARE(RigaDi(banco.Controllo<QWidget>(campi[i]))->text(), testi.at(i));
        }
    } else {
        Digita(banco.Controllo<QWidget>("txtProvinciaPers"), QStringLiteral("PRATO"), nullptr);
        Digita(banco.Controllo<QWidget>("txtComunePers"), QStringLiteral("VAIANO"), nullptr);
        Digita(banco.Controllo<QWidget>("txtIndicePers"), testi.at(0), nullptr);
    }
    const Valutazione prima = banco.record;
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
    Banco::Smaltisci();

    if (!messaggio.isEmpty()) {
        // Counted from the start of the Banco, so opening and typing must have been silent as
        // well.
        QCOMPARE(banco.messaggi.voci.size(), 1);
        QVERIFY2(banco.messaggi.voci.first().testo.startsWith(messaggio),
                 qPrintable(banco.messaggi.voci.first().testo));
        QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(s));
        QVERIFY(banco.record == prima);
        return;
    }
    // The description can be evaluated even when the check passes, hence the second isEmpty()
    // before first().
    QVERIFY2(banco.messaggi.voci.isEmpty(),
             qPrintable(banco.messaggi.voci.isEmpty() ? QString() : banco.messaggi.voci.first().testo));
    QVERIFY(banco.procedura.Corrente() != std::optional<Schermata>(s));
    if (s == Schermata::Dimensioni) {
        // Compared after a cast to float, the precision the record keeps: 1E-99 becomes 0. Only
        // accepted rows get here, so testi reads as numbers within a float.
        QCOMPARE(double(banco.record.H), double(static_cast<float>(*LeggiNumero(testi.at(0)))));
        QCOMPARE(double(banco.record.L), double(static_cast<float>(*LeggiNumero(testi.at(1)))));
        QCOMPARE(double(banco.record.W), double(static_cast<float>(*LeggiNumero(testi.at(2)))));
        QVERIFY(std::isfinite(banco.record.AreaEquivalente));
    } else {
        // Indice is an optional double holding a value already rounded to float, so 1E-30 would
        // not compare equal without the cast.
        QCOMPARE(banco.record.Indice, std::optional<double>(static_cast<float>(*LeggiNumero(testi.at(0)))));
        QVERIFY(banco.record.Nd && LeggiNumero(*banco.record.Nd));
    }
}

// Widgets and the clipboard need a full QApplication, which this main creates.
QTEST_MAIN(tst_GuastiTesti)
#include "tst_GuastiTesti.moc"
