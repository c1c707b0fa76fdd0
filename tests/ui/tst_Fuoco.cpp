#include "tests/kit/Banco.h"
#include "tests/kit/OgniSchermata.h"
#include "tests/kit/Valutazioni.h"
#include "ui/Avvio.h"

#include <QPushButton>

// The keyboard focus can be seen on every button of every screen, picture or
// plain, whether it came from the program, from Tab or from the Enter chain.
// Run at scale 1, 1.5 and 2 (QT_SCALE_FACTOR).
class tst_Fuoco final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ogniBottone_data();
    void ogniBottone();
    void comunqueArrivi_data();
    void comunqueArrivi();
};

namespace {

// Share of the pixels along the button's edge, two logical pixels deep,
// that the focus changes clearly (by more than a third of the colour range).
double QuotaCambiata(const QImage& senza, const QImage& con, qreal scala)
{
    const int fascia = qMax(1, qRound(2 * scala));
    int dentro = 0;
    int cambiati = 0;
    for (int y = 0; y < con.height(); ++y) {
        for (int x = 0; x < con.width(); ++x) {
            if (x >= fascia && y >= fascia && x < con.width() - fascia && y < con.height() - fascia) {
                continue;
            }
            ++dentro;
            const QColor a = senza.pixelColor(x, y);
            const QColor b = con.pixelColor(x, y);
            const int scarto =
                qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
            cambiati += scarto > 255 ? 1 : 0;
        }
    }
    return dentro ? double(cambiati) / dentro : 0.0;
}

QImage Foto(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The button drawn with and without the focus; the focus goes elsewhere, or
// nowhere on a screen that has only this button.
double Segno(QPushButton* bottone)
{
    const QImage con = Foto(bottone);
    QWidget* altro = bottone->nextInFocusChain();
    while (altro != bottone &&
           !(altro->isEnabled() && altro->isVisible() && altro->focusPolicy() & Qt::TabFocus)) {
        altro = altro->nextInFocusChain();
    }
    if (altro != bottone) {
        altro->setFocus(Qt::OtherFocusReason);
    } else {
        bottone->clearFocus();
    }
    if (bottone->hasFocus()) {
        return -1.0;
    }
    return QuotaCambiata(Foto(bottone), con, bottone->devicePixelRatioF());
}

} // namespace

void tst_Fuoco::initTestCase()
{
    PreparaApplicazione(*qApp);
    QVERIFY(QFile::exists(QStringLiteral(FOLGO_COMUNI_DB)));
    const QByteArray scala = qgetenv("QT_SCALE_FACTOR");
    QCOMPARE(qApp->devicePixelRatio(), scala.isEmpty() ? 1.0 : scala.toDouble());
}

void tst_Fuoco::ogniBottone_data()
{
    RighePerOgniSchermata();
}

void tst_Fuoco::ogniBottone()
{
    QFETCH(Schermata, schermata);

    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    banco.record = ValutazioneTipica();
    QWidget* schermo = banco.Apri(schermata);
    QVERIFY(schermo);
    const QList<QPushButton*> bottoni = schermo->findChildren<QPushButton*>();
    QVERIFY(!bottoni.isEmpty());
    for (QPushButton* bottone : bottoni) {
        // A disabled button ("Rimuovi" of a list's only row) takes no focus.
        if (!bottone->isEnabled()) {
            continue;
        }
        bottone->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(bottone->hasFocus());
        const double quota = Segno(bottone);
        QVERIFY2(quota >= 0.6, qPrintable(QStringLiteral("%1: %2").arg(bottone->objectName()).arg(quota)));
    }
}

void tst_Fuoco::comunqueArrivi_data()
{
    QTest::addColumn<Schermata>("schermata");
    QTest::addColumn<QString>("partenza");
    QTest::addColumn<int>("tasto");
    QTest::addColumn<int>("volte");
    QTest::addColumn<QString>("bottone");

    QTest::newRow("intro all'apertura") << Schermata::Copy << "" << 0 << 0 << "Command1";
    QTest::newRow("risultati all'apertura") << Schermata::Risultato << "" << 0 << 0 << "cmdIndietro";
    QTest::newRow("passo 1 Invio") << Schermata::Dimensioni << "txtAlt" << int(Qt::Key_Return) << 3
                                   << "cmdAvanti";
    QTest::newRow("personalizzato Invio")
        << Schermata::Comuni2 << "txtStatoPers" << int(Qt::Key_Return) << 4 << "cmdAvanti";
    QTest::newRow("stampa Invio") << Schermata::Stampa << "txtIndirizzo" << int(Qt::Key_Return) << 2
                                  << "cmdStampa";
    QTest::newRow("passo 2 Tab") << Schermata::Posiz << "Option1" << int(Qt::Key_Tab) << 1 << "cmdAvanti";
    QTest::newRow("passo 4 Tab") << Schermata::Tipo << "cmbTipo" << int(Qt::Key_Tab) << 3 << "cmdIndietro";
    QTest::newRow("risultati Tab") << Schermata::Risultato << "cmdIndietro" << int(Qt::Key_Tab) << 3
                                   << "cmdStampa";
}

void tst_Fuoco::comunqueArrivi()
{
    QFETCH(Schermata, schermata);
    QFETCH(QString, partenza);
    QFETCH(int, tasto);
    QFETCH(int, volte);
    QFETCH(QString, bottone);

    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    banco.record = ValutazioneTipica();
    QVERIFY(banco.Apri(schermata));
    if (!partenza.isEmpty()) {
        auto* campo = banco.Controllo<QWidget>(partenza.toLatin1().constData());
        QVERIFY(campo);
        campo->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), campo);
    }
    for (int i = 0; i < volte; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tasto));
    }
    auto* atteso = banco.Controllo<QPushButton>(bottone.toLatin1().constData());
    QVERIFY(atteso);
    QTRY_COMPARE(QApplication::focusWidget(), atteso);
    const double quota = Segno(atteso);
    QVERIFY2(quota >= 0.6, qPrintable(QString::number(quota)));
}

QTEST_MAIN(tst_Fuoco)
#include "tst_Fuoco.moc"
