// The printed report: composing the page from the record, and composing plus
// drawing it into a PDF file through the program's print model and file
// writer, and composing plus drawing in memory against a bare QPdfWriter
// page of the same texts in the same fonts (the floor), beside a bare PDF of
// one line of text.

#include "bench/Riepilogo.h"
#include "core/Valutazione.h"
#include "file/ScritturaIntera.h"
#include "report/DocumentoPdf.h"
#include "report/Pagina.h"
#include "tests/kit/Valutazioni.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

// A school in SANT'ANGELO D^ABRUZZO with the longest client and technician texts.
Valutazione Record()
{
    // Fields not set here keep the defaults of DatiValutazione.
    DatiValutazione d;
    d.l = QStringLiteral("12,5");
    d.w = QStringLiteral("10,3");
    d.luogo = {QStringLiteral("ITALIA"), QStringLiteral("L^AQUILA"), QStringLiteral("SANT'ANGELO D^ABRUZZO")};
    // The letter repeated 70 times.
    d.cliente = QString(70, u'C');
    d.tecnico = QString(70, u'T');
    return CostruisciValutazione(d);
}

// The record is built once, outside the loop, so only composing is timed.
void Componi(benchmark::State& st)
{
    const Valutazione v = Record();
    for (auto _ : st) {
        PaginaReport p = ComponiPagina(v, QStringLiteral("22/12/2025"));
        // Marks the composed rows as used, so that the compiler cannot drop the work being timed.
        benchmark::DoNotOptimize(p.righe.constData());
    }
}

void ComponiEDisegna(benchmark::State& st)
{
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("pagina.pdf"));
    const Valutazione v = Record();
    for (auto _ : st) {
        const PaginaReport p = ComponiPagina(v, QStringLiteral("22/12/2025"));
        if (!ScriviFileIntero(PdfDellaPagina(p), file)) {
            st.SkipWithError("the page could not be drawn");
            return;
        }
    }
}

void PdfNudo(benchmark::State& st)
{
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("nudo.pdf"));
    for (auto _ : st) {
        // Writer and painter are made anew in each iteration, so starting and finishing the PDF
        // count too.
        QPdfWriter scrittore(file);
        scrittore.setResolution(1200);
        scrittore.setPageLayout(FoglioPdf());
        QPainter pittore;
        if (!pittore.begin(&scrittore)) {
            st.SkipWithError("bare PDF could not start");
            return;
        }
        pittore.setFont(QFont(QStringLiteral("Courier New"), 10));
        // In device units: at 1200 dpi, 100 units are 1/12 inch, about 2.1 mm.
        pittore.drawText(QPointF(100, 100), QStringLiteral("Folgo10"));
        pittore.end();
    }
}

// The page composed and drawn into a PDF in memory, as the program draws it.
void ComponiEDisegnaInMemoria(benchmark::State& st)
{
    const Valutazione v = Record();
    for (auto _ : st) {
        const QByteArray pdf = PdfDellaPagina(ComponiPagina(v, QStringLiteral("22/12/2025")));
        if (pdf.isEmpty()) {
            st.SkipWithError("the page could not be drawn");
            return;
        }
        benchmark::DoNotOptimize(pdf.constData());
    }
}

// The floor of a page: the same texts in the same fonts drawn into a PDF in
// memory by a bare QPdfWriter and QPainter (one drawText per text, a line per
// row, a new sheet for each that follows).
void PaginaNuda(benchmark::State& st)
{
    const PaginaReport p = ComponiPagina(Record(), QStringLiteral("22/12/2025"));
    QList<QList<RigaStampa>> fogli{p.righe};
    fogli += p.seguenti;
    for (auto _ : st) {
        QByteArray dati;
        QBuffer memoria(&dati);
        memoria.open(QIODevice::WriteOnly);
        QPdfWriter scrittore(&memoria);
        scrittore.setResolution(1200);
        scrittore.setPageLayout(FoglioPdf());
        QPainter pittore;
        if (!pittore.begin(&scrittore)) {
            st.SkipWithError("bare PDF could not start");
            return;
        }
        for (qsizetype f = 0; f < fogli.size(); ++f) {
            if (f > 0) {
                scrittore.newPage();
            }
            double y = 200;
            for (const RigaStampa& riga : fogli[f]) {
                QFont carattere(riga.carattere.nome);
                carattere.setPointSizeF(riga.carattere.punti);
                carattere.setBold(riga.carattere.grassetto);
                carattere.setItalic(riga.carattere.corsivo);
                pittore.setFont(carattere);
                double x = 100;
                for (const VoceStampa& voce : riga.voci) {
                    if (voce.EUnaColonna()) {
                        x = 100 + voce.colonna * 40;
                    } else {
                        pittore.drawText(QPointF(x, y), voce.testo);
                        x += 50 * voce.testo.size();
                    }
                }
                y += 200;
            }
        }
        pittore.end();
    }
}

} // namespace

BENCHMARK(Componi)->Unit(benchmark::kMicrosecond);
BENCHMARK(ComponiEDisegna)->Unit(benchmark::kMillisecond);
BENCHMARK(PdfNudo)->Unit(benchmark::kMillisecond);
BENCHMARK(ComponiEDisegnaInMemoria)->Unit(benchmark::kMillisecond);
BENCHMARK(PaginaNuda)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Riepilogo r;
    benchmark::RunSpecifiedBenchmarks(&r);
    benchmark::Shutdown();
    TempoRiepilogo(r, "report page composed", "Componi", "-");
    RapportoRiepilogo(r, "report page composed and drawn to PDF / bare one-line PDF", "ComponiEDisegna",
                      "PdfNudo", "-");
    // Both drawn in memory: the file the program then writes (a temporary
    // file, fsync, the rename) is the line before, beside the one-line PDF.
    RigaControPavimento("report page composed and drawn to PDF / bare QPdfWriter page, same texts and fonts",
                        TestoRapporto(r, "ComponiEDisegnaInMemoria", "PaginaNuda").c_str(), "<= 1.2x");
    RapportoRiepilogo(r, "report page saved to a file (written whole, fsync) / drawn in memory",
                      "ComponiEDisegna", "ComponiEDisegnaInMemoria", "-");
    return 0;
}
