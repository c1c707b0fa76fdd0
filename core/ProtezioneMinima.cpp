#include "core/ProtezioneMinima.h"

#include "core/TabelleRischio.h"
#include "core/ValutaRischio.h"

#include <cmath>

namespace {

// Table B.3's rows none, IV, III, II, I: the classes the search tries.
constexpr std::size_t kClassiProvate = 5;
// Table B.7's rows none, III-IV, II, I; the fifth is "better than LPL I".
constexpr std::size_t kLivelliSpd = 4;

double ValoreLps(std::size_t classe)
{
    return TabellaB3().righe[classe].valore;
}

std::size_t LivelliSpdAmmessi(const IngressiRischio& ingressi)
{
    // Reading 1: 0,002 only when the user allows it.
    return ingressi.struttura.oltre_LPL_I ? kLivelliSpd + 1 : kLivelliSpd;
}

// The Table B.13 row an LPS class requires: none for no LPS, III-IV for
// classes IV and III, then II and I.
std::size_t RigaBondingDellaClasse(std::size_t classe)
{
    static constexpr std::size_t righe[kClassiProvate] = {0, 1, 1, 2, 3};
    return righe[classe];
}

// Puts one combination on the copy: the LPS, the bonding of every line
// (peb < 0 keeps each line's own, strengthened to at least minimo), the SPDs
// of every internal system.
void Applica(IngressiRischio& prova, const IngressiRischio& originale, double PLPS, double PEB, double PSPD,
             bool bondingComeDato)
{
    prova.struttura.PLPS = PLPS;
    if (bondingComeDato) {
        prova.struttura.PEB = std::fmin(originale.struttura.PEB, PEB);
        for (std::size_t l = 0; l < prova.linee.size(); ++l) {
            prova.linee[l].PEB = std::fmin(originale.linee[l].PEB.value_or(originale.struttura.PEB), PEB);
        }
    } else {
        prova.struttura.PEB = PEB;
        for (LineaRischio& linea : prova.linee) {
            linea.PEB = PEB;
        }
    }
    for (ZonaRischio& zona : prova.zone) {
        for (ImpiantoInterno& impianto : zona.impianti) {
            impianto.PSPD = PSPD;
        }
    }
}

bool Basta(const RisultatoRischio& r, bool ancheF)
{
    for (const RisultatoZona& z : r.zone) {
        if (!z.R_tollerabile || (ancheF && !z.F_tollerabile)) {
            return false;
        }
    }
    return true;
}

QString Livello(double P)
{
    if (P == 0.05) {
        return QStringLiteral("livello III-IV");
    }
    if (P == 0.02) {
        return QStringLiteral("livello II");
    }
    if (P == 0.01) {
        return QStringLiteral("livello I");
    }
    return QStringLiteral("migliori di LPL I");
}

QString ClasseLps(double PLPS)
{
    const auto& righe = TabellaB3().righe;
    static const char* const nomi[kClassiProvate] = {"", "IV", "III", "II", "I"};
    for (std::size_t c = 1; c < kClassiProvate; ++c) {
        if (righe[c].valore == PLPS) {
            return QStringLiteral("LPS classe %1").arg(QLatin1StringView(nomi[c]));
        }
    }
    return QStringLiteral("LPS con PLPS %1").arg(PLPS);
}

} // namespace

double BondingDellaClasse(double PLPS)
{
    for (std::size_t c = 0; c < kClassiProvate; ++c) {
        if (ValoreLps(c) == PLPS) {
            return TabellaB13().righe[RigaBondingDellaClasse(c)].valore;
        }
    }
    // The rows beyond class I are class I's air-termination and more.
    return PLPS < 1.0 ? TabellaB13().righe[3].valore : 1.0;
}

EsitoProtezione CercaProtezioneMinima(const IngressiRischio& ingressi, bool ancheF)
{
    EsitoProtezione esito;
    IngressiRischio prova = ingressi;
    RisultatoRischio risultato;
    const auto& spd = TabellaB7().righe;
    const auto& bonding = TabellaB13().righe;
    const std::size_t livelli = LivelliSpdAmmessi(ingressi);
    for (std::size_t classe = 0; classe < kClassiProvate; ++classe) {
        for (std::size_t livello = 0; livello < livelli; ++livello) {
            for (std::size_t b = RigaBondingDellaClasse(classe); b < bonding.size(); ++b) {
                const CombinazioneProtezione c{ValoreLps(classe), bonding[b].valore, spd[livello].valore};
                Applica(prova, ingressi, c.PLPS, c.PEB, c.PSPD, false);
                ValutaRischio(prova, risultato);
                ++esito.combinazioni_provate;
                if (Basta(risultato, ancheF)) {
                    esito.combinazione = c;
                    return esito;
                }
            }
        }
    }
    // The last tried is the strongest: the zones it leaves above.
    for (const RisultatoZona& z : risultato.zone) {
        if (!z.R_tollerabile || (ancheF && !z.F_tollerabile)) {
            esito.zone_sopra.append(z.nome);
        }
    }
    return esito;
}

