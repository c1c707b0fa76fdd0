#pragma once

#include "core/IngressiR1.h"
#include "core/Rischio.h"

#include <QString>
#include <optional>

// Where step 3 took the density from.
enum class FonteIndice
{
    Archivio,       // the shipped municipality database
    ArchivioUtente, // the user's own density archive
    Digitata,       // typed on the custom location screen
};

// The one assessment record of a run. Each wizard step overwrites its own
// fields; going back never clears anything.
struct Valutazione
{
    float H = 0.0f;
    float L = 0.0f;
    float W = 0.0f;
    double AreaEquivalente = 0.0;
    std::optional<double> CoeffPosizione;
    QString DescrPosizione;
    std::optional<double> Indice;
    QString Stato;
    QString Comune;
    QString Provincia;
    std::optional<QString> Nd;
    QString Classe;
    std::optional<QString> Na;
    QString Tipo;
    QString RischioIncendio;
    QString Tecnico;
    QString Cliente;
    // The details of the signature block of a 2024 report, beside the two
    // names above: typed on the print screen, kept for the run.
    QString IndirizzoCliente;
    QString IndirizzoTecnico;
    QString Iscrizione; // the technician's registration number (albo)
    QString Commessa;   // the job number

    // Nd as step 3 computed it; step 4 restores Nd from here on every pass,
    // so a metal exemption's "0" never outlives its own result.
    std::optional<QString> NdPasso3;

    // Under the metal exemption, the caption of the condition the user claimed
    // (step 4's chosen option), so the page can say it; empty otherwise.
    QString CondizioneEsenzione;

    // Set with Indice by step 3, so the report can say where the density came from.
    std::optional<FonteIndice> Fonte;
    // The archive's own words on where the value comes from (a certificate,
    // a map); empty when it says nothing.
    QString FonteDensita;

    // The R1 screens' choices in this run, once they have been visited; going
    // back keeps them. R1Calcolato once the R1 result has been shown: the
    // report then adds its R1 page, computed afresh from the record.
    std::optional<IngressiR1> R1;
    bool R1Calcolato = false;

    // The 2024 screens' inputs in this run, once visited; RischioCalcolato
    // once its result has been shown: the report then opens with its
    // conclusion and adds its sheets.
    std::optional<IngressiRischio> Rischio;
    bool RischioCalcolato = false;

    friend bool operator==(const Valutazione&, const Valutazione&) = default;
};
