#pragma once

#include "core/Esito.h"
#include "core/IngressiR1.h"

#include <QString>
#include <QStringView>

// Texts and field readings shared by the R1 screens and the R1 page.

// A table factor as the tables write it: decimal comma, no exponent, no
// trailing zeros ("0,00001", "0,95", "1").
QString TestoFattore(double valore);

// An area with two decimals, as the R1 screen and page show it ("2577,88").
QString TestoArea(double metriQuadri);

// A number typed in one of the R1 screens' fields, `nome` saying which one
// in the refusal ("la lunghezza della linea di energia"). A decimal point,
// an empty text or anything that is not a number is refused; the ranges are
// the R1 calculation's own.
Esito<double> LeggiCampoR1(QStringView testo, const QString& nome);

// A line's length as the screens and the report show it: "250 m", or
// "1000 m, valore assunto" when it was not known.
QString TestoLunghezzaLinea(const LineaR1& linea);
