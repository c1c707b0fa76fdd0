#include "core/TabelleRischio.h"

#include <cmath>

// Every value is written as the standard prints it, so each one is the double
// nearest to its decimal and equal to the same number read from a file.

const TabellaRischio& TabellaA1()
{
    // The standard's own wording, which tells "higher" from "same or lower".
    static const TabellaRischio tabella{
        "A.1",
        "CD",
        QStringLiteral("Fattore di posizione CD"),
        {
            {QStringLiteral("Struttura circondata da oggetti più alti"), 0.25},
            {QStringLiteral("Struttura circondata da oggetti della stessa altezza o più bassi"), 0.5},
            {QStringLiteral("Struttura isolata: nessun altro oggetto nelle vicinanze"), 1.0},
            {QStringLiteral("Struttura isolata sulla cima di una collina o di un'altura"), 2.0},
        },
    };
    return tabella;
}

const TabellaRischio& TabellaA2()
{
    static const TabellaRischio tabella{
        "A.2",
        "CI",
        QStringLiteral("Fattore di installazione della linea CI"),
        {
            {QStringLiteral("Linea aerea"), 1.0},
            {QStringLiteral("Linea interrata"), 0.3},
            {QStringLiteral("Linea interrata posata interamente entro un dispersore magliato"), 0.01},
        },
    };
    return tabella;
}

const TabellaRischio& TabellaA3()
{
    static const TabellaRischio tabella{
        "A.3",
        "CT",
        QStringLiteral("Fattore di tipo della linea CT"),
        {
            {QStringLiteral("Linea di energia BT, di telecomunicazione o di segnale"), 1.0},
            {QStringLiteral("Linea di energia AT con trasformatore AT/BT ad avvolgimenti separati"), 0.2},
        },
    };
    return tabella;
}

const TabellaRischio& TabellaA4()
{
    static const TabellaRischio tabella{
        "A.4",
        "CE",
        QStringLiteral("Fattore ambientale della linea CE"),
        {
            {QStringLiteral("Rurale"), 1.0},
            {QStringLiteral("Suburbano"), 0.5},
            {QStringLiteral("Urbano"), 0.1},
            {QStringLiteral("Urbano con edifici più alti di 20 m"), 0.01},
        },
    };
    return tabella;
}

const TabellaRischio& TabellaB1()
{
    static const TabellaRischio tabella{
        "B.1",
        "Pam",
        QStringLiteral("Probabilità Pam secondo le misure di protezione delle persone"),
        {
            {QStringLiteral("Nessuna misura di protezione"), 1.0},
            {QStringLiteral("Cartelli di avvertimento"), 0.1},
            {QStringLiteral("Isolamento elettrico delle parti accessibili (ad es. almeno 3 mm di polietilene "
                            "reticolato)"),
             0.01},
            {QStringLiteral("Efficace equipotenzializzazione del suolo (dispersore magliato)"), 0.01},
            {QStringLiteral("LPS naturale: struttura metallica o in cemento armato estesa e continua"),
             0.001},
            {QStringLiteral("Barriere fisiche o restrizioni di accesso"), 0.0},
        },
        true,
    };
    return tabella;
}

const TabellaRischio& TabellaB2()
{
    // No row with rt = 0 (reading 7).
    static const TabellaRischio tabella{
        "B.2",
        "rt",
        QStringLiteral("Fattore di riduzione rt secondo il tipo di suolo o pavimento"),
        {
            {QStringLiteral("Terreno agricolo, calcestruzzo (resistenza di contatto fino a 1 kΩ)"), 1e-2},
            {QStringLiteral("Marmo, ceramica"), 1e-3},
            {QStringLiteral("Ghiaia, moquette, tappeti"), 1e-4},
            {QStringLiteral("Asfalto, linoleum, legno (resistenza di contatto di almeno 100 kΩ)"), 1e-5},
        },
    };
    return tabella;
}

