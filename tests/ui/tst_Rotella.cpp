#include "tests/kit/Banco.h"
#include "tests/kit/Gesti.h"
#include "tests/kit/OgniSchermata.h"
#include "ui/Avvio.h"

#include <QListWidget>

// The mouse wheel over a chooser: it changes the value only while the chooser
// has the keyboard focus; otherwise it changes nothing, runs no pick handler,
// leaves the focus where it was and goes on to the window beneath.
class tst_Rotella final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void soloColFuoco_data();
    void soloColFuoco();
};

namespace {

// Everything a stray wheel turn could change on a screen.
QStringList Stato(const QWidget* schermo)
{
    QStringList stato;
    for (const QComboBox* scelta : schermo->findChildren<QComboBox*>()) {
        stato << scelta->objectName() + u'=' + scelta->currentText();
    }
    for (const QListWidget* elenco : schermo->findChildren<QListWidget*>()) {
        stato << QStringLiteral("%1 righe, riga %2").arg(elenco->count()).arg(elenco->currentRow());
        for (int i = 0; i < elenco->count(); ++i) {
            stato << elenco->item(i)->text();
        }
    }
    for (const QWidget* w : schermo->findChildren<QWidget*>()) {
        stato << w->objectName() + (w->isEnabled() ? u'+' : u'-');
    }
    return stato;
}

// Counts the wheel events that reach a widget itself.
struct ContaRotella final : QObject
{
    int volte = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        volte += e->type() == QEvent::Wheel ? 1 : 0;
        return false;
    }
};

} // namespace

void tst_Rotella::initTestCase()
{
    PreparaApplicazione(*qApp);
    QVERIFY(QFile::exists(QStringLiteral(FOLGO_COMUNI_DB)));
}

void tst_Rotella::soloColFuoco_data()
{
    QTest::addColumn<Schermata>("schermata");
    QTest::addColumn<QString>("scelta");
    QTest::addColumn<QString>("fuoco"); // the control that has the focus meanwhile

    QTest::newRow("passo 3 regione") << Schermata::Comuni << "cmbRegione"
                                     << "cmbStato";
    QTest::newRow("passo 3 stato") << Schermata::Comuni << "cmbStato"
                                   << "cmbRegione";
    QTest::newRow("passo 3 provincia") << Schermata::Comuni << "cmbComuni"
                                       << "cmbStato";
    QTest::newRow("passo 3 personalizzato densità") << Schermata::Comuni2 << "txtIndicePers"
                                                    << "txtStatoPers";
    QTest::newRow("passo 4 tipo") << Schermata::Tipo << "cmbTipo"
                                  << "cmbRischioInc";
    QTest::newRow("passo 4 rischio") << Schermata::Tipo << "cmbRischioInc"
                                     << "cmbTipo";
}

void tst_Rotella::soloColFuoco()
{
    QFETCH(Schermata, schermata);
    QFETCH(QString, scelta);
    QFETCH(QString, fuoco);

    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    QWidget* schermo = banco.Apri(schermata);
    QVERIFY(schermo);
    auto* sotto = banco.Controllo<QComboBox>(scelta.toLatin1().constData());
    auto* altro = banco.Controllo<QWidget>(fuoco.toLatin1().constData());
    QVERIFY(sotto && altro);
    altro->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), altro);

    ContaRotella conta;
    schermo->installEventFilter(&conta);
    const QStringList prima = Stato(schermo);
    Gesti gesti;
    // A turn towards the user, over the chooser's text: the next item, if it acted.
    QVERIFY(gesti.Rotella(Gesti::Centro(sotto), -1));
    QCOMPARE(Stato(schermo), prima);
    QCOMPARE(QApplication::focusWidget(), altro);
    QCOMPARE(conta.volte, 1);
    QVERIFY(banco.messaggi.voci.isEmpty());

    // With the focus, the same turn picks the next item.
    sotto->setFocus(Qt::TabFocusReason);
    const QString testo = sotto->currentText();
    const int indice = sotto->currentIndex();
    QVERIFY(indice >= 0 && indice + 1 < sotto->count());
    QVERIFY(gesti.Rotella(Gesti::Centro(sotto), -1));
    QCOMPARE(sotto->currentText(), sotto->itemText(indice + 1));
    QVERIFY(sotto->currentText() != testo);
    QCOMPARE(conta.volte, 1);
    if (scelta == QLatin1String("cmbRegione")) {
        // A pick: the province and the list follow the new region.
        QCOMPARE(banco.Controllo<QComboBox>("cmbComuni")->currentText(), QStringLiteral("POTENZA"));
        QVERIFY(Stato(schermo) != prima);
    }
}

QTEST_MAIN(tst_Rotella)
#include "tst_Rotella.moc"
