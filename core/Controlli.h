#pragma once

#include "core/Esito.h"
#include "core/Limiti.h"

#include <QString>
#include <QStringView>
#include <optional>

enum class Icona
{
    Stop,
    Esclamazione,
    Informazione
};
enum class Campo
{
    H,
    L,
    W,
    Stato,
    Provincia,
    Comune,
    Indice
};

// The most characters the screens' text fields take.
namespace Lunghezza {
constexpr int Dimensione = 5; // H, L, W on step 1
constexpr int Luogo = 25;     // state, province, municipality on the custom location screen
constexpr int Intestato = 70; // client and technician on the print screen
} // namespace Lunghezza

// A typed name or text that would print other than it reads: a NUL, or a
// control of the writing direction (U+202A-202E, U+2066-2069, U+200E,
// U+200F, U+061C), which reorders the letters on the page ("\u202ELIAM"
// prints as "MAIL"). The character as the message names it
// ("il carattere U+202E, che cambia la direzione del testo"), or nothing.
std::optional<QString> CarattereNonAmmesso(QStringView testo);

// The first rule a typed number broke, with everything the screen needs to
// report it.
struct RegolaFallita
{
    QString testo; // the message, as Esito's Motivo() reads it
    QString titolo;
    Icona icona;
    Campo campo;
    bool seleziona; // select the field's whole text after the message

    friend bool operator==(const RegolaFallita&, const RegolaFallita&) = default;
};

// The refusal of a number typed with a decimal point.
QString MessaggioVirgola();

// H, L and W as typed on step 1: accepted, or the first rule they broke.
using ControlloDimensioni = Esito<void, RegolaFallita>;
// L and W above the largest float (only reachable in exponent notation) are
// refused right after their negative check; after the three fields, a
// structure whose equivalent area is 0 is refused on H.
ControlloDimensioni ControllaDimensioni(QStringView h, QStringView l, QStringView w);
QString MessaggioAreaNulla();

// The density typed, once every rule has passed.
using ControlloIndice = Esito<double, RegolaFallita>;
// The four range rules, then a fifth: a value whose stored float is 0 is
// refused ("Digitare un valore maggiore di 0", as the negative rule).
ControlloIndice ControllaIndice(QStringView testo);

// The custom location screen's forward checks: state, province and
// municipality not empty (a text of blanks passes), the density not empty,
// then ControllaIndice.
ControlloIndice ControllaComunePersonalizzato(QStringView stato, QStringView provincia, QStringView comune,
                                              QStringView indice);
