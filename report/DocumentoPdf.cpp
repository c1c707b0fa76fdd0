#include "report/DocumentoPdf.h"

#include "report/ServizioStampa.h"

#include <QBuffer>
#include <QCoreApplication>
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

namespace {

// Qt words a few system errors itself, in English, and ships their
// translations: the reason is shown in the user's language where there is one.
QString Motivo(const QFileDevice& file)
{
    return QCoreApplication::translate("QIODevice", file.errorString().toUtf8().constData());
}

} // namespace

QString ScriviFileIntero(const QByteArray& dati, const QString& percorso)
{
    QSaveFile file(percorso);
    // Unbuffered: a full disk fails the write itself, which keeps the
    // system's reason; a failed flush inside commit() would lose it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return Motivo(file);
    }
    // A write that stops short reports no error; the next one, on a full
    // disk, fails with the system's reason.
    for (qsizetype scritti = 0; scritti < dati.size();) {
        const qint64 n = file.write(dati.constData() + scritti, dati.size() - scritti);
        if (n <= 0) {
            const QString motivo = Motivo(file);
            file.cancelWriting();
            return motivo;
        }
        scritti += n;
    }
    // commit() flushes and syncs before the rename: a full disk shows up here.
    if (!file.commit()) {
        return Motivo(file);
    }
    return {};
}
