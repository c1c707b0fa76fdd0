#include "ui/Avvio.h"
#include "ui/Messaggi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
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

QTEST_MAIN(tst_MessaggiQt)
#include "tst_MessaggiQt.moc"
