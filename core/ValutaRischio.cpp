/*
 * Computes the yearly dangerous events for one set of inputs, then each zone's probabilities,
 * losses, risk R and damage frequency F, and compares R and F with their limits. Data flows one
 * way: structure values first, then r.linee, then r.zone, each stage reading what the earlier ones
 * wrote into the result. The system-to-line indices are resolved before both loops, because a line
 * without its own U_W takes the lowest one among its systems. The result may hold an earlier
 * evaluation, so a field computed here must be assigned on every path or the old value would
 * remain.
 */
#include "core/ValutaRischio.h"

#include "core/TabelleRischio.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// r_M = 350/U_W, r_I = 2000/U_W^1,8 (U_W in kV, radii in m).
double RaggioM(double UW)
{
    return 350.0 / UW;
}

double RaggioI(double UW)
{
    // At 1 kV this gives 2000 m and at 2,5 kV about 384 m, so a lower withstand voltage widens the
    // area.
    return 2000.0 / std::pow(UW, 1.8);
}

// Returns -1 both when no line is named and when the name matches none, so later steps treat the
// two alike. With duplicate names the first line wins.
int IndiceLinea(const IngressiRischio& ingressi, const std::optional<QString>& nome)
{
    if (!nome) {
        return -1;
    }
    for (std::size_t l = 0; l < ingressi.linee.size(); ++l) {
        // Shared storage proves equality without comparing characters; the text comparison runs
        // only when the storage differs.
        if (ingressi.linee[l].nome.isSharedWith(*nome) || ingressi.linee[l].nome == *nome) {
            return static_cast<int>(l);
        }
    }
    return -1;
}

// The names are copied into the reused result only when they differ, so a
// repeated evaluation touches no reference count.
void CopiaNome(QString& destinazione, const QString& nome)
{
    if (!destinazione.isSharedWith(nome)) {
        destinazione = nome;
    }
}

// An unset list means every line, while a list that is present but empty means none.
bool ServeZona(const ZonaRischio& zona, const QString& linea)
{
    // Reading 6: every line reaches every inside zone unless the zone names
    // the lines that serve it.
    return !zona.linee || zona.linee->contains(linea);
}

} // namespace

double AreaRaccolta2024(double L, double W, double H)
{
    const double tre_h = 3.0 * H;
    // The rectangle, a strip 3H wide along its sides and a quarter circle at each corner: L 20, W
    // 10, H 5 gives 200 + 900 + 706,9, about 1806,9 m².
    return L * W + 2.0 * tre_h * (L + W) + std::numbers::pi * tre_h * tre_h;
}

