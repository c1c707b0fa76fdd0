// The 2024 risk engine on the five-zone hospital of Annex F (F.4): one
// evaluation (events, every component of every zone, R and F, the verdicts)
// against a floor doing the same arithmetic inline on the same input, and
// the lightest-protection search against the evaluations it tries.

#include "bench/Riepilogo.h"
#include "core/ProtezioneMinima.h"
#include "core/ValutaRischio.h"
#include "tests/kit/EsempiRischio.h"

#include <QCoreApplication>

#include <cmath>
#include <numbers>

namespace {

constexpr int kValutazioni = 10000; // per iteration
constexpr int kRicerche = 100;      // per iteration

// The same arithmetic as ValutaRischio, written out for this one structure:
// one line of two sections, two outside zones, three inside zones with one
// system each on that line, unshielded (P_LD 1), with an LPS or a natural
// one, life endangered, no explosion. The same outputs (the events, each
// zone's factors, components, R and F and verdicts) into plain numbers;
// nothing generic: no loops over lines or systems, no table lookups, no names.
struct ZonaNuda
{
    double PP, Pe, PAT, PAD, PB, PC, PM, PMS, LT, LD, LF1, LF2, LO1, PU, PV, PW, PZ;
    double RAT, RAD, RB, RC, RM, RU, RV, RW, RZ, RL1, RL2, R;
    double FC, FM, FW, FZ, F;
    bool R_tollerabile, F_tollerabile;
};
struct StrutturaNuda
{
    double NSG, AD, ND, PS, rM, AM, NM, AL, NL, rI, AI, NI;
    ZonaNuda zone[5];
    bool conforme;
};

void Pavimento(const IngressiRischio& in, StrutturaNuda& o)
{
    const StrutturaRischio& s = in.struttura;
    o.NSG = *s.NSG;
    const double tre_h = 3.0 * s.H;
    o.AD = s.L * s.W + 2.0 * tre_h * (s.L + s.W) + std::numbers::pi * tre_h * tre_h;
    o.ND = o.NSG * o.AD * s.CD * 1e-6;
    o.PS = s.PLPS < 1.0 ? 1.0 : s.PS;
    const double UW = in.zone[2].impianti[0].UW;
    o.rM = 350.0 / UW;
    o.AM = 2.0 * o.rM * (s.L + s.W) + std::numbers::pi * o.rM * o.rM;
    o.NM = o.NSG * o.AM * 1e-6 / s.k;
    const LineaRischio& linea = in.linee[0];
    const TrattaLinea& t0 = linea.tratte[0];
    const TrattaLinea& t1 = linea.tratte[1];
    const double pesata = t0.LL * t0.CI * t0.CE * t0.CT + t1.LL * t1.CI * t1.CE * t1.CT;
    o.AL = 40.0 * (t0.LL + t1.LL);
    o.NL = o.NSG * 40.0 * pesata * 1e-6;
    o.rI = 2000.0 / std::pow(UW, 1.8);
    o.AI = 2.0 * o.rI * (t0.LL + t1.LL);
    o.NI = o.NSG * 2.0 * o.rI * pesata * 1e-6 / s.k;
    const double PEB = s.PEB;
    o.conforme = true;
    for (int j = 0; j < 2; ++j) {
        const ZonaRischio& z = in.zone[j];
        ZonaNuda& u = o.zone[j];
        u = ZonaNuda{};
        u.PP = z.tz / 8760.0;
        u.Pe = z.te / 8760.0;
        u.LT = 1e-2;
        u.LD = z.LD.value_or(0.1);
        u.PAT = s.PLPS * z.Pam * z.rt * s.PTWS;
        u.PAD = s.PTWS * z.Pam * z.PO * s.PLPS;
        u.RAT = o.ND * u.PAT * u.PP * u.LT;
        u.RAD = o.ND * u.PAD * u.PP * u.LD;
        u.RL1 = u.RAT + u.RAD;
        u.R = u.RL1;
        u.R_tollerabile = u.R <= s.RT;
        u.F_tollerabile = true;
        o.conforme = o.conforme && u.R_tollerabile;
    }
    const double LF_classe[] = {2e-2, 5e-2, 1e-1, 2e-1};
    const double N = o.NL;
    for (int j = 2; j < 5; ++j) {
        const ZonaRischio& z = in.zone[j];
        const ImpiantoInterno& i = z.impianti[0];
        ZonaNuda& u = o.zone[j];
        u.PP = z.tz / 8760.0;
        u.Pe = z.te / 8760.0;
        u.LT = 1e-2;
        u.LD = 0.1;
        u.LF1 = u.LF2 = LF_classe[static_cast<int>(z.classe)];
        u.LO1 = *z.LO1;
        u.PAT = s.PLPS * z.Pam * z.rt * s.PTWS;
        u.PAD = s.PTWS * z.Pam * z.PO * s.PLPS;
        u.PB = o.PS * s.PLPS * z.rf * z.rp;
        u.PC = 1.0 - (1.0 - i.PSPD * linea.CLD);
        const double KS = s.KS1 * i.KS2 * i.KS3;
        u.PMS = KS * KS;
        u.PM = 1.0 - (1.0 - i.PSPD * u.PMS);
        u.PU = z.Pam * PEB * s.PTWS * linea.CLD * z.rt;
        u.PV = PEB * s.PTWS * linea.CLD * z.rf * z.rp;
        u.PW = i.PSPD * s.PTWS * linea.CLD;
        u.PZ = i.PSPD * s.PTWS * linea.CLI;
        u.RAT = o.ND * u.PAT * u.PP * u.LT;
        u.RAD = o.ND * u.PAD * u.PP * u.LD;
        const double RB1 = o.ND * u.PB * u.PP * u.LF1, RB2 = o.ND * u.PB * u.LF2;
        u.FC = o.ND * u.PC * u.Pe;
        u.FM = o.NM * u.PM * u.Pe;
        u.FW = N * u.PW * u.Pe;
        u.FZ = o.NI * u.PZ * u.Pe;
        u.RC = u.FC * u.PP * u.LO1;
        u.RM = u.FM * u.PP * u.LO1;
        u.RU = N * u.PU * u.PP * u.LT;
        const double RV1 = N * u.PV * u.PP * u.LF1, RV2 = N * u.PV * u.LF2;
        u.RW = u.FW * u.PP * u.LO1;
        u.RZ = u.FZ * u.PP * u.LO1;
        u.RB = RB1 + RB2;
        u.RV = RV1 + RV2;
        u.RL1 = u.RAT + u.RAD + RB1 + u.RC + u.RM + u.RU + RV1 + u.RW + u.RZ;
        u.RL2 = RB2 + RV2;
        u.R = u.RL1 + u.RL2;
        u.F = u.FC + u.FM + u.FW + u.FZ;
        u.R_tollerabile = u.R <= s.RT;
        u.F_tollerabile = u.F <= *z.FT;
        o.conforme = o.conforme && u.R_tollerabile && u.F_tollerabile;
    }
}

void Valutazione(benchmark::State& st)
{
    const IngressiRischio ingressi = OspedaleAllegatoF(false);
    RisultatoRischio risultato;
    for (auto _ : st) {
        for (int n = 0; n < kValutazioni; ++n) {
            ValutaRischio(ingressi, risultato);
            benchmark::DoNotOptimize(risultato.conforme);
            benchmark::ClobberMemory();
        }
    }
    st.counters["valutazioni"] = kValutazioni;
}

void ValutazionePavimento(benchmark::State& st)
{
    const IngressiRischio ingressi = OspedaleAllegatoF(false);
    StrutturaNuda nuda;
    // The floor computes what the engine computes.
    RisultatoRischio atteso;
    ValutaRischio(ingressi, atteso);
    Pavimento(ingressi, nuda);
    for (int j = 0; j < 5; ++j) {
        if (std::fabs(nuda.zone[j].R - atteso.zone[j].R) > 1e-12 * atteso.zone[j].R ||
            std::fabs(nuda.zone[j].F - atteso.zone[j].F) > 1e-12 * atteso.zone[j].F) {
            st.SkipWithError("the floor does not compute what the engine does");
            return;
        }
    }
    for (auto _ : st) {
        for (int n = 0; n < kValutazioni; ++n) {
            Pavimento(ingressi, nuda);
            benchmark::DoNotOptimize(nuda.conforme);
            benchmark::ClobberMemory();
        }
    }
    st.counters["valutazioni"] = kValutazioni;
}

int g_provate = 0;

void Ricerca(benchmark::State& st)
{
    const IngressiRischio ingressi = OspedaleAllegatoF(false);
    for (auto _ : st) {
        for (int n = 0; n < kRicerche; ++n) {
            const EsitoProtezione esito = CercaProtezioneMinima(ingressi, true);
            g_provate = esito.combinazioni_provate;
            benchmark::DoNotOptimize(esito.combinazione);
        }
    }
    st.counters["ricerche"] = kRicerche;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("Rischio/valutazione_ospedale", Valutazione)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Rischio/pavimento_ospedale", ValutazionePavimento)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Rischio/ricerca_ospedale", Ricerca)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    Riepilogo r;
    benchmark::RunSpecifiedBenchmarks(&r);
    benchmark::Shutdown();

