#pragma once

#include "core/Rischio.h"

// The risk R and the frequency of damage F of CEI EN IEC 62305-2
// (IEC 62305-2:2024), zone by zone: the events, every component, the
// verdicts. Annex E (environmental losses) is not covered.

// The events and every zone, without the lightest-protection search and the
// what-if grid. The input is taken as valid (ControllaIngressiRischio).
// Writing into an existing result reuses its storage, so repeated
// evaluations (the search) allocate nothing; its searches and grid are left
// as they were.
void ValutaRischio(const IngressiRischio& ingressi, RisultatoRischio& risultato);
RisultatoRischio ValutaRischio(const IngressiRischio& ingressi);

// The collection area of a structure (also of an adjacent one), m².
double AreaRaccolta2024(double L, double W, double H);