const TabellaRischio& TabellaB3()
{
    static const TabellaRischio tabella{
        "B.3",
        "PLPS",
        QStringLiteral("Probabilità PLPS secondo la classe dell'LPS"),
        {
            {QStringLiteral("Struttura non protetta da LPS"), 1.0},
            {QStringLiteral("LPS di classe IV"), 0.2},
            {QStringLiteral("LPS di classe III"), 0.1},
            {QStringLiteral("LPS di classe II"), 0.05},
            {QStringLiteral("LPS di classe I"), 0.02},
            {QStringLiteral("Captatori di classe I con struttura metallica continua o in cemento armato come "
                            "calata naturale"),
             0.01},
            {QStringLiteral(
                 "Tetto metallico con captatori completi e struttura metallica continua o in cemento "
                 "armato come calata naturale"),
             0.001},
        },
    };
    return tabella;
}

const TabellaRischio& TabellaB4()
{
    // With an LPS P_S is 1 whatever the structure (the table's note).
    static const TabellaRischio tabella{
        "B.4",
        "PS",
        QStringLiteral("Probabilità PS secondo il tipo di struttura"),
        {
            {QStringLiteral("Struttura in muratura o in legno"), 1.0},
            {QStringLiteral("Struttura in cemento armato continuo o con telaio metallico interconnesso"),
             0.5},
        },
    };
    return tabella;
}

const TabellaRischio& TabellaB5()
{
    static const TabellaRischio tabella{
        "B.5",
        "rp",
        QStringLiteral("Fattore di riduzione rp secondo le misure antincendio"),
        {
            {QStringLiteral("Nessuna misura antincendio"), 1.0},
            {QStringLiteral("Estintori, idranti, allarmi manuali, compartimenti antincendio, vie di fuga "
                            "protette"),
             0.5},
            {QStringLiteral("Impianti automatici di estinzione o di allarme (protetti dalle sovratensioni, "
                            "vigili del fuoco entro 10 minuti)"),
             0.2},
        },
    };
    return tabella;
}

const TabellaRischio& TabellaB6()
{
    static const TabellaRischio tabella{
        "B.6",
        "rf",
        QStringLiteral("Fattore di riduzione rf secondo il rischio di incendio o di esplosione"),
        {
            {QStringLiteral("Esplosione: zone 0, 20 ed esplosivi solidi"), 1.0},
            {QStringLiteral("Esplosione: zone 1, 21"), 0.1},
            {QStringLiteral("Esplosione: zone 2, 22"), 1e-3},
            {QStringLiteral("Rischio di incendio elevato"), 0.1},
            {QStringLiteral("Rischio di incendio ordinario"), 1e-2},
            {QStringLiteral("Rischio di incendio ridotto"), 1e-3},
            {QStringLiteral("Nessun rischio di incendio o di esplosione"), 0.0},
        },
    };
    return tabella;
}

namespace {

// Tables B.7 and B.8 hold the same levels; only "better than LPL I" is
// the 0,002 of example F.4 (reading 1).
std::vector<VoceRischio> RigheSpdCoordinati()
{
    return {
        {QStringLiteral("Nessun sistema di SPD coordinati"), 1.0},
        {QStringLiteral("SPD coordinati per LPL III-IV"), 0.05},
        {QStringLiteral("SPD coordinati per LPL II"), 0.02},
        {QStringLiteral("SPD coordinati per LPL I"), 0.01},
        {QStringLiteral("SPD coordinati con caratteristiche migliori di LPL I"), 0.002},
    };
}

} // namespace

const TabellaRischio& TabellaB7()
{
    static const TabellaRischio tabella{
        "B.7",
        "PSPD",
        QStringLiteral("Probabilità PSPD degli SPD coordinati degli impianti di energia"),
        RigheSpdCoordinati(),
    };
    return tabella;
}

const TabellaRischio& TabellaB8()
{
    static const TabellaRischio tabella{
        "B.8",
        "PSPD",
        QStringLiteral("Probabilità PSPD degli SPD coordinati degli impianti di telecomunicazione"),
        RigheSpdCoordinati(),
    };
    return tabella;
}

