#pragma once

#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QXmlStreamReader>

// Reading a PDF back through poppler's command-line tools.
struct ParolaPdf
{
    double x0, y0, x1, y1; // points, from the top left corner of the page
    QString testo;
};

inline QString EseguiPoppler(const QString& programma, const QStringList& argomenti,
                             QString* errore = nullptr)
{
    const QString eseguibile = QStandardPaths::findExecutable(programma);
    if (eseguibile.isEmpty()) {
        if (errore) {
            *errore = programma + QStringLiteral(" not found (package poppler-utils)");
        }
        return QString();
    }
    QProcess p;
    p.start(eseguibile, argomenti);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (errore) {
            *errore = programma + QStringLiteral(" failed: ") + QString::fromUtf8(p.readAllStandardError());
        }
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Word boxes of the first page, from `pdftotext -bbox`.
inline QList<ParolaPdf> ParoleDelPdf(const QString& pdf, QString* errore)
{
    const QString xml = EseguiPoppler(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, errore);
    QList<ParolaPdf> parole;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"word") {
            const auto a = r.attributes();
            ParolaPdf w{a.value(QStringLiteral("xMin")).toDouble(),
                        a.value(QStringLiteral("yMin")).toDouble(),
                        a.value(QStringLiteral("xMax")).toDouble(),
                        a.value(QStringLiteral("yMax")).toDouble(), QString()};
            w.testo = r.readElementText();
            parole.append(w);
        }
    }
    return parole;
}

inline QString TestoDelPdf(const QString& pdf, QString* errore)
{
    return EseguiPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")},
                         errore);
}

inline int PagineDelPdf(const QString& pdf)
{
    const QString info = EseguiPoppler(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& riga : info.split(u'\n')) {
        if (riga.startsWith(QStringLiteral("Pages:"))) {
            return riga.mid(6).trimmed().toInt();
        }
    }
    return -1;
}
