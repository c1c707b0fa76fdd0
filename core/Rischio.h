#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The input and the result of the risk R and the frequency of damage F of
// CEI EN IEC 62305-2 (IEC 62305-2:2024), zone by zone, for one structure and
// its lines. Members carry the keys of the assessment file's "rischio"
// object; factors are the tables' values as numbers (core/TabelleRischio.h).
// No I/O here: the file reader and writer and the screens build on these.

// The edition an assessment's risk follows.
enum class Edizione
{
    Iec2010, // CEI EN 62305-2:2013 (IEC 62305-2:2010): the R1 of core/R1.h
    Iec2024  // CEI EN IEC 62305-2 (IEC 62305-2:2024): this engine
};

// Where the density comes from: the lightning data service's certificate and
// the site's coordinates (WGS84). Each part may be missing.
struct FonteDensita
{
    QString riferimento;
    QString data;
    std::optional<double> lat;
    std::optional<double> lon;
    friend bool operator==(const FonteDensita&, const FonteDensita&) = default;
};

struct StrutturaRischio
{
    double L = 0, W = 0, H = 0; // m
    double CD = 1;              // Table A.1
    // One of the two: the flash density NG (then NSG = k·NG) or the
    // strike-point density NSG itself, per km² and year.
    std::optional<double> NG;
    std::optional<double> NSG;
    double k = 2;             // NSG/NG; NM and NI carry 1/k also when NSG is given
    double PS = 1;            // Table B.4
    double PLPS = 1;          // Table B.3
    double PEB = 1;           // Table B.13: the lines' entrance bonding, unless a line has its own
    double PTWS = 1;          // thunderstorm warning system: 1 without one
    double KS1 = 1;           // the structure's spatial shield
    double RT = 1e-5;         // tolerable risk, per year
    bool oltre_LPL_I = false; // SPDs "better than LPL I" (0,002) may be proposed
    FonteDensita fonte_densita;
    friend bool operator==(const StrutturaRischio&, const StrutturaRischio&) = default;
};

// One section of a line, with its Tables A.2, A.4 and A.3 factors.
struct TrattaLinea
{
    double LL = 1000; // m
    double CI = 1;
    double CE = 1;
    double CT = 1;
    friend bool operator==(const TrattaLinea&, const TrattaLinea&) = default;
};

// A line's screen bonded to the equipment's bar, by its resistance (Table B.11
// rows); Nessuno for an unshielded line or a screen not bonded there.
enum class SchermoCollegato
{
    Nessuno,
    Rs5_20, // 5 < RS <= 20 ohm/km: "5-20"
    Rs1_5,  // 1 < RS <= 5 ohm/km: "1-5"
    Rs1     // RS <= 1 ohm/km: "<=1"
};

// The structure at a line's far end.
struct AdiacenteLinea
{
    double L = 0, W = 0, H = 0; // m
    double CDJ = 1;             // Table A.1
    friend bool operator==(const AdiacenteLinea&, const AdiacenteLinea&) = default;
};

struct LineaRischio
{
    QString nome;
    // From the far end (where the adjacent structure stands) towards the
    // structure: NDJ takes the CT of the first.
    std::vector<TrattaLinea> tratte;
    double CLD = 1, CLI = 1; // one row of Table B.9
    SchermoCollegato schermo = SchermoCollegato::Nessuno;
    // kV: for P_LD in RU and RV and for the output's NI. Without it the lowest
    // UW of the systems the line feeds, else 2,5.
    std::optional<double> UW;
    std::optional<double> PEB; // else the structure's
    std::optional<AdiacenteLinea> adiacente;
    friend bool operator==(const LineaRischio&, const LineaRischio&) = default;
};

// Table C.2's loss classes.
enum class ClassePerdita
{
    Bassa,
    Normale,
    Alta,
    MoltoAlta
};

// An internal system of a zone.
struct ImpiantoInterno
{
    // The line that feeds it (one serving the zone), or none: a system with
    // no external line, whose C_LD is 0 when its wiring is shielded, else 1.
    std::optional<QString> linea;
    double UW = 2.5; // kV
    double KS2 = 1;
    double KS3 = 1;  // Table B.10
    double PSPD = 1; // Tables B.7/B.8: coordinated SPDs
    bool schermato = false;
    friend bool operator==(const ImpiantoInterno&, const ImpiantoInterno&) = default;
};

struct ZonaRischio
{
    QString nome;
    bool esterna = false;
    double tz = 0;    // hours a year with people present
    double te = 8760; // hours a year the internal systems are exposed
    double rt = 1e-5; // Table B.2
    double Pam = 1;   // Table B.1, or a product of its rows
    double PO = 0;    // 1 when people are exposed on the structure (a roof)
    double rf = 0;    // Table B.6
    double rp = 1;    // Table B.5
    bool esplosione = false;
    bool litio = false; // lithium-ion batteries
    ClassePerdita classe = ClassePerdita::Normale;
    // Table C.2's losses: by default the class's (the highest of each range).
    std::optional<double> LT, LD, LF1, LF2, LO1, LO2;
    bool vita = false;    // a failure of internal systems endangers life
    bool critici = false; // critical internal systems: FT 0,1 by default
    // The lines that serve the zone by name; none = every line.
    std::optional<QStringList> linee;
    std::optional<double> FT;
    std::vector<ImpiantoInterno> impianti;
    friend bool operator==(const ZonaRischio&, const ZonaRischio&) = default;
};

