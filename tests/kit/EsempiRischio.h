#pragma once

#include "core/Rischio.h"

// The three worked examples of Annex F of CEI EN IEC 62305-2 (IEC
// 62305-2:2024), with the inputs as the method note reconstructs them:
// F.2 house, F.3 office, F.4 hospital, unprotected or with the standard's
// protection. Each function says what it holds.
IngressiRischio CasaAllegatoF(bool protetta);
IngressiRischio UfficioAllegatoF(bool protetto);
IngressiRischio OspedaleAllegatoF(bool protetto);

// An internal system on a line (none: no external line).
ImpiantoInterno ImpiantoSu(std::optional<QString> linea, double UW, double KS3, double PSPD = 1);
