#include "report/ServizioStampa.h"

#include "report/ModelloStampa.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#ifdef FOLGO_CON_CUPS
#include <QLibrary>
#include <cups/cups.h>

namespace {

// libcups is opened only when a page is printed: linking it would load it,
// and everything it pulls in, at every start-up.
struct FunzioniCups
{
    using StampaFile = int (*)(http_t*, const char*, const char*, const char*, int, cups_option_t*);
    using UltimoErrore = const char* (*)();
    StampaFile stampaFile = nullptr;
    UltimoErrore ultimoErrore = nullptr;
};

const FunzioniCups& Cups()
{
    static const FunzioniCups funzioni = [] {
        FunzioniCups f;
        QLibrary libreria(QStringLiteral("cups"), 2);
        if (libreria.load()) {
            f.stampaFile = reinterpret_cast<FunzioniCups::StampaFile>(libreria.resolve("cupsPrintFile2"));
            f.ultimoErrore =
                reinterpret_cast<FunzioniCups::UltimoErrore>(libreria.resolve("cupsLastErrorString"));
        }
        if (!f.stampaFile || !f.ultimoErrore) {
            f = FunzioniCups{};
        }
        return f;
    }();
    return funzioni;
}

} // namespace
#endif

bool DisegnaPagina(QPrinter& stampante, const PaginaReport& pagina)
{
    QPainter pittore;
    if (!pittore.begin(&stampante)) {
        return false;
    }
    ModelloStampa modello(pittore);
    modello.StampaPagina(pagina);
    // end() sends the document; the spooler's refusal shows up only in the
    // printer state afterwards.
    const bool chiuso = pittore.end();
    return chiuso && stampante.printerState() != QPrinter::Error &&
           stampante.printerState() != QPrinter::Aborted;
}

void PreparaPdf(QPrinter& stampante, const QString& percorso)
{
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(percorso);
    stampante.setDocName(QStringLiteral("Folgo10"));
    stampante.setCreator(QStringLiteral("Folgo10"));
    const QPageSize foglio(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                               ? QPageSize::Letter
                               : QPageSize::A4);
    // Whole points: Qt keeps margins in points, so these stay exact.
    stampante.setPageLayout(
        QPageLayout(foglio, QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point));
}

RisultatoStampa StampaDiSistema::StampaSullaPredefinita(const PaginaReport& pagina)
{
    const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
    if (predefinita.isNull()) {
        return {EsitoStampa::NessunaStampante, QString(), QString()};
    }
    RisultatoStampa r{EsitoStampa::Fallita, predefinita.printerName(), QString()};
    QPrinter stampante(predefinita, QPrinter::HighResolution);
    stampante.setDocName(QStringLiteral("Folgo10"));
    stampante.setCreator(QStringLiteral("Folgo10"));
    if (!stampante.isValid()) {
        return r;
    }
#ifdef FOLGO_CON_CUPS
    const FunzioniCups& cups = Cups();
    if (!cups.stampaFile) {
        if (DisegnaPagina(stampante, pagina)) {
            r.esito = EsitoStampa::Stampata;
        }
        return r;
    }
    // Qt's CUPS back end drops the spooler's answer, so a queue that refuses
    // the job would pass for printed. Render the same PDF that back end
    // would send (the printer's paper, printable area and resolution) and
    // submit it here, where the job number tells success from refusal.
    QTemporaryFile lavoro(QDir::temp().filePath(QStringLiteral("folgo10-XXXXXX.pdf")));
    if (!lavoro.open()) {
        r.motivo = lavoro.errorString();
        return r;
    }
    lavoro.close();
    QPrinter pdf(QPrinter::HighResolution);
    PreparaPdf(pdf, lavoro.fileName());
    pdf.setPageLayout(stampante.pageLayout());
    if (!DisegnaPagina(pdf, pagina)) {
        return r;
    }
    const QByteArray nome = predefinita.printerName().toLocal8Bit();
    const QByteArray file = QFile::encodeName(lavoro.fileName());
    if (cups.stampaFile(CUPS_HTTP_DEFAULT, nome.constData(), file.constData(), "Folgo10", 0, nullptr) == 0) {
        r.motivo = QString::fromLocal8Bit(cups.ultimoErrore());
        return r;
    }
    r.esito = EsitoStampa::Stampata;
#else
    if (DisegnaPagina(stampante, pagina)) {
        r.esito = EsitoStampa::Stampata;
    }
#endif
    return r;
}

bool StampaDiSistema::SalvaPdf(const PaginaReport& pagina, const QString& percorso)
{
    QPrinter stampante(QPrinter::HighResolution);
    PreparaPdf(stampante, percorso);
    if (!DisegnaPagina(stampante, pagina)) {
        return false;
    }
    const QFileInfo scritto(percorso);
    return scritto.exists() && scritto.size() > 0;
}