// The whole risk input: the file's "rischio" object.
struct IngressiRischio
{
    Edizione edizione = Edizione::Iec2024;
    StrutturaRischio struttura;
    std::vector<LineaRischio> linee;
    std::vector<ZonaRischio> zone;
    friend bool operator==(const IngressiRischio&, const IngressiRischio&) = default;
};

// ---- The result ----------------------------------------------------------

// One line's events and the factors they were taken with.
struct RisultatoLinea
{
    QString nome;
    double AL = 0;  // m², summed over the sections
    double NL = 0;  // per year, summed over the sections
    double UW = 0;  // kV used for NI here and for P_LD in RU and RV
    double rI = 0;  // m, at UW
    double AI = 0;  // m², summed over the sections, at UW
    double NI = 0;  // per year, at UW
    double ADJ = 0; // m², 0 without an adjacent structure
    double NDJ = 0;
    double PEB = 1; // used
    double PLD = 1; // Table B.11/B.12 at UW, for RU and RV
};

// A line as one zone sees it.
struct FattoriZonaLinea
{
    QString nome;
    bool serve = false; // the line reaches the zone (RU, RV)
    double PU = 0, PV = 0;
    // The internal system on this line whose contribution counted (the
    // largest: reading 5), its P_LD and N_I at its UW; -1 when none.
    int impianto = -1;
    double PLD_W = 0, NI_Z = 0;
    double PW = 0, PZ = 0;
    double RU = 0, RV = 0, RW = 0, RZ = 0;
    double FW = 0, FZ = 0;
};

// Every factor a zone's components used, after the silent rules.
struct FattoriZona
{
    double PP = 0, Pe = 0;
    double PAT = 0, PAD = 0, PB = 0, PC = 0, PM = 0;
    // After the credit rule (reading 3): P_am on RAT and RAD, rp on RB and
    // the SPDs on P_C are 1 without an LPS or a natural one.
    double Pam = 0;
    double rp = 0;   // after the explosion and lithium rule: on RV
    double rp_B = 0; // on RB
    bool SPD_su_PC = false;
    std::vector<double> PMS;                       // by internal system
    std::vector<double> CLD;                       // by internal system
    std::vector<int> linea_impianto;               // by internal system: its line's index, -1 for none
    ClassePerdita classe = ClassePerdita::Normale; // after the explosion rule
    double LT = 0, LD = 0, LF1 = 0, LF2 = 0;
    double LO1 = 0, LO2 = 0; // 0 where they do not apply
    // The silent rules, as applied to this zone.
    bool classe_da_esplosione = false;   // "molto alta" because of esplosione
    bool LO1_da_esplosione = false;      // L_O1 counted as if life were endangered
    bool LO2_da_esplosione = false;      // L_O2 added
    bool rp_uno = false;                 // rp = 1 because of esplosione or litio
    std::vector<FattoriZonaLinea> linee; // in the order of the input's lines
};

struct RisultatoZona
{
    QString nome;
    double RAT = 0, RAD = 0, RB = 0, RC = 0, RM = 0, RU = 0, RV = 0, RW = 0, RZ = 0;
    double R = 0, RL1 = 0, RL2 = 0;
    double FC = 0, FM = 0, FW = 0, FZ = 0, F = 0;
    double RT = 0, FT = 0;
    bool R_tollerabile = false; // R <= RT
    bool F_tollerabile = false; // F <= FT
    FattoriZona fattori;
};

// One combination of measures of the lightest-protection search: the LPS's
// P_LPS (Table B.3), the entrance bonding's P_EB on every line (Table B.13)
// and the coordinated SPDs' P_SPD on every internal system (Tables B.7/B.8).
struct CombinazioneProtezione
{
    double PLPS = 1;
    double PEB = 1;
    double PSPD = 1;
};

// What the search found: the first combination that suffices, or none, with
// the names of the zones that stay above with the strongest combination.
struct EsitoProtezione
{
    std::optional<CombinazioneProtezione> combinazione;
    QStringList zone_sopra;
    int combinazioni_provate = 0;
};

// The what-if grid: LPS classes (rows: none, IV, III, II, I) by coordinated
// SPD levels (columns: none, III-IV, II, I, and 0,002 when allowed), each
// with the class's own entrance bonding; each cell the highest zone R and F.
struct CellaSeNoi
{
    CombinazioneProtezione combinazione;
    double R_max = 0;
    QString zona_R_max;
    double F_max = 0;
    QString zona_F_max;
};
struct GrigliaSeNoi
{
    std::vector<double> PLPS;                   // rows
    std::vector<double> PSPD;                   // columns
    std::vector<std::vector<CellaSeNoi>> celle; // [row][column]
    // The cell of the structure as given, when it is one of the grid's.
    std::optional<int> riga_attuale, colonna_attuale;
};

struct RisultatoRischio
{
    Edizione edizione = Edizione::Iec2024;
    double NSG = 0;
    double AD = 0, ND = 0;
    double PS = 0; // used: 1 with an LPS (Table B.4 note)
    // An LPS, or a natural one (a continuous metal or reinforced-concrete
    // frame, P_S 0,5): the measures of reading 3 count.
    bool LPS_o_naturale = false;
    double UW_M = 0, rM = 0; // the lowest UW of all internal systems (reading 2)
    double AM = 0, NM = 0;   // 0 when no zone has an internal system
    std::vector<RisultatoLinea> linee;
    std::vector<RisultatoZona> zone;
    bool conforme = false;               // every zone within RT and FT
    EsitoProtezione protezione_minima_R; // for R alone
    EsitoProtezione protezione_minima;   // for R and F together
    GrigliaSeNoi griglia;
};
