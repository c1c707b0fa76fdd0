// The batch's R1 column reader on any texts: it answers no R1 exactly when
// every column is empty; a refusal names one of the R1 columns first; what it
// accepts the core computes, with every component finite, not negative and
// summing to R1, the what-if table falling with each better LPS class or SPD
// level, and R1 never above the what-if cell without LPS and SPD.
//
// Bytes: the 31 column texts as UTF-8, separated by ';' (missing ones empty).
#include "core/Calcolo.h"
#include "core/ColonneR1.h"
#include "fuzz/Verifica.h"

#include <cmath>

namespace {

// 15 x 20 x 6 m, isolated, density 4, a school with ordinary fire risk.
const Valutazione& Struttura()
{
    static const Valutazione v = [] {
        Valutazione s;
        CalcolaAreaEquivalente(s, u"6", u"15", u"20");
        ImpostaPosizione(s, Posizione::Option3);
        ImpostaComune(s, Luogo{QStringLiteral("ITALIA"), QStringLiteral("PE"), QStringLiteral("PESCARA")},
                      4.0, FonteIndice::Digitata);
        ValutaTipo(s, QStringLiteral("Scuole"), QStringLiteral("Ordinario"), OpzioneMetallica::OptA);
        return s;
    }();
    return v;
}

bool Buono(double x)
{
    return std::isfinite(x) && x >= 0.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    const QStringList campi = TestoDaByte(dati, n).split(QLatin1Char(';'));
    TestiR1 testi;
    bool vuote = true;
    for (std::size_t i = 0; i < testi.size() && i < static_cast<std::size_t>(campi.size()); ++i) {
        testi[i] = campi[static_cast<qsizetype>(i)];
        vuote = vuote && testi[i].isEmpty();
    }

    const auto letti = LeggiColonneR1(testi);
    if (!letti) {
        VERIFICA(!vuote, "refusal of an empty row: %s", Mostra(letti.Motivo()).constData());
        bool nominata = false;
        for (const QString& nome : ColonneIngressoR1()) {
            nominata = nominata || letti.Motivo().startsWith(QStringLiteral("Colonna %1: ").arg(nome));
        }
        VERIFICA(nominata, "refusal naming no column: %s", Mostra(letti.Motivo()).constData());
        return 0;
    }
    VERIFICA(letti->has_value() == !vuote, "R1 %s for a row %s", letti->has_value() ? "read" : "not read",
             vuote ? "left empty" : "with R1 texts");
    if (!*letti) {
        return 0;
    }

    const auto r = CalcolaR1(Struttura(), **letti);
    VERIFICA(r, "accepted row refused by the core: %s", r ? "" : Mostra(r.Motivo()).constData());
    for (double x : {r->RA, r->RB, r->RU, r->RV, r->R1}) {
        VERIFICA(Buono(x), "component %g", x);
    }
    const double somma = r->RA + r->RB + r->RU + r->RV;
    VERIFICA(r->R1 == somma, "R1 %g is not the sum %g", r->R1, somma);
    VERIFICA(r->R1 <= r->seNoi[0][0], "R1 %g above the no-LPS, no-SPD cell %g", r->R1, r->seNoi[0][0]);
    for (std::size_t i = 0; i < r->seNoi.size(); ++i) {
        for (std::size_t j = 0; j < r->seNoi[i].size(); ++j) {
            VERIFICA(Buono(r->seNoi[i][j]), "what-if %zu %zu: %g", i, j, r->seNoi[i][j]);
            if (i > 0) {
                VERIFICA(r->seNoi[i][j] <= r->seNoi[i - 1][j], "better LPS, higher R1 at %zu %zu", i, j);
            }
            if (j > 0) {
                VERIFICA(r->seNoi[i][j] <= r->seNoi[i][j - 1], "better SPD, higher R1 at %zu %zu", i, j);
            }
        }
    }
    VERIFICA(r->tollerabile == (r->R1 <= 1e-5), "verdict for R1 %g", r->R1);
    const QStringList classi = {"nessuno", "IV", "III", "II", "I", "non sufficiente"};
    VERIFICA(classi.contains(r->lpsMinimo), "least class %s", Mostra(r->lpsMinimo).constData());
    VERIFICA((r->lpsMinimo == QStringLiteral("nessuno")) == r->tollerabile, "least class %s with R1 %g",
             Mostra(r->lpsMinimo).constData(), r->R1);
    VERIFICA(TestiRisultatoR1(*r).size() == ColonneRisultatoR1().size(), "result texts");
    return 0;
}
