/*
 * Turns the R1 numbers into Italian text with a decimal comma and reads typed fields back,
 * returning a refusal through Esito when the text cannot be used.
 */
#include "core/TestiR1.h"

#include "core/Controlli.h"
#include "core/Numeri.h"

#include <cmath>

QString TestoFattore(double valore)
{
    if (!std::isfinite(valore)) {
        return TestoGenerale(valore);
    }
    // The tables' factors and their products have at most five decimals.
    QString testo = QString::number(valore, 'f', 6);
    // Six decimals are always written, so the trimming stops at the point at the latest: 10 goes
    // from "10.000000" to "10." and then "10", keeping its integer zero.
    while (testo.endsWith(u'0')) {
        testo.chop(1);
    }
    if (testo.endsWith(u'.')) {
        testo.chop(1);
    }
    if (testo == QStringLiteral("-0")) {
        testo = QStringLiteral("0");
    }
    return testo.replace(u'.', u',');
}

QString TestoArea(double metriQuadri)
{
    if (!std::isfinite(metriQuadri)) {
        return TestoGenerale(metriQuadri);
    }
    return QString::number(metriQuadri, 'f', 2).replace(u'.', u',');
}

Esito<double> LeggiCampoR1(QStringView testo, const QString& nome)
{
    // Tested before parsing, so "2.5" gets MessaggioVirgola and not the message naming the field.
    if (testo.contains(u'.')) {
        return Fallito(Errore{MessaggioVirgola()});
    }
    const std::optional<double> valore = LeggiNumero(testo);
    if (!valore || !std::isfinite(*valore)) {
        return Fallito(Errore{QStringLiteral("Attenzione: immettere un valore numerico per %1").arg(nome)});
    }
    return *valore;
}

QString TestoLunghezzaLinea(const LineaR1& linea)
{
    return TestoFattore(linea.lunghezza) +
           (linea.lunghezzaNota ? QStringLiteral(" m") : QStringLiteral(" m, valore assunto"));
}
