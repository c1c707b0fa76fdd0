#pragma once

#include "core/Valutazione.h"

#include <QDate>
#include <QString>

// The file name proposed for the page saved as PDF: the program, the
// municipality and the date, "Folgo10 L'AQUILA 2025-04-03.pdf". The caret of
// the stored names is written as the apostrophe it stands for; characters
// that a file system refuses become "-".
QString NomeFilePdf(const Valutazione& v, QDate giorno);
