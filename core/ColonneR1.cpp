#include "core/ColonneR1.h"

#include "core/Numeri.h"

#include <QLocale>
#include <vector>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

enum Struttura : std::size_t
{
    Pb,
    Pta,
    SuoloR1,
    AntincendioR1,
    PericoloR1,
    Lf,
    Ore
};
enum Linea : std::size_t
{
    LL,
    CI,
    CE,
    CT,
    PTU,
    PEB,
    PLD,
    CLD,
    AdjL,
    AdjW,
    AdjH,
    AdjCd
};
constexpr std::size_t kPrimaAdj = AdjL;
constexpr double kDimensioneMassima = 1000.0;

const char* const kNomiStruttura[kColonneStrutturaR1] = {
    "R1_PB", "R1_PTA", "R1_SUOLO", "R1_ANTINCENDIO", "R1_PERICOLO", "R1_LF", "R1_ORE"};
const char* const kNomiLinea[kColonneLineaR1] = {"LL",  "CI",  "CE",    "CT",    "PTU",   "PEB",
                                                 "PLD", "CLD", "ADJ_L", "ADJ_W", "ADJ_H", "ADJ_CD"};

// Factors read from a text equal a table's value up to the rounding of a
// product of table values (0,1 x 0,01).
bool Uguale(double a, double b)
{
    return a == b || std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b));
}

// A factor as the tables write it, a plain decimal: "0,00001", not "1E-05".
QString TestoFattore(double v)
{
    QString t = QString::number(v, 'f', 10);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.'))) {
        t.chop(1);
    }
    return t.replace(u'.', u',');
}

// The factors of a table, in its order, with their texts; built once.
struct Valori
{
    std::vector<double> valori;
    std::vector<QString> testi;
    QString elenco; // the distinct values, "1; 0,2; ..."

    explicit Valori(std::vector<double> v) : valori(std::move(v))
    {
        QStringList distinti;
        for (double x : valori) {
            testi.push_back(TestoFattore(x));
            if (!distinti.contains(testi.back())) {
                distinti << testi.back();
            }
        }
        elenco = distinti.join(QStringLiteral("; "));
    }

    // The first position holding the value written: its own text, or any
    // number form of it (" 0,05", "5E-02").
    std::optional<std::size_t> Trova(const QString& testo) const
    {
        for (std::size_t k = 0; k < testi.size(); ++k) {
            if (testi[k] == testo) {
                return k;
            }
        }
        const auto letto = LeggiNumero(testo);
        if (letto && std::isfinite(*letto)) {
            for (std::size_t k = 0; k < valori.size(); ++k) {
                if (Uguale(*letto, valori[k])) {
                    return k;
                }
            }
        }
        return std::nullopt;
    }
};

template <typename Scelta, std::size_t N> const Valori& ValoriDi(const std::array<VoceR1<Scelta>, N>& tabella)
{
    static const Valori valori = [&tabella] {
        std::vector<double> v;
        for (const auto& voce : tabella) {
            v.push_back(voce.valore);
        }
        return Valori(std::move(v));
    }();
    return valori;
}

// Several measures multiply: every product of a set of rows, the first set
// (by the rows' order) for each distinct product, from the largest down.
template <std::size_t N> struct Prodotti
{
    Valori valori;
    std::vector<unsigned> maschere;
};

