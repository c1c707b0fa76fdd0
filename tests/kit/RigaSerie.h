#pragma once

#include "core/Immissioni.h"
#include "passi/DensitaArchivio.h"
#include "serie/Colonne.h"
#include "serie/ValutaRiga.h"

#include <array>

// The input texts of one building by batch column, as a test writes a row
// (empty for a column left out), and the record the batch makes of it.
struct RigaSerie
{
    std::array<QString, kNumeroColonne> testi;
    // The R1 columns, all empty when the header has none.
    TestiR1 r1;

    const QString& operator[](Colonna c) const { return testi[static_cast<std::size_t>(c)]; }
    QString& operator[](Colonna c) { return testi[static_cast<std::size_t>(c)]; }
};

inline Immissioni ImmissioniDi(const RigaSerie& riga)
{
    Immissioni im;
    for (const VoceColonna& c : ColonneIngresso()) {
        TestoDi(im, c.id) = riga[c.id];
    }
    CompletaImmissioni(im, riga.r1);
    return im;
}

inline Esito<RigaValutata, RifiutoRiga> ValutaRiga(const RigaSerie& riga, DensitaArchivio& archivio)
{
    return ValutaRiga(ImmissioniDi(riga), archivio);
}
