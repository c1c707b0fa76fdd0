/*
 * Answers the questions of a state, region, province and municipality chooser from one constant
 * table. The lookup functions scan that table by exact name and hand back Qt strings, while the
 * two small states are handled apart through their codes, because they have no row in it. A choice
 * flows downwards: a state gives regions and provinces, a region gives provinces, and a province
 * gives the row to preselect in a municipality list supplied by the caller. Nothing is modified
 * after it is built, so the calls need no particular order.
 */
#include "location/CatalogoTerritorio.h"

namespace {

struct Provincia
{
    // Both the displayed text and the lookup key, so a change here also changes what callers must
    // pass: "Forlì" is found, "FORLÌ" is not.
    const char16_t* nome;
    // Zero-based position in the municipality list, so 0 is a real row (BRINDISI) and not a sign
    // that the row is unknown.
    int riga;
    const char16_t* capoluogo = nullptr; // when its name is not the province's
};

struct Regione
{
    const char16_t* nome;
    QList<Provincia> province; // displayed (case-insensitive) order
    // Has to repeat the name of one of the provinces above, since it becomes the shown item of a
    // chooser filled from them; nothing checks this.
    const char16_t* predefinita;
};

const QString kItalia = QStringLiteral("ITALIA");
const QString kSanMarino = QStringLiteral("REPUBBLICA DI SAN MARINO");
const QString kVaticano = QStringLiteral("CITTA DEL VATICANO");
// The two codes stand in for both the region and the province of a small state, so the same text
// is offered at both levels.
const QString kRsm = QStringLiteral("RSM");
const QString kScv = QStringLiteral("SCV");
// The small states' municipalities, which stand as their capitals.
const QString kCapoluogoRsm = QStringLiteral("SAN MARINO");
const QString kCapoluogoScv = QStringLiteral("CITTA DEL VATICANO");

// The table is built on the first call and lives until the program ends. The two finders below
// return pointers into it, which stay valid only because the list is never changed.
const QList<Regione>& Regioni()
{
    static const QList<Regione> regioni = {
        {u"ABRUZZO", {{u"CHIETI", 20}, {u"L^AQUILA", 48}, {u"PESCARA", 27}, {u"TERAMO", 41}}, u"L^AQUILA"},
        {u"BASILICATA", {{u"MATERA", 13}, {u"POTENZA", 63}}, u"POTENZA"},
        {u"CALABRIA",
         {{u"CATANZARO", 12},
          {u"COSENZA", 44},
          {u"CROTONE", 9},
          {u"REGGIO CALABRIA", 62, u"REGGIO DI CALABRIA"},
          {u"VIBO VALENTIA", 46}},
         u"REGGIO CALABRIA"},
        {u"CAMPANIA",
         {{u"AVELLINO", 7}, {u"BENEVENTO", 7}, {u"CASERTA", 22}, {u"NAPOLI", 50}, {u"SALERNO", 116}},
         u"NAPOLI"},
        {u"EMILIA ROMAGNA",
         {{u"BOLOGNA", 5},
          {u"FERRARA", 7},
          {u"Forlì", 9, u"FORLÌ"},
          {u"MODENA", 22},
          {u"PARMA", 26},
          {u"PIACENZA", 32},
          {u"RAVENNA", 13},
          {u"REGGIO EMILIA", 32, u"REGGIO NELL^EMILIA"},
          {u"RIMINI", 13}},
         u"BOLOGNA"},
        {u"FRIULI VENEZIA GIULIA",
         {{u"GORIZIA", 6}, {u"PORDENONE", 31}, {u"TRIESTE", 5}, {u"UDINE", 129}},
         u"TRIESTE"},
        {u"LAZIO",
         {{u"FROSINONE", 37}, {u"LATINA", 10}, {u"RIETI", 58}, {u"ROMA", 95}, {u"VITERBO", 58}},
         u"ROMA"},
        {u"LIGURIA", {{u"GENOVA", 24}, {u"IMPERIA", 31}, {u"LA SPEZIA", 14}, {u"SAVONA", 55}}, u"GENOVA"},
        {u"LOMBARDIA",
         {{u"BERGAMO", 24},
          {u"BRESCIA", 28},
          {u"COMO", 54},
          {u"CREMONA", 35},
          {u"LECCO", 41},
          {u"LODI", 30},
          {u"MANTOVA", 29},
          {u"MILANO", 107},
          {u"PAVIA", 109},
          {u"SONDRIO", 60},
          {u"VARESE", 133}},
         u"MILANO"},
        {u"MARCHE", {{u"ANCONA", 1}, {u"ASCOLI PICENO", 6}, {u"MACERATA", 22}, {u"PESARO", 43}}, u"ANCONA"},
        {u"MOLISE", {{u"CAMPOBASSO", 5}, {u"ISERNIA", 22}}, u"CAMPOBASSO"},
        {u"PIEMONTE",
         {{u"ALESSANDRIA", 2},
          {u"ASTI", 4},
          {u"BIELLA", 3},
          {u"CUNEO", 77},
          {u"NOVARA", 59},
          {u"TORINO", 271},
          {u"VERBANO - CUSIO - OSSOLA", 71, u"VERBANIA"},
          {u"VERCELLI", 82}},
         u"TORINO"},
        {u"PUGLIA",
         {{u"BARI", 5}, {u"BRINDISI", 0}, {u"FOGGIA", 23}, {u"LECCE", 35}, {u"TARANTO", 27}},
         u"BARI"},
        {u"SARDEGNA", {{u"CAGLIARI", 8}, {u"NUORO", 51}, {u"ORISTANO", 38}, {u"SASSARI", 70}}, u"CAGLIARI"},
        {u"SICILIA",
         {{u"AGRIGENTO", 0},
          {u"CALTANISSETTA", 3},
          {u"CATANIA", 14},
          {u"ENNA", 8},
          {u"MESSINA", 48},
          {u"PALERMO", 53},
          {u"RAGUSA", 8},
          {u"SIRACUSA", 18},
          {u"TRAPANI", 21}},
         u"PALERMO"},
        {u"TOSCANA",
         {{u"AREZZO", 1},
          {u"FIRENZE", 14},
          {u"GROSSETO", 10},
          {u"LIVORNO", 8},
          {u"LUCCA", 16},
          {u"MASSA CARRARA", 9, u"MASSA"},
          {u"PISA", 25},
          {u"PISTOIA", 14},
          {u"PRATO", 4},
          {u"SIENA", 31}},
         u"FIRENZE"},
        {u"TRENTINO ALTO ADIGE", {{u"BOLZANO", 7}, {u"TRENTO", 201}}, u"TRENTO"},
        {u"UMBRIA", {{u"PERUGIA", 38}, {u"TERNI", 32}}, u"PERUGIA"},
        {u"VALLE D^AOSTA", {{u"AOSTA", 2}}, u"AOSTA"},
        {u"VENETO",
         {{u"BELLUNO", 5},
          {u"PADOVA", 61},
          {u"ROVIGO", 41},
          {u"TREVISO", 85},
          {u"VENEZIA", 41},
          {u"VERONA", 90},
          {u"VICENZA", 114}},
         u"VENEZIA"},
    };
    return regioni;
}

const Regione* TrovaRegione(const QString& nome)
{
    for (const Regione& r : Regioni()) {
        if (nome == QStringView(r.nome)) {
            return &r;
        }
    }
    return nullptr;
}

// Searches across all regions without being told which one, so a province name must be unique in
// the whole table; with a duplicate the first region would win.
const Provincia* TrovaProvincia(const QString& nome)
{
    for (const Regione& r : Regioni()) {
        for (const Provincia& p : r.province) {
            if (nome == QStringView(p.nome)) {
                return &p;
            }
        }
    }
    return nullptr;
}

// Falls back to the province's own name when no separate capital is given: "PISA" gives "PISA",
// "MASSA CARRARA" gives "MASSA".
QString Capoluogo(const Provincia& p)
{
    return QString::fromUtf16(p.capoluogo ? p.capoluogo : p.nome);
}

// Offers the provinces in table order but shows the region's default, which need not be the first:
// ABRUZZO lists CHIETI first and shows L^AQUILA.
SceltaTerritorio SceltaProvince(const Regione& r)
{
    SceltaTerritorio s;
    for (const Provincia& p : r.province) {
        s.voci.append(QString::fromUtf16(p.nome));
    }
    s.mostrata = QString::fromUtf16(r.predefinita);
    return s;
}

SceltaTerritorio SceltaSingola(const QString& codice)
{
    return {{codice}, codice};
}

} // namespace

