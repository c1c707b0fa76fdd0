#include "ServizioStampa.h"

#include "ModelloStampa.h"

#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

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
        return {EsitoStampa::NessunaStampante, QString()};
    }
    RisultatoStampa r{EsitoStampa::Fallita, predefinita.printerName()};
    QPrinter stampante(predefinita, QPrinter::HighResolution);
    stampante.setDocName(QStringLiteral("Folgo10"));
    stampante.setCreator(QStringLiteral("Folgo10"));
    if (!stampante.isValid()) {
        return r;
    }
    if (DisegnaPagina(stampante, pagina)) {
        r.esito = EsitoStampa::Stampata;
    }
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

StampaDiSistema& StampaDiSistema::Istanza()
{
    static StampaDiSistema istanza;
    return istanza;
}
