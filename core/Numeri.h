#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Number reading and writing with a decimal comma, never the machine's locale.

// Blanks around, optional sign, digits with at most one comma, optional
// exponent. A point anywhere makes it "not a number".
std::optional<double> LeggiNumero(QStringView testo);

// Shortest text of a float: 7 significant digits, trailing zeros dropped.
QString TestoBreve(float valore);

// "###0.00000": five decimals, halfway rounded away from zero.
QString TestoCinqueDecimali(double valore);

// General form for a value with no fixed format (up to 15 significant digits).
QString TestoGenerale(double valore);
