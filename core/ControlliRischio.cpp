/*
 * Checks a risk input from the edition through the structure and the lines to the zones, and
 * answers with the first refusal in that order. One Verifica object is passed by reference through
 * all the steps and holds that refusal. The steps do not return early: they run to their end after
 * a failure, so each must cope with data already found wrong, such as an empty list. Lines come
 * before zones because zones and their systems refer to lines by name.
 */
#include "core/ControlliRischio.h"

#include "core/TabelleRischio.h"

#include <QSet>
#include <cmath>
#include <limits>

namespace {

// Numbers as the file writes them (a point), since the path names the file.
QString Numero(double valore)
{
    // Fifteen significant digits hide the binary remainder of a double: 0.1 prints as "0.1", not
    // as a long tail of digits.
    return QString::number(valore, 'g', 15);
}

QString Ammessi(const TabellaRischio& tabella)
{
    QStringList valori;
    for (const VoceRischio& riga : tabella.righe) {
        const QString v = Numero(riga.valore);
        // Rows with the same factor are listed once, in table order; they are compared as printed.
        if (!valori.contains(v)) {
            valori.append(v);
        }
    }
    QString testo = valori.join(QStringLiteral(", "));
    if (tabella.prodotto) {
        testo += QStringLiteral(", o un prodotto di questi valori");
    }
    return QStringLiteral("%1 (tabella %2)").arg(testo, QLatin1StringView(tabella.numero));
}

Errore Rifiuto(const QString& percorso, double valore, const QString& ammessi)
{
    return Errore{QStringLiteral("%1: il valore %2 non è ammesso; valori ammessi: %3.")
                      .arg(percorso, Numero(valore), ammessi)};
}

// Collects the first refusal; each check is skipped once one is found.
class Verifica final
{
public:
    bool Fallita() const { return m_errore.has_value(); }
    // Call only when Fallita() is true: it dereferences the optional.
    const Errore& ErroreTrovato() const { return *m_errore; }

