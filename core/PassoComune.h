#pragma once

#include "core/Avvisi.h"
#include "core/Calcolo.h"
#include "core/Esito.h"
#include "core/Valutazione.h"

// What an archive holds for one municipality. A lookup that could not be made
// at all (file missing, damaged, unreadable value) is the Esito's Errore.
struct DensitaArchiviata
{
    enum class Stato
    {
        Trovata,    // valore is the density, above 0
        Mancante,   // the record has no usable density (NULL, empty, 0)
        NonTrovato, // no record for the municipality
    };
    Stato stato = Stato::Mancante;
    double valore = 0.0;
    QString fonte = {}; // with Trovata: where the value comes from, when the archive says
    // With Trovata: the shipped list's own value or the user's over it.
    FonteIndice origine = FonteIndice::Archivio;

    friend bool operator==(const DensitaArchiviata&, const DensitaArchiviata&) = default;
};

// An accepted step 3. Its message, shown before the screen goes on, is made
// only when asked: the batch never shows it, at every row.
struct Conferma
{
    QString comune; // as stored: "L^AQUILA"
    double valore = 0.0;

    Avviso Messaggio() const;
};

// Step 3 from an archive, for the location screen and the batch alike, once
// the chosen municipality has been looked up. Accepted: the record gets the
// location, the density and its origin (ImpostaComune), and the answer is the
// confirmation "Selezione corretta" with the density (Conferma::Messaggio). Refused: the answer is
// the message naming `altra` as the way out; Indice loses its value when the
// archive holds no usable density, so it never keeps an earlier
// municipality's, and is left alone when the lookup itself failed.
Esito<Conferma, Avviso> PassoComune(Valutazione& v, const Luogo& luogo, const Esito<DensitaArchiviata>& letta,
                                    AltraDensita altra);