const std::array<VoceCondizioneLinea, 9>& TabellaB9()
{
    static const std::array<VoceCondizioneLinea, 9> tabella{{
        {QStringLiteral("Linea aerea non schermata"), 1.0, 1.0},
        {QStringLiteral("Linea interrata non schermata"), 1.0, 1.0},
        {QStringLiteral("Linea di energia con neutro collegato a terra in più punti"), 1.0, 0.2},
        {QStringLiteral("Linea interrata schermata, schermo non collegato alla barra equipotenziale delle "
                        "apparecchiature"),
         1.0, 0.3},
        {QStringLiteral("Linea aerea schermata, schermo non collegato alla barra equipotenziale delle "
                        "apparecchiature"),
         1.0, 0.1},
        {QStringLiteral("Linea schermata, schermo collegato alla barra equipotenziale delle apparecchiature"),
         1.0, 0.0},
        {QStringLiteral("Cavo protetto contro il fulmine, o in condotti metallici collegati alla barra "
                        "equipotenziale"),
         0.0, 0.0},
        {QStringLiteral("Nessuna linea esterna"), 0.0, 0.0},
        {QStringLiteral("Interfacce isolanti secondo CEI EN IEC 62305-4"), 0.0, 0.0},
    }};
    return tabella;
}

const TabellaRischio& TabellaB10()
{
    static const TabellaRischio tabella{
        "B.10",
        "KS3",
        QStringLiteral("Fattore KS3 secondo il cablaggio interno"),
        {
            {QStringLiteral("Cavi non schermati, nessuna precauzione contro le spire (spire di circa 50 m²)"),
             1.0},
            {QStringLiteral("Cavi non schermati, spire di circa 25 m²"), 0.5},
            {QStringLiteral("Cavi non schermati, spire di circa 10 m²"), 0.2},
            {QStringLiteral("Conduttori nello stesso cavo o condotto (spire di circa 0,5 m²)"), 0.01},
            {QStringLiteral(
                 "Cavi schermati o in condotti metallici collegati alla barra equipotenziale a entrambe "
                 "le estremità"),
             1e-4},
        },
    };
    return tabella;
}

const TabellaRischio& TabellaB13()
{
    static const TabellaRischio tabella{
        "B.13",
        "PEB",
        QStringLiteral(
            "Probabilità PEB secondo il livello degli SPD di ingresso (collegamento equipotenziale)"),
        {
            {QStringLiteral("Nessun SPD di ingresso"), 1.0},
            {QStringLiteral("SPD di ingresso per LPL III-IV"), 0.05},
            {QStringLiteral("SPD di ingresso per LPL II"), 0.02},
            {QStringLiteral("SPD di ingresso per LPL I"), 0.01},
        },
    };
    return tabella;
}

const TabellaPld2024& TabellaB11()
{
    static const TabellaPld2024 tabella{
        "B.11",
        QStringLiteral("Probabilità PLD secondo la resistenza dello schermo e la tensione di tenuta UW"),
        {0.35, 0.5, 1.0, 1.5, 2.5, 4.0, 6.0, 12.0},
        {
            {SchermoCollegato::Rs5_20,
             QStringLiteral("Schermo collegato, 5 < RS ≤ 20 Ω/km"),
             {1.0, 1.0, 1.0, 1.0, 0.95, 0.9, 0.8, 0.4}},
            {SchermoCollegato::Rs1_5,
             QStringLiteral("Schermo collegato, 1 < RS ≤ 5 Ω/km"),
             {1.0, 1.0, 0.9, 0.8, 0.6, 0.3, 0.1, 0.02}},
            {SchermoCollegato::Rs1,
             QStringLiteral("Schermo collegato, RS ≤ 1 Ω/km"),
             {1.0, 0.85, 0.6, 0.4, 0.2, 0.04, 0.02, 0.005}},
        },
    };
    return tabella;
}

