#pragma once

#include "core/Immissioni.h"
#include "salvataggi/FileValutazione.h"
#include "serie/ValutaRiga.h"

#include <QDateTime>
#include <QString>

// Batch rows and assessment files hold the same record: a row becomes a file
// and a file a row with nothing changed, so the two give the same results.

// The assessment of a row (its figures when it was not refused), dated.
FileValutazione FileDaRiga(const Immissioni& im, const Esito<RigaValutata, RifiutoRiga>& esito,
                           const QDateTime& data);

// The file's name for the row on line `riga` (or the file numbered so):
// as NomePdf, with the assessment's extension.
QString NomeFileValutazione(qint64 riga, const QString& comune);
