// What TestoBreve, TestoGenerale and TestoCinqueDecimali write must read back
// with LeggiNumero to the value they rounded to.
//
// The first byte picks the case:
//   0: raw float bits      -> TestoBreve, bounds of 7 significant digits
//   1: raw double bits     -> TestoGenerale and TestoCinqueDecimali, bounds
//   2: k x 10^-6, k < 10^10 -> TestoCinqueDecimali, exact text, halfway up
//   3: k x 10^-p, 6 digits -> TestoBreve, exact text
//   4: k x 10^-p, 15 digits -> TestoGenerale, exact text
#include "core/Numeri.h"
#include "fuzz/Verifica.h"

#include <QRegularExpression>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

namespace {

template <typename T> T Leggi(const std::uint8_t* dati, std::size_t n)
{
    T valore{};
    std::memcpy(&valore, dati, std::min(n, sizeof(T)));
    return valore;
}

// k x 10^-p as the program writes it: comma, "0" before it below 1, no
// trailing zeros, no comma without a fraction.
std::string Decimale(std::uint64_t k, int p)
{
    std::string cifre = std::to_string(k);
    if (static_cast<int>(cifre.size()) <= p) {
        cifre.insert(0, static_cast<std::size_t>(p + 1) - cifre.size(), '0');
    }
    std::string s = cifre.substr(0, cifre.size() - static_cast<std::size_t>(p));
    std::string frazione = cifre.substr(cifre.size() - static_cast<std::size_t>(p));
    while (!frazione.empty() && frazione.back() == '0') {
        frazione.pop_back();
    }
    if (!frazione.empty()) {
        s += ',' + frazione;
    }
    return s;
}

double Potenza10(int p)
{
    double r = 1.0;
    for (int i = 0; i < p; ++i) {
        r *= 10.0; // exact up to 10^22
    }
    return r;
}

void ControllaCinqueDecimali(double x)
{
    static const QRegularExpression forma(
        QRegularExpression::anchoredPattern(QStringLiteral("(0|[1-9][0-9]*),[0-9]{5}")));
    const QString testo = TestoCinqueDecimali(x);
    VERIFICA(forma.match(testo).hasMatch(), "%.17g written \"%s\"", x, qPrintable(testo));
    const auto letto = LeggiNumero(testo);
    VERIFICA(letto, "%.17g: \"%s\" does not read back", x, qPrintable(testo));
    // Five decimals, taken from the 15-digit form of x.
    const double tolleranza = 0.000005 * (1 + 1e-9) + std::fabs(x) * 6e-15;
    if (std::isinf(*letto)) {
        // Rounded past the largest double (see ControllaCorto).
        VERIFICA(!std::signbit(*letto) && x >= DBL_MAX / (1 + 6e-15), "%.17g: \"%s\" reads %.17g", x,
                 qPrintable(testo), *letto);
    } else {
        VERIFICA(std::fabs(*letto - x) <= tolleranza, "%.17g: \"%s\" reads %.17g", x, qPrintable(testo),
                 *letto);
    }
}

void ControllaCorto(double x, int cifre, const QString& testo)
{
    const auto letto = LeggiNumero(testo);
    VERIFICA(letto, "%.17g: \"%s\" does not read back", x, qPrintable(testo));
    // Half a unit of the last written digit, plus the rounding of the text
    // back to the nearest double.
    const double relativa = 0.5 * std::pow(10.0, 1 - cifre) * (1 + 1e-9) + DBL_EPSILON;
    if (std::isinf(*letto)) {
        // The written digits rounded x past the largest double, which reads
        // as infinity: only a value that close to the top of the range may.
        VERIFICA(std::signbit(*letto) == std::signbit(x) && std::fabs(x) >= DBL_MAX / (1 + relativa),
                 "%.17g: \"%s\" reads %.17g", x, qPrintable(testo), *letto);
    } else {
        VERIFICA(std::fabs(*letto - x) <= std::fabs(x) * relativa, "%.17g: \"%s\" reads %.17g", x,
                 qPrintable(testo), *letto);
    }
    const double assoluto = std::fabs(x);
    if (assoluto >= 0.001 && assoluto < 1e6) {
        VERIFICA(!testo.contains(u'E'), "%.17g written \"%s\"", x, qPrintable(testo));
    }
    if (testo.contains(u',') && !testo.contains(u'E')) {
        VERIFICA(!testo.endsWith(u'0') && !testo.endsWith(u','), "%.17g written \"%s\"", x,
                 qPrintable(testo));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    if (n < 1) {
        return 0;
    }
    const std::uint8_t caso = dati[0] % 5;
    ++dati;
    --n;
    switch (caso) {
    case 0: {
        const float f = Leggi<float>(dati, n);
        const QString testo = TestoBreve(f);
        if (std::isfinite(f)) {
            ControllaCorto(f, 7, testo);
        }
        break;
    }
    case 1: {
        const double x = Leggi<double>(dati, n);
        const QString generale = TestoGenerale(x);
        const QString cinque = TestoCinqueDecimali(x);
        if (std::isfinite(x)) {
            ControllaCorto(x, 15, generale);
        }
        if (std::isfinite(x) && x >= 0) {
            ControllaCinqueDecimali(x);
        }
        break;
    }
    case 2: {
        const std::uint64_t k = Leggi<std::uint64_t>(dati, n) % 10000000000ULL;
        const double x = static_cast<double>(k) / 1e6; // the double nearest to k x 10^-6
        const std::uint64_t q = (k + 5) / 10;          // halfway rounds up
        char atteso[40];
        std::snprintf(atteso, sizeof atteso, "%llu,%05llu", static_cast<unsigned long long>(q / 100000),
                      static_cast<unsigned long long>(q % 100000));
        const QString testo = TestoCinqueDecimali(x);
        VERIFICA(testo == QLatin1StringView(atteso), "%llu x 10^-6 written \"%s\", expected \"%s\"",
                 static_cast<unsigned long long>(k), qPrintable(testo), atteso);
        ControllaCinqueDecimali(x);
        break;
    }
    case 3: {
        if (n < 1) {
            return 0;
        }
        const int p = dati[0] % 7;
        const std::uint64_t k = Leggi<std::uint32_t>(dati + 1, n - 1) % 1000000;
        const float f = static_cast<float>(static_cast<double>(k) / Potenza10(p));
        const double x = static_cast<double>(k) / Potenza10(p);
        if (k != 0 && x < 0.001) {
            return 0; // exponent form, whose layout is free
        }
        const QString testo = TestoBreve(f);
        VERIFICA(testo == QString::fromStdString(Decimale(k, p)), "%llu x 10^-%d as a float written \"%s\"",
                 static_cast<unsigned long long>(k), p, qPrintable(testo));
        ControllaCorto(f, 7, testo);
        break;
    }
    case 4: {
        if (n < 1) {
            return 0;
        }
        const int p = dati[0] % 16;
        const std::uint64_t k = Leggi<std::uint64_t>(dati + 1, n - 1) % 1000000000000000ULL;
        const double x = static_cast<double>(k) / Potenza10(p);
        if (k != 0 && x < 0.001) {
            return 0;
        }
        const QString testo = TestoGenerale(x);
        VERIFICA(testo == QString::fromStdString(Decimale(k, p)), "%llu x 10^-%d written \"%s\"",
                 static_cast<unsigned long long>(k), p, qPrintable(testo));
        ControllaCorto(x, 15, testo);
        break;
    }
    }
    return 0;
}
