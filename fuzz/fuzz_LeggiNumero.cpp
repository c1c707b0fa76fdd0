// LeggiNumero against an independent reading: a regular expression for the
// syntax and the C library's correctly rounded strtod for the value.
#include "core/Numeri.h"
#include "fuzz/Verifica.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    static const QRegularExpression sintassi(QRegularExpression::anchoredPattern(
        QStringLiteral("[ \\t]*[+-]?(?:[0-9]+,?[0-9]*|,[0-9]+)(?:[eE][+-]?[0-9]+)?[ \\t]*")));

    const QString testo = TestoDaByte(dati, n);
    const auto letto = LeggiNumero(testo);
    const bool valido = sintassi.match(testo).hasMatch();
    VERIFICA(letto.has_value() == valido, "\"%s\": read %s, syntax says %s", Mostra(testo).constData(),
             letto ? "a number" : "nothing", valido ? "a number" : "not a number");
    if (!letto) {
        return 0;
    }
    VERIFICA(!testo.contains(u'.'), "\"%s\" has a point", Mostra(testo).constData());
    VERIFICA(!std::isnan(*letto), "\"%s\" read as NaN", Mostra(testo).constData());

    std::string ascii = testo.trimmed().toStdString();
    for (char& c : ascii) {
        if (c == ',') {
            c = '.';
        }
    }
    const double atteso = std::strtod(ascii.c_str(), nullptr);
    VERIFICA(*letto == atteso && std::signbit(*letto) == std::signbit(atteso),
             "\"%s\": read %.17g, nearest %.17g", Mostra(testo).constData(), *letto, atteso);
    return 0;
}
