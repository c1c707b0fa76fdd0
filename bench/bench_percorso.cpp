// A whole assessment through the real screens, offscreen, from Procedura::Avvia()
// to "Uscita dal programma" on the print screen (10 x 10 x 10 m, isolated, the
// preselected municipality of L^AQUILA, the default structure type), with the
// page drawn into a PDF file and every screen painted before its button is
// pressed. The database is a copy of the shipped one with a fictitious
// density where it has none.

#include "bench/Riepilogo.h"
#include "core/Valutazione.h"
#include "tests/kit/ArchivioDiProva.h"
#include "tests/kit/Percorso.h"
#include "tests/kit/RegistratoreMessaggi.h"
#include "tests/kit/StampaFinta.h"
#include "ui/Avvio.h"
#include "ui/Procedura.h"
#include "ui/Schermate.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

void PercorsoIntero(benchmark::State& st)
{
    QTemporaryDir cartella;
    StampaFinta stampa(cartella.filePath(QStringLiteral("percorso.pdf")));
    const QString archivio = ArchivioConDensita(QStringLiteral(FOLGO_COMUNI_DB), cartella.path());
    if (archivio.isEmpty()) {
        st.SkipWithError("no copy of Comuni.flg");
        return;
    }
    for (auto _ : st) {
        Valutazione record;
        RegistratoreMessaggi messaggi;
        Procedura procedura(record, messaggi, Ambiente{archivio, &stampa}, CreaSchermata);
        Percorso percorso(procedura, messaggi);
        const qsizetype prima = stampa.pagine.size();
        const QString errore = percorso.Esegui(SceltePercorso{});
        if (!errore.isEmpty() || stampa.pagine.size() != prima + 1) {
            st.SkipWithError(errore.isEmpty() ? "no page printed" : qPrintable(errore));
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
