#include "core/Numeri.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace {

bool SpazioBianco(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool CifraDecimale(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A decimal number as a string of significant digits: value = 0.d1d2d3... x 10^esponente.
struct Decimale
{
    bool negativo = false;
    std::string cifre; // no leading zero; empty means zero
    int esponente = 0;
};

// How many significant digits the exact decimal expansion of a finite,
// nonzero double can have, a few more but never fewer: m x 2^e with m odd
// and e < 0 ends at its (-e)th decimal. Asking for no more than this keeps
// the exact digits cheap for ordinary values.
int CifreEsatte(double assoluto)
{
    int esponente2 = 0;
    const double frazione = std::frexp(assoluto, &esponente2); // [0.5, 1) x 2^esponente2
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(frazione, 53));
    int e = esponente2 - 53;
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++e;
    }
    const int intere = static_cast<int>(std::ceil(std::log10(assoluto))) + 1;
    return std::clamp(intere + std::max(-e, 0) + 2, 17, 800);
}

// The digits and exponent of a text written by to_chars in scientific form
// ("1.2345e-03"), trailing zeros dropped.
Decimale DaScientifico(bool negativo, const char* inizio, const char* fine)
{
    Decimale d;
    d.negativo = negativo;
    const char* e = inizio;
    while (e < fine && *e != 'e') {
        ++e;
    }
    d.cifre.reserve(static_cast<std::size_t>(e - inizio));
    for (const char* p = inizio; p < e; ++p) {
        if (*p != '.') {
            d.cifre.push_back(*p);
        }
    }
    int esp10 = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), fine, esp10);
    d.esponente = esp10 + 1;
    while (!d.cifre.empty() && d.cifre.back() == '0') {
        d.cifre.pop_back();
    }
    return d;
}

// Exact decimal digits of a double (every double has a finite expansion of at
// most 767 significant digits), or the digits correctly rounded to `cifre`
// significant digits when `cifre` is given.
Decimale Scomponi(double valore, int cifre = 0)
{
    const bool negativo = std::signbit(valore);
    const double assoluto = std::fabs(valore);
    if (assoluto == 0.0) {
        Decimale d;
        d.negativo = negativo;
        return d;
    }
    if (cifre == 0) {
        cifre = CifreEsatte(assoluto);
    }
    std::array<char, 900> buf;
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), assoluto, std::chars_format::scientific,
                                 cifre - 1);
    return DaScientifico(negativo, buf.data(), r.ptr);
}

