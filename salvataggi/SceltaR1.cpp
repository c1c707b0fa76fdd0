#include "salvataggi/SceltaR1.h"

#include "core/TabelleR1.h"
#include "core/TabelleRischio.h"

#include <QJsonValue>
#include <cmath>

namespace {

// A yes-or-no field as read: Esito holds no bare bool (a reader never answers
// "true" for "found").
struct ValoreSiNo
{
    bool valore;
    operator bool() const { return valore; }
};

const QString kPrefisso = QStringLiteral("r1.scelte.");

template <typename Tabella, typename Scelta> int Riga(const Tabella& tabella, Scelta scelta)
{
    for (std::size_t i = 0; i < tabella.size(); ++i) {
        if (tabella[i].id == scelta) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// Reading one object's fields, each named by its path.
class Lettore final
{
public:
    Lettore(const QJsonObject& o, QString percorso) : m_o(o), m_percorso(std::move(percorso)) {}

    QString Nome(const char* campo) const { return m_percorso + QLatin1String(campo); }
    bool Ha(const char* campo) const { return m_o.contains(QLatin1String(campo)); }

    Esito<double> Numero(const char* campo) const
    {
        const QJsonValue v = m_o.value(QLatin1String(campo));
        if (v.isUndefined()) {
            return Fallito(Errore{QStringLiteral("manca il campo %1").arg(Nome(campo))});
        }
        if (!v.isDouble() || !std::isfinite(v.toDouble())) {
            return Fallito(Errore{QStringLiteral("il campo %1 non è un numero").arg(Nome(campo))});
        }
        return v.toDouble();
    }

    bool Nullo(const char* campo) const { return m_o.value(QLatin1String(campo)).isNull(); }

    Esito<ValoreSiNo> Vero(const char* campo) const
    {
        const QJsonValue v = m_o.value(QLatin1String(campo));
        if (!v.isBool()) {
            return Fallito(Errore{v.isUndefined()
                                      ? QStringLiteral("manca il campo %1").arg(Nome(campo))
                                      : QStringLiteral("il campo %1 non è true o false").arg(Nome(campo))});
        }
        return ValoreSiNo{v.toBool()};
    }

    template <typename Tabella>
    auto Scelta(const char* campo, const Tabella& tabella) const
        -> Esito<std::remove_cvref_t<decltype(tabella[0].id)>>
    {
        const Esito<double> n = Numero(campo);
        if (!n) {
            return Fallito(n.ErroreAvuto());
        }
        if (*n < 0 || *n >= static_cast<double>(tabella.size()) || std::floor(*n) != *n) {
            return Fallito(Errore{QStringLiteral("il campo %1 non è una riga da 0 a %2 della sua tabella")
                                      .arg(Nome(campo))
                                      .arg(tabella.size() - 1)});
        }
        return tabella[static_cast<std::size_t>(*n)].id;
    }

    Esito<QJsonObject> Oggetto(const char* campo) const
    {
        const QJsonValue v = m_o.value(QLatin1String(campo));
        if (!v.isObject()) {
            return Fallito(Errore{
                v.isUndefined() ? QStringLiteral("manca il campo %1").arg(Nome(campo))
                                : QStringLiteral("il campo %1 non è un oggetto {...}").arg(Nome(campo))});
        }
        return v.toObject();
    }

private:
    const QJsonObject& m_o;
    QString m_percorso;
};

#define LEGGI(destinazione, espressione)                                                                     \
    do {                                                                                                     \
        auto letto = (espressione);                                                                          \
        if (!letto) {                                                                                        \
            return Fallito(letto.ErroreAvuto());                                                             \
        }                                                                                                    \
        destinazione = *letto;                                                                               \
    } while (false)

QJsonObject LineaInJson(const LineaR1& l)
{
    QJsonObject o{
        // null: not known, the assumed length.
        {QStringLiteral("lunghezza"), l.lunghezzaNota ? QJsonValue(l.lunghezza) : QJsonValue()},
        {QStringLiteral("installazione"), Riga(TabellaCi(), l.installazione)},
        {QStringLiteral("ambiente"), Riga(TabellaCe(), l.ambiente)},
        {QStringLiteral("tipo"), Riga(TabellaCt(), l.tipo)},
        {QStringLiteral("condizione"), Riga(TabellaCld(), l.condizione)},
        {QStringLiteral("schermo"), Riga(TabellaPld(), l.schermo)},
        {QStringLiteral("tenuta"), Riga(TensioniTenuta(), l.tenuta)},
        {QStringLiteral("spd"), Riga(TabellaPeb(), l.spd)},
        {QStringLiteral("misure"), QJsonObject{{QStringLiteral("avvisi"), l.misure.avvisi},
                                               {QStringLiteral("isolamento"), l.misure.isolamento},
                                               {QStringLiteral("restrizioni"), l.misure.restrizioni}}},
    };
    if (l.adiacente) {
        o.insert(
            QStringLiteral("adiacente"),
            QJsonObject{{QStringLiteral("L"), l.adiacente->L},
                        {QStringLiteral("W"), l.adiacente->W},
                        {QStringLiteral("H"), l.adiacente->H},
                        {QStringLiteral("posizione"), Riga(OpzioniPosizione(), l.adiacente->posizione)}});
    }
    return o;
}

Esito<LineaR1> LineaDaJson(const QJsonObject& o, const QString& percorso)
{
    const Lettore c(o, percorso);
    LineaR1 l;
    if (c.Nullo("lunghezza")) {
        l.lunghezza = kLunghezzaLineaIgnota;
        l.lunghezzaNota = false;
    } else {
        LEGGI(l.lunghezza, c.Numero("lunghezza"));
        l.lunghezzaNota = true;
    }
    LEGGI(l.installazione, c.Scelta("installazione", TabellaCi()));
    LEGGI(l.ambiente, c.Scelta("ambiente", TabellaCe()));
    LEGGI(l.tipo, c.Scelta("tipo", TabellaCt()));
    LEGGI(l.condizione, c.Scelta("condizione", TabellaCld()));
    LEGGI(l.schermo, c.Scelta("schermo", TabellaPld()));
    LEGGI(l.tenuta, c.Scelta("tenuta", TensioniTenuta()));
    LEGGI(l.spd, c.Scelta("spd", TabellaPeb()));
    QJsonObject misure;
    LEGGI(misure, c.Oggetto("misure"));
    const Lettore m(misure, percorso + QStringLiteral("misure."));
    LEGGI(l.misure.avvisi, m.Vero("avvisi"));
    LEGGI(l.misure.isolamento, m.Vero("isolamento"));
    LEGGI(l.misure.restrizioni, m.Vero("restrizioni"));
    if (c.Ha("adiacente")) {
        QJsonObject a;
        LEGGI(a, c.Oggetto("adiacente"));
        const Lettore s(a, percorso + QStringLiteral("adiacente."));
        StrutturaAdiacente adiacente;
        LEGGI(adiacente.L, s.Numero("L"));
        LEGGI(adiacente.W, s.Numero("W"));
        LEGGI(adiacente.H, s.Numero("H"));
        LEGGI(adiacente.posizione, s.Scelta("posizione", OpzioniPosizione()));
        l.adiacente = adiacente;
    }
    return l;
}

} // namespace

QJsonObject SceltaR1InJson(const IngressiR1& r1)
{
    QJsonObject o{
        {QStringLiteral("lps"), Riga(TabellaPb(), r1.lps)},
        {QStringLiteral("misure"),
         QJsonObject{{QStringLiteral("avvisi"), r1.misure.avvisi},
                     {QStringLiteral("isolamento"), r1.misure.isolamento},
                     {QStringLiteral("equipotenzializzazione"), r1.misure.equipotenzializzazione},
                     {QStringLiteral("restrizioni"), r1.misure.restrizioni}}},
        {QStringLiteral("suolo"), Riga(TabellaRt(), r1.suolo)},
        {QStringLiteral("antincendio"), Riga(TabellaRp(), r1.antincendio)},
        {QStringLiteral("pericolo"), Riga(TabellaHz(), r1.pericolo)},
        {QStringLiteral("ore"), r1.ore},
    };
    if (r1.uso) {
        o.insert(QStringLiteral("uso"), Riga(TabellaLf(), *r1.uso));
    }
    if (r1.CD) {
        // The row of Table A.1, as every choice is its table's row.
        const auto& righe = TabellaA1().righe;
        for (std::size_t k = 0; k < righe.size(); ++k) {
            if (righe[k].valore == *r1.CD) {
                o.insert(QStringLiteral("posizione"), static_cast<int>(k));
            }
        }
    }
    if (r1.energia) {
        o.insert(QStringLiteral("energia"), LineaInJson(*r1.energia));
    }
    if (r1.telecom) {
        o.insert(QStringLiteral("telecom"), LineaInJson(*r1.telecom));
    }
    return o;
}

Esito<IngressiR1> SceltaR1DaJson(const QJsonObject& scelte)
{
    const Lettore c(scelte, kPrefisso);
    IngressiR1 r1;
    LEGGI(r1.lps, c.Scelta("lps", TabellaPb()));
    QJsonObject misure;
    LEGGI(misure, c.Oggetto("misure"));
    const Lettore m(misure, kPrefisso + QStringLiteral("misure."));
    LEGGI(r1.misure.avvisi, m.Vero("avvisi"));
    LEGGI(r1.misure.isolamento, m.Vero("isolamento"));
    LEGGI(r1.misure.equipotenzializzazione, m.Vero("equipotenzializzazione"));
    LEGGI(r1.misure.restrizioni, m.Vero("restrizioni"));
    LEGGI(r1.suolo, c.Scelta("suolo", TabellaRt()));
    LEGGI(r1.antincendio, c.Scelta("antincendio", TabellaRp()));
    LEGGI(r1.pericolo, c.Scelta("pericolo", TabellaHz()));
    LEGGI(r1.ore, c.Numero("ore"));
    if (c.Ha("uso")) {
        UsoStruttura uso{};
        LEGGI(uso, c.Scelta("uso", TabellaLf()));
        r1.uso = uso;
    }
    if (c.Ha("posizione")) {
        const auto& righe = TabellaA1().righe;
        double riga = 0;
        LEGGI(riga, c.Numero("posizione"));
        if (riga < 0 || riga >= static_cast<double>(righe.size()) || std::floor(riga) != riga) {
            return Fallito(Errore{QStringLiteral("il campo %1 non è una riga da 0 a %2 della sua tabella")
                                      .arg(c.Nome("posizione"))
                                      .arg(righe.size() - 1)});
        }
        r1.CD = righe[static_cast<std::size_t>(riga)].valore;
    }
    for (const auto& [campo, linea] : {std::pair{"energia", &r1.energia}, {"telecom", &r1.telecom}}) {
        if (!c.Ha(campo)) {
            continue;
        }
        QJsonObject o;
        LEGGI(o, c.Oggetto(campo));
        LineaR1 l;
        LEGGI(l, LineaDaJson(o, kPrefisso + QLatin1String(campo) + u'.'));
        *linea = l;
    }
    return r1;
}
