#pragma once

#include "core/Rischio.h"

#include <QString>
#include <QStringList>

// The words of a 2024 assessment's conclusion and its figures, written once
// for the results screens and the report.

struct Valutazione;

// The record has a 2024 assessment shown in this run, to conclude and report.
bool HaRischio2024(const Valutazione& v);

// "CEI EN IEC 62305-2 (edizione 2024)".
QString NomeEdizione2024();
// A risk in the units of the standard's Annex F tables, "1,793·10⁻⁵"; a
// figure below 10⁻⁸ with three significant digits, zero as "0".
QString TestoR2024(double valore);
// A frequency per year, three significant digits: "0,584", "0,0692", "0".
QString TestoF2024(double valore);
// "R = 1,793·10⁻⁵ > RT = 1,000·10⁻⁵"; the same for F.
QString ConfrontoR(const RisultatoZona& z);
QString ConfrontoF(const RisultatoZona& z);

// The conclusion as sentences: the edition, the verdict for R and for F
// with the zones above RT or FT, the lightest protection for R and for R
// and F. The first line is the verdict in short.
QStringList ConclusioneRischio2024(const RisultatoRischio& r);
// One line, for beside the old verdict.
QString SintesiRischio2024(const RisultatoRischio& r);