// Keeps the first `tenute` digits, rounding half away from zero on the digits
// that are dropped. `tenute` may be zero or negative (all digits dropped).
void Arrotonda(Decimale& d, int tenute)
{
    if (d.cifre.empty() || tenute >= static_cast<int>(d.cifre.size())) {
        return;
    }
    if (tenute < 0) {
        d.cifre.clear();
        return;
    }
    const bool suSu = d.cifre[static_cast<std::size_t>(tenute)] >= '5';
    d.cifre.resize(static_cast<std::size_t>(tenute));
    if (suSu) {
        int i = tenute - 1;
        while (i >= 0 && d.cifre[static_cast<std::size_t>(i)] == '9') {
            d.cifre[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.cifre[static_cast<std::size_t>(i)];
        } else {
            d.cifre.insert(d.cifre.begin(), '1');
            ++d.esponente;
        }
    }
    while (!d.cifre.empty() && d.cifre.back() == '0') {
        d.cifre.pop_back();
    }
}

// The digits of `valore` rounded to `significative` (1 to 17) significant
// digits, halfway away from zero on its exact value: what Scomponi then
// Arrotonda give, without writing out the whole expansion. One more digit,
// correctly rounded, decides unless it is a 5: then the value is either a
// tie (exactly that many digits, rounded away) or not (rounded to nearest).
Decimale ArrotondaEsatto(double valore, int significative)
{
    const bool negativo = std::signbit(valore);
    const double assoluto = std::fabs(valore);
    if (assoluto == 0.0) {
        Decimale d;
        d.negativo = negativo;
        return d;
    }
    int esponente2 = 0;
    const double frazione = std::frexp(assoluto, &esponente2);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(frazione, 53));
    int e = esponente2 - 53; // assoluto = mantissa x 2^e, mantissa odd below
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++e;
    }
    if (e >= 0) {
        // A whole number: its digits are exact as an integer.
        if (assoluto >= 0x1p63) {
            Decimale d = Scomponi(valore);
            Arrotonda(d, significative);
            return d;
        }
        std::array<char, 24> buf;
        const auto r =
            std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<std::uint64_t>(assoluto));
        Decimale d;
        d.negativo = negativo;
        d.esponente = static_cast<int>(r.ptr - buf.data());
        d.cifre.assign(buf.data(), r.ptr);
        while (!d.cifre.empty() && d.cifre.back() == '0') {
            d.cifre.pop_back();
        }
        Arrotonda(d, significative);
        return d;
    }
    std::array<char, 40> buf;
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), assoluto, std::chars_format::scientific,
                                 significative);
    const char* e10 = std::find(buf.data(), r.ptr, 'e');
    if (e10[-1] == '5') {
        // A fraction's exact expansion ends with a 5 at its (-e)th decimal, so
        // it has floor(log10) - e + 1 digits (a digit 5 here means no carry
        // changed the exponent): a tie when that is one more than asked for.
        int esp10 = 0;
        std::from_chars(e10 + (e10[1] == '+' ? 2 : 1), r.ptr, esp10);
        if (esp10 - e + 1 != significative + 1) {
            const auto n = std::to_chars(buf.data(), buf.data() + buf.size(), assoluto,
                                         std::chars_format::scientific, significative - 1);
            return DaScientifico(negativo, buf.data(), n.ptr);
        }
    }
    Decimale d = DaScientifico(negativo, buf.data(), r.ptr);
    Arrotonda(d, significative);
    return d;
}

char Cifra(const Decimale& d, int posizione)
{
    return posizione >= 0 && posizione < static_cast<int>(d.cifre.size())
               ? d.cifre[static_cast<std::size_t>(posizione)]
               : '0';
}

// Integer part, without leading zeros but with at least one digit.
std::string ParteIntera(const Decimale& d)
{
    if (d.esponente <= 0) {
        return "0";
    }
    std::string s;
    s.reserve(static_cast<std::size_t>(d.esponente));
    for (int i = 0; i < d.esponente; ++i) {
        s.push_back(Cifra(d, i));
    }
    return s;
}

QString TestoNonFinito(double valore)
{
    if (std::isnan(valore)) {
        return QStringLiteral("Non definito");
    }
    return valore < 0 ? QStringLiteral("-Infinito") : QStringLiteral("Infinito");
}

