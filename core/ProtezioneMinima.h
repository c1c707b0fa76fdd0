#pragma once

#include "core/Rischio.h"

#include <QString>

// The lightest protection that brings every zone within R_T (and F_T), and
// the what-if grid, for CEI EN IEC 62305-2 (IEC 62305-2:2024). The
// structure's own LPS, entrance bonding and coordinated SPDs are set aside;
// everything else is as given.

// Tries the LPS classes none, IV, III, II, I (Table B.3's 0,01 and 0,001 rows
// are not tried), each with the entrance bonding its class requires or more
// on every line, and one coordinated SPD level on every internal system
// (none, III-IV, II, I, and 0,002 only with struttura.oltre_LPL_I), in the
// order LPS class, SPD level, bonding, the bonding varying fastest (reading
// 9). The first combination that suffices wins; ancheF asks for F <= FT too.
EsitoProtezione CercaProtezioneMinima(const IngressiRischio& ingressi, bool ancheF);

// Each LPS class by each SPD level, with the lines' entrance bonding as given
// but at least the class's own; the cell of the structure as given marked.
GrigliaSeNoi CalcolaGrigliaSeNoi(const IngressiRischio& ingressi);

// The entrance bonding an LPS class requires (IEC 62305-3): P_EB for a P_LPS
// of Table B.3's first five rows; 1 without an LPS.
double BondingDellaClasse(double PLPS);

// "LPS classe II, SPD ingresso livello II, SPD coordinati livello II", "nessun
// LPS, SPD ingresso livello III-IV, nessun SPD coordinato", or "nessuna
// combinazione sufficiente".
QString TestoProtezione(const EsitoProtezione& esito);
QString TestoNessunaCombinazione(); // "nessuna combinazione sufficiente"
// "nessuna combinazione sufficiente: restano sopra i limiti Z4, Z5"; empty
// when a combination was found.
QString TestoZoneSopra(const EsitoProtezione& esito);