    void Tabella(const QString& percorso, double valore, const TabellaRischio& tabella)
    {
        // The list of allowed values is built only when the value is refused.
        if (!Fallita() && !ValoreDellaTabella(tabella, valore)) {
            m_errore = Rifiuto(percorso, valore, Ammessi(tabella));
        }
    }
    // lo < valore (or lo <= valore with chiusoSotto) and valore <= hi.
    void Intervallo(const QString& percorso, double valore, double lo, bool chiusoSotto, double hi)
    {
        // An infinite hi means no upper limit, yet an infinite or NaN value is still refused by
        // isfinite. With lo 0, chiusoSotto true and hi 1, both 0 and 1 pass and 1.2 is refused
        // with "da 0 a 1"; with chiusoSotto false and no upper limit, 0 is refused with "oltre 0".
        const bool sopra = chiusoSotto ? valore >= lo : valore > lo;
        if (!Fallita() && !(std::isfinite(valore) && sopra && valore <= hi)) {
            const QString ammessi =
                std::isinf(hi) ? QStringLiteral("%1 %2").arg(
                                     chiusoSotto ? QStringLiteral("da") : QStringLiteral("oltre"), Numero(lo))
                               : QStringLiteral("%1 %2 a %3")
                                     .arg(chiusoSotto ? QStringLiteral("da") : QStringLiteral("oltre"),
                                          Numero(lo), Numero(hi));
            m_errore = Rifiuto(percorso, valore, ammessi);
        }
    }
    // Unlike the two checks above, this one tests nothing: the caller calls it only once the rule
    // is broken.
    void Testo(const QString& testo)
    {
        if (!Fallita()) {
            m_errore = Errore{testo};
        }
    }

private:
    std::optional<Errore> m_errore;
};

constexpr double kInfinito = std::numeric_limits<double>::infinity();

void ControllaStruttura(Verifica& v, const StrutturaRischio& s)
{
    v.Intervallo(QStringLiteral("struttura.L"), s.L, 0, false, kInfinito);
    v.Intervallo(QStringLiteral("struttura.W"), s.W, 0, false, kInfinito);
    v.Intervallo(QStringLiteral("struttura.H"), s.H, 0, false, kInfinito);
    v.Tabella(QStringLiteral("struttura.CD"), s.CD, TabellaA1());
    // Equal answers mean both densities are given or both are missing, and either case is refused.
    // The checks below then look at whichever is present.
    if (s.NG.has_value() == s.NSG.has_value()) {
        v.Testo(QStringLiteral("struttura: serve uno solo fra NG e NSG."));
    }
    if (s.NG) {
        v.Intervallo(QStringLiteral("struttura.NG"), *s.NG, 0, false, kInfinito);
    }
    if (s.NSG) {
        v.Intervallo(QStringLiteral("struttura.NSG"), *s.NSG, 0, false, kInfinito);
    }
    v.Intervallo(QStringLiteral("struttura.k"), s.k, 0, false, kInfinito);
    v.Tabella(QStringLiteral("struttura.PS"), s.PS, TabellaB4());
    v.Tabella(QStringLiteral("struttura.PLPS"), s.PLPS, TabellaB3());
    v.Tabella(QStringLiteral("struttura.PEB"), s.PEB, TabellaB13());
    v.Intervallo(QStringLiteral("struttura.PTWS"), s.PTWS, 0, true, 1);
    v.Intervallo(QStringLiteral("struttura.KS1"), s.KS1, 0, true, 1);
    v.Intervallo(QStringLiteral("struttura.RT"), s.RT, 0, false, kInfinito);
    // The coordinates are optional; when given, the end values (±90 and ±180) are allowed.
    if (s.fonte_densita.lat) {
        v.Intervallo(QStringLiteral("struttura.fonte_densita.lat"), *s.fonte_densita.lat, -90, true, 90);
    }
    if (s.fonte_densita.lon) {
        v.Intervallo(QStringLiteral("struttura.fonte_densita.lon"), *s.fonte_densita.lon, -180, true, 180);
    }
}

// p is the line's key path, such as "linee[0]", put before each key so that the message points at
// the exact entry.
void ControllaLinea(Verifica& v, const LineaRischio& linea, const QString& p)
{
    // A name made of blanks counts as missing.
    if (linea.nome.trimmed().isEmpty()) {
        v.Testo(QStringLiteral("%1.nome: manca il nome della linea.").arg(p));
    }
    if (linea.tratte.empty()) {
        v.Testo(QStringLiteral("%1.tratte: la linea non ha alcuna tratta; ne serve almeno una.").arg(p));
    }
    for (std::size_t t = 0; t < linea.tratte.size(); ++t) {
        const TrattaLinea& tratta = linea.tratte[t];
        const QString pt = QStringLiteral("%1.tratte[%2]").arg(p).arg(t);
        // A section of length 0 is allowed, while a negative one is refused.
        v.Intervallo(pt + QStringLiteral(".LL"), tratta.LL, 0, true, kInfinito);
        v.Tabella(pt + QStringLiteral(".CI"), tratta.CI, TabellaA2());
        v.Tabella(pt + QStringLiteral(".CE"), tratta.CE, TabellaA4());
        v.Tabella(pt + QStringLiteral(".CT"), tratta.CT, TabellaA3());
    }
    // CLD and CLI must come from the same row of the table. Two values that each appear in it, but
    // never together, are refused, which two separate checks would let through.
    bool coppia = false;
    for (const VoceCondizioneLinea& riga : TabellaB9()) {
        coppia = coppia || (riga.CLD == linea.CLD && riga.CLI == linea.CLI);
    }
    // The pairs allowed are worded only for a refusal: every file is checked.
    if (!coppia && !v.Fallita()) {
        QStringList coppie;
        for (const VoceCondizioneLinea& riga : TabellaB9()) {
            const QString c = QStringLiteral("%1/%2").arg(Numero(riga.CLD), Numero(riga.CLI));
            if (!coppie.contains(c)) {
                coppie.append(c);
            }
        }
        // The two values are reported as one pair, since neither need be wrong alone.
        v.Testo(QStringLiteral("%1.CLD, %1.CLI: la coppia %2/%3 non è ammessa; coppie ammesse (CLD/CLI): %4 "
                               "(tabella B.9).")
                    .arg(p, Numero(linea.CLD), Numero(linea.CLI), coppie.join(QStringLiteral(", "))));
    }
    if (linea.UW) {
        v.Intervallo(p + QStringLiteral(".UW"), *linea.UW, 0, false, kInfinito);
    }
    if (linea.PEB) {
        v.Tabella(p + QStringLiteral(".PEB"), *linea.PEB, TabellaB13());
    }
    // The adjacent structure's sides may be 0, unlike those of the structure itself, which must be
    // above 0.
    if (linea.adiacente) {
        const QString pa = p + QStringLiteral(".adiacente");
        v.Intervallo(pa + QStringLiteral(".L"), linea.adiacente->L, 0, true, kInfinito);
        v.Intervallo(pa + QStringLiteral(".W"), linea.adiacente->W, 0, true, kInfinito);
        v.Intervallo(pa + QStringLiteral(".H"), linea.adiacente->H, 0, true, kInfinito);
        v.Tabella(pa + QStringLiteral(".CDJ"), linea.adiacente->CDJ, TabellaA1());
    }
}

// Takes the whole input, not just the zone, because the names of the lines are needed to check the
// references made by the zone and its systems.
void ControllaZona(Verifica& v, const IngressiRischio& ingressi, const ZonaRischio& z, const QString& p)
{
    if (z.nome.trimmed().isEmpty()) {
        v.Testo(QStringLiteral("%1.nome: manca il nome della zona.").arg(p));
    }
    v.Intervallo(p + QStringLiteral(".tz"), z.tz, 0, true, kOreAnno2024);
    v.Intervallo(p + QStringLiteral(".te"), z.te, 0, true, kOreAnno2024);
    v.Tabella(p + QStringLiteral(".rt"), z.rt, TabellaB2());
    v.Tabella(p + QStringLiteral(".Pam"), z.Pam, TabellaB1());
    // Only exactly 0 or 1 passes; a value between them, such as 0.5, is refused.
    if (z.PO != 0.0 && z.PO != 1.0) {
        v.Testo(
            QStringLiteral("%1.PO: il valore %2 non è ammesso; valori ammessi: 0, 1.").arg(p, Numero(z.PO)));
    }
    v.Tabella(p + QStringLiteral(".rf"), z.rf, TabellaB6());
    v.Tabella(p + QStringLiteral(".rp"), z.rp, TabellaB5());
    // Pairs each key with a pointer to its optional, so one loop checks all six losses. The first
    // * below reaches the optional and the second its value; an absent loss is skipped.
    const std::pair<const char*, const std::optional<double>*> perdite[] = {
        {"LT", &z.LT}, {"LD", &z.LD}, {"LF1", &z.LF1}, {"LF2", &z.LF2}, {"LO1", &z.LO1}, {"LO2", &z.LO2}};
    for (const auto& [chiave, valore] : perdite) {
        if (*valore) {
            v.Intervallo(QStringLiteral("%1.%2").arg(p, QLatin1StringView(chiave)), **valore, 0, true, 1);
        }
    }
    if (z.FT) {
        v.Intervallo(p + QStringLiteral(".FT"), *z.FT, 0, false, kInfinito);
    }
    // Names are matched exactly as written, with case and blanks, since neither side is trimmed.
    QStringList nomi;
    for (const LineaRischio& linea : ingressi.linee) {
        nomi.append(linea.nome);
    }
    const QString elenco = nomi.isEmpty() ? QStringLiteral("nessuna linea") : nomi.join(QStringLiteral(", "));
    // An absent list and an empty one differ: without a list a system may name any existing line,
    // while with an empty list it may name none.
    if (z.linee) {
        for (qsizetype i = 0; i < z.linee->size(); ++i) {
            if (!nomi.contains(z.linee->at(i))) {
                // The names go in last and together, so a "%1" inside a line's name is not taken
                // for a placeholder.
                v.Testo(QStringLiteral("%1.linee[%2]: la linea «%3» non esiste; linee della struttura: %4.")
                            .arg(p)
                            .arg(i)
                            .arg(z.linee->at(i), elenco));
            }
        }
    }
    for (std::size_t i = 0; i < z.impianti.size(); ++i) {
        const ImpiantoInterno& impianto = z.impianti[i];
        const QString pi = QStringLiteral("%1.impianti[%2]").arg(p).arg(i);
        // A system with no line named skips these checks, but its other values are still checked
        // below.
        if (impianto.linea) {
            const QString& nome = *impianto.linea;
            if (!nomi.contains(nome)) {
                v.Testo(QStringLiteral("%1.linea: la linea «%2» non esiste; linee della struttura: %3.")
                            .arg(pi, nome, elenco));
            } else if (z.esterna || (z.linee && !z.linee->contains(nome))) {
                // The line exists but does not reach this zone, either because the zone is
                // external or because its list leaves the line out. Here z.linee is set whenever
                // z.esterna is false, and testing z.esterna first keeps an absent list from being
                // dereferenced.
                v.Testo(QStringLiteral(
                            "%1.linea: la linea «%2» non serve la zona «%3»; linee che la servono: %4.")
                            .arg(pi, nome, z.nome,
                                 z.esterna || z.linee->isEmpty() ? QStringLiteral("nessuna")
                                                                 : z.linee->join(QStringLiteral(", "))));
            }
        }
        v.Intervallo(pi + QStringLiteral(".UW"), impianto.UW, 0, false, kInfinito);
        v.Intervallo(pi + QStringLiteral(".KS2"), impianto.KS2, 0, true, 1);
        v.Tabella(pi + QStringLiteral(".KS3"), impianto.KS3, TabellaB10());
        v.Tabella(pi + QStringLiteral(".PSPD"), impianto.PSPD, TabellaB7());
    }
}

} // namespace

