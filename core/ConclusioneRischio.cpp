/*
 * Turns the figures of a 2024 assessment into Italian text: single numbers first, then a zone's
 * figure set against its limit, then the sentences and the one-line summary drawn from them.
 * Verdicts come from the flags already in the result, so nothing is assessed again here, and no
 * state is kept between calls.
 */
#include "core/ConclusioneRischio.h"

#include "core/ProtezioneMinima.h"
#include "core/R1.h"
#include "core/Valutazione.h"

#include <cmath>

bool HaRischio2024(const Valutazione& v)
{
    return v.RischioCalcolato && v.Rischio && v.Rischio->edizione == Edizione::Iec2024;
}

QString NomeEdizione2024()
{
    return QStringLiteral("CEI EN IEC 62305-2 (edizione 2024)");
}

QString TestoR2024(double valore)
{
    if (valore == 0.0) {
        return QStringLiteral("0");
    }
    // Three decimals in units of 10⁻⁵ show nothing smaller than 10⁻⁸: 10⁻⁸ itself gives
    // "0,001·10⁻⁵", but 4·10⁻⁹ would read "0,000·10⁻⁵", as if there were no risk.
    if (std::abs(valore) < 1e-8) {
        return TestoRischio(valore);
    }
    // As Annex F prints its tables: in units of 10⁻⁵ with three decimals.
    return QString::number(valore / 1e-5, 'f', 3).replace(u'.', u',') + QStringLiteral("·10⁻⁵");
}

QString TestoF2024(double valore)
{
    if (valore == 0.0) {
        return QStringLiteral("0");
    }
    // From here down the 'g' format turns to exponents by itself (0.00005 would give "5e-05"), so
    // these go to TestoRischio.
    if (std::abs(valore) < 1e-4) {
        return TestoRischio(valore);
    }
    return QString::number(valore, 'g', 3).replace(u'.', u',');
}

QString ConfrontoR(const RisultatoZona& z)
{
    // The sign follows the zone's flag, not the rounded figures, so it agrees with the verdict
    // even when both sides print alike.
    return QStringLiteral("R = %1 %2 RT = %3")
        .arg(TestoR2024(z.R), z.R_tollerabile ? QStringLiteral("≤") : QStringLiteral(">"), TestoR2024(z.RT));
}

QString ConfrontoF(const RisultatoZona& z)
{
    return QStringLiteral("F = %1 %2 FT = %3")
        .arg(TestoF2024(z.F), z.F_tollerabile ? QStringLiteral("≤") : QStringLiteral(">"), TestoF2024(z.FT));
}

namespace {

// Lists the zones over the limit, each with its comparison; the caller reads an empty text as
// "none".
QString Sopra(const RisultatoRischio& r, bool perR)
{
    QStringList zone;
    for (const RisultatoZona& z : r.zone) {
        if (perR ? !z.R_tollerabile : !z.F_tollerabile) {
            zone << QStringLiteral("%1 (%2)").arg(z.nome, perR ? ConfrontoR(z) : ConfrontoF(z));
        }
    }
    return zone.join(QStringLiteral("; "));
}

} // namespace

QStringList ConclusioneRischio2024(const RisultatoRischio& r)
{
    QStringList righe;
    const QString sopraR = Sopra(r, true);
    const QString sopraF = Sopra(r, false);
    // The verdict must stay the first line: SintesiRischio2024 takes it with constFirst().
    righe << (r.conforme
                  ? QStringLiteral("La struttura è protetta in modo sufficiente: R ≤ RT e F ≤ FT in ogni "
                                   "zona.")
                  : QStringLiteral("La struttura non è protetta in modo sufficiente: occorrono misure di "
                                   "protezione."));
    righe << QStringLiteral("Valutazione secondo %1.").arg(NomeEdizione2024());
    righe << (sopraR.isEmpty() ? QStringLiteral("Rischio R: entro RT in ogni zona.")
                               : QStringLiteral("Rischio R: supera RT in %1.").arg(sopraR));
    righe << (sopraF.isEmpty() ? QStringLiteral("Frequenza di danno F: entro FT in ogni zona.")
                               : QStringLiteral("Frequenza di danno F: supera FT in %1.").arg(sopraF));
    const auto protezione = [](const QString& per, const EsitoProtezione& e) {
        const QString zone = TestoZoneSopra(e);
        return QStringLiteral("Protezione più leggera per %1: %2.")
            .arg(per, zone.isEmpty() ? TestoProtezione(e) : zone);
    };
    righe << protezione(QStringLiteral("R"), r.protezione_minima_R);
    righe << protezione(QStringLiteral("R e F"), r.protezione_minima);
    return righe;
}

QString SintesiRischio2024(const RisultatoRischio& r)
{
    return QStringLiteral("%1: %2").arg(NomeEdizione2024(), ConclusioneRischio2024(r).constFirst());
}
