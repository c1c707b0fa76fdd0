#pragma once

#include "core/Esito.h"
#include "core/Rischio.h"

// The whole risk assessment of CEI EN IEC 62305-2 (IEC 62305-2:2024) for one
// structure: the checks (core/ControlliRischio.h), the evaluation of every
// zone (core/ValutaRischio.h), the lightest protection for R alone and for R
// and F together and the what-if grid (core/ProtezioneMinima.h). Annex E
// (environmental losses) is not covered. Fails with the checks' sentence.
Esito<RisultatoRischio> CalcolaRischio(const IngressiRischio& ingressi);