Esito<> ControllaIngressiRischio(const IngressiRischio& ingressi)
{
    Verifica v;
    if (ingressi.edizione != Edizione::Iec2024) {
        v.Testo(
            QStringLiteral("edizione: il calcolo per zone vale per CEI EN IEC 62305-2 (IEC 62305-2:2024); "
                           "valore ammesso: \"2024\"."));
    }
    ControllaStruttura(v, ingressi.struttura);
    // Holds the names met so far, so a repeat is reported at its later place: with lines A, B, A
    // the refusal names "linee[2].nome". A line's own faults are checked first and win over the
    // repeated name.
    QSet<QString> visti;
    for (std::size_t l = 0; l < ingressi.linee.size(); ++l) {
        const QString p = QStringLiteral("linee[%1]").arg(l);
        ControllaLinea(v, ingressi.linee[l], p);
        if (visti.contains(ingressi.linee[l].nome)) {
            v.Testo(QStringLiteral("%1.nome: il nome «%2» è già usato da un'altra linea.")
                        .arg(p, ingressi.linee[l].nome));
        }
        visti.insert(ingressi.linee[l].nome);
    }
    // An input without lines is accepted, but one without zones is not.
    if (ingressi.zone.empty()) {
        v.Testo(QStringLiteral("zone: la struttura non ha alcuna zona; ne serve almeno una."));
    }
    // Emptied so that a zone may bear the same name as a line; names need to be unique only within
    // each list.
    visti.clear();
    for (std::size_t j = 0; j < ingressi.zone.size(); ++j) {
        const QString p = QStringLiteral("zone[%1]").arg(j);
        ControllaZona(v, ingressi, ingressi.zone[j], p);
        if (visti.contains(ingressi.zone[j].nome)) {
            v.Testo(QStringLiteral("%1.nome: il nome «%2» è già usato da un'altra zona.")
                        .arg(p, ingressi.zone[j].nome));
        }
        visti.insert(ingressi.zone[j].nome);
    }
    if (v.Fallita()) {
        return Fallito(v.ErroreTrovato());
    }
    return {};
}