// Shortest text at `significative` digits: plain decimal inside the range
// [0.001, 10^(massimoIntero)), otherwise d,dddE+xx.
QString TestoCorto(double valore, int significative, int cifreInteriMassime)
{
    if (!std::isfinite(valore)) {
        return TestoNonFinito(valore);
    }
    const Decimale d = ArrotondaEsatto(valore, significative);
    if (d.cifre.empty()) {
        return QStringLiteral("0");
    }
    std::string s = d.negativo ? "-" : "";
    if (d.esponente >= -2 && d.esponente <= cifreInteriMassime) {
        s += ParteIntera(d);
        if (static_cast<int>(d.cifre.size()) > d.esponente) {
            s.push_back(',');
            for (int i = d.esponente < 0 ? d.esponente : 0; i < 0; ++i) {
                s.push_back('0');
            }
            for (int i = std::max(d.esponente, 0); i < static_cast<int>(d.cifre.size()); ++i) {
                s.push_back(d.cifre[static_cast<std::size_t>(i)]);
            }
        }
    } else {
        s.push_back(d.cifre[0]);
        if (d.cifre.size() > 1) {
            s.push_back(',');
            s.append(d.cifre, 1, std::string::npos);
        }
        const int esp = d.esponente - 1;
        s.push_back('E');
        s.push_back(esp < 0 ? '-' : '+');
        const int assoluto = esp < 0 ? -esp : esp;
        if (assoluto < 10) {
            s.push_back('0');
        }
        s += std::to_string(assoluto);
    }
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

std::optional<double> LeggiNumero(QStringView testo)
{
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && SpazioBianco(testo[inizio])) {
        ++inizio;
    }
    while (fine > inizio && SpazioBianco(testo[fine - 1])) {
        --fine;
    }

    // Syntax first; the text handed to from_chars is plain ASCII with a point.
    std::string ascii;
    qsizetype i = inizio;
    bool negativo = false;
    if (i < fine && (testo[i] == u'+' || testo[i] == u'-')) {
        negativo = testo[i] == u'-';
        ++i;
    }
    std::string cifre; // mantissa digits, comma removed
    int cifreIntere = 0;
    bool virgola = false;
    for (; i < fine && (CifraDecimale(testo[i]) || testo[i] == u','); ++i) {
        if (testo[i] == u',') {
            if (virgola) {
                return std::nullopt;
            }
            virgola = true;
            ascii.push_back('.');
        } else {
            const char c = static_cast<char>(testo[i].unicode());
            cifre.push_back(c);
            ascii.push_back(c);
            if (!virgola) {
                ++cifreIntere;
            }
        }
    }
    if (cifre.empty()) {
        return std::nullopt;
    }
    long long esponente = 0;
    if (i < fine && (testo[i] == u'E' || testo[i] == u'e')) {
        ascii.push_back('e');
        ++i;
        bool espNegativo = false;
        if (i < fine && (testo[i] == u'+' || testo[i] == u'-')) {
            espNegativo = testo[i] == u'-';
            ascii.push_back(static_cast<char>(testo[i].unicode()));
            ++i;
        }
        const qsizetype primaCifra = i;
        for (; i < fine && CifraDecimale(testo[i]); ++i) {
            ascii.push_back(static_cast<char>(testo[i].unicode()));
            esponente = std::min<long long>(esponente * 10 + (testo[i].unicode() - u'0'), INT_MAX);
        }
        if (i == primaCifra) {
            return std::nullopt;
        }
        if (espNegativo) {
            esponente = -esponente;
        }
    }
    if (i != fine) {
        return std::nullopt;
    }

    double valore = 0.0;
    const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), valore);
    if (r.ec == std::errc::result_out_of_range) {
        // Nearest double of a number beyond the range: infinity above it, zero below.
        const auto primaNonNulla = static_cast<long long>(cifre.find_first_not_of('0'));
        const long long ordine = cifreIntere - primaNonNulla + esponente;
        valore = ordine > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size()) {
        return std::nullopt;
    }
    return negativo ? -valore : valore;
}

QString TestoBreve(float valore)
{
    return TestoCorto(static_cast<double>(valore), 7, 7);
}

QString TestoGenerale(double valore)
{
    return TestoCorto(valore, 15, 15);
}

QString TestoDecimaliFissi(double valore, int decimali)
{
    if (!std::isfinite(valore)) {
        return TestoNonFinito(valore);
    }
    // Binary doubles are never exactly halfway: round their 15-digit decimal
    // form instead, so 0.000005 gives 0,00001 as typed.
    Decimale d = Scomponi(valore, 15);
    Arrotonda(d, d.esponente + decimali);
    std::string s = d.negativo && !d.cifre.empty() ? "-" : "";
    s += ParteIntera(d);
    s.push_back(',');
    for (int p = d.esponente; p < d.esponente + decimali; ++p) {
        s.push_back(Cifra(d, p));
    }
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QString TestoCinqueDecimali(double valore)
{
    return TestoDecimaliFissi(valore, 5);
}
