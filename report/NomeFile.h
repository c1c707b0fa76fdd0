#pragma once

#include "core/Valutazione.h"

#include <QDate>
#include <QString>

// The file name proposed for the page saved as PDF: the program, the
// municipality and the date, "Folgo10 L'AQUILA 2025-04-03.pdf". The caret of
// the stored names is written as the apostrophe it stands for; characters
// that a file system refuses become "-".
QString NomeFilePdf(const Valutazione& v, QDate giorno);
// The same name with another extension (".folgo10" for the assessment file).
QString NomeFileProposto(const Valutazione& v, QDate giorno, const QString& estensione);

// The page's file name for the batch row on line `riga` of the table: the row
// number and the municipality in letters, digits and "_" only, so that it is
// the same on every system ("riga-0007-L_AQUILA.pdf").
QString NomePdf(qint64 riga, const QString& comune);
