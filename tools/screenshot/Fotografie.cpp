// Opens the first four screens, in a few states, and saves what each window
// shows as a PNG.
//   fotografie OUTPUT_DIR
#include "Avvio.h"
#include "Messaggi.h"
#include "Procedura.h"
#include "Valutazione.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTextStream>

namespace {

// Messages are listed on standard output instead of being shown.
class MessaggiSuUscita final : public Messaggi
{
public:
    void Mostra(QWidget*, Icona, const QString& titolo, const QString& testo) override
    {
        QTextStream(stdout) << "  [" << titolo << "] " << testo << "\n";
    }
    // Answers at once with an empty name, so no file dialog opens to hold up the run.
    QString ChiediFilePdf(QWidget*, const QString&) override { return QString(); }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PreparaApplicazione(app);
    const QStringList argomenti = app.arguments();
    // The first entry is the program's own name, so a size of 2 means one argument was given;
    // further ones are ignored.
    if (argomenti.size() < 2) {
        QTextStream(stderr) << "usage: fotografie OUTPUT_DIR\n";
        return 2;
    }
    QDir cartella(argomenti.at(1));
    cartella.mkpath(QStringLiteral("."));

    // Declared before procedura, which is built on both, so they are destroyed after it.
    Valutazione record;
    MessaggiSuUscita messaggi;
    Procedura procedura(record, messaggi, Ambiente{});
    const auto scatta = [&](const QString& nome) {
        QWidget* schermo = procedura.Aperta();
        // Carries out pending deleteLater() calls before the picture is taken, as main never
        // enters the application's own event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        (void)QTest::qWaitForWindowExposed(schermo);
        QTest::qWait(50);
        const QString file = cartella.filePath(nome + QStringLiteral(".png"));
        schermo->grab().save(file);
        QTextStream(stdout) << file << "\n";
    };
    // Looks the button up in the screen open at that moment, so "cmdAvanti" serves whichever
    // screen has it. A name that isn't found does nothing, and the run goes on.
    const auto premi = [&](const char* nome) {
        if (auto* b = procedura.Aperta()->findChild<QAbstractButton*>(QString::fromLatin1(nome))) {
            b->click();
        }
    };

    procedura.Avvia();
    scatta(QStringLiteral("1-frmCopy"));
    premi("Command1");
    scatta(QStringLiteral("2-frmInfo"));
    premi("cmdOk");
    scatta(QStringLiteral("3-frmDimensioni"));
    for (const char* campo : {"txtAlt", "txtLun", "txtLar"}) {
        auto* testo = procedura.Aperta()->findChild<QLineEdit*>(QString::fromLatin1(campo));
        testo->setFocus();
        QTest::keyClicks(testo, QStringLiteral("12,5"));
    }
    // setText() replaces the whole "12,5" and passes by any validator, so the decimal point gets
    // in however typed keys are filtered.
    procedura.Aperta()->findChild<QLineEdit*>(QStringLiteral("txtLun"))->setText(QStringLiteral("1.5"));
    premi("cmdAvanti");
    scatta(QStringLiteral("4-frmDimensioni-rifiuto"));
    procedura.Aperta()->findChild<QLineEdit*>(QStringLiteral("txtLun"))->setText(QStringLiteral("99999"));
    premi("cmdAvanti");
    scatta(QStringLiteral("5-frmPosiz"));
    if (auto* opzione = procedura.Aperta()->findChild<QAbstractButton*>(QStringLiteral("Option3"))) {
        // Only the focus moves, with the reason a Tab key would give; nothing here clicks the
        // option.
        opzione->setFocus(Qt::TabFocusReason);
    }
    scatta(QStringLiteral("6-frmPosiz-Option3"));
    procedura.Termina();
    return 0;
}