// These are the same constants that RegioniDelloStato compares with, so each item offered here is
// recognised there.
QStringList StatiCatalogo()
{
    return {kItalia, kSanMarino, kVaticano};
}

// Both choosers are returned together so that the provinces always belong to the region being
// shown. For a small state each chooser holds just its code.
std::optional<CambioStato> RegioniDelloStato(const QString& stato)
{
    if (stato == kItalia) {
        CambioStato c;
        for (const Regione& r : Regioni()) {
            c.regioni.voci.append(QString::fromUtf16(r.nome));
        }
        // The first region is the one displayed, so the province chooser must be filled from it as
        // well: ITALIA shows ABRUZZO, with L^AQUILA as its province. The table must not be empty
        // here.
        const Regione& prima = Regioni().front();
        c.regioni.mostrata = QString::fromUtf16(prima.nome);
        c.province = SceltaProvince(prima);
        return c;
    }
    if (stato == kSanMarino) {
        return CambioStato{SceltaSingola(kRsm), SceltaSingola(kRsm)};
    }
    if (stato == kVaticano) {
        return CambioStato{SceltaSingola(kScv), SceltaSingola(kScv)};
    }
    return std::nullopt;
}

std::optional<SceltaTerritorio> ProvinceDellaRegione(const QString& regione)
{
    if (const Regione* r = TrovaRegione(regione)) {
        return SceltaProvince(*r);
    }
    return std::nullopt;
}