const TabellaPld2024& TabellaB12()
{
    static const TabellaPld2024 tabella{
        "B.12",
        QStringLiteral("Probabilità PLD per tensioni di tenuta UW di almeno 16 kV"),
        {16.0, 20.0, 40.0, 60.0, 75.0, 95.0},
        {
            {SchermoCollegato::Rs5_20,
             QStringLiteral("Schermo collegato, 5 < RS ≤ 20 Ω/km"),
             {0.3, 0.15, 0.03, 0.01, 0.007, 0.005}},
            {SchermoCollegato::Rs1_5,
             QStringLiteral("Schermo collegato, 1 < RS ≤ 5 Ω/km"),
             {0.01, 0.007, 0.0015, 0.001, 4e-4, 2e-4}},
            {SchermoCollegato::Rs1,
             QStringLiteral("Schermo collegato, RS ≤ 1 Ω/km"),
             {0.002, 0.0015, 4e-4, 1.5e-4, 1e-4, 0.7e-4}},
        },
    };
    return tabella;
}

QString DidascaliaSchermoNonCollegato()
{
    return QStringLiteral("Linea non schermata, o schermo non collegato alla barra equipotenziale delle "
                          "apparecchiature");
}

double FattorePLD(SchermoCollegato schermo, double UW)
{
    if (schermo == SchermoCollegato::Nessuno) {
        return 1.0;
    }
    const TabellaPld2024& tabella = UW >= TabellaB12().UW.front() ? TabellaB12() : TabellaB11();
    // Between two columns the one at or below U_W: the cautious side
    // (reading of the column rule).
    std::size_t colonna = 0;
    for (std::size_t c = 0; c < tabella.UW.size(); ++c) {
        if (tabella.UW[c] <= UW) {
            colonna = c;
        }
    }
    for (const auto& riga : tabella.righe) {
        if (riga.schermo == schermo) {
            return riga.valori[colonna];
        }
    }
    return 1.0;
}

const std::array<VocePerdita, 4>& TabellaC2()
{
    // L_D is the one value the sources give (10⁻¹); L_T is 10⁻² in every class.
    static const std::array<VocePerdita, 4> tabella{{
        {ClassePerdita::Bassa, QStringLiteral("Bassa"),
         QStringLiteral("Proprietà private: case, appartamenti, aziende agricole"), 1e-2, 1e-1, 2e-3, 2e-2,
         1e-5, 1e-4},
        {ClassePerdita::Normale, QStringLiteral("Normale"),
         QStringLiteral("Aperte al pubblico: scuole, uffici, alberghi, negozi, chiese"), 1e-2, 1e-1, 5e-3,
         5e-2, 1e-5, 5e-4},
        {ClassePerdita::Alta, QStringLiteral("Alta"),
         QStringLiteral("Reparti ospedalieri, carceri, sale controllo, centrali elettriche, musei e beni "
                        "culturali"),
         1e-2, 1e-1, 1e-2, 1e-1, 1e-4, 1e-3},
        {ClassePerdita::MoltoAlta, QStringLiteral("Molto alta"),
         QStringLiteral("Rischio di esplosione, sale operatorie, terapia intensiva"), 1e-2, 1e-1, 1e-2, 2e-1,
         1e-3, 1e-2},
    }};
    return tabella;
}

const VocePerdita& PerditeDellaClasse(ClassePerdita classe)
{
    // The rows are in the enum's order (the table's test checks each).
    return TabellaC2()[static_cast<std::size_t>(classe)];
}

QString NomeClassePerdita(ClassePerdita classe)
{
    switch (classe) {
    case ClassePerdita::Bassa:
        return QStringLiteral("bassa");
    case ClassePerdita::Normale:
        return QStringLiteral("normale");
    case ClassePerdita::Alta:
        return QStringLiteral("alta");
    case ClassePerdita::MoltoAlta:
        return QStringLiteral("molto alta");
    }
    return {};
}