void ValutaRischio(const IngressiRischio& ingressi, RisultatoRischio& r)
{
    const StrutturaRischio& s = ingressi.struttura;
    const double k = s.k;
    r.edizione = ingressi.edizione;
    // A given N_SG wins over k·N_G; with neither value every event count becomes zero.
    r.NSG = s.NSG ? *s.NSG : k * s.NG.value_or(0.0);
    r.AD = AreaRaccolta2024(s.L, s.W, s.H);
    // Areas are in m² and densities per km², hence the 1e-6 here and in the other event counts.
    r.ND = r.NSG * r.AD * s.CD * 1e-6;
    // Table B.4's note: with an LPS P_S is 1.
    r.LPS_o_naturale = s.PLPS < 1.0 || s.PS < 1.0;
    r.PS = s.PLPS < 1.0 ? 1.0 : s.PS;

    // Reading 2: A_M and N_M once, at the lowest U_W of all internal
    // systems of the inside zones (outside zones carry R_AT and R_AD only).
    double UW_minimo = std::numeric_limits<double>::infinity();
    for (const ZonaRischio& zona : ingressi.zone) {
        if (zona.esterna) {
            continue;
        }
        for (const ImpiantoInterno& impianto : zona.impianti) {
            UW_minimo = std::min(UW_minimo, impianto.UW);
        }
    }
    // Still infinite means that no inside zone has a system; the branch below then clears what an
    // earlier evaluation may have left.
    if (std::isfinite(UW_minimo)) {
        r.UW_M = UW_minimo;
        r.rM = RaggioM(UW_minimo);
        r.AM = 2.0 * r.rM * (s.L + s.W) + std::numbers::pi * r.rM * r.rM;
        // Dividing by k cancels the k inside an N_SG derived from N_G, so N_M then rests on N_G
        // alone. N_I does the same.
        r.NM = r.NSG * r.AM * 1e-6 / k;
    } else {
        r.UW_M = r.rM = r.AM = r.NM = 0.0;
    }

    const std::size_t quante_linee = ingressi.linee.size();
    r.linee.resize(quante_linee);
    const std::size_t quante_zone = ingressi.zone.size();
    r.zone.resize(quante_zone);
    // Each system's line, by index, once: the lines' U_W and the zones use it.
    for (std::size_t j = 0; j < quante_zone; ++j) {
        const ZonaRischio& zona = ingressi.zone[j];
        // Parallel to zona.impianti: entry i is the line of system i, or -1.
        std::vector<int>& linee = r.zone[j].fattori.linea_impianto;
        linee.resize(zona.impianti.size());
        for (std::size_t i = 0; i < zona.impianti.size(); ++i) {
            linee[i] = IndiceLinea(ingressi, zona.impianti[i].linea);
        }
    }
    for (std::size_t l = 0; l < quante_linee; ++l) {
        const LineaRischio& linea = ingressi.linee[l];
        RisultatoLinea& o = r.linee[l];
        CopiaNome(o.nome, linea.nome);
        double UW = std::numeric_limits<double>::infinity();
        if (linea.UW) {
            UW = *linea.UW;
        } else {
            for (std::size_t j = 0; j < quante_zone; ++j) {
                const std::vector<int>& linee = r.zone[j].fattori.linea_impianto;
                for (std::size_t i = 0; i < linee.size(); ++i) {
                    if (linee[i] == static_cast<int>(l)) {
                        UW = std::min(UW, ingressi.zone[j].impianti[i].UW);
                    }
                }
            }
            if (!std::isfinite(UW)) {
                UW = kUWLineaPredefinita;
            }
        }
        o.UW = UW;
        // A_L = 40·L_L and A_I = 2·r_I·L_L per section.
        double LL = 0, pesata = 0;
        // Sections of 600 m with all factors 1 and 400 m with C_I 0,5 give LL 1000 and pesata 800.
        // The areas use the plain length and the event counts the weighted one, so N_L is not
        // simply N_SG·A_L.
        for (const TrattaLinea& t : linea.tratte) {
            LL += t.LL;
            pesata += t.LL * t.CI * t.CE * t.CT;
        }
        o.rI = RaggioI(UW);
        o.AL = 40.0 * LL;
        o.NL = r.NSG * 40.0 * pesata * 1e-6;
        o.AI = 2.0 * o.rI * LL;
        o.NI = r.NSG * 2.0 * o.rI * pesata * 1e-6 / k;
        if (linea.adiacente && !linea.tratte.empty()) {
            const AdiacenteLinea& a = *linea.adiacente;
            o.ADJ = AreaRaccolta2024(a.L, a.W, a.H);
            // Only the first section's C_T weighs the adjacent structure, so the order of the
            // sections matters; front() also needs the non-empty test above.
            o.NDJ = r.NSG * o.ADJ * a.CDJ * linea.tratte.front().CT * 1e-6;
        } else {
            o.ADJ = o.NDJ = 0.0;
        }
        o.PEB = linea.PEB.value_or(s.PEB);
        // Taken at the line's U_W, this serves R_U and R_V; R_W looks P_LD up again at each
        // system's own U_W.
        o.PLD = FattorePLD(linea.schermo, UW);
    }

    // Starts true and is only ever lowered, so one zone over either limit makes the whole result
    // non-compliant.
    r.conforme = true;
    for (std::size_t j = 0; j < quante_zone; ++j) {
        const ZonaRischio& z = ingressi.zone[j];
        RisultatoZona& o = r.zone[j];
        FattoriZona& f = o.fattori;
        CopiaNome(o.nome, z.nome);
        // Hours become a fraction of the year: 2190 h gives 0,25.
        f.PP = z.tz / kOreAnno2024; // reading 8: exactly
        f.Pe = z.te / kOreAnno2024;

        // The silent rules of an explosive zone, and of lithium batteries.
        f.classe_da_esplosione = z.esplosione;
        // Must be settled before the losses are looked up. An explosive zone ignores its own
        // class, yet a loss given in the zone still replaces the class default.
        f.classe = z.esplosione ? ClassePerdita::MoltoAlta : z.classe;
        const VocePerdita& perdite = PerditeDellaClasse(f.classe);
        f.LT = z.LT.value_or(perdite.LT);
        f.LD = z.LD.value_or(perdite.LD);
        f.LF1 = z.LF1.value_or(perdite.LF_max);
        f.LF2 = z.LF2.value_or(perdite.LF_max);
        f.LO1_da_esplosione = z.esplosione && !z.vita;
        // Without vita or esplosione a given L_O1 is ignored and zero is used.
        f.LO1 = (z.vita || z.esplosione) ? z.LO1.value_or(perdite.LO_max) : 0.0;
        f.LO2_da_esplosione = z.esplosione;
        f.LO2 = z.esplosione ? z.LO2.value_or(perdite.LO_max) : 0.0;
        f.rp_uno = z.esplosione || z.litio;
        f.rp = f.rp_uno ? 1.0 : z.rp;

        // Reading 3: for flashes to the structure these measures count only
        // with an LPS or a natural one.
        const bool credito = r.LPS_o_naturale;
        f.Pam = credito ? z.Pam : 1.0;
        f.rp_B = credito ? f.rp : 1.0;
        f.SPD_su_PC = credito;

        f.PAT = s.PLPS * f.Pam * z.rt * s.PTWS;
        f.PAD = s.PTWS * f.Pam * z.PO * s.PLPS;
        o.RAT = r.ND * f.PAT * f.PP * f.LT;
        o.RAD = r.ND * f.PAD * f.PP * f.LD;

        double RB1 = 0, RB2 = 0, RC1 = 0, RC2 = 0, RM1 = 0, RM2 = 0;
        double RV1 = 0, RV2 = 0, RW1 = 0, RW2 = 0, RZ1 = 0, RZ2 = 0;
        // Some of these are summed line by line and others are set only for inside zones, so they
        // must restart from zero in a reused result.
        o.RU = o.RW = o.RZ = 0.0;
        o.FC = o.FM = o.FW = o.FZ = 0.0;
        f.PB = f.PC = f.PM = 0.0;
        f.linee.resize(quante_linee);
        const std::size_t quanti = z.esterna ? 0 : z.impianti.size();
        f.PMS.resize(quanti);
        f.CLD.resize(quanti);

        if (!z.esterna) {
            f.PB = r.PS * s.PLPS * z.rf * f.rp_B;
            RB1 = r.ND * f.PB * f.PP * f.LF1;
            RB2 = r.ND * f.PB * f.LF2;

            // P_C and P_M over the zone's systems (eq. 10 and 11).
            double restoC = 1.0, restoM = 1.0;
            for (std::size_t i = 0; i < quanti; ++i) {
                const ImpiantoInterno& impianto = z.impianti[i];
                const int l = f.linea_impianto[i];
                // A system with no external line: C_LD 0 with shielded wiring, else 1.
                f.CLD[i] = l >= 0 ? ingressi.linee[l].CLD : (impianto.schermato ? 0.0 : 1.0);
                const double KS = s.KS1 * impianto.KS2 * impianto.KS3;
                f.PMS[i] = KS * KS;
                // Each factor is the chance that a system is spared, and P_C is what remains of
                // the product: probabilities 0,1 and 0,2 give 1 − 0,9·0,8 = 0,28.
                restoC *= 1.0 - (credito ? impianto.PSPD : 1.0) * f.CLD[i];
                // Unlike P_C, P_M counts P_SPD whether or not there is an LPS.
                restoM *= 1.0 - impianto.PSPD * f.PMS[i];
            }
            if (quanti > 0) {
                f.PC = 1.0 - restoC;
                f.PM = 1.0 - restoM;
            }
            o.FC = r.ND * f.PC * f.Pe;
            o.FM = r.NM * f.PM * f.Pe;
            RC1 = o.FC * f.PP * f.LO1;
            // The second part carries no P_P, so it counts in full even when t_z is 0; the other
            // components split the same way.
            RC2 = o.FC * f.LO2;
            RM1 = o.FM * f.PP * f.LO1;
            RM2 = o.FM * f.LO2;
        }

        for (std::size_t l = 0; l < quante_linee; ++l) {
            const LineaRischio& linea = ingressi.linee[l];
            const RisultatoLinea& eventi = r.linee[l];
            FattoriZonaLinea& fl = f.linee[l];
            CopiaNome(fl.nome, linea.nome);
            // Gates R_U and R_V only; R_W and R_Z below follow the line index of each system.
            fl.serve = !z.esterna && ServeZona(z, linea.nome);
            fl.PU = fl.PV = fl.PW = fl.PZ = fl.PLD_W = fl.NI_Z = 0.0;
            fl.RU = fl.RV = fl.RW = fl.RZ = fl.FW = fl.FZ = 0.0;
            fl.impianto = -1;
            if (z.esterna) {
                continue;
            }
            const double N = eventi.NL + eventi.NDJ;
            if (fl.serve) {
                // Uses z.Pam, and P_V uses f.rp, not the f.Pam and f.rp_B limited by the LPS rule,
                // so for flashes to a line these measures always count.
                fl.PU = z.Pam * eventi.PEB * eventi.PLD * s.PTWS * linea.CLD * z.rt;
                fl.PV = eventi.PEB * eventi.PLD * s.PTWS * linea.CLD * z.rf * f.rp;
                fl.RU = N * fl.PU * f.PP * f.LT;
                const double RV_1 = N * fl.PV * f.PP * f.LF1;
                const double RV_2 = N * fl.PV * f.LF2;
                fl.RV = RV_1 + RV_2;
                RV1 += RV_1;
                RV2 += RV_2;
                o.RU += fl.RU;
            }
            // Reading 5: of the systems on this line, the largest contribution.
            double massimo = -1.0;
            for (std::size_t i = 0; i < quanti; ++i) {
                const ImpiantoInterno& impianto = z.impianti[i];
                if (f.linea_impianto[i] != static_cast<int>(l)) {
                    continue;
                }
                const double PLD = FattorePLD(linea.schermo, impianto.UW);
                const double PW = impianto.PSPD * s.PTWS * PLD * linea.CLD;
                // N_I is linear in r_I: the line's at the system's own U_W.
                const double NI =
                    impianto.UW == eventi.UW ? eventi.NI : eventi.NI * RaggioI(impianto.UW) / eventi.rI;
                const double PZ = impianto.PSPD * s.PTWS * linea.CLI;
                const double FW = N * PW * f.Pe;
                const double FZ = NI * PZ * f.Pe;
                // Starting from -1 lets a system with zero contribution be chosen, and the strict
                // comparison keeps the first of equals. Risk is F_W + F_Z times P_P·L_O1 + L_O2,
                // the same factor for all systems of the zone, so the largest frequency also gives
                // the largest risk.
                if (FW + FZ > massimo) {
                    massimo = FW + FZ;
                    fl.impianto = static_cast<int>(i);
                    fl.PLD_W = PLD;
                    fl.NI_Z = NI;
                    fl.PW = PW;
                    fl.PZ = PZ;
                    fl.FW = FW;
                    fl.FZ = FZ;
                }
            }
            if (fl.impianto >= 0) {
                const double RW_1 = fl.FW * f.PP * f.LO1, RW_2 = fl.FW * f.LO2;
                const double RZ_1 = fl.FZ * f.PP * f.LO1, RZ_2 = fl.FZ * f.LO2;
                fl.RW = RW_1 + RW_2;
                fl.RZ = RZ_1 + RZ_2;
                RW1 += RW_1;
                RW2 += RW_2;
                RZ1 += RZ_1;
                RZ2 += RZ_2;
                o.FW += fl.FW;
                o.FZ += fl.FZ;
            }
        }

        o.RB = RB1 + RB2;
        o.RC = RC1 + RC2;
        o.RM = RM1 + RM2;
        o.RV = RV1 + RV2;
        o.RW = RW1 + RW2;
        o.RZ = RZ1 + RZ2;
        // R_AT, R_AD and R_U have no second part, so they enter here whole and are absent from
        // R_L2.
        o.RL1 = o.RAT + o.RAD + RB1 + RC1 + RM1 + o.RU + RV1 + RW1 + RZ1;
        o.RL2 = RB2 + RC2 + RM2 + RV2 + RW2 + RZ2;
        o.R = o.RL1 + o.RL2;
        o.F = o.FC + o.FM + o.FW + o.FZ;
        o.RT = s.RT;
        // Reading 4.
        o.FT = z.FT.value_or(z.critici ? kFrequenzaCritici : kFrequenzaNonCritici);
        // A value equal to its limit passes, for R as for F.
        o.R_tollerabile = o.R <= o.RT;
        o.F_tollerabile = o.F <= o.FT;
        r.conforme = r.conforme && o.R_tollerabile && o.F_tollerabile;
    }
}

RisultatoRischio ValutaRischio(const IngressiRischio& ingressi)
{
    // A fresh result allocates its vectors at each call; repeated evaluations should use the
    // overload above.
    RisultatoRischio risultato;
    ValutaRischio(ingressi, risultato);
    return risultato;
}
