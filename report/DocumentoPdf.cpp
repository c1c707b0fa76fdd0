#include "report/DocumentoPdf.h"

#include "report/ServizioStampa.h"

#include <QBuffer>
#include <QLocale>
#include <QPdfWriter>
#include <QSaveFile>

QPageLayout FoglioPdf()
{
    const QPageSize foglio(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                               ? QPageSize::Letter
                               : QPageSize::A4);
    // Whole points: Qt keeps margins in points, so these stay exact.
    return QPageLayout(foglio, QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point);
}

QByteArray PdfDellaPagina(const PaginaReport& pagina, const QPageLayout& foglio)
{
    QByteArray dati;
    {
        QBuffer memoria(&dati);
        if (!memoria.open(QIODevice::WriteOnly)) {
            return {};
        }
        QPdfWriter scrittore(&memoria);
        scrittore.setResolution(1200);
        scrittore.setTitle(QStringLiteral("Folgo10"));
        scrittore.setCreator(QStringLiteral("Folgo10"));
        if (!scrittore.setPageLayout(foglio) || !DisegnaPagina(scrittore, pagina)) {
            return {};
        }
    }
    return PdfIntero(dati) ? dati : QByteArray();
}

bool PdfIntero(const QByteArray& pdf)
{
    return pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF");
}

QString ScriviFileIntero(const QByteArray& dati, const QString& percorso)
{
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    if (file.write(dati) != dati.size()) {
        const QString motivo = file.errorString();
        file.cancelWriting();
        return motivo;
    }
    // commit() flushes and syncs before the rename: a full disk shows up here.
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}
