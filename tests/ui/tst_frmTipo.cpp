/*
 * Drives the structure type screen through the Banco harness: its two lists, the frame with the
 * five metal options, and the forward and back buttons. Each test builds its own Banco, opens the
 * screen, acts on widgets found by object name, and then compares widget state, logged messages,
 * logged screen openings or the record. Data-driven tests take their rows from the slot with the
 * same name plus _data. Qt Test calls initTestCase first, and avanti and indietro depend on that,
 * because it creates the archive they hand to their Banco.
 */
#include "core/Tabelle.h"
#include "tests/kit/Banco.h"
#include "tests/kit/Valutazioni.h"
#include "ui/Avvio.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>

// Step 4: the two editable lists, the metal frame and the two kinds of switch.
class tst_frmTipo final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void apertura();
    void opzioniMetalliche();
    void didascalieMetalliche_data();
    void didascalieMetalliche();
    void telaioMetallico_data();
    void telaioMetallico();
    void avanti_data();
    void avanti();
    void indietro();

private:
    QTemporaryDir m_cartella;
    QString m_archivio;
};

namespace {

const char* const kOpzioni[] = {"OptA", "OptB", "OptC", "OptD", "OptE"};

// Holds only when the frame and all five options are enabled. A partly enabled frame fails both
// this check and TelaioDisabilitato, so neither is the negation of the other.
bool TelaioAbilitato(const Banco& banco)
{
    bool tutte = banco.Controllo<QGroupBox>("Frame2")->isEnabled();
    for (const char* nome : kOpzioni) {
        tutte = tutte && banco.Controllo<QRadioButton>(nome)->isEnabled();
    }
    return tutte;
}

// Each option is checked as well as the frame, since a child of an enabled frame can still be
// disabled on its own. One enabled widget makes the result false.
bool TelaioDisabilitato(const Banco& banco)
{
    bool nessuna = !banco.Controllo<QGroupBox>("Frame2")->isEnabled();
    for (const char* nome : kOpzioni) {
        nessuna = nessuna && !banco.Controllo<QRadioButton>(nome)->isEnabled();
    }
    return nessuna;
}

// Returns the object name of the first checked option, or a null string when none is checked.
// isChecked does not depend on the enabled state, so the choice can be read while the frame is
// disabled.
QString Scelta(const Banco& banco)
{
    for (const char* nome : kOpzioni) {
        if (banco.Controllo<QRadioButton>(nome)->isChecked()) {
            return QString::fromLatin1(nome);
        }
    }
    return QString();
}

const QString kAlbergo = QStringLiteral("Albergo grande (> 100 posti letto)");
const QString kMetallo = QStringLiteral("Strutture metalliche all'aperto");

} // namespace

void tst_frmTipo::initTestCase()
{
    PreparaApplicazione(*qApp);
    QVERIFY(m_cartella.isValid());
    // Going back opens the location screen, which needs a database.
    m_archivio = m_cartella.filePath(QStringLiteral("Comuni.flg"));
    // An empty return value is the success case; QCOMPARE prints the returned text when it is
    // anything else.
    QCOMPARE(CreaArchivioDiProva(m_archivio, {{"ITALIA", "ABRUZZO", "L^AQUILA", "PROVA", 1.0}}), QString());
}

