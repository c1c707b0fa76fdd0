// Opens the location, custom location, structure type and results screens in
// a few states and saves what each window shows.
//   foto-passi OUTPUT_DIR [Comuni.flg]
#include "Avvio.h"
#include "Messaggi.h"
#include "Procedura.h"
#include "Tabelle.h"
#include "Valutazione.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <QTextStream>

namespace {

// Messages are listed on standard output instead of being shown.
class MessaggiSuUscita final : public Messaggi
{
public:
    // Each message gets its own stream, which is flushed on destruction, so messages and file
    // names come out in the order they happen.
    void Mostra(QWidget*, Icona, const QString& titolo, const QString& testo) override
    {
        QTextStream(stdout) << "  [" << titolo << "] " << testo << "\n";
    }
    // Answers without a dialog, so the run does not wait for a user.
    QString ChiediFilePdf(QWidget*, const QString&) override { return QString(); }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PreparaApplicazione(app);
    // Read from the application object after Qt has taken out its own options, such as -platform,
    // so only the tool's arguments are counted.
    const QStringList argomenti = app.arguments();
    if (argomenti.size() < 2) {
        QTextStream(stderr) << "usage: foto-passi OUTPUT_DIR [Comuni.flg]\n";
        return 2;
    }
    QDir cartella(argomenti.at(1));
    cartella.mkpath(QStringLiteral("."));

    Valutazione record;
    record.H = 59.99f;
    record.L = 99999.0f;
    record.W = 12345.6f;
    record.Tipo = QStringLiteral("Immobili per piccole attività commerciali (<= 1500 mq)");
    record.Comune = QStringLiteral("SANT'ANGELO D^ABRUZZO");
    record.Provincia = QStringLiteral("VERBANO - CUSIO - OSSOLA");
    record.DescrPosizione = OpzioniPosizione()[2].didascalia;
    record.RischioIncendio = QStringLiteral("Ordinario");
    record.Nd = QStringLiteral("1234,56789");
    record.Na = QStringLiteral("0,10000");

    MessaggiSuUscita messaggi;
    // value(2) gives an empty path when the archive argument is left out.
    Procedura procedura(record, messaggi, Ambiente{argomenti.value(2)});
    int numero = 0;
    // Needs an open screen. Files are numbered in the order of the calls, with two digits: the
    // first call, for frmComuni, writes 01-frmComuni.png.
    const auto scatta = [&](const QString& nome) {
        QWidget* schermo = procedura.Aperta();
        if (!QTest::qWaitForWindowExposed(schermo)) {
            QTextStream(stderr) << "window not exposed\n";
        }
        QTest::qWait(200);
        const QString file =
            cartella.filePath(QStringLiteral("%1-%2.png").arg(++numero, 2, 10, QLatin1Char('0')).arg(nome));
        // grab renders the widget itself, so windows lying over it do not show and the title bar
        // is left out.
        schermo->grab().save(file);
        QTextStream(stdout) << file << "\n";
    };
    const auto scegli = [&](const char* nome, const QString& voce) {
        auto* scelta = procedura.Aperta()->findChild<QComboBox*>(QString::fromLatin1(nome));
        const int i = scelta->findText(voce);
        scelta->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so it is
        // emitted by hand to make the screen react as it does to a pick.
        emit scelta->activated(i);
    };

    procedura.Passa(Schermata::Comuni, Ordine::ChiudiPoiApri);
    scatta(QStringLiteral("frmComuni"));
    scegli("cmbRegione", QStringLiteral("PIEMONTE"));
    scatta(QStringLiteral("frmComuni-piemonte"));
    // Forward with the preselected municipality: the lookup's message goes to the output.
    QTextStream(stdout) << "forward on " << procedura.Aperta()->objectName() << ":\n";
    procedura.Aperta()->findChild<QAbstractButton*>(QStringLiteral("cmdAvanti"))->click();
    QTextStream(stdout) << "  now on " << procedura.Aperta()->objectName() << "\n";
    // Opens the next screen directly, so the run goes on from whichever screen the click has left
    // open.
    procedura.Passa(Schermata::Comuni2, Ordine::ChiudiPoiApri);
    scatta(QStringLiteral("frmComuni2"));
    procedura.Passa(Schermata::Tipo, Ordine::ChiudiPoiApri);
    scatta(QStringLiteral("frmTipo"));
    scegli("cmbTipo", TipoMetallico());
    scatta(QStringLiteral("frmTipo-metallo"));
    procedura.Passa(Schermata::Risultato, Ordine::ChiudiPoiApri);
    scatta(QStringLiteral("frmRisultato"));
    procedura.Termina();
    return 0;
}
