#pragma once

#include "core/ColonneR1.h"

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

// The input texts of one building, by column (empty for a column left out).
struct RigaSerie
{
    std::array<QString, kNumeroColonne> testi;
    // The R1 columns, all empty when the header has none.
    TestiR1 r1;

    const QString& operator[](Colonna c) const { return testi[static_cast<std::size_t>(c)]; }
    QString& operator[](Colonna c) { return testi[static_cast<std::size_t>(c)]; }
};