void tst_frmTipo::apertura()
{
    Banco banco;
    QWidget* schermo = banco.Apri(Schermata::Tipo);
    QVERIFY(schermo);
    QCOMPARE(schermo->windowTitle(), QStringLiteral("Passo 4 di 4: Selezione del tipo di struttura"));
    QCOMPARE(schermo->size(), QSize(445, 386));

    auto* tipo = banco.Controllo<QComboBox>("cmbTipo");
    auto* rischio = banco.Controllo<QComboBox>("cmbRischioInc");
    QVERIFY(tipo && rischio);
    // Focus arrives only once the event loop has activated the window, so the check polls for it
    // instead of reading it once.
    QTRY_COMPARE(QApplication::focusWidget(), tipo);
    QVERIFY(tipo->isEditable() && rischio->isEditable());
    QCOMPARE(tipo->currentText(), kAlbergo);
    QCOMPARE(tipo->count(), 17);
    // Ties list order to table order, row by row. The literal texts checked afterwards for entries
    // 1 and 16 catch a change made in the table itself, which this loop would accept.
    for (int i = 0; i < 17; ++i) {
        QCOMPARE(tipo->itemText(i), TipiStruttura()[i].testo);
    }
    QCOMPARE(tipo->itemText(1), QStringLiteral("Albergo piccolo (<=100 posti letto)"));
    QCOMPARE(tipo->itemText(16), kMetallo);
    QCOMPARE(rischio->currentText(), QStringLiteral("Ordinario"));
    QCOMPARE(rischio->count(), 3);
    QCOMPARE(rischio->itemText(0), QStringLiteral("Ridotto"));
    QCOMPARE(rischio->itemText(2), QStringLiteral("Elevato"));
    QCOMPARE(Scelta(banco), QStringLiteral("OptA"));
    QVERIFY(TelaioDisabilitato(banco));

    auto* attenzione = banco.Controllo<QGroupBox>("Frame1");
    QCOMPARE(attenzione->title(), QStringLiteral("ATTENZIONE"));
    QVERIFY(attenzione->styleSheet().contains(QStringLiteral("#ff0000")));
    auto* avviso = banco.Controllo<QLabel>("Label1");
    QVERIFY(avviso->text().startsWith(QStringLiteral("Escluse le strutture metalliche (per le quali")));
    QVERIFY(avviso->text().endsWith(QStringLiteral("in accordo con le attuali norme del CEI.")));
    QVERIFY(avviso->wordWrap());
    QVERIFY(!avviso->font().bold());
    QCOMPARE(banco.Controllo<QRadioButton>("OptE")->text(),
             QStringLiteral("Resistività superficiale del suolo entro 5 m dalla struttura < 0,5 kOhm x m"));

    // Tab order.
    QWidget* w = tipo;
    // The focus chain holds more widgets than the Tab key visits. The inner loop skips those
    // without Tab focus and the children of the two editable combo boxes, whose line edits sit in
    // the chain too. Enabled state plays no part in the chain, so OptA to OptE are found although
    // the frame is disabled here.
    for (const char* nome :
         {"cmbRischioInc", "OptA", "OptB", "OptC", "OptD", "OptE", "cmdAvanti", "cmdIndietro"}) {
        w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || w->parentWidget() == tipo ||
               w->parentWidget() == rischio) {
            w = w->nextInFocusChain();
        }
        QCOMPARE(w->objectName(), QString::fromLatin1(nome));
    }
}

void tst_frmTipo::opzioniMetalliche()
{
    // The five options look alike: one font size, the designed one or the
    // largest below it at which every caption fits its box.
    Banco banco;
    QVERIFY(banco.Apri(Schermata::Tipo));
    // Wraps the caption at the given size into the width that remains beside the radio indicator
    // and its spacing, then compares the wrapped height with the option's height. The very tall
    // area leaves width as the only limit on the wrapping.
    const auto sta = [](const QRadioButton* opzione, qreal punti) {
        QFont carattere = opzione->font();
        carattere.setPointSizeF(punti);
        const int indicatore =
            opzione->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, opzione) +
            opzione->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, opzione);
        const QRect area(0, 0, opzione->width() - indicatore, 100000);
        return QFontMetrics(carattere).boundingRect(area, Qt::TextWordWrap, opzione->text()).height() <=
               opzione->height();
    };
    const qreal punti = banco.Controllo<QRadioButton>("OptA")->font().pointSizeF();
    QVERIFY(punti <= 8.25 && punti >= 7.0);
    bool unaNonStarebbe = false;
    for (const char* nome : kOpzioni) {
        const auto* opzione = banco.Controllo<QRadioButton>(nome);
        QVERIFY(opzione);
        QCOMPARE(opzione->font().pointSizeF(), punti);
        QCOMPARE(opzione->font().family(), banco.Controllo<QRadioButton>("OptA")->font().family());
        QVERIFY2(sta(opzione, punti), nome);
        // One caption that overflows a quarter point higher is enough, because the size is shared.
        // With a shared size of 7.75, at least one caption must fail at 8.0. At 8.25, the upper
        // limit, none has to.
        unaNonStarebbe = unaNonStarebbe || !sta(opzione, punti + 0.25);
    }
    QVERIFY(punti == 8.25 || unaNonStarebbe);
}

void tst_frmTipo::didascalieMetalliche_data()
{
    QTest::addColumn<QString>("opzione");
    QTest::addColumn<QString>("didascalia");

    QTest::newRow("OptA")
        << "OptA"
        << "Non prevista presenza di un numero elevato persone a meno di 5 m dalla struttura";
    QTest::newRow("OptB")
        << "OptB"
        << "Non prevista permanenza di persone per un elevato periodo di tempo a meno di 5 m "
           "dalla struttura";
    QTest::newRow("OptC") << "OptC"
                          << "Resistività superficiale del suolo entro 5 m dalla struttura >= 5 kOhm x m";
    QTest::newRow("OptD") << "OptD"
                          << "Resistività superficiale del suolo entro 5 m dalla struttura >= 0,5 kOhm x m";
    QTest::newRow("OptE") << "OptE"
                          << "Resistività superficiale del suolo entro 5 m dalla struttura < 0,5 kOhm x m";
}

