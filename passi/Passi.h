#pragma once

#include "core/Avvisi.h"
#include "core/Esito.h"
#include "core/Immissioni.h"
#include "core/PassoComune.h"
#include "core/R1.h"
#include "core/Valutazione.h"

#include <optional>

class DensitaArchivio;

// The steps of an assessment, each from the record of what the user typed to
// the assessment it computes: the screens call the step of their own screen
// once they have written the record, a batch row and a reopened file call
// them all through ValutaImmissioni. Texts are taken as written: blanks
// count, as they do in the screens' fields.

// The first check a step refused.
struct RifiutoPasso
{
    // As the screen shows it.
    Avviso avviso;
    // The field the refusal is about; none when R1 refused its inputs (the
    // message names the column).
    std::optional<CampoImmesso> campo;
    // A screen selects the field's whole text after the message.
    bool seleziona = false;
};
using EsitoPasso = Esito<void, RifiutoPasso>;

// Step 1: H, L and W (no longer than the screen's fields, then
// ControllaDimensioni), then the area.
EsitoPasso PassoDimensioni(const Immissioni& im, Valutazione& v);

// Step 2: the position "1" to "4", in the order of step 2's options.
EsitoPasso PassoPosizione(const Immissioni& im, Valutazione& v);

// Step 3 on the custom location screen: the texts no longer than its fields,
// ControllaComunePersonalizzato, then the location and the typed density.
EsitoPasso PassoLuogoPersonalizzato(const Immissioni& im, Valutazione& v);

// Step 3 from an archive once the record's municipality has been looked up
// (`letta`): PassoComune on the record's state, province and municipality.
Esito<Conferma, Avviso> PassoLuogoArchiviato(const Immissioni& im, Valutazione& v,
                                             const Esito<DensitaArchiviata>& letta, AltraDensita altra);

// A reopened file's density where the archive here says otherwise.
struct DensitaDelFile
{
    double valore = 0.0;            // the file's, which the assessment uses
    std::optional<double> archivio; // what the archive here holds; none: nothing usable
};

// Step 3 either way: the custom location, or the record's municipality
// looked up in `archivio` (as the location screen lists it). A record that
// keeps the density it used (a reopened file) takes that one, with its
// origin and source, whatever the archive here says: the assessment as it
// was made, on a computer whose archive lacks the value too; `diverso` then
// says what the archive holds, when that is not the same.
EsitoPasso PassoLuogo(const Immissioni& im, Valutazione& v, DensitaArchivio& archivio,
                      std::optional<DensitaDelFile>* diverso = nullptr);

// Step 4: type, fire risk and metal option. The type and the fire risk are
// checked first, as the screen does; then the metal option must be given for
// the metal type and only for it (the screen always has one selected). The
// answer is ValutaTipo's: Accettato or Esenzione.
Esito<EsitoTipo, RifiutoPasso> PassoTipo(const Immissioni& im, Valutazione& v);

// The print screen's client and technician, no longer than its fields.
EsitoPasso PassoIntestazione(const Immissioni& im, Valutazione& v);

// R1, unless the type is the metal one: from the R1 screens' choices, or from
// a batch row's R1 columns (none when all are empty). The inputs used go to
// v.R1; the answer is R1, or none when there is nothing to compute.
Esito<std::optional<RisultatoR1>, RifiutoPasso> PassoRischio(const Immissioni& im, Valutazione& v);

// An assessment through every step.
struct ValutazioneCalcolata
{
    Valutazione valutazione;
    // When the record has R1 inputs and the type is not the metal one.
    std::optional<RisultatoR1> r1;
    // The record's own density, used where the archive here lacks it or says otherwise.
    std::optional<DensitaDelFile> densitaDelFile;
};

// The steps in the screens' order, from a fresh assessment; the first
// refusal ends it.
Esito<ValutazioneCalcolata, RifiutoPasso> ValutaImmissioni(const Immissioni& im, DensitaArchivio& archivio);