// The codes are answered before the table is searched, because they are not in it. The result is
// not checked against any real list; RigaDaSelezionare does that.
std::optional<int> RigaPreselezionata(const QString& provincia)
{
    if (provincia == kRsm || provincia == kScv) {
        return 0;
    }
    if (const Provincia* p = TrovaProvincia(provincia)) {
        return p->riga;
    }
    return std::nullopt;
}

std::optional<QString> CapoluogoDi(const QString& provincia)
{
    if (provincia == kRsm) {
        return kCapoluogoRsm;
    }
    if (provincia == kScv) {
        return kCapoluogoScv;
    }
    if (const Provincia* p = TrovaProvincia(provincia)) {
        return Capoluogo(*p);
    }
    return std::nullopt;
}

// The name match is exact and takes the first occurrence. For "MASSA CARRARA" it looks for
// "MASSA"; if that is absent, row 9 is used only when the list has at least ten entries. An empty
// list therefore gives no row.
std::optional<int> RigaDaSelezionare(const QString& provincia, const QStringList& comuni)
{
    const std::optional<QString> capoluogo = CapoluogoDi(provincia);
    if (!capoluogo) {
        return std::nullopt;
    }
    // By name first: the catalogue's rows were counted on another list of
    // records, and point at the capital only where the lists agree.
    if (const qsizetype riga = comuni.indexOf(*capoluogo); riga >= 0) {
        return int(riga);
    }
    // The stored row may lie beyond a shorter list, so it is checked against the size before a
    // caller can use it as an index.
    const std::optional<int> riga = RigaPreselezionata(provincia);
    if (riga && *riga >= 0 && *riga < comuni.size()) {
        return riga;
    }
    return std::nullopt;
}

// Flattens the table into self-contained entries, with the capital already resolved, so a caller
// can walk them without knowing the region structure.
QList<VoceProvincia> TutteLeProvince()
{
    QList<VoceProvincia> voci;
    for (const Regione& r : Regioni()) {
        for (const Provincia& p : r.province) {
            voci.append(
                {kItalia, QString::fromUtf16(r.nome), QString::fromUtf16(p.nome), p.riga, Capoluogo(p)});
        }
    }
    // The small states come last and repeat their code as region and province, matching what
    // RegioniDelloStato offers; row 0 agrees with RigaPreselezionata.
    voci.append({kSanMarino, kRsm, kRsm, 0, kCapoluogoRsm});
    voci.append({kVaticano, kScv, kScv, 0, kCapoluogoScv});
    return voci;
}