void tst_frmTipo::didascalieMetalliche()
{
    QFETCH(QString, opzione);
    QFETCH(QString, didascalia);

    Banco banco;
    QVERIFY(banco.Apri(Schermata::Tipo));
    auto* bottone = banco.Controllo<QRadioButton>(opzione.toLatin1().constData());
    QVERIFY(bottone);
    QCOMPARE(bottone->text(), didascalia);
    // Sharing Frame2 as parent makes the radio buttons exclude one another and lets the frame
    // disable them together.
    QCOMPARE(bottone->parentWidget()->objectName(), QStringLiteral("Frame2"));
}

void tst_frmTipo::telaioMetallico_data()
{
    // "scegli:X" picks from the list, "digita:X" types, "avanti" presses the forward button.
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QString>("opzione"); // option selected after the first step, when enabled
    QTest::addColumn<bool>("abilitato");

    // Picks switch the frame, typing does not: the typed metal text leaves it disabled, and Chiese
    // typed after a metal pick leaves it enabled. Picking Chiese disables it, but OptC stays
    // checked. With an empty option column the test checks nothing itself and expects OptA at the
    // end.
    QTest::newRow("metallo dalla lista") << QStringList{"scegli:" + kMetallo} << "" << true;
    QTest::newRow("poi Chiese") << QStringList{"scegli:" + kMetallo, "scegli:Chiese"} << "OptC" << false;
    QTest::newRow("metallo digitato") << QStringList{"digita:" + kMetallo} << "" << false;
    QTest::newRow("digitato dopo la lista")
        << QStringList{"scegli:" + kMetallo, "digita:Chiese"} << "OptD" << true;
    // A refused type disables the frame again and keeps the chosen option.
    QTest::newRow("tipo rifiutato dopo il metallo")
        << QStringList{"scegli:" + kMetallo, "digita:scuole", "avanti"} << "OptC" << false;
    // A refused fire risk leaves the frame as it was.
    QTest::newRow("rischio rifiutato col metallo")
        << QStringList{"scegli:" + kMetallo, "rischio:Basso", "avanti"} << "OptE" << true;
}

void tst_frmTipo::telaioMetallico()
{
    QFETCH(QStringList, passi);
    QFETCH(QString, opzione);
    QFETCH(bool, abilitato);

    Banco banco;
    QVERIFY(banco.Apri(Schermata::Tipo));
    auto* tipo = banco.Controllo<QComboBox>("cmbTipo");
    auto* rischio = banco.Controllo<QComboBox>("cmbRischioInc");
    for (int i = 0; i < passi.size(); ++i) {
        // Takes everything after the first colon, so "scegli:Chiese" gives "Chiese". A step
        // without a colon, such as "avanti", gives an empty string that its branch does not use.
        const QString voce = passi[i].section(QLatin1Char(':'), 1);
        if (passi[i] == u"avanti") {
            QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
            QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Tipo));
        } else if (passi[i].startsWith(QLatin1String("rischio:"))) {
            Digita(rischio, voce, tipo);
        } else if (passi[i].startsWith(QLatin1String("scegli:"))) {
            QVERIFY(Scegli(tipo, voce));
        } else {
            // Leaving the field must not count as a pick, even for an exact item text.
            Digita(tipo, voce, rischio);
            QCOMPARE(tipo->currentText(), voce);
        }
        // The option is set straight after the first step, so later steps show whether the choice
        // outlives them. setChecked would work on a disabled option too, hence the enabled check
        // first.
        if (i == 0 && !opzione.isEmpty()) {
            QVERIFY(TelaioAbilitato(banco));
            banco.Controllo<QRadioButton>(opzione.toLatin1().constData())->setChecked(true);
        }
    }
    QVERIFY(abilitato ? TelaioAbilitato(banco) : TelaioDisabilitato(banco));
    QCOMPARE(Scelta(banco), opzione.isEmpty() ? QStringLiteral("OptA") : opzione);
    QCOMPARE(banco.messaggi.voci.size(), passi.count(QStringLiteral("avanti")));
}