template <std::size_t N> Prodotti<N> ProdottiDi(const std::array<VoceMisura, N>& tabella)
{
    std::vector<std::pair<double, unsigned>> prodotti;
    for (unsigned maschera = 0; maschera < (1u << N); ++maschera) {
        double p = 1.0;
        for (std::size_t k = 0; k < N; ++k) {
            if (maschera & (1u << k)) {
                p *= tabella[k].valore;
            }
        }
        bool visto = false;
        for (const auto& q : prodotti) {
            visto = visto || Uguale(p, q.first);
        }
        if (!visto) {
            prodotti.push_back({p, maschera});
        }
    }
    std::stable_sort(prodotti.begin(), prodotti.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<double> v;
    std::vector<unsigned> m;
    for (const auto& [p, maschera] : prodotti) {
        v.push_back(p);
        m.push_back(maschera);
    }
    return {Valori(std::move(v)), std::move(m)};
}

const Prodotti<4>& ProdottiPta()
{
    static const Prodotti<4> p = ProdottiDi(TabellaPta());
    return p;
}

const Prodotti<3>& ProdottiPtu()
{
    static const Prodotti<3> p = ProdottiDi(TabellaPtu());
    return p;
}

const Valori& ValoriPld()
{
    static const Valori valori = [] {
        std::vector<double> v;
        for (const RigaPld& riga : TabellaPld()) {
            for (double x : riga.valori) {
                v.push_back(x);
            }
        }
        return Valori(std::move(v));
    }();
    return valori;
}

const Valori& ValoriPosizione()
{
    static const Valori valori = [] {
        std::vector<double> v;
        for (const auto& o : OpzioniPosizione()) {
            v.push_back(o.coeff);
        }
        return Valori(std::move(v));
    }();
    return valori;
}

// The text of a table's row, as its column writes it.
template <typename Scelta, std::size_t N>
QString TestoDi(const std::array<VoceR1<Scelta>, N>& tabella, Scelta scelta)
{
    for (std::size_t k = 0; k < N; ++k) {
        if (tabella[k].id == scelta) {
            return ValoriDi(tabella).testi[k];
        }
    }
    return {};
}

// The text of a product of measures, as its column writes it.
template <std::size_t N> QString TestoProdotto(const Prodotti<N>& prodotti, double prodotto)
{
    for (std::size_t k = 0; k < prodotti.valori.valori.size(); ++k) {
        if (Uguale(prodotto, prodotti.valori.valori[k])) {
            return prodotti.valori.testi[k];
        }
    }
    return {};
}

// The shortest text LeggiNumero reads back to the same double.
QString TestoEsatto(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest).replace(u'.', u',');
}

class Lettore final
{
public:
    explicit Lettore(const TestiR1& testi) : m_testi(testi) {}

    const QString& Testo(std::size_t i) const { return m_testi[i]; }
    QString Nome(std::size_t i) const { return ColonneIngressoR1()[i]; }

    Errore Manca(std::size_t i) const
    {
        return Errore{QStringLiteral("Colonna %1: manca il valore; le colonne R1 di una riga vanno compilate "
                                     "tutte (R1_LF e R1_ORE possono restare vuote)")
                          .arg(Nome(i))};
    }

    Errore FuoriTabella(std::size_t i, const Valori& ammessi) const
    {
        return Errore{QStringLiteral("Colonna %1: il valore \"%2\" non è tra quelli della tabella (%3)")
                          .arg(Nome(i), Testo(i), ammessi.elenco)};
    }

    // A factor among `valori`: its position there.
    Esito<std::size_t> Fattore(std::size_t i, const Valori& valori) const
    {
        if (Testo(i).isEmpty()) {
            return Fallito(Manca(i));
        }
        if (const auto k = valori.Trova(Testo(i))) {
            return *k;
        }
        return Fallito(FuoriTabella(i, valori));
    }

    template <typename Scelta, std::size_t N>
    Esito<Scelta> Scelta_(std::size_t i, const std::array<VoceR1<Scelta>, N>& tabella) const
    {
        const auto k = Fattore(i, ValoriDi(tabella));
        if (!k) {
            return Fallito(k.ErroreAvuto());
        }
        return tabella[*k].id;
    }

    // A number in (minimo, massimo], or [minimo, massimo] with `zeroAmmesso`.
    Esito<double> Numero(std::size_t i, double minimo, double massimo, bool zeroAmmesso,
                         const QString& cosa) const
    {
        const auto letto = LeggiNumero(Testo(i));
        if (letto && std::isfinite(*letto) && (*letto > minimo || (zeroAmmesso && *letto == minimo)) &&
            *letto <= massimo) {
            return *letto;
        }
        return Fallito(Errore{QStringLiteral("Colonna %1: il valore \"%2\" non è ammesso; indicare %3")
                                  .arg(Nome(i), Testo(i), cosa)});
    }

private:
    const TestiR1& m_testi;
};

template <std::size_t N> Esito<unsigned> Misure(const Lettore& l, std::size_t i, const Prodotti<N>& prodotti)
{
    const auto k = l.Fattore(i, prodotti.valori);
    if (!k) {
        return Fallito(k.ErroreAvuto());
    }
    return prodotti.maschere[*k];
}

