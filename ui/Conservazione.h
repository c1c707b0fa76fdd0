#pragma once

#include "salvataggi/FileValutazione.h"

#include <QString>

class Procedura;
class QWidget;

// Keeping the run's assessment and opening a kept one.

// The run's assessment as a file: the inputs stored by the steps, the
// client and technician of the record, the figures shown, today's date.
FileValutazione ValutazioneDellaProcedura(Procedura& procedura);

// "Salva valutazione": back to the file the assessment came from or was last
// saved to, when there is one and `conNome` is false; otherwise the save
// dialog (again after each failed save, until saved or cancelled). The file
// is written whole, a message says so either way, and the file becomes the
// run's current one. True when saved.
bool SalvaValutazione(Procedura& procedura, QWidget* schermo, bool conNome = false);

// Whether what the user typed differs from the file last saved or opened
// (for a new assessment: whether anything was typed).
bool ModificheNonSalvate(Procedura& procedura);

// The window's title: its design's, then the file's name and "*" while
// there are unsaved changes.
void AggiornaTitolo(Procedura& procedura, QWidget* schermo);

// "Uscita dal programma" and the close box: with unsaved changes the user is
// asked first (save, leave without saving, stay). True when the run ended.
bool EsciDalProgramma(Procedura& procedura, QWidget* schermo);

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