GrigliaSeNoi CalcolaGrigliaSeNoi(const IngressiRischio& ingressi)
{
    GrigliaSeNoi griglia;
    IngressiRischio prova = ingressi;
    RisultatoRischio risultato;
    const auto& spd = TabellaB7().righe;
    const std::size_t livelli = LivelliSpdAmmessi(ingressi);
    for (std::size_t classe = 0; classe < kClassiProvate; ++classe) {
        griglia.PLPS.push_back(ValoreLps(classe));
        if (ValoreLps(classe) == ingressi.struttura.PLPS) {
            griglia.riga_attuale = static_cast<int>(classe);
        }
    }
    // The current column: every internal system at one level (no system:
    // the first column, where the SPDs change nothing).
    std::optional<double> PSPD_attuale;
    bool uno_solo = true;
    for (const ZonaRischio& zona : ingressi.zone) {
        for (const ImpiantoInterno& impianto : zona.impianti) {
            if (PSPD_attuale && *PSPD_attuale != impianto.PSPD) {
                uno_solo = false;
            }
            PSPD_attuale = impianto.PSPD;
        }
    }
    for (std::size_t livello = 0; livello < livelli; ++livello) {
        griglia.PSPD.push_back(spd[livello].valore);
        if (uno_solo && PSPD_attuale.value_or(1.0) == spd[livello].valore) {
            griglia.colonna_attuale = static_cast<int>(livello);
        }
    }
    if (!griglia.riga_attuale || !griglia.colonna_attuale) {
        griglia.riga_attuale.reset();
        griglia.colonna_attuale.reset();
    }
    griglia.celle.resize(kClassiProvate);
    for (std::size_t classe = 0; classe < kClassiProvate; ++classe) {
        for (std::size_t livello = 0; livello < livelli; ++livello) {
            CellaSeNoi cella;
            const double PEB = TabellaB13().righe[RigaBondingDellaClasse(classe)].valore;
            Applica(prova, ingressi, ValoreLps(classe), PEB, spd[livello].valore, true);
            ValutaRischio(prova, risultato);
            cella.combinazione = {ValoreLps(classe), prova.struttura.PEB, spd[livello].valore};
            cella.R_max = -1.0;
            cella.F_max = -1.0;
            for (const RisultatoZona& z : risultato.zone) {
                if (z.R > cella.R_max) {
                    cella.R_max = z.R;
                    cella.zona_R_max = z.nome;
                }
                if (z.F > cella.F_max) {
                    cella.F_max = z.F;
                    cella.zona_F_max = z.nome;
                }
            }
            griglia.celle[classe].push_back(cella);
        }
    }
    return griglia;
}

QString TestoNessunaCombinazione()
{
    return QStringLiteral("nessuna combinazione sufficiente");
}

QString TestoProtezione(const EsitoProtezione& esito)
{
    if (!esito.combinazione) {
        return TestoNessunaCombinazione();
    }
    const CombinazioneProtezione& c = *esito.combinazione;
    const QString lps = c.PLPS < 1.0 ? ClasseLps(c.PLPS) : QStringLiteral("nessun LPS");
    const QString ingresso = c.PEB < 1.0 ? QStringLiteral("SPD ingresso %1").arg(Livello(c.PEB))
                                         : QStringLiteral("nessun SPD ingresso");
    const QString coordinati = c.PSPD < 1.0 ? QStringLiteral("SPD coordinati %1").arg(Livello(c.PSPD))
                                            : QStringLiteral("nessun SPD coordinato");
    return QStringLiteral("%1, %2, %3").arg(lps, ingresso, coordinati);
}

QString TestoZoneSopra(const EsitoProtezione& esito)
{
    if (esito.combinazione) {
        return {};
    }
    return QStringLiteral("%1: restano sopra i limiti %2")
        .arg(TestoNessunaCombinazione(), esito.zone_sopra.join(QStringLiteral(", ")));
}
