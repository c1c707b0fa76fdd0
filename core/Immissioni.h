#pragma once

#include "core/ColonneR1.h"
#include "core/IngressiR1.h"
#include "core/Rischio.h"

#include <QString>
#include <optional>

struct Valutazione;
enum class FonteIndice;

// The one record of what the user typed or chose, exactly as given: the
// screens write it, the batch fills it from its columns, the assessment file
// keeps it, and the steps (passi/) compute an assessment from it, every time
// afresh. The forms are those of a batch row: position "1" to "4" in the order
// of step 2's options, the metal option "A" to "E" (empty unless the type is
// the metal one), the density empty when it came from an archive.
struct Immissioni
{
    QString h;
    QString l;
    QString w;
    QString posizione;
    bool luogoPersonalizzato = false; // the custom location screen, not the archive
    QString stato;
    QString regione; // the archive screen's region; empty when not known
    QString provincia;
    QString comune;
    QString densita; // typed on the custom location screen
    // The density step 3 used, whatever its origin, and where it came from
    // ("archivio", "archivio-utente", "digitata") with the archive's own
    // words on its source: a file opens where the archive lacks them. None
    // in a file written before they were kept.
    std::optional<double> densitaUsata;
    QString fonte;
    QString riferimento;
    QString tipo;
    QString rischio;
    QString metallica;
    QString cliente;
    QString tecnico;

    // The 2010 R1 inputs, in at most one of two forms: the R1 screens' choices,
    // or a batch row's R1 columns as typed (kept when a file or a row has them,
    // even all empty). Neither: no R1.
    std::optional<IngressiR1> sceltaR1;
    std::optional<TestiR1> colonneR1;

    // The 2024 method's inputs (structure, lines, zones): the file's "rischio".
    std::optional<IngressiRischio> rischio2024;

    friend bool operator==(const Immissioni&, const Immissioni&) = default;
};

// A field of the record, as a refusal names it (the batch names its column,
// the file its key).
enum class CampoImmesso
{
    H,
    L,
    W,
    Posizione,
    Stato,
    Provincia,
    Comune,
    Densita,
    Tipo,
    Rischio,
    Metallica,
    Cliente,
    Tecnico,
};

// The field's column in a batch table, as the header writes it ("H",
// "PROV"): the record's texts are in a batch row's forms, and the refusal of
// a text longer than its screen field names that column.
const char* ColonnaDelCampo(CampoImmesso campo);

// The words of Immissioni::fonte for where step 3 took its density:
// "archivio", "archivio-utente", "digitata"; none for any other text.
QString TestoFonteIndice(FonteIndice fonte);
std::optional<FonteIndice> FonteIndiceDaTesto(const QString& testo);

// The density step 3 used, its origin and its source as the record keeps
// them for the file; nothing when step 3 has not set a density.
void RicordaDensitaUsata(Immissioni& im, const Valutazione& v);