namespace {

bool Uguali(double a, double b)
{
    return std::fabs(a - b) <= 1e-12 * std::fmax(std::fabs(a), std::fabs(b));
}

// Whether valore is a product of the rows from `da` on, each used once.
bool ProdottoDaRiga(const std::vector<VoceRischio>& righe, std::size_t da, double prodotto, double valore)
{
    if (Uguali(prodotto, valore)) {
        return true;
    }
    for (std::size_t i = da; i < righe.size(); ++i) {
        if (ProdottoDaRiga(righe, i + 1, prodotto * righe[i].valore, valore)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool ValoreDellaTabella(const TabellaRischio& tabella, double valore)
{
    for (const auto& riga : tabella.righe) {
        if (riga.valore == valore) {
            return true;
        }
    }
    return tabella.prodotto && ProdottoDaRiga(tabella.righe, 0, 1.0, valore);
}

const std::vector<SceltaDiLettura>& ScelteDiLettura()
{
    static const std::vector<SceltaDiLettura> scelte{
        {"PSPD_oltre_LPL_I",
         QStringLiteral("SPD coordinati con caratteristiche migliori di LPL I: PSPD = 0,002 (il valore "
                        "dell'esempio F.4), proposti solo se ammessi per la struttura.")},
        {"NM_una_volta",
         QStringLiteral(
             "AM e NM calcolati una sola volta per la struttura, alla tensione di tenuta UW più bassa "
             "fra tutti gli impianti interni, compresi quelli senza linea esterna.")},
        {"credito_LPS",
         QStringLiteral(
             "Per i fulmini sulla struttura, Pam (su RAT e RAD), rp (su RB) e gli SPD coordinati (su PC) "
             "contano solo con un LPS o con un LPS naturale (struttura metallica o in cemento armato "
             "continua, PS = 0,5).")},
        {"Pam_linee", QStringLiteral("Per i fulmini sulle linee, Pam riduce RU anche senza LPS.")},
        {"FT_predefinita",
         QStringLiteral("FT predefinita: 0,1 all'anno dove gli impianti interni della zona sono critici, 1 "
                        "altrimenti; si può impostare zona per zona.")},
        {"impianti_stessa_linea",
         QStringLiteral(
             "Più impianti interni sulla stessa linea: RW e RZ (e FW, FZ) sono quelli dell'impianto con "
             "il contributo maggiore.")},
        {"linee_zone",
         QStringLiteral(
             "RU e RV giungono a ogni zona interna da ogni linea, salvo che la zona indichi le linee "
             "che la servono.")},
        {"zone_esterne",
         QStringLiteral(
             "Le zone esterne alla struttura hanno solo RAT e RAD: i loro impianti interni non entrano "
             "nel calcolo.")},
        {"rt_zero", QStringLiteral("La tabella B.2 non ha una riga con rt = 0.")},
        {"PP_esatta", QStringLiteral("PP = tz/8760 e Pe = te/8760 esattamente, senza arrotondamenti.")},
        {"colonna_PLD",
         QStringLiteral(
             "PLD: fra due colonne delle tabelle B.11 e B.12 si prende quella della tensione di tenuta "
             "uguale o inferiore a UW.")},
        {"protezione_minima",
         QStringLiteral(
             "Protezione minima: prima la classe di LPS più bassa (nessuno, IV, III, II, I) con gli SPD "
             "di ingresso che la classe richiede; poi il livello più basso di SPD coordinati (nessuno, "
             "III-IV, II, I); poi gli SPD di ingresso più leggeri, non inferiori a quelli della classe. "
             "Vale la prima combinazione che porta ogni zona entro RT (ed entro FT, nella ricerca che "
             "comprende F).")},
        {"griglia",
         QStringLiteral(
             "Nella griglia delle alternative ogni casella tiene gli SPD di ingresso immessi, portati "
             "almeno al livello richiesto dalla classe di LPS; il resto resta come immesso.")},
    };
    return scelte;
}
