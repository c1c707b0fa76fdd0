/*
 * Drives the wizard step that asks where the structure stands, using simulated focus, key and
 * mouse events. Each test builds its own Banco, opens Schermata::Posiz on it, and then reads the
 * widgets, banco.record and the current screen of banco.procedura. Tests that start from a
 * finished record assign it before Apri, so the screen opens with it in place. The captions in
 * kDidascalie serve twice: as the text expected on the buttons and as the description expected in
 * the record.
 */
#include "tests/kit/Banco.h"
#include "tests/kit/Valutazioni.h"
#include "ui/Avvio.h"

#include <QPushButton>
#include <QRadioButton>

// Step 2: the option that gets the focus is the chosen one; forward stores
// its coefficient and caption under the busy pointer; back writes nothing.
class tst_frmPosiz final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void apertura();
    void avanti_data();
    void avanti();
    void sceltaConLeFrecce();
    void cursoreOccupato();
    void indietro();
    void ritornoDalPasso3();
    void didascalieIntere();
};

namespace {

// The order matters: entry i - 1 belongs to the button named Option followed by i, so at(0) is
// Option1 and at(3) is Option4.
const QStringList kDidascalie{
    QStringLiteral("Situata in un'area con presenza prevalente di strutture di altezza uguale o maggiore"),
    QStringLiteral("Situata in un'area con presenza prevalente di strutture più basse"),
    QStringLiteral(
        "Isolata, in quanto non esistono altre strutture o oggetti entro una distanza 3H dalla struttura"),
    QStringLiteral("Isolata e sulla cima di una collina o di una montagna"),
};

// A record that already went through the whole wizard once, on a hilltop.
Valutazione Precedente()
{
    DatiValutazione d = DatiTipici();
    d.posizione = Posizione::Option4;
    return CostruisciValutazione(d);
}

QRadioButton* Opzione(const Banco& banco, int i)
{
    // The byte array is a temporary that lives until the end of this statement, so the pointer is
    // valid during the lookup but must not be kept.
    return banco.Controllo<QRadioButton>(QStringLiteral("Option%1").arg(i).toLatin1().constData());
}

} // namespace

void tst_frmPosiz::initTestCase()
{
    PreparaApplicazione(*qApp);
}

void tst_frmPosiz::cleanup()
{
    // Runs after every test function and every data row, when the local Banco of that test has
    // already been destroyed.
    Banco::Smaltisci();
}

void tst_frmPosiz::apertura()
{
    Banco banco;
    banco.Apri(Schermata::Posiz);
    QCOMPARE(QApplication::focusWidget(), Opzione(banco, 1));
    for (int i = 1; i <= 4; ++i) {
        QRadioButton* opzione = Opzione(banco, i);
        QVERIFY(opzione);
        QCOMPARE(opzione->text(), kDidascalie.at(i - 1));
        QCOMPARE(opzione->isChecked(), i == 1);
        // Radio buttons exclude one another by default only among siblings, so the four must share
        // this parent.
        QCOMPARE(opzione->parentWidget()->objectName(), QStringLiteral("Frame1"));
    }
    // With Option1 chosen, Tab leaves the group for the forward button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdAvanti"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdIndietro"));
}

void tst_frmPosiz::avanti_data()
{
    QTest::addColumn<int>("scelta");
    QTest::addColumn<QString>("come");
    QTest::addColumn<double>("coeff");

    // "nothing" matches neither branch in avanti(), so this row goes forward with the choice made
    // by opening the screen.
    QTest::newRow("Option1 at once") << 1 << "nothing" << 0.25;
    QTest::newRow("Option2 clicked") << 2 << "click" << 0.5;
    QTest::newRow("Option3 clicked") << 3 << "click" << 1.0;
    QTest::newRow("Option4 clicked") << 4 << "click" << 2.0;
    QTest::newRow("Option3 by focus") << 3 << "focus" << 1.0;
}

void tst_frmPosiz::avanti()
{
    QFETCH(int, scelta);
    QFETCH(QString, come);
    QFETCH(double, coeff);

    Banco banco;
    banco.record = Precedente();
    banco.Apri(Schermata::Posiz);
    QRadioButton* opzione = Opzione(banco, scelta);
    if (come == QLatin1String("click")) {
        // Clicks near the left edge, on the first line of the caption, instead of the widget's
        // centre, which is where QTest clicks when no point is given.
        QTest::mouseClick(opzione, Qt::LeftButton, {}, QPoint(40, 8));
    } else if (come == QLatin1String("focus")) {
        opzione->setFocus(Qt::TabFocusReason);
    }
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(Opzione(banco, i)->isChecked(), i == scelta);
    }

    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
    // An exact comparison is fine here, because 0.25, 0.5, 1.0 and 2.0 all have exact binary
    // values.
    QCOMPARE(banco.record.CoeffPosizione, std::optional<double>(coeff));
    QCOMPARE(banco.record.DescrPosizione, kDidascalie.at(scelta - 1));
    // Nothing else of the record moves.
    Valutazione resto = banco.record;
    // Puts the two expected changes back in a copy and compares the whole record, so a change to
    // any other compared field fails the test.
    resto.CoeffPosizione = Precedente().CoeffPosizione;
    resto.DescrPosizione = Precedente().DescrPosizione;
    QVERIFY(resto == Precedente());
    QCOMPARE(banco.procedura.Corrente(), Schermata::Comuni);
    QVERIFY(!banco.aperture.last().vecchiaAncoraVisibile);
}

