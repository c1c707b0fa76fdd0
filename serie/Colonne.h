#pragma once

#include "core/ColonneR1.h"
#include "core/Immissioni.h"

#include <QString>
#include <QStringList>
#include <array>

// The columns of a batch file, in their documented order.
enum class Colonna
{
    H,
    L,
    W,
    Posizione,
    Stato,
    Prov,
    Citta,
    Indice,
    Tipo,
    Rischio,
    Metallica,
    Cliente,
    Tecnico,
};
constexpr std::size_t kNumeroColonne = 13;

struct VoceColonna
{
    Colonna id;
    const char* nome;  // as written in the header
    bool obbligatoria; // CLIENTE and TECNICO may be left out
};
const std::array<VoceColonna, kNumeroColonne>& ColonneIngresso();

// What the batch adds to each row: AE, CD, NG, ND, NA, ESITO and ERRORE.
const QStringList& ColonneRisultato();

// The column <-> field map: the record's text a column holds (INDICE the
// typed density), and the column of a field.
const QString& TestoDi(const Immissioni& im, Colonna c);
QString& TestoDi(Immissioni& im, Colonna c);
Colonna ColonnaDi(CampoImmesso campo);

// Once a row's columns are in the record: INDICE given is the custom location
// screen, R1 columns given are the row's R1 inputs.
void CompletaImmissioni(Immissioni& im, const TestiR1& r1);

// The R1 columns of a record: its own, or the columns that give the same R1
// as its choices (ColonneDaIngressiR1); all empty without R1.
TestiR1 ColonneR1Di(const Immissioni& im);