    // Per evaluation: the engine against the inline floor.
    const Distribuzione motore = Distribuisci(r.Campioni("Rischio/valutazione_ospedale"));
    const Distribuzione pavimento = Distribuisci(r.Campioni("Rischio/pavimento_ospedale"));
    const Distribuzione ricerca = Distribuisci(r.Campioni("Rischio/ricerca_ospedale"));
    char testo[200];
    if (motore.mediana < 0 || pavimento.mediana <= 0) {
        std::snprintf(testo, sizeof testo, "not measured");
    } else {
        std::snprintf(testo, sizeof testo,
                      "%.2fx (%.1f / %.1f ns per evaluation; %.1f-%.1f / %.1f-%.1f, n=%zu/%zu)",
                      motore.mediana / pavimento.mediana, motore.mediana / kValutazioni * 1e9,
                      pavimento.mediana / kValutazioni * 1e9, motore.minimo / kValutazioni * 1e9,
                      motore.massimo / kValutazioni * 1e9, pavimento.minimo / kValutazioni * 1e9,
                      pavimento.massimo / kValutazioni * 1e9, motore.n, pavimento.n);
    }
    RigaRiepilogo("2024 risk, five-zone hospital: one evaluation / the same arithmetic inline", testo,
                  "<= 3x");
    RigaControPavimento("2024 risk: hospital evaluation / the same arithmetic inline", testo, "<= 3x");

    // The search: 59 evaluations for the hospital, R and F together.
    if (ricerca.mediana < 0 || motore.mediana <= 0 || g_provate <= 0) {
        std::snprintf(testo, sizeof testo, "not measured");
    } else {
        const double una = motore.mediana / kValutazioni;
        const double per_ricerca = ricerca.mediana / kRicerche;
        std::snprintf(testo, sizeof testo, "%.2fx (%.2f us / (%d x %.1f ns); %.2f-%.2f us per search)",
                      per_ricerca / (g_provate * una), per_ricerca * 1e6, g_provate, una * 1e9,
                      ricerca.minimo / kRicerche * 1e6, ricerca.massimo / kRicerche * 1e6);
    }
    RigaRiepilogo("2024 risk, lightest protection of the hospital: one search / (combinations tried x one "
                  "evaluation)",
                  testo, "<= 1.2x");
    RigaControPavimento("2024 risk: lightest-protection search / (combinations tried x one evaluation)",
                        testo, "<= 1.2x");
    return 0;
}
