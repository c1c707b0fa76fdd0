#pragma once

#include "core/Avvisi.h"
#include "core/Esito.h"
#include "core/Immissioni.h"
#include "passi/Passi.h"
#include "serie/Colonne.h"

#include <QStringList>
#include <optional>

class DensitaArchivio;

// A row that went through every step.
using RigaValutata = ValutazioneCalcolata;

// The first check a row failed.
struct RifiutoRiga
{
    // As the screen would have shown it.
    Avviso avviso;
    // The column whose text the refusal is about; none when R1 refused the
    // R1 columns (the message names the column).
    std::optional<Colonna> colonna;
};

// One building through the steps (passi/ValutaImmissioni), its refusal
// naming the column of the field at fault.
Esito<RigaValutata, RifiutoRiga> ValutaRiga(const Immissioni& im, DensitaArchivio& archivio);

// R1_RA to R1_LPS_MINIMO of a row: empty unless R1 was computed.
QStringList RisultatiR1Riga(const Esito<RigaValutata, RifiutoRiga>& esito);
