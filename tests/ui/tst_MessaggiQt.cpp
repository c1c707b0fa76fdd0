#include "ui/Avvio.h"
#include "ui/Messaggi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

// The real message box: modal, with its title, text, one icon and a single
// OK button, and the handler waits inside it until OK is pressed.
class tst_MessaggiQt final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void finestra_data();
    void finestra();
    void densitaDaTastiera_data();
    void densitaDaTastiera();
};

Q_DECLARE_METATYPE(Icona)
Q_DECLARE_METATYPE(QMessageBox::Icon)

namespace {

struct Visto
{
    bool trovato = false;
    QString titolo;
    QString testo;
    QMessageBox::Icon icona = QMessageBox::NoIcon;
    QStringList bottoni;
    bool okPredefinito = false; // OK is the one standard button
    bool modale = false;
    QWidget* genitore = nullptr;
};

} // namespace

void tst_MessaggiQt::initTestCase()
{
    PreparaApplicazione(*qApp);
}

void tst_MessaggiQt::finestra_data()
{
    QTest::addColumn<Icona>("icona");
    QTest::addColumn<QMessageBox::Icon>("attesa");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("testo");

    QTest::newRow("stop") << Icona::Stop << QMessageBox::Critical << "Errore"
                          << "Attenzione: separare i decimali con il carattere 'virgola'";
    QTest::newRow("exclamation") << Icona::Esclamazione << QMessageBox::Warning << "Dato mancante"
                                 << "Digitare un valore numerico";
    QTest::newRow("information") << Icona::Informazione << QMessageBox::Information << "Selezione corretta"
                                 << "Indice: 2,5";
}

void tst_MessaggiQt::finestra()
{
    QFETCH(Icona, icona);
    QFETCH(QMessageBox::Icon, attesa);
    QFETCH(QString, titolo);
    QFETCH(QString, testo);

    QWidget schermo;
    schermo.setObjectName(QStringLiteral("schermo"));
    schermo.show();

    Visto visto;
    QTimer sorvegliante;
    sorvegliante.setInterval(10);
    QElapsedTimer orologio;
    orologio.start();
    connect(&sorvegliante, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (orologio.elapsed() > 5000) {
                sorvegliante.stop();
                QApplication::closeAllWindows();
            }
            return;
        }
        sorvegliante.stop();
        visto.trovato = true;
        visto.titolo = box->windowTitle();
        visto.testo = box->text();
        visto.icona = box->icon();
        for (QAbstractButton* b : box->buttons()) {
            visto.bottoni.append(b->text());
        }
        visto.okPredefinito = box->standardButtons() == QMessageBox::StandardButtons(QMessageBox::Ok);
        visto.modale = box->isModal();
        visto.genitore = box->parentWidget();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    sorvegliante.start();

    MessaggiQt messaggi;
    messaggi.Mostra(&schermo, icona, titolo, testo);
    // Only now, after OK, does the caller go on.
    QVERIFY(visto.trovato);
    QVERIFY(!sorvegliante.isActive());
    QCOMPARE(visto.titolo, titolo);
    QCOMPARE(visto.testo, testo);
    QCOMPARE(visto.icona, attesa);
    QCOMPARE(visto.bottoni.size(), 1);
    QVERIFY(visto.okPredefinito);
    QVERIFY(visto.modale);
    QCOMPARE(visto.genitore, &schermo);
    QVERIFY(!QApplication::activeModalWidget());
}

// The missing-density dialog by keyboard alone: typed value, Tab to the
// source, Enter stores; Escape declines.
void tst_MessaggiQt::densitaDaTastiera_data()
{
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QString>("fonte");
    QTest::addColumn<int>("tasto");
    QTest::addColumn<bool>("accettato");

    QTest::newRow("Invio con fonte") << "2,5"
                                     << "CEI ProDiS" << int(Qt::Key_Return) << true;
    QTest::newRow("Invio del tastierino, senza fonte") << "4"
                                                       << "" << int(Qt::Key_Enter) << true;
    QTest::newRow("Esc") << "2,5"
                         << "x" << int(Qt::Key_Escape) << false;
}

void tst_MessaggiQt::densitaDaTastiera()
{
    QFETCH(QString, valore);
    QFETCH(QString, fonte);
    QFETCH(int, tasto);
    QFETCH(bool, accettato);
    QWidget schermo;
    schermo.show();

    QStringList nomi; // objectName: accessible name, of the dialog's fields and buttons
    bool trovato = false;
    QString fuoco; // objectName of the field focused on opening
    QTimer sorvegliante;
    sorvegliante.setInterval(10);
    QElapsedTimer orologio;
    orologio.start();
    connect(&sorvegliante, &QTimer::timeout, this, [&] {
        QWidget* dialogo = QApplication::activeModalWidget();
        if (!dialogo || dialogo->objectName() != QLatin1String("frmDensitaMancante") ||
            !dialogo->isVisible()) {
            if (orologio.elapsed() > 5000) {
                sorvegliante.stop();
                QApplication::closeAllWindows();
            }
            return;
        }
        // On a loaded machine the dialog can be shown and active a few events
        // before its first field takes the focus: wait for the focus to land
        // inside it (then it must be on the value's field).
        QWidget* arrivato = QApplication::focusWidget();
        if ((!arrivato || !dialogo->isAncestorOf(arrivato)) && orologio.elapsed() <= 5000) {
            return;
        }
        sorvegliante.stop();
        trovato = true;
        for (const char* nome : {"txtDensita", "txtFonte", "cmdMemorizza", "cmdAnnulla"}) {
            if (auto* w = dialogo->findChild<QWidget*>(QLatin1String(nome))) {
                nomi << QLatin1String(nome) + QStringLiteral(": ") + w->accessibleName();
            }
        }
        // The value's field has the focus on opening.
        QWidget* campo = QApplication::focusWidget();
        fuoco = campo ? campo->objectName() : QString();
        if (fuoco != QLatin1String("txtDensita")) {
            QTest::keyClick(dialogo, Qt::Key_Escape);
            return;
        }
        QTest::keyClicks(campo, valore);
        QTest::keyClick(campo, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), fonte);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tasto));
    });
    sorvegliante.start();

    MessaggiQt messaggi;
    const std::optional<DensitaDigitata> d = messaggi.ChiediDensita(
        &schermo, Icona::Esclamazione, QStringLiteral("Dato mancante"), QStringLiteral("x"));
    QVERIFY(trovato);
    QCOMPARE(fuoco, QStringLiteral("txtDensita"));
    QCOMPARE(nomi, (QStringList{"txtDensita: Densità di fulmini (fulmini all'anno al km²)",
                                "txtFonte: Fonte della densità (facoltativa)",
                                "cmdMemorizza: Memorizza la densità", "cmdAnnulla: Annulla"}));
    QCOMPARE(d.has_value(), accettato);
    if (d) {
        QCOMPARE(d->valore, valore);
        QCOMPARE(d->fonte, fonte);
    }
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(tst_MessaggiQt)
#include "tst_MessaggiQt.moc"