template <std::size_t N>
bool Presa(const std::array<VoceMisura, N>& tabella, unsigned maschera, MisuraContatto m)
{
    for (std::size_t k = 0; k < N; ++k) {
        if (tabella[k].id == m) {
            return (maschera & (1u << k)) != 0;
        }
    }
    return false;
}

Esito<std::optional<LineaR1>> LeggiLinea(const Lettore& l, std::size_t base)
{
    const auto c = [base](std::size_t k) { return base + k; };
    if (l.Testo(c(LL)).isEmpty()) {
        for (std::size_t k = CI; k < kColonneLineaR1; ++k) {
            if (!l.Testo(c(k)).isEmpty()) {
                return Fallito(
                    Errore{QStringLiteral("Colonna %1: va lasciata vuota, perché %2 è vuota (nessuna linea)")
                               .arg(l.Nome(c(k)), l.Nome(c(LL)))});
            }
        }
        return std::optional<LineaR1>{};
    }
    LineaR1 linea;
    const auto ll =
        l.Numero(c(LL), 0.0, kLunghezzaLineaIgnota, false,
                 QStringLiteral("la lunghezza della linea in m, maggiore di 0 e non superiore a 1000 "
                                "(1000 se non è nota)"));
    if (!ll) {
        return Fallito(ll.ErroreAvuto());
    }
    linea.lunghezza = *ll;
    linea.lunghezzaNota = true;
    const auto ci = l.Scelta_(c(CI), TabellaCi());
    if (!ci) {
        return Fallito(ci.ErroreAvuto());
    }
    linea.installazione = *ci;
    const auto ce = l.Scelta_(c(CE), TabellaCe());
    if (!ce) {
        return Fallito(ce.ErroreAvuto());
    }
    linea.ambiente = *ce;
    const auto ct = l.Scelta_(c(CT), TabellaCt());
    if (!ct) {
        return Fallito(ct.ErroreAvuto());
    }
    linea.tipo = *ct;
    const auto ptu = Misure(l, c(PTU), ProdottiPtu());
    if (!ptu) {
        return Fallito(ptu.ErroreAvuto());
    }
    linea.misure.avvisi = Presa(TabellaPtu(), *ptu, MisuraContatto::Avvisi);
    linea.misure.isolamento = Presa(TabellaPtu(), *ptu, MisuraContatto::Isolamento);
    linea.misure.restrizioni = Presa(TabellaPtu(), *ptu, MisuraContatto::Restrizioni);
    const auto peb = l.Scelta_(c(PEB), TabellaPeb());
    if (!peb) {
        return Fallito(peb.ErroreAvuto());
    }
    linea.spd = *peb;
    {
        // PLD: the first cell of the table, row by row, with the value given.
        const auto k = l.Fattore(c(PLD), ValoriPld());
        if (!k) {
            return Fallito(k.ErroreAvuto());
        }
        const std::size_t colonne = TabellaPld().front().valori.size();
        linea.schermo = TabellaPld()[*k / colonne].id;
        linea.tenuta = TensioniTenuta()[*k % colonne].id;
    }
    const auto cld = l.Scelta_(c(CLD), TabellaCld());
    if (!cld) {
        return Fallito(cld.ErroreAvuto());
    }
    linea.condizione = *cld;

    bool qualcuna = false;
    for (std::size_t k = kPrimaAdj; k < kColonneLineaR1; ++k) {
        qualcuna = qualcuna || !l.Testo(c(k)).isEmpty();
    }
    if (qualcuna) {
        for (std::size_t k = kPrimaAdj; k < kColonneLineaR1; ++k) {
            if (l.Testo(c(k)).isEmpty()) {
                return Fallito(
                    Errore{QStringLiteral("Colonna %1: le quattro colonne della struttura adiacente "
                                          "(%2, %3, %4, %5) vanno compilate tutte o lasciate tutte vuote")
                               .arg(l.Nome(c(k)), l.Nome(c(AdjL)), l.Nome(c(AdjW)), l.Nome(c(AdjH)),
                                    l.Nome(c(AdjCd)))});
            }
        }
        StrutturaAdiacente s;
        const QString lato = QStringLiteral("un numero maggiore di 0 e non superiore a 1000 (m)");
        const auto adjL = l.Numero(c(AdjL), 0.0, kDimensioneMassima, false, lato);
        if (!adjL) {
            return Fallito(adjL.ErroreAvuto());
        }
        const auto adjW = l.Numero(c(AdjW), 0.0, kDimensioneMassima, false, lato);
        if (!adjW) {
            return Fallito(adjW.ErroreAvuto());
        }
        const auto adjH =
            l.Numero(c(AdjH), 0.0, kDimensioneMassima, true, QStringLiteral("un numero da 0 a 1000 (m)"));
        if (!adjH) {
            return Fallito(adjH.ErroreAvuto());
        }
        s.L = *adjL;
        s.W = *adjW;
        s.H = *adjH;
        const auto cd = l.Fattore(c(AdjCd), ValoriPosizione());
        if (!cd) {
            return Fallito(cd.ErroreAvuto());
        }
        s.posizione = OpzioniPosizione()[*cd].id;
        linea.adiacente = s;
    }
    return std::optional<LineaR1>{linea};
}

} // namespace

