#pragma once

#include "core/Tabelle.h"
#include "core/TabelleR1.h"

#include <optional>

// What the user chooses for the risk R1 beyond the assessment's steps: plain
// enums and numbers, kept in the assessment record (core/Valutazione.h) and
// read by the calculation (core/R1.h).

// Measures against touch and step voltages; several taken multiply.
struct MisureStruttura
{
    bool avvisi = false;
    bool isolamento = false;
    bool equipotenzializzazione = false;
    bool restrizioni = false;
    friend bool operator==(const MisureStruttura&, const MisureStruttura&) = default;
};
struct MisureLinea
{
    bool avvisi = false;
    bool isolamento = false;
    bool restrizioni = false;
    friend bool operator==(const MisureLinea&, const MisureLinea&) = default;
};

// A structure at the far end of a line: its dimensions in m and its position.
struct StrutturaAdiacente
{
    double L = 0.0;
    double W = 0.0;
    double H = 0.0;
    Posizione posizione = Posizione::Option3;
    friend bool operator==(const StrutturaAdiacente&, const StrutturaAdiacente&) = default;
};

// An incoming line, power or telecommunication.
struct LineaR1
{
    double lunghezza = kLunghezzaLineaIgnota; // LL in m, 0 < LL <= 1000
    // Given by the user; when not known, LL is the assumed kLunghezzaLineaIgnota
    // and the screens and the report say so.
    bool lunghezzaNota = false;
    Installazione installazione = Installazione::Aerea;
    AmbienteLinea ambiente = AmbienteLinea::Rurale;
    TipoLinea tipo = TipoLinea::BassaTensione;
    CondizioneLinea condizione = CondizioneLinea::NonSchermata;
    SchermoLinea schermo = SchermoLinea::NonSchermato;
    TensioneTenuta tenuta = TensioneTenuta::kV2_5;
    LivelloSpd spd = LivelloSpd::Nessuno;
    MisureLinea misure;
    std::optional<StrutturaAdiacente> adiacente;
    friend bool operator==(const LineaR1&, const LineaR1&) = default;
};

// What the user chooses for R1 beyond the assessment's steps.
struct IngressiR1
{
    ClasseLps lps = ClasseLps::Nessuna;
    MisureStruttura misure;
    Suolo suolo = Suolo::Agricolo;
    Antincendio antincendio = Antincendio::Nessuna;
    Pericolo pericolo = Pericolo::Nessuno;
    std::optional<UsoStruttura> uso; // LF; none: the default of the step-4 type
    double ore = kOreAnno;           // tz, people present, 0 < tz <= 8760
    // CD, a row of Table A.1 (core/TabelleRischio.h), whose "same height or
    // lower" (0,5) step 2's "uguale o maggiore" cannot tell from "higher"
    // (0,25); none: step 2's coefficient.
    std::optional<double> CD;
    std::optional<LineaR1> energia;
    std::optional<LineaR1> telecom;
    friend bool operator==(const IngressiR1&, const IngressiR1&) = default;
};