// An empty messaggio sends the row down the accepted path, which reads apriPoiChiudi, na and nd.
// Otherwise tipoDopo and rischioDopo are read and those three are ignored.
void tst_frmTipo::avanti_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("tipoDallaLista");
    QTest::addColumn<QString>("rischio");
    QTest::addColumn<QString>("opzione");
    QTest::addColumn<QString>("messaggio"); // empty: accepted
    QTest::addColumn<QString>("tipoDopo");  // chooser texts after a refusal
    QTest::addColumn<QString>("rischioDopo");
    QTest::addColumn<bool>("apriPoiChiudi");
    QTest::addColumn<QString>("na");
    QTest::addColumn<QString>("nd");

    // The Nd that the record already holds after step 3. Rows expecting it show that step 4 leaves
    // Nd alone; a metal structure with OptA or OptB expects "0" instead.
    const QString nd3 = QStringLiteral("0,01032");
    QTest::newRow("predefiniti") << kAlbergo << true << "Ordinario"
                                 << "OptA"
                                 << ""
                                 << ""
                                 << "" << false << "0,00500" << nd3;
    QTest::newRow("scuole") << "Scuole" << true << "Ordinario"
                            << "OptA"
                            << ""
                            << ""
                            << "" << false << "0,10000" << nd3;
    QTest::newRow("piccoli locali ridotto")
        << "Piccoli locali di pubblico spettacolo (<= 250 posti)" << true << "Ridotto"
        << "OptA"
        << ""
        << ""
        << "" << false << "5,00000" << nd3;
    // Typing the exact metal text is accepted although it leaves the frame disabled: the checked
    // OptA still gives Na "0,1" and Nd "0".
    QTest::newRow("metallo A digitato") << kMetallo << false << "Ordinario"
                                        << "OptA"
                                        << ""
                                        << ""
                                        << "" << true << "0,1"
                                        << "0";
    QTest::newRow("metallo B") << kMetallo << true << "Ordinario"
                               << "OptB"
                               << ""
                               << ""
                               << "" << true << "0,1"
                               << "0";
    // Of the two numbers, OptD and OptE change only Na, to 1,00000 and 0,10000.
    QTest::newRow("metallo D") << kMetallo << true << "Ordinario"
                               << "OptD"
                               << ""
                               << ""
                               << "" << false << "1,00000" << nd3;
    QTest::newRow("metallo E") << kMetallo << true << "Elevato"
                               << "OptE"
                               << ""
                               << ""
                               << "" << false << "0,10000" << nd3;
    // The type must match an entry exactly: neither case nor a trailing blank is forgiven. A
    // refusal puts the type back to kAlbergo but keeps a valid fire risk, as the next row shows
    // with Elevato.
    QTest::newRow("scuole minuscolo")
        << "scuole" << false << "Ordinario"
        << "OptA"
        << "Tipo di immobile non corrispondente" << kAlbergo << "Ordinario" << false << ""
        << "";
    QTest::newRow("scuole con blank")
        << "Scuole " << false << "Elevato"
        << "OptA"
        << "Tipo di immobile non corrispondente" << kAlbergo << "Elevato" << false << ""
        << "";
    QTest::newRow("rischio ignoto") << "Chiese" << true << "Alto"
                                    << "OptA"
                                    << "Scegliere tra i tre tipi di rischio"
                                    << "Chiese"
                                    << "Ordinario" << false << ""
                                    << "";
    QTest::newRow("rischio minuscolo") << "Scuole" << true << "ordinario"
                                       << "OptA"
                                       << "Scegliere tra i tre tipi di rischio"
                                       << "Scuole"
                                       << "Ordinario" << false << ""
                                       << "";
    // The fire risk is checked for metal structures too, although an accepted one stores an empty
    // RischioIncendio.
    QTest::newRow("metallo rischio ignoto")
        << kMetallo << true << "Basso"
        << "OptB"
        << "Scegliere tra i tre tipi di rischio" << kMetallo << "Ordinario" << false << ""
        << "";
}

