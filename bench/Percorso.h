#pragma once

#include "tests/kit/Disegno.h"
#include "tests/kit/StampaFinta.h"

#include <QString>

// One whole assessment through the real screens, intro to the printed page
// and "Uscita dal programma": 10 x 10 x 10 m, isolated, the preselected
// municipality of L^AQUILA, the default structure type. Every screen is
// painted before its button is pressed; the printer is `stampa`, which must
// draw into a PDF. Empty on success, else what went wrong.
QString PercorsoCompleto(const QString& archivio, StampaFinta& stampa, OsservatoreDisegno& disegni);
