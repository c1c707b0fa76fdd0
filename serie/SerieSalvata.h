#pragma once

#include "salvataggi/FileValutazione.h"
#include "serie/Colonne.h"
#include "serie/ValutaRiga.h"

#include <QDateTime>
#include <QString>

// Batch rows and assessment files are the same inputs in two forms: a row
// becomes a file and a file a row with nothing changed, so the two give the
// same results.

RigaSerie RigaDaImmissioni(const Immissioni& im);
// The row of a file, its R1 columns as the file gives them, or the R1
// screens' choices as the columns that give the same R1 (ColonneDaIngressiR1).
RigaSerie RigaDaFile(const FileValutazione& f);
// The region is not a batch column: the file gets the one given.
Immissioni ImmissioniDaRiga(const RigaSerie& riga, const QString& regione = {});

// The field of the file that holds a column's text ("immissioni.luogo.comune").
QString CampoDelFile(Colonna colonna);

// The assessment of a row (its figures when it was not refused), dated.
FileValutazione FileDaRiga(const RigaSerie& riga, const Esito<RigaValutata, RifiutoRiga>& esito,
                           const QDateTime& data, const QString& regione = {});

// A refused row of a file as the user reads it: the field, then the rule's words.
QString RifiutoDelFile(const RifiutoRiga& rifiuto);

// The file's name for the row on line `riga` (or the file numbered so):
// as NomePdf, with the assessment's extension.
QString NomeFileValutazione(qint64 riga, const QString& comune);
