// Walks one assessment through the real screens and saves a picture of each
// screen as the display server shows it (run under Xvfb by
// tools/screenshots.sh). Message boxes are recorded, not shown; the shipped
// database is the one the build made.
//   folgo10-fotografie OUTPUT_DIR
#include "core/Tabelle.h"
#include "core/Valutazione.h"
#include "tests/kit/Percorso.h"
#include "tests/kit/RegistratoreMessaggi.h"
#include "tests/kit/StampaFinta.h"
#include "ui/Avvio.h"
#include "ui/Procedura.h"
#include "ui/Schermate.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextStream>
#include <QWindow>

namespace {

QTextStream& Errori()
{
    static QTextStream s(stderr);
    return s;
}

// NN-frmXxx.png in the output folder; empty on success.
QString Fotografa(QWidget* schermo, const QDir& cartella, int numero)
{
    if (!schermo || !QTest::qWaitForWindowExposed(schermo)) {
        return QStringLiteral("window not exposed");
    }
    QTest::qWait(300); // let the first paint reach the server
    QScreen* video = schermo->screen();
    const QPixmap foto = video->grabWindow(schermo->winId());
    const QString nome =
        QStringLiteral("%1-%2.png").arg(numero, 2, 10, QLatin1Char('0')).arg(schermo->objectName());
    if (foto.isNull() || !foto.save(cartella.absoluteFilePath(nome))) {
        return QStringLiteral("cannot save ") + nome;
    }
    QTextStream(stdout) << nome << " " << foto.width() << "x" << foto.height() << " (finestra "
                        << schermo->width() << "x" << schermo->height() << ")\n";
    return {};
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
    // The one page printed, the 2024 report of the last pass, as a PDF beside the pictures.
    StampaFinta stampa(cartella.absoluteFilePath(QStringLiteral("relazione-2024.pdf")));
    Procedura procedura(record, messaggi, Ambiente{QStringLiteral(FOLGO_COMUNI_DB), &stampa}, CreaSchermata);
    Percorso percorso(procedura, messaggi);

    int numero = 0;
    const auto scatta = [&] { return Fotografa(procedura.Aperta(), cartella, ++numero); };

    SceltePercorso scelte;
    scelte.altezza = QStringLiteral("12");
    scelte.lunghezza = QStringLiteral("30");
    scelte.larghezza = QStringLiteral("18,5");
    scelte.posizione.clear(); // the designed position
    scelte.regione = QStringLiteral("PIEMONTE");
    // The location typed by hand: the shipped file may lack densities; the
    // density stays the designed "2,5".
    scelte.digitato = LuogoDigitato{QString(), QStringLiteral("TORINO"), QStringLiteral("TORINO"), QString()};

    percorso.allArrivo = [&](Schermata s, QWidget*) {
        // Step 1 and the custom location are taken once filled in.
        return s == Schermata::Dimensioni || s == Schermata::Comuni2 ? QString() : scatta();
    };
    percorso.allaPartenza = [&](Schermata s, QWidget*) {
        QString e;
        const auto poi = [&e](const std::function<QString()>& passo) {
            if (e.isEmpty()) {
                e = passo();
            }
        };
        switch (s) {
        case Schermata::Dimensioni:
            // A refused length: the field keeps the focus with its text selected.
            poi([&] { return percorso.Scrivi("txtLun", QStringLiteral("30.5")); });
            poi([&] { return percorso.Premi("cmdAvanti", Schermata::Dimensioni); });
            poi(scatta);
            poi([&] { return percorso.Scrivi("txtLun", scelte.lunghezza); });
            poi(scatta);
            break;
        case Schermata::Comuni:
        case Schermata::Comuni2:
            poi(scatta);
            break;
        case Schermata::Tipo:
            poi([&] { return percorso.Scegli("cmbTipo", TipoMetallico()); });
            poi(scatta);
            poi([&] { return percorso.Scegli("cmbTipo", TipoPredefinito()); });
            break;
        default:
            break;
        }
        return e;
    };

    QString errore = percorso.Esegui(scelte, Schermata::Stampa);
    // Again with the longest names, the database's longest municipality typed by hand.
    const std::pair<const char*, Schermata> ritorno[] = {{"cmdIndietro", Schermata::Risultato},
                                                         {"cmdIndietro", Schermata::Tipo},
                                                         {"cmdIndietro", Schermata::Comuni},
                                                         {"cmdOption", Schermata::Comuni2}};
    for (const auto& [bottone, attesa] : ritorno) {
        if (errore.isEmpty()) {
            errore = percorso.Premi(bottone, attesa);
        }
    }
    SceltePercorso lunghe;
    lunghe.digitato = LuogoDigitato{QString(), QStringLiteral("VERBANO - CUSIO - OSSOLA"),
                                    QStringLiteral("SAN BERNARDINO VERBANO"), QString()};
    if (errore.isEmpty()) {
        errore = percorso.Compila(lunghe);
    }
    if (errore.isEmpty()) {
        errore = percorso.Premi("cmdAvanti", Schermata::Tipo);
    }
    if (errore.isEmpty()) {
        errore = percorso.Premi("cmdAvanti", Schermata::Risultato);
    }
    if (errore.isEmpty()) {
        errore = scatta();
    }

    // Once more from step 1, on through the R1 screens: a farm building of
    // 15 x 20 x 6 m, isolated, density 4, with one aerial power line of 1000 m.
    SceltePercorso r1;
    r1.altezza = QStringLiteral("6");
    r1.lunghezza = QStringLiteral("15");
    r1.larghezza = QStringLiteral("20");
    r1.posizione = QStringLiteral("Option3");
    r1.digitato =
        LuogoDigitato{QString(), QStringLiteral("TORINO"), QStringLiteral("TORINO"), QStringLiteral("4")};
    r1.tipo = QStringLiteral("Edifici agricoli");
    r1.rischio = QStringLiteral("Ordinario");
    r1.r1 = ScelteR1{{}, {{QStringLiteral("chkEnergia"), QStringLiteral("sì")}}};
    percorso.allArrivo = [&](Schermata s, QWidget*) {
        return s == Schermata::R1Struttura || s == Schermata::R1Risultato ? scatta() : QString();
    };
    percorso.allaPartenza = [&](Schermata s, QWidget*) {
        return s == Schermata::R1Linee ? scatta() : QString();
    };
    if (errore.isEmpty()) {
        errore = percorso.Premi("cmdHome", Schermata::Dimensioni);
    }
    if (errore.isEmpty()) {
        errore = percorso.Esegui(r1, Schermata::Stampa);
    }

    // Once more, the house of Annex F.2 through the 2024 screens: each screen
    // filled in, the zones screen also scrolled to its internal systems, the
    // result, the print screen.
    SceltePercorso casa = r1;
    casa.r1.reset();
    casa.tipo = QStringLiteral("Edifici adibiti ad uso civile");
    casa.cliente = QStringLiteral("Mario Rossi");
    casa.tecnico = QStringLiteral("Ing. Anna Bianchi");
    ScelteRischio rischio;
    rischio.struttura = {{QStringLiteral("txtRiferimento"), QStringLiteral("Certificato n. 1234/2026")}};
    rischio.linee = {{QStringLiteral("lstLinee"), QStringLiteral("Telecomunicazioni")},
                     {QStringLiteral("txtLL"), QStringLiteral("800")}};
    rischio.zone = {
        {QStringLiteral("txtTz"), QStringLiteral("4380")},
        {QStringLiteral("cmbRt"),
         QStringLiteral("rt = 0,00001: Asfalto, linoleum, legno (resistenza di contatto di almeno 100 kΩ)")},
        {QStringLiteral("cmbRf"), QStringLiteral("rf = 0,001: Rischio di incendio ridotto")},
        {QStringLiteral("txtFT"), QStringLiteral("0,1")},
        {QStringLiteral("lstImpianti"), QStringLiteral("linea \"Energia\"")},
        {QStringLiteral("cmbKS3"), QStringLiteral("KS3 = 0,2: Cavi non schermati, spire di circa 10 m²")},
        {QStringLiteral("lstImpianti"), QStringLiteral("linea \"Telecomunicazioni\"")},
        {QStringLiteral("cmbUW"), QStringLiteral("1,5 kV")}};
    rischio.firma = {{QStringLiteral("txtIndirizzoCliente"), QStringLiteral("via Roma 1, Torino")},
                     {QStringLiteral("txtCommessa"), QStringLiteral("2027/15")},
                     {QStringLiteral("txtIndirizzoTecnico"), QStringLiteral("corso Francia 10, Torino")},
                     {QStringLiteral("txtIscrizione"), QStringLiteral("TO-4321")}};
    casa.rischio2024 = rischio;
    percorso.allArrivo = [&](Schermata s, QWidget*) {
        return s == Schermata::Risultato || s == Schermata::RischioRisultato || s == Schermata::Stampa
                   ? scatta()
                   : QString();
    };
    percorso.allaPartenza = [&](Schermata s, QWidget* schermo) {
        if (s != Schermata::RischioStruttura && s != Schermata::RischioLinee && s != Schermata::RischioZone) {
            return QString();
        }
        QString e = scatta();
        if (e.isEmpty() && s == Schermata::RischioZone) {
            if (auto* area = schermo->findChild<QScrollArea*>(QStringLiteral("Scorrimento"))) {
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                e = scatta();
            }
        }
        return e;
    };
    for (const auto& [bottone, attesa] :
         {std::pair{"cmdIndietro", Schermata::Risultato}, std::pair{"cmdHome", Schermata::Dimensioni}}) {
        if (errore.isEmpty()) {
            errore = percorso.Premi(bottone, attesa);
        }
    }
    if (errore.isEmpty()) {
        errore = percorso.Esegui(casa, Schermata::Stampa);
    }
    if (errore.isEmpty()) {
        errore = percorso.Compila(casa);
    }
    if (errore.isEmpty()) {
        errore = scatta();
    }
    if (errore.isEmpty()) {
        errore = percorso.Premi("cmdStampa", Schermata::Stampa);
    }
    if (!errore.isEmpty()) {
        Errori() << errore << "\n";
    }
    procedura.Termina();
    return errore.isEmpty() ? 0 : 1;
}
