// A whole assessment through the real screens, offscreen, from Procedura::Avvia()
// to "Uscita dal programma" on the print screen, with the page drawn into a PDF
// file and every screen painted before its button is pressed. The database is
// a copy of the shipped one with a fictitious density where it has none.

#include "bench/Percorso.h"
#include "bench/Riepilogo.h"
#include "tests/kit/ArchivioDiProva.h"
#include "ui/Avvio.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

void PercorsoIntero(benchmark::State& st)
{
    QTemporaryDir cartella;
    StampaFinta stampa(cartella.filePath(QStringLiteral("percorso.pdf")));
    OsservatoreDisegno disegni;
    const QString archivio = ArchivioConDensita(QStringLiteral(FOLGO_COMUNI_DB), cartella.path());
    if (archivio.isEmpty()) {
        st.SkipWithError("no copy of Comuni.flg");
        return;
    }
    for (auto _ : st) {
        const QString errore = PercorsoCompleto(archivio, stampa, disegni);
        if (!errore.isEmpty()) {
            st.SkipWithError(qPrintable(errore));
            return;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

BENCHMARK(PercorsoIntero)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    PiattaformaFuoriSchermo();
    QApplication app(argc, argv);
    PreparaApplicazione(app);
    benchmark::Initialize(&argc, argv);
    Riepilogo r;
    benchmark::RunSpecifiedBenchmarks(&r);
    benchmark::Shutdown();
    TempoRiepilogo(r, "full wizard pass, intro to printed PDF", "PercorsoIntero", "< 200 ms");
    return 0;
}
