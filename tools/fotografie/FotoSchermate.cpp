// Walks one assessment through the real screens and saves a picture of each
// screen as the display server shows it (run under Xvfb by
// tools/screenshots.sh). Message boxes are recorded, not shown; the shipped
// database is the one the build made.
//   folgo10-fotografie OUTPUT_DIR
#include "core/Tabelle.h"
#include "core/Valutazione.h"
#include "location/ArchivioComuni.h"
#include "tests/kit/RegistratoreMessaggi.h"
#include "tests/kit/StampaFinta.h"
#include "ui/Avvio.h"
#include "ui/Procedura.h"
#include "ui/Schermate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTextStream>
#include <QWindow>

namespace {

QTextStream& Errori()
{
    static QTextStream s(stderr);
    return s;
}

bool Fotografa(QWidget* schermo, const QDir& cartella, int numero)
{
    if (!schermo || !QTest::qWaitForWindowExposed(schermo)) {
        Errori() << "window not exposed\n";
        return false;
    }
    QTest::qWait(300); // let the first paint reach the server
    QScreen* video = schermo->screen();
    const QPixmap foto = video->grabWindow(schermo->winId());
    const QString nome =
        QStringLiteral("%1-%2.png").arg(numero, 2, 10, QLatin1Char('0')).arg(schermo->objectName());
    if (foto.isNull() || !foto.save(cartella.absoluteFilePath(nome))) {
        Errori() << "cannot save " << nome << "\n";
        return false;
    }
    QTextStream(stdout) << nome << " " << foto.width() << "x" << foto.height() << " (finestra "
                        << schermo->width() << "x" << schermo->height() << ")\n";
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PreparaApplicazione(app);
    const QStringList argomenti = app.arguments();
    if (argomenti.size() != 2) {
        Errori() << "usage: folgo10-fotografie OUTPUT_DIR\n";
        return 2;
    }
    QDir cartella(argomenti.at(1));
    if (!cartella.mkpath(QStringLiteral("."))) {
        Errori() << "cannot create " << argomenti.at(1) << "\n";
        return 2;
    }

    Valutazione record;
    RegistratoreMessaggi messaggi;
    StampaFinta stampa;
    Procedura procedura(record, messaggi, Ambiente{QStringLiteral(FOLGO_COMUNI_DB), &stampa}, CreaSchermata);
    procedura.Avvia();

    int numero = 0;
    const auto scatta = [&] { return Fotografa(procedura.Aperta(), cartella, ++numero); };
    const auto premi = [&](const char* pulsante, const char* attesa) {
        QWidget* schermo = procedura.Aperta();
        auto* b = schermo ? schermo->findChild<QAbstractButton*>(QString::fromLatin1(pulsante)) : nullptr;
        if (!b) {
            Errori() << "no button " << pulsante << "\n";
            return false;
        }
        b->click();
        QCoreApplication::processEvents();
        const QString aperta = procedura.Aperta() ? procedura.Aperta()->objectName() : QString();
        if (aperta != QLatin1String(attesa)) {
            Errori() << pulsante << " opened '" << aperta << "', not " << attesa << "\n";
            for (const auto& v : messaggi.voci) {
                Errori() << "  message: " << v.titolo << ": " << v.testo << "\n";
            }
            return false;
        }
        return true;
    };
    const auto scrivi = [&](const char* campo, const QString& testo) {
        // A text box or an editable drop-down list.
        auto* c = procedura.Aperta()->findChild<QWidget*>(QString::fromLatin1(campo));
        if (!c) {
            Errori() << "no field " << campo << "\n";
            return false;
        }
        c->setFocus();
        QTest::keyClicks(c, testo);
        return true;
    };

    const auto scegli = [&](const char* nome, const QString& voce) {
        // A pick from the list, as the user makes it.
        auto* scelta = procedura.Aperta()->findChild<QComboBox*>(QString::fromLatin1(nome));
        const int i = scelta ? scelta->findText(voce) : -1;
        if (i < 0) {
            Errori() << "no item " << voce << " in " << nome << "\n";
            return false;
        }
        scelta->setCurrentIndex(i);
        emit scelta->activated(i);
        return true;
    };
    const auto svuota = [&](const char* campo) {
        auto* c = procedura.Aperta()->findChild<QLineEdit*>(QString::fromLatin1(campo));
        if (c) {
            c->clear();
        }
        return c != nullptr;
    };

    const bool riuscito =
        scatta() && premi("Command1", "frmInfo") && scatta() && premi("cmdOk", "frmDimensioni") &&
        scrivi("txtAlt", QStringLiteral("12")) && scrivi("txtLun", QStringLiteral("30.5")) &&
        scrivi("txtLar", QStringLiteral("18,5")) &&
        // A refused length: the field keeps the focus with its text selected.
        premi("cmdAvanti", "frmDimensioni") && scatta() && svuota("txtLun") &&
        scrivi("txtLun", QStringLiteral("30")) && scatta() && premi("cmdAvanti", "frmPosiz") && scatta() &&
        premi("cmdAvanti", "frmComuni") && scatta() && scegli("cmbRegione", QStringLiteral("PIEMONTE")) &&
        scatta() &&
        // The location typed by hand: the shipped file may lack densities.
        premi("cmdOption", "frmComuni2") && scrivi("txtProvinciaPers", QStringLiteral("TORINO")) &&
        scrivi("txtComunePers", QStringLiteral("TORINO")) && // density: the designed "2,5"
        scatta() && premi("cmdAvanti", "frmTipo") && scatta() && scegli("cmbTipo", TipoMetallico()) &&
        scatta() && scegli("cmbTipo", TipoPredefinito()) && premi("cmdAvanti", "frmRisultato") && scatta() &&
        premi("cmdStampa", "frmStampa") && scatta() &&
        // Again with the longest names, the database's longest municipality typed by hand.
        premi("cmdIndietro", "frmRisultato") && premi("cmdIndietro", "frmTipo") &&
        premi("cmdIndietro", "frmComuni") && premi("cmdOption", "frmComuni2") &&
        scrivi("txtProvinciaPers", QStringLiteral("VERBANO - CUSIO - OSSOLA")) &&
        scrivi("txtComunePers", QStringLiteral("SAN BERNARDINO VERBANO")) && premi("cmdAvanti", "frmTipo") &&
        premi("cmdAvanti", "frmRisultato") && scatta();
    procedura.Termina();
    return riuscito ? 0 : 1;
}