void tst_frmPosiz::sceltaConLeFrecce()
{
    Banco banco;
    banco.Apri(Schermata::Posiz);
    // Each key goes to whatever has the focus at that moment: the first moves from Option1 to
    // Option2, the second from Option2 to Option3.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), Opzione(banco, 3));
    QVERIFY(Opzione(banco, 3)->isChecked());
    QVERIFY(!Opzione(banco, 1)->isChecked());
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
    QCOMPARE(banco.record.CoeffPosizione, std::optional<double>(1.0));
}

void tst_frmPosiz::cursoreOccupato()
{
    Banco banco;
    // The forward click closes this screen, so a guarded pointer is used: it turns null if the
    // widget is deleted.
    QPointer<QWidget> posiz = banco.Apri(Schermata::Posiz);
    QVERIFY(posiz->cursor().shape() != Qt::WaitCursor);
    // Stays empty if Comuni never opens or Posiz is already gone, so the last comparison fails in
    // those cases too.
    std::optional<Qt::CursorShape> allApertura;
    // Context of the connection. Being declared after the captured locals, it is destroyed before
    // them and cuts the connection while they still exist.
    QObject contesto;
    connect(&banco.procedura, &Procedura::schermataAperta, &contesto, [&](Schermata s) {
        if (s == Schermata::Comuni && posiz) {
            allApertura = posiz->cursor().shape();
        }
    });
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
    QCOMPARE(allApertura, std::optional<Qt::CursorShape>(Qt::WaitCursor));
}

void tst_frmPosiz::indietro()
{
    Banco banco;
    banco.record = Precedente();
    banco.Apri(Schermata::Posiz);
    QTest::mouseClick(Opzione(banco, 4), Qt::LeftButton, {}, QPoint(40, 8));
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdIndietro"), Qt::LeftButton);
    QCOMPARE(banco.procedura.Corrente(), Schermata::Dimensioni);
    QVERIFY(banco.record == Precedente());
    QCOMPARE(banco.messaggi.voci.size(), 0);
}

void tst_frmPosiz::ritornoDalPasso3()
{
    Banco banco;
    banco.Apri(Schermata::Posiz);
    QTest::mouseClick(Opzione(banco, 3), Qt::LeftButton, {}, QPoint(40, 8));
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
    QCOMPARE(banco.procedura.Corrente(), Schermata::Comuni);
    Banco::Smaltisci();
    QVERIFY(QTest::qWaitForWindowActive(banco.procedura.Aperta()));

    QTest::mouseClick(banco.Controllo<QPushButton>("cmdIndietro"), Qt::LeftButton);
    QCOMPARE(banco.procedura.Corrente(), Schermata::Posiz);
    QVERIFY(QTest::qWaitForWindowActive(banco.procedura.Aperta()));
    // The step opens on Option1 again although the record holds the 1.0 of Option3. Going forward
    // without touching anything therefore overwrites it with 0.25.
    QVERIFY(Opzione(banco, 1)->isChecked());
    QVERIFY(!Opzione(banco, 3)->isChecked());
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
    QCOMPARE(banco.record.CoeffPosizione, std::optional<double>(0.25));
    QCOMPARE(banco.record.DescrPosizione, kDidascalie.at(0));
}

void tst_frmPosiz::didascalieIntere()
{
    Banco banco;
    banco.Apri(Schermata::Posiz);
    for (int i = 1; i <= 4; ++i) {
        QRadioButton* opzione = Opzione(banco, i);
        // The wrapped caption fits in the designed height; the long two wrap.
        const int serve = opzione->sizeHint().height();
        QVERIFY2(serve <= opzione->height(), qPrintable(opzione->objectName()));
        // Counts as two lines once the hint reaches twice the font height: with a font 16 pixels
        // high the limit is 32, which a single line of about 20 does not reach.
        const bool dueRighe = serve >= 2 * opzione->fontMetrics().height();
        QCOMPARE(dueRighe, i == 1 || i == 3);
        QCOMPARE(opzione->font().pointSizeF(), 9.75);
    }
    for (const char* nome : {"cmdAvanti", "cmdIndietro"}) {
        auto* bottone = banco.Controllo<QPushButton>(nome);
        QCOMPARE(bottone->size(), QSize(33, 33));
        QVERIFY(!bottone->icon().isNull());
        QCOMPARE(bottone->toolTip(), QString::fromLatin1(nome) == QLatin1String("cmdAvanti")
                                         ? QStringLiteral("Avanti")
                                         : QStringLiteral("Indietro"));
        QCOMPARE(bottone->accessibleName(), bottone->toolTip());
    }
}

// Creates the application object before initTestCase() uses qApp. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_frmPosiz)
#include "tst_frmPosiz.moc"
