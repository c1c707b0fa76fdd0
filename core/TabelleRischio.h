#pragma once

#include "core/Rischio.h"

#include <QString>
#include <array>
#include <vector>

// The factor tables of CEI EN IEC 62305-2 (IEC 62305-2:2024), each once
// under its table number, every row with its Italian caption and its value.
// The risk input carries the values as numbers; a value is valid when it is
// one of its table's rows (or, for Table B.1, a product of rows).

struct VoceRischio
{
    QString didascalia;
    double valore;
};

struct TabellaRischio
{
    const char* numero;  // "A.1"
    const char* fattore; // "CD"
    QString titolo;      // "Fattore di posizione CD"
    std::vector<VoceRischio> righe;
    bool prodotto = false; // several rows may be taken together, their values multiplied
};

const TabellaRischio& TabellaA1();  // CD, also CDJ
const TabellaRischio& TabellaA2();  // CI
const TabellaRischio& TabellaA3();  // CT
const TabellaRischio& TabellaA4();  // CE
const TabellaRischio& TabellaB1();  // Pam
const TabellaRischio& TabellaB2();  // rt
const TabellaRischio& TabellaB3();  // PLPS: rows none, IV, III, II, I first
const TabellaRischio& TabellaB4();  // PS
const TabellaRischio& TabellaB5();  // rp
const TabellaRischio& TabellaB6();  // rf
const TabellaRischio& TabellaB7();  // PSPD, power systems: none, III-IV, II, I, better than I
const TabellaRischio& TabellaB8();  // PSPD, telecommunication systems, same rows
const TabellaRischio& TabellaB10(); // KS3
const TabellaRischio& TabellaB13(); // PEB: none, III-IV, II, I

// Table B.9: C_LD and C_LI go together, one row for a line.
struct VoceCondizioneLinea
{
    QString didascalia;
    double CLD;
    double CLI;
};
const std::array<VoceCondizioneLinea, 9>& TabellaB9();

// Tables B.11 (U_W up to 12 kV) and B.12 (U_W from 16 kV): P_LD of a line
// whose screen is bonded to the equipment's bar, by the screen's resistance
// (rows) and the equipment's withstand voltage (columns). An unshielded line
// or an unbonded screen has P_LD 1.
struct TabellaPld2024
{
    const char* numero;
    QString titolo;
    std::vector<double> UW; // kV, the columns
    struct Riga
    {
        SchermoCollegato schermo;
        QString didascalia;
        std::vector<double> valori; // by column
    };
    std::vector<Riga> righe;
};
const TabellaPld2024& TabellaB11();
const TabellaPld2024& TabellaB12();
// The caption of SchermoCollegato::Nessuno (P_LD 1).
QString DidascaliaSchermoNonCollegato();
// P_LD of a line's screen at a system's U_W: the column at or below U_W
// (below the first column, the first).
double FattorePLD(SchermoCollegato schermo, double UW);

// Table C.2: the loss classes. Each loss's default is the highest value of
// its range; L_F1 and L_F2 share one range, as L_O1 and L_O2 do.
struct VocePerdita
{
    ClassePerdita classe;
    QString didascalia; // "Bassa"
    QString esempi;
    double LT, LD;
    double LF_min, LF_max;
    double LO_min, LO_max;
};
const std::array<VocePerdita, 4>& TabellaC2();
const VocePerdita& PerditeDellaClasse(ClassePerdita classe);
// The file's word for the class: "bassa", "normale", "alta", "molto alta".
QString NomeClassePerdita(ClassePerdita classe);

// Whether a value belongs to its table: one of its rows, or for a product
// table a product of distinct rows.
bool ValoreDellaTabella(const TabellaRischio& tabella, double valore);

// The thresholds not in a table.
constexpr double kRischioTollerabile2024 = 1e-5; // R_T, per year
constexpr double kFrequenzaCritici = 0.1;        // F_T, per year, critical internal systems
constexpr double kFrequenzaNonCritici = 1.0;     // F_T, per year, the others
constexpr double kUWLineaPredefinita = 2.5;      // kV, a line that feeds no system
constexpr double kOreAnno2024 = 8760.0;

// The readings taken where the sources leave a choice, each as the page
// says it.
struct SceltaDiLettura
{
    const char* chiave; // "PSPD_oltre_LPL_I"
    QString testo;      // one Italian sentence
};
const std::vector<SceltaDiLettura>& ScelteDiLettura();
