#pragma once

#include "salvataggi/FileValutazione.h"

#include <QString>

class Procedura;
class QWidget;

// Keeping the run's assessment and opening a kept one.

// The run's assessment as a file: the inputs stored by the steps, the
// client and technician of the record, the figures shown, today's date.
FileValutazione ValutazioneDellaProcedura(Procedura& procedura);

// "Salva valutazione": the save dialog, the file written whole, then a
// message either way (again after each failed save, until saved or cancelled).
void SalvaValutazioneConDialogo(Procedura& procedura, QWidget* schermo);

// Opens an assessment into the run: the inputs computed again by the steps'
// own rules (never taken from the saved figures), the results screen shown,
// and a message when the figures differ from the saved ones. A file that
// cannot be read, or whose values the rules refuse, is reported and nothing
// of the run changes. True when opened.
bool ApriValutazione(Procedura& procedura, const QString& percorso, QWidget* schermo);

// Keeps the run's assessment in the history (when the shell has a history
// folder): over the run's own entry while the inputs up to step 4 are the
// same (the client and technician come later, on the print screen), as a new
// entry once they changed. A failure is reported; nothing else changes.
void ConservaInCronologia(Procedura& procedura, QWidget* schermo);

// The file name proposed for the run's assessment, as for its PDF page
// ("Folgo10 L'AQUILA 2026-03-14.folgo10").
QString NomeProposto(Procedura& procedura);