const std::array<QString, kNumeroColonneR1>& ColonneIngressoR1()
{
    static const std::array<QString, kNumeroColonneR1> nomi = [] {
        std::array<QString, kNumeroColonneR1> n;
        for (std::size_t i = 0; i < kColonneStrutturaR1; ++i) {
            n[i] = QString::fromLatin1(kNomiStruttura[i]);
        }
        for (std::size_t i = 0; i < kColonneLineaR1; ++i) {
            n[kColonneStrutturaR1 + i] = QStringLiteral("ENERGIA_") + QLatin1StringView(kNomiLinea[i]);
            n[kColonneStrutturaR1 + kColonneLineaR1 + i] =
                QStringLiteral("TELECOM_") + QLatin1StringView(kNomiLinea[i]);
        }
        return n;
    }();
    return nomi;
}

std::optional<std::size_t> IndiceColonnaR1(const QString& nome)
{
    const auto& nomi = ColonneIngressoR1();
    for (std::size_t i = 0; i < nomi.size(); ++i) {
        if (nomi[i] == nome) {
            return i;
        }
    }
    return std::nullopt;
}

const QStringList& ColonneRisultatoR1()
{
    static const QStringList nomi = {QStringLiteral("R1_RA"),        QStringLiteral("R1_RB"),
                                     QStringLiteral("R1_RU"),        QStringLiteral("R1_RV"),
                                     QStringLiteral("R1"),           QStringLiteral("R1_ESITO"),
                                     QStringLiteral("R1_LPS_MINIMO")};
    return nomi;
}

Esito<std::optional<IngressiR1>> LeggiColonneR1(const TestiR1& testi)
{
    bool qualcuna = false;
    for (const QString& t : testi) {
        qualcuna = qualcuna || !t.isEmpty();
    }
    if (!qualcuna) {
        return std::optional<IngressiR1>{};
    }
    const Lettore l(testi);
    IngressiR1 in;
    const auto pb = l.Scelta_(Pb, TabellaPb());
    if (!pb) {
        return Fallito(pb.ErroreAvuto());
    }
    in.lps = *pb;
    const auto pta = Misure(l, Pta, ProdottiPta());
    if (!pta) {
        return Fallito(pta.ErroreAvuto());
    }
    in.misure.avvisi = Presa(TabellaPta(), *pta, MisuraContatto::Avvisi);
    in.misure.isolamento = Presa(TabellaPta(), *pta, MisuraContatto::Isolamento);
    in.misure.equipotenzializzazione = Presa(TabellaPta(), *pta, MisuraContatto::Equipotenzializzazione);
    in.misure.restrizioni = Presa(TabellaPta(), *pta, MisuraContatto::Restrizioni);
    const auto suolo = l.Scelta_(SuoloR1, TabellaRt());
    if (!suolo) {
        return Fallito(suolo.ErroreAvuto());
    }
    in.suolo = *suolo;
    const auto antincendio = l.Scelta_(AntincendioR1, TabellaRp());
    if (!antincendio) {
        return Fallito(antincendio.ErroreAvuto());
    }
    in.antincendio = *antincendio;
    const auto pericolo = l.Scelta_(PericoloR1, TabellaHz());
    if (!pericolo) {
        return Fallito(pericolo.ErroreAvuto());
    }
    in.pericolo = *pericolo;
    if (!l.Testo(Lf).isEmpty()) {
        const auto uso = l.Scelta_(Lf, TabellaLf());
        if (!uso) {
            return Fallito(uso.ErroreAvuto());
        }
        in.uso = *uso;
    }
    if (!l.Testo(Ore).isEmpty()) {
        const auto ore =
            l.Numero(Ore, 0.0, kOreAnno, false,
                     QStringLiteral("le ore all'anno di presenza di persone, un numero maggiore di 0 "
                                    "e non superiore a 8760"));
        if (!ore) {
            return Fallito(ore.ErroreAvuto());
        }
        in.ore = *ore;
    }
    const auto energia = LeggiLinea(l, kColonneStrutturaR1);
    if (!energia) {
        return Fallito(energia.ErroreAvuto());
    }
    in.energia = *energia;
    const auto telecom = LeggiLinea(l, kColonneStrutturaR1 + kColonneLineaR1);
    if (!telecom) {
        return Fallito(telecom.ErroreAvuto());
    }
    in.telecom = *telecom;
    return std::optional<IngressiR1>{in};
}

