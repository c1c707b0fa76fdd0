#pragma once

#include "salvataggi/FileValutazione.h"

#include <QString>

// The fingerprint of an assessment's inputs, printed on every page of a 2024
// report so that a reader can tell two versions of one report apart: the
// first 12 hex digits of the SHA-256 of the file's "immissioni", "r1" and
// "rischio" objects, as one JSON object with sorted keys, no blanks and the
// numbers as the file writes them. Dates, the program and the results are
// left out, so saving again or on another day keeps it.
QString ImprontaValutazione(const FileValutazione& f);