void tst_frmTipo::avanti()
{
    QFETCH(QString, tipo);
    QFETCH(bool, tipoDallaLista);
    QFETCH(QString, rischio);
    QFETCH(QString, opzione);
    QFETCH(QString, messaggio);
    QFETCH(QString, tipoDopo);
    QFETCH(QString, rischioDopo);
    QFETCH(bool, apriPoiChiudi);
    QFETCH(QString, na);
    QFETCH(QString, nd);

    Banco banco(m_archivio);
    // Steps 1 to 3 of a 10 x 10 x 10 m isolated structure: Nd 0,01032.
    banco.record = ValutazioneFinoAlPasso(DatiCuboIsolato(), 3);
    QPointer<QWidget> schermo = banco.Apri(Schermata::Tipo);
    QVERIFY(schermo);
    auto* cmbTipo = banco.Controllo<QComboBox>("cmbTipo");
    auto* cmbRischio = banco.Controllo<QComboBox>("cmbRischioInc");
    if (tipoDallaLista && tipo != cmbTipo->currentText()) {
        QVERIFY(Scegli(cmbTipo, tipo));
    } else if (!tipoDallaLista) {
        Digita(cmbTipo, tipo, cmbRischio);
    }
    if (rischio != cmbRischio->currentText()) {
        Digita(cmbRischio, rischio, cmbTipo);
    }
    banco.Controllo<QRadioButton>(opzione.toLatin1().constData())->setChecked(true);
    const bool telaioPrima = TelaioAbilitato(banco);
    const Valutazione prima = banco.record;
    // Drops what was logged so far, so that the checks below cover the button press alone.
    banco.aperture.clear();

    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);

    if (!messaggio.isEmpty()) {
        QCOMPARE(banco.messaggi.voci.size(), 1);
        const auto& voce = banco.messaggi.voci.first();
        QCOMPARE(voce.icona, Icona::Stop);
        QCOMPARE(voce.titolo, QStringLiteral("Opzione errata"));
        QCOMPARE(voce.testo, messaggio);
        QCOMPARE(voce.finestra, QStringLiteral("frmTipo"));
        QVERIFY(banco.aperture.isEmpty());
        QCOMPARE(banco.procedura.Aperta(), schermo.data());
        QCOMPARE(cmbTipo->currentText(), tipoDopo);
        QCOMPARE(cmbRischio->currentText(), rischioDopo);
        QCOMPARE(Scelta(banco), opzione);
        // A refused type disables the frame whatever its state was; a refused fire risk leaves it
        // alone. In the row with the metal type and Basso it was enabled and must stay so.
        if (messaggio.startsWith(QLatin1String("Tipo"))) {
            QVERIFY(TelaioDisabilitato(banco));
        } else {
            QCOMPARE(TelaioAbilitato(banco), telaioPrima);
        }
        QCOMPARE(banco.record.Na, prima.Na);
        QCOMPARE(banco.record.Tipo, prima.Tipo);
        return;
    }
    QVERIFY(banco.messaggi.voci.isEmpty());
    QCOMPARE(banco.aperture.size(), 1);
    QCOMPARE(banco.aperture.first().schermata, Schermata::Risultato);
    // True when the results open while the type screen is still visible, which the rows expect
    // only for a metal structure with OptA or OptB.
    QCOMPARE(banco.aperture.first().vecchiaAncoraVisibile, apriPoiChiudi);
    Banco::Smaltisci();
    // The QPointer turns null only when the widget is destroyed, so a screen that was merely
    // hidden would fail here.
    QVERIFY(!schermo);
    QCOMPARE(banco.record.Na, std::optional<QString>(na));
    QCOMPARE(banco.record.Nd, std::optional<QString>(nd));
    QCOMPARE(banco.record.Tipo, tipo);
    // For a metal structure the fire risk is not stored: the row with OptE shows Elevato on screen
    // and ends with an empty field.
    QCOMPARE(banco.record.RischioIncendio, tipo == kMetallo ? QString() : rischio);
}

void tst_frmTipo::indietro()
{
    Banco banco(m_archivio);
    // Step 3 was done on the custom location screen.
    DatiValutazione d = DatiCuboIsolato();
    d.luogo = {QStringLiteral("ITALIA"), QStringLiteral("PRATO"), QStringLiteral("A MANO")};
    d.fonte = FonteIndice::Digitata;
    banco.record = ValutazioneFinoAlPasso(d, 3);
    QVERIFY(banco.Apri(Schermata::Tipo));
    Scegli(banco.Controllo<QComboBox>("cmbTipo"), QStringLiteral("Chiese"));
    // Taken after the pick, so the final comparison isolates the back button, which must leave the
    // record as it is.
    const Valutazione prima = banco.record;
    banco.aperture.clear();
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdIndietro"), Qt::LeftButton);
    QCOMPARE(banco.aperture.size(), 1);
    // Back leads to the Comuni screen even though the record says the index was typed by hand;
    // Comuni2 is not reopened.
    QCOMPARE(banco.aperture.first().schermata, Schermata::Comuni);
    QVERIFY(!banco.aperture.first().vecchiaAncoraVisibile);
    QVERIFY(banco.record == prima);
}

QTEST_MAIN(tst_frmTipo)
#include "tst_frmTipo.moc"
