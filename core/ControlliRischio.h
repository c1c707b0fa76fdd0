#pragma once

#include "core/Esito.h"
#include "core/Rischio.h"

// The checks of a risk input (CEI EN IEC 62305-2, IEC 62305-2:2024) once
// its keys are read: each factor one of its table's rows (Table B.1 also a
// product of rows), names used once, the lines a zone or a system names
// existing and serving it, the numbers within range. A refusal names the
// key path counted from 0 ("zone[0].rf"), the value found and the values
// allowed, in one Italian sentence.
Esito<> ControllaIngressiRischio(const IngressiRischio& ingressi);