TestiR1 ColonneDaIngressiR1(const IngressiR1& in)
{
    TestiR1 t;
    t[Pb] = TestoDi(TabellaPb(), in.lps);
    t[Pta] = TestoProdotto(ProdottiPta(), FattorePta(in.misure));
    t[SuoloR1] = TestoDi(TabellaRt(), in.suolo);
    t[AntincendioR1] = TestoDi(TabellaRp(), in.antincendio);
    t[PericoloR1] = TestoDi(TabellaHz(), in.pericolo);
    if (in.uso) {
        t[Lf] = TestoDi(TabellaLf(), *in.uso);
    }
    t[Ore] = TestoEsatto(in.ore);
    for (const auto& [linea, base] : {std::pair{&in.energia, kColonneStrutturaR1},
                                      std::pair{&in.telecom, kColonneStrutturaR1 + kColonneLineaR1}}) {
        if (!*linea) {
            continue;
        }
        const LineaR1& l = **linea;
        t[base + LL] = TestoEsatto(l.lunghezza);
        t[base + CI] = TestoDi(TabellaCi(), l.installazione);
        t[base + CE] = TestoDi(TabellaCe(), l.ambiente);
        t[base + CT] = TestoDi(TabellaCt(), l.tipo);
        t[base + PTU] = TestoProdotto(ProdottiPtu(), FattorePtu(l.misure));
        t[base + PEB] = TestoDi(TabellaPeb(), l.spd);
        {
            // PLD: its cell, row by row as LeggiLinea numbers them.
            const std::size_t colonne = TabellaPld().front().valori.size();
            for (std::size_t r = 0; r < TabellaPld().size(); ++r) {
                for (std::size_t c = 0; c < colonne; ++c) {
                    if (TabellaPld()[r].id == l.schermo && TensioniTenuta()[c].id == l.tenuta) {
                        t[base + PLD] = ValoriPld().testi[r * colonne + c];
                    }
                }
            }
        }
        t[base + CLD] = TestoDi(TabellaCld(), l.condizione);
        if (l.adiacente) {
            t[base + AdjL] = TestoEsatto(l.adiacente->L);
            t[base + AdjW] = TestoEsatto(l.adiacente->W);
            t[base + AdjH] = TestoEsatto(l.adiacente->H);
            for (std::size_t k = 0; k < OpzioniPosizione().size(); ++k) {
                if (OpzioniPosizione()[k].id == l.adiacente->posizione) {
                    t[base + AdjCd] = ValoriPosizione().testi[k];
                }
            }
        }
    }
    return t;
}

QStringList TestiRisultatoR1(const RisultatoR1& r)
{
    return {TestoRischioSerie(r.RA),
            TestoRischioSerie(r.RB),
            TestoRischioSerie(r.RU),
            TestoRischioSerie(r.RV),
            TestoRischioSerie(r.R1),
            r.esito,
            r.lpsMinimo};
}
