/*
 * Converts the "rischio" object of an assessment file to IngressiRischio and back. Reading walks
 * down from RischioDaJson, which wraps the root in a Nodo and hands it, or a child made from it,
 * to the Leggi functions; they ask for keys by name and stop at the first failure, which LEGGI and
 * CONTROLLA pass up the call chain. A Nodo records the keys asked for, so Fine has to come after
 * the last read of its object. Types are checked on the way down, while ranges and names that
 * refer to lines wait for ControllaIngressiRischio, once all is read. RischioInJson goes the other
 * way and has to use the same keys and the same texts as the readers.
 */
#include "salvataggi/FileRischio.h"

#include "core/ControlliRischio.h"
#include "core/TabelleRischio.h"
#include "file/LettoreCsv.h"

#include <QJsonArray>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A number as JSON writes it ("0.3", "1e-05"), for the messages: the file's
// own form, not the screens'.
QString NumeroJson(double x)
{
    // FloatingPointShortest asks for the fewest digits that read back to the same double, so 0.1
    // is shown as 0.1 and not with the long tail of its binary value.
    return QString::number(x, 'g', QLocale::FloatingPointShortest);
}

// What was found where something else was expected, as the file has it.
QString Trovato(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return NumeroJson(v.toDouble());
    case QJsonValue::String:
        // The quotes tell the text "5" from the number 5 in a message. The content is the file's
        // own, so it passes through Citazione first.
        return u'"' + Citazione(v.toString()) + u'"';
    case QJsonValue::Array:
        return QStringLiteral("[...]");
    case QJsonValue::Object:
        return QStringLiteral("{...}");
    case QJsonValue::Undefined:
        // A missing key has no value to show. The readers in Nodo test for Undefined first and
        // report it through Manca, so this empty text does not reach their messages.
        break;
    }
    return {};
}

// One object of the file, its keys named by their full path. Each key read
// is remembered, so the keys nobody asked for can be refused at the end.
class Nodo final
{
public:
    // Needed by LEGGI, which assigns to a variable that must already exist.
    Nodo() = default;
    Nodo(QJsonObject o, QString percorso) : m_o(std::move(o)), m_percorso(std::move(percorso)) {}

    // For "rf" in the Nodo whose path is rischio.zone[0] this gives rischio.zone[0].rf.
    QString Nome(const QString& chiave) const { return m_percorso + u'.' + chiave; }

    // The key's value; Undefined when missing.
    QJsonValue Valore(const char* chiave)
    {
        // Recorded before the lookup and even when the key is missing: the optional keys too have
        // to appear among the allowed ones that Fine lists.
        m_chiesti << QLatin1String(chiave);
        return m_o.value(QLatin1String(chiave));
    }

    // Returns a Fallito rather than an Esito, so that readers with different result types can
    // return it as it is.
    Fallito<Errore> Manca(const char* chiave) const
    {
        return Fallito(Errore{QStringLiteral("manca il campo %1").arg(Nome(QLatin1String(chiave)))});
    }
    Fallito<Errore> Tipo(const char* chiave, const QJsonValue& v, const char* atteso) const
    {
        // One arg call with three values fills the markers in a single pass. With chained calls, a
        // "%2" inside a text quoted from the file would be taken for a marker.
        return Fallito(Errore{QStringLiteral("il campo %1 vale %2: deve essere %3")
                                  .arg(Nome(QLatin1String(chiave)), Trovato(v), QString::fromUtf8(atteso))});
    }

    // Only an absent key counts as missing; a null is present and is refused as a wrong type.
    Esito<double> Numero(const char* chiave)
    {
        const QJsonValue v = Valore(chiave);
        if (v.isUndefined()) {
            return Manca(chiave);
        }
        if (!v.isDouble()) {
            return Tipo(chiave, v, "un numero");
        }
        return v.toDouble();
    }

    // Two levels of absence: the Esito fails on a wrong type, null included, while a missing key
    // is a success that holds an empty optional. The writer must therefore leave such a key out
    // and not write null.
    Esito<std::optional<double>> NumeroFacoltativo(const char* chiave)
    {
        const QJsonValue v = Valore(chiave);
        if (v.isUndefined()) {
            return std::optional<double>{};
        }
        if (!v.isDouble()) {
            return Tipo(chiave, v, "un numero");
        }
        return std::optional<double>{v.toDouble()};
    }

    // A bool into `destinazione`; `predefinito` when the key is missing and may be.
    Esito<> Vero(const char* chiave, bool& destinazione, std::optional<bool> predefinito = std::nullopt)
    {
        const QJsonValue v = Valore(chiave);
        // Without a `predefinito` a missing key goes on to the failure below. On failure
        // `destinazione` keeps the value it had.
        if (v.isUndefined() && predefinito) {
            destinazione = *predefinito;
            return {};
        }
        if (v.isUndefined()) {
            return Manca(chiave);
        }
        if (!v.isBool()) {
            return Tipo(chiave, v, "true o false");
        }
        destinazione = v.toBool();
        return {};
    }

    // With `facoltativo` a missing key gives a null QString, which isEmpty treats like an empty
    // text in the file.
    Esito<QString> Testo(const char* chiave, bool facoltativo = false)
    {
        const QJsonValue v = Valore(chiave);
        if (v.isUndefined() && facoltativo) {
            return QString();
        }
        if (v.isUndefined()) {
            return Manca(chiave);
        }
        if (!v.isString()) {
            return Tipo(chiave, v, "un testo");
        }
        return v.toString();
    }

    // Checks that the value is an array, not what it holds. The callers go through the elements
    // with Elemento, so a bad one is reported with its index.
    Esito<QJsonArray> Elenco(const char* chiave, bool facoltativo = false)
    {
        const QJsonValue v = Valore(chiave);
        if (v.isUndefined() && facoltativo) {
            return QJsonArray();
        }
        if (v.isUndefined()) {
            return Manca(chiave);
        }
        if (!v.isArray()) {
            return Tipo(chiave, v, "un elenco [...]");
        }
        return v.toArray();
    }

    // The keys present that no one asked for.
    Esito<> Fine() const
    {
        // This is what catches a misspelt optional key: with "Ks1" in the file, the read of "KS1"
        // finds nothing and keeps the default, and then "Ks1" is found here as a key that was not
        // asked for.
        for (auto it = m_o.begin(); it != m_o.end(); ++it) {
            if (!m_chiesti.contains(it.key())) {
                return Fallito(Errore{
                    QStringLiteral("il campo %1 non è previsto: in %2 sono previsti %3")
                        .arg(Nome(Citazione(it.key())), m_percorso, m_chiesti.join(QStringLiteral(", ")))});
            }
        }
        return {};
    }

    const QString& Percorso() const { return m_percorso; }

private:
    // Held by value, so a Nodo can be built from the temporary that toObject returns and outlive
    // it. Copies share their data, which keeps this cheap.
    QJsonObject m_o;
    QString m_percorso;
    // In the order of asking, which is also the order in which the message of Fine shows them.
    QStringList m_chiesti;
};

// An element of an array that must be an object.
Esito<Nodo> Elemento(const QJsonArray& elenco, qsizetype i, const QString& percorso)
{
    // Indexes count from 0: the second element of rischio.zone is rischio.zone[1].
    const QString nome = QStringLiteral("%1[%2]").arg(percorso).arg(i);
    const QJsonValue v = elenco.at(i);
    if (!v.isObject()) {
        return Fallito(Errore{
            QStringLiteral("il campo %1 vale %2: deve essere un oggetto {...}").arg(nome, Trovato(v))});
    }
    return Nodo(v.toObject(), nome);
}

// Asking through the parent makes the key known there. The child starts with its own empty list of
// asked keys, so the parent's Fine says nothing about what is inside it: whoever reads the child
// must call Fine on it as well.
Esito<Nodo> Oggetto(Nodo& padre, const char* chiave)
{
    const QJsonValue v = padre.Valore(chiave);
    if (v.isUndefined()) {
        return padre.Manca(chiave);
    }
    if (!v.isObject()) {
        return padre.Tipo(chiave, v, "un oggetto {...}");
    }
    return Nodo(v.toObject(), padre.Nome(QLatin1String(chiave)));
}

// Stores the value of an Esito, or returns its error from the enclosing function, which must
// itself return an Esito with an Errore. It is a macro because a function could not make its
// caller return. The expression is evaluated once, and do/while(false) makes the whole a single
// statement, usable in a loop or after an if.
#define LEGGI(destinazione, espressione)                                                                     \
    do {                                                                                                     \
        auto letto_ = (espressione);                                                                         \
        if (!letto_) {                                                                                       \
            return Fallito(letto_.ErroreAvuto());                                                            \
        }                                                                                                    \
        destinazione = *letto_;                                                                              \
    } while (false)

// The same for an Esito<>, which has an error but no value to store.
#define CONTROLLA(espressione)                                                                               \
    do {                                                                                                     \
        if (const Esito<> fatto_ = (espressione); !fatto_) {                                                 \
            return Fallito(fatto_.ErroreAvuto());                                                            \
        }                                                                                                    \
    } while (false)

// Pairs a shield with its text in the file. Reading and writing share the one table, so a row
// added here works in both directions.
struct VoceSchermo
{
    SchermoCollegato id;
    const char* testo;
};
// A shield without a row here would be written as null by RischioInJson, and so be lost when the
// file is read again.
constexpr VoceSchermo kSchermi[] = {
    {SchermoCollegato::Rs5_20, "5-20"},
    {SchermoCollegato::Rs1_5, "1-5"},
    {SchermoCollegato::Rs1, "<=1"},
};

// The whole object is optional, and so is each field in it. An explicit null is refused, because
// Oggetto accepts nothing but an object.
Esito<FonteDensita> LeggiFonte(Nodo& struttura)
{
    FonteDensita f;
    // Tested first because Oggetto turns a missing key into an error.
    if (struttura.Valore("fonte_densita").isUndefined()) {
        return f;
    }
    Nodo n;
    LEGGI(n, Oggetto(struttura, "fonte_densita"));
    LEGGI(f.riferimento, n.Testo("riferimento", true));
    LEGGI(f.data, n.Testo("data", true));
    LEGGI(f.lat, n.NumeroFacoltativo("lat"));
    LEGGI(f.lon, n.NumeroFacoltativo("lon"));
    CONTROLLA(n.Fine());
    return f;
}

// Checks presence and types; a negative length, for instance, passes here and is left to the check
// at the end of RischioDaJson.
Esito<StrutturaRischio> LeggiStruttura(Nodo& radice)
{
    Nodo n;
    LEGGI(n, Oggetto(radice, "struttura"));
    StrutturaRischio s;
    LEGGI(s.L, n.Numero("L"));
    LEGGI(s.W, n.Numero("W"));
    LEGGI(s.H, n.Numero("H"));
    LEGGI(s.CD, n.Numero("CD"));
    // NG and NSG stay optional in the result, so that "not given" remains distinct from a number.
    // The factors read with value_or below fall back to a default instead.
    LEGGI(s.NG, n.NumeroFacoltativo("NG"));
    LEGGI(s.NSG, n.NumeroFacoltativo("NSG"));
    std::optional<double> k;
    LEGGI(k, n.NumeroFacoltativo("k"));
    // s.k still holds the initial value of the struct at this point, so a missing key keeps that
    // default. PTWS, KS1 and RT work the same way.
    s.k = k.value_or(s.k);
    LEGGI(s.PS, n.Numero("PS"));
    LEGGI(s.PLPS, n.Numero("PLPS"));
    LEGGI(s.PEB, n.Numero("PEB"));
    std::optional<double> facoltativo;
    // One variable serves three keys. A missing key assigns an empty optional, so the value of
    // PTWS cannot carry over into KS1 or RT.
    LEGGI(facoltativo, n.NumeroFacoltativo("PTWS"));
    s.PTWS = facoltativo.value_or(s.PTWS);
    LEGGI(facoltativo, n.NumeroFacoltativo("KS1"));
    s.KS1 = facoltativo.value_or(s.KS1);
    LEGGI(facoltativo, n.NumeroFacoltativo("RT"));
    s.RT = facoltativo.value_or(s.RT);
    CONTROLLA(n.Vero("oltre_LPL_I", s.oltre_LPL_I, false));
    LEGGI(s.fonte_densita, LeggiFonte(n));
    // Has to follow LeggiFonte, which asks this same Nodo for "fonte_densita"; called earlier, it
    // would refuse a file that has that key.
    CONTROLLA(n.Fine());
    return s;
}

// `n` comes from Elemento and is known to be an object. Fine is called here and not by the caller,
// since the keys asked for are known here.
Esito<LineaRischio> LeggiLinea(Nodo& n)
{
    LineaRischio l;
    LEGGI(l.nome, n.Testo("nome"));
    QJsonArray tratte;
    LEGGI(tratte, n.Elenco("tratte"));
    // An empty array passes and gives a line without tratte; no minimum is set at this point. A
    // fault inside is named like rischio.linee[0].tratte[1].LL.
    for (qsizetype i = 0; i < tratte.size(); ++i) {
        Nodo t;
        LEGGI(t, Elemento(tratte, i, n.Nome(QStringLiteral("tratte"))));
        TrattaLinea tratta;
        LEGGI(tratta.LL, t.Numero("LL"));
        LEGGI(tratta.CI, t.Numero("CI"));
        LEGGI(tratta.CE, t.Numero("CE"));
        LEGGI(tratta.CT, t.Numero("CT"));
        CONTROLLA(t.Fine());
        l.tratte.push_back(tratta);
    }
    LEGGI(l.CLD, n.Numero("CLD"));
    LEGGI(l.CLI, n.Numero("CLI"));
    // Read as a raw value because both null and a text are allowed, which Testo would not accept.
    // Null and a missing key leave the field as constructed.
    const QJsonValue schermo = n.Valore("schermo");
    if (!schermo.isUndefined() && !schermo.isNull()) {
        const auto voce =
            std::find_if(std::begin(kSchermi), std::end(kSchermi), [&schermo](const VoceSchermo& s) {
                // Only a text can match: the number 5 finds no row, and the message then shows it
                // without quotes, as found.
                return schermo.isString() && schermo.toString() == QLatin1String(s.testo);
            });
        if (voce == std::end(kSchermi)) {
            return Fallito(
                Errore{QStringLiteral("il campo %1 vale %2: sono ammessi null, \"5-20\", \"1-5\", \"<=1\" "
                                      "(Ω/km, Tabella B.11)")
                           .arg(n.Nome(QStringLiteral("schermo")), Trovato(schermo))});
        }
        l.schermo = voce->id;
    }
    // Optional for a line, while the UW of an ImpiantoInterno is required.
    LEGGI(l.UW, n.NumeroFacoltativo("UW"));
    LEGGI(l.PEB, n.NumeroFacoltativo("PEB"));
    const QJsonValue adiacente = n.Valore("adiacente");
    // Null has to be filtered out here, since Oggetto would refuse it as something other than an
    // object. When the object is there, its four numbers are all required.
    if (!adiacente.isUndefined() && !adiacente.isNull()) {
        Nodo a;
        LEGGI(a, Oggetto(n, "adiacente"));
        AdiacenteLinea s;
        LEGGI(s.L, a.Numero("L"));
        LEGGI(s.W, a.Numero("W"));
        LEGGI(s.H, a.Numero("H"));
        LEGGI(s.CDJ, a.Numero("CDJ"));
        CONTROLLA(a.Fine());
        l.adiacente = s;
    }
    CONTROLLA(n.Fine());
    return l;
}

// The name of the line is stored and not looked up: this function does not see the lines. The
// match is left to the check in RischioDaJson.
Esito<ImpiantoInterno> LeggiImpianto(Nodo& n)
{
    ImpiantoInterno im;
    const QJsonValue linea = n.Valore("linea");
    if (!linea.isUndefined() && !linea.isNull()) {
        if (!linea.isString()) {
            return n.Tipo("linea", linea, "null o il nome di una linea");
        }
        im.linea = linea.toString();
    }
    LEGGI(im.UW, n.Numero("UW"));
    LEGGI(im.KS2, n.Numero("KS2"));
    LEGGI(im.KS3, n.Numero("KS3"));
    LEGGI(im.PSPD, n.Numero("PSPD"));
    // Without a default, so a missing "schermato" is refused, unlike "oltre_LPL_I" in
    // LeggiStruttura.
    CONTROLLA(n.Vero("schermato", im.schermato));
    CONTROLLA(n.Fine());
    return im;
}

Esito<ZonaRischio> LeggiZona(Nodo& n)
{
    ZonaRischio z;
    LEGGI(z.nome, n.Testo("nome"));
    CONTROLLA(n.Vero("esterna", z.esterna));
    LEGGI(z.tz, n.Numero("tz"));
    std::optional<double> te;
    LEGGI(te, n.NumeroFacoltativo("te"));
    // As for k in LeggiStruttura, a missing "te" keeps the initial value of the struct.
    z.te = te.value_or(z.te);
    LEGGI(z.rt, n.Numero("rt"));
    LEGGI(z.Pam, n.Numero("Pam"));
    LEGGI(z.PO, n.Numero("PO"));
    LEGGI(z.rf, n.Numero("rf"));
    LEGGI(z.rp, n.Numero("rp"));
    CONTROLLA(n.Vero("esplosione", z.esplosione));
    CONTROLLA(n.Vero("litio", z.litio));
    QString classe;
    LEGGI(classe, n.Testo("classe"));
    const auto& c2 = TabellaC2();
    // The text is compared with NomeClassePerdita for each row of the table. RischioInJson writes
    // the class with the same function, so what it writes is found again here. The comparison is
    // exact, capitals included.
    const auto voce = std::find_if(c2.begin(), c2.end(), [&classe](const VocePerdita& c) {
        return classe == NomeClassePerdita(c.classe);
    });
    if (voce == c2.end()) {
        return Fallito(
            Errore{QStringLiteral("il campo %1 vale \"%2\": sono ammessi \"bassa\", \"normale\", \"alta\", "
                                  "\"molto alta\" (Tabella C.2)")
                       .arg(n.Nome(QStringLiteral("classe")), Citazione(classe))});
    }
    z.classe = voce->classe;
    // Pairs each key with the address of its member, so one loop body fills them all. The first
    // pair is spelled out to fix the type of those in plain braces. A loss missing from the file
    // stays empty, which is not the same as 0.
    for (const auto& [chiave, perdita] : {std::pair{"LT", &z.LT},
                                          {"LD", &z.LD},
                                          {"LF1", &z.LF1},
                                          {"LF2", &z.LF2},
                                          {"LO1", &z.LO1},
                                          {"LO2", &z.LO2}}) {
        LEGGI(*perdita, n.NumeroFacoltativo(chiave));
    }
    CONTROLLA(n.Vero("vita", z.vita));
    CONTROLLA(n.Vero("critici", z.critici));
    // Missing or null leaves z.linee without a value, whereas [] sets it to an empty list. The two
    // are kept apart, and RischioInJson writes them back as null and [].
    const QJsonValue linee = n.Valore("linee");
    if (!linee.isUndefined() && !linee.isNull()) {
        if (!linee.isArray()) {
            return n.Tipo("linee", linee, "null o un elenco di nomi di linee [...]");
        }
        QStringList nomi;
        const QJsonArray elenco = linee.toArray();
        for (qsizetype i = 0; i < elenco.size(); ++i) {
            if (!elenco.at(i).isString()) {
                return Fallito(
                    Errore{QStringLiteral("il campo %1[%2] vale %3: deve essere il nome di una linea")
                               .arg(n.Nome(QStringLiteral("linee")))
                               .arg(i)
                               .arg(Trovato(elenco.at(i)))});
            }
            nomi << elenco.at(i).toString();
        }
        z.linee = nomi;
    }
    LEGGI(z.FT, n.NumeroFacoltativo("FT"));
    QJsonArray impianti;
    LEGGI(impianti, n.Elenco("impianti"));
    // Each element gets a Nodo of its own, so the Fine in LeggiImpianto judges the keys of that
    // element alone.
    for (qsizetype i = 0; i < impianti.size(); ++i) {
        Nodo s;
        LEGGI(s, Elemento(impianti, i, n.Nome(QStringLiteral("impianti"))));
        ImpiantoInterno im;
        LEGGI(im, LeggiImpianto(s));
        z.impianti.push_back(im);
    }
    CONTROLLA(n.Fine());
    return z;
}

// A default QJsonValue is null, so an empty number would come out as null, which NumeroFacoltativo
// refuses. The caller below therefore uses this for numbers that have a value.
QJsonValue Facoltativo(const std::optional<double>& x)
{
    return x ? QJsonValue(*x) : QJsonValue();
}

} // namespace

// Converts without checking anything. A key added here must also be asked for by the matching
// reader, or Fine will refuse the files this function writes.
QJsonObject RischioInJson(const IngressiRischio& r)
{
    const StrutturaRischio& s = r.struttura;
    QJsonObject struttura{
        {QStringLiteral("L"), s.L},       {QStringLiteral("W"), s.W},
        {QStringLiteral("H"), s.H},       {QStringLiteral("CD"), s.CD},
        {QStringLiteral("k"), s.k},       {QStringLiteral("PS"), s.PS},
        {QStringLiteral("PLPS"), s.PLPS}, {QStringLiteral("PEB"), s.PEB},
        {QStringLiteral("PTWS"), s.PTWS}, {QStringLiteral("KS1"), s.KS1},
        {QStringLiteral("RT"), s.RT},     {QStringLiteral("oltre_LPL_I"), s.oltre_LPL_I},
    };
    // Left out when empty, not written as null: the reader accepts a missing NG but not a null
    // one.
    if (s.NG) {
        struttura.insert(QStringLiteral("NG"), *s.NG);
    }
    if (s.NSG) {
        struttura.insert(QStringLiteral("NSG"), *s.NSG);
    }
    const FonteDensita& f = s.fonte_densita;
    // The object is written when at least one of its four fields has something in it. lat and lon
    // are tested for presence, not for value, so a latitude of 0 is still written.
    if (!f.riferimento.isEmpty() || !f.data.isEmpty() || f.lat || f.lon) {
        QJsonObject fonte;
        if (!f.riferimento.isEmpty()) {
            fonte.insert(QStringLiteral("riferimento"), f.riferimento);
        }
        if (!f.data.isEmpty()) {
            fonte.insert(QStringLiteral("data"), f.data);
        }
        if (f.lat) {
            fonte.insert(QStringLiteral("lat"), *f.lat);
        }
        if (f.lon) {
            fonte.insert(QStringLiteral("lon"), *f.lon);
        }
        struttura.insert(QStringLiteral("fonte_densita"), fonte);
    }

    QJsonArray linee;
    for (const LineaRischio& l : r.linee) {
        QJsonArray tratte;
        for (const TrattaLinea& t : l.tratte) {
            tratte.append(QJsonObject{{QStringLiteral("LL"), t.LL},
                                      {QStringLiteral("CI"), t.CI},
                                      {QStringLiteral("CE"), t.CE},
                                      {QStringLiteral("CT"), t.CT}});
        }
        // Stays null when no row of kSchermi matches, and LeggiLinea reads null as no shield
        // given.
        QJsonValue schermo;
        for (const VoceSchermo& v : kSchermi) {
            if (v.id == l.schermo) {
                schermo = QLatin1String(v.testo);
            }
        }
        // Null when the line has no adjacent structure. Unlike UW and PEB below, this key is
        // written in both cases, since its reader accepts null.
        QJsonValue adiacente;
        if (l.adiacente) {
            adiacente = QJsonObject{{QStringLiteral("L"), l.adiacente->L},
                                    {QStringLiteral("W"), l.adiacente->W},
                                    {QStringLiteral("H"), l.adiacente->H},
                                    {QStringLiteral("CDJ"), l.adiacente->CDJ}};
        }
        QJsonObject linea{{QStringLiteral("nome"), l.nome},     {QStringLiteral("tratte"), tratte},
                          {QStringLiteral("CLD"), l.CLD},       {QStringLiteral("CLI"), l.CLI},
                          {QStringLiteral("schermo"), schermo}, {QStringLiteral("adiacente"), adiacente}};
        if (l.UW) {
            linea.insert(QStringLiteral("UW"), *l.UW);
        }
        if (l.PEB) {
            linea.insert(QStringLiteral("PEB"), *l.PEB);
        }
        linee.append(linea);
    }

    QJsonArray zone;
    for (const ZonaRischio& z : r.zone) {
        const QString classe = NomeClassePerdita(z.classe);
        QJsonArray impianti;
        for (const ImpiantoInterno& im : z.impianti) {
            impianti.append(
                QJsonObject{{QStringLiteral("linea"), im.linea ? QJsonValue(*im.linea) : QJsonValue()},
                            {QStringLiteral("UW"), im.UW},
                            {QStringLiteral("KS2"), im.KS2},
                            {QStringLiteral("KS3"), im.KS3},
                            {QStringLiteral("PSPD"), im.PSPD},
                            {QStringLiteral("schermato"), im.schermato}});
        }
        QJsonObject zona{
            {QStringLiteral("nome"), z.nome},
            {QStringLiteral("esterna"), z.esterna},
            {QStringLiteral("tz"), z.tz},
            {QStringLiteral("te"), z.te},
            {QStringLiteral("rt"), z.rt},
            {QStringLiteral("Pam"), z.Pam},
            {QStringLiteral("PO"), z.PO},
            {QStringLiteral("rf"), z.rf},
            {QStringLiteral("rp"), z.rp},
            {QStringLiteral("esplosione"), z.esplosione},
            {QStringLiteral("litio"), z.litio},
            {QStringLiteral("classe"), classe},
            {QStringLiteral("vita"), z.vita},
            {QStringLiteral("critici"), z.critici},
            {QStringLiteral("linee"),
             z.linee ? QJsonValue(QJsonArray::fromStringList(*z.linee)) : QJsonValue()},
            {QStringLiteral("impianti"), impianti},
        };
        // Absent values are skipped, so a file read back keeps them empty. FT joins the losses
        // here because it has the same type, although LeggiZona reads it apart from them.
        for (const auto& [chiave, perdita] : {std::pair{"LT", &z.LT},
                                              {"LD", &z.LD},
                                              {"LF1", &z.LF1},
                                              {"LF2", &z.LF2},
                                              {"LO1", &z.LO1},
                                              {"LO2", &z.LO2},
                                              {"FT", &z.FT}}) {
            if (*perdita) {
                zona.insert(QLatin1String(chiave), Facoltativo(*perdita));
            }
        }
        zone.append(zona);
    }
    // The edition is a fixed text, the one value that RischioDaJson accepts.
    return QJsonObject{{QStringLiteral("edizione"), QStringLiteral("2024")},
                       {QStringLiteral("struttura"), struttura},
                       {QStringLiteral("linee"), linee},
                       {QStringLiteral("zone"), zone}};
}

Esito<IngressiRischio> RischioDaJson(const QJsonValue& valore)
{
    if (!valore.isObject()) {
        return Fallito(Errore{
            QStringLiteral("il campo rischio vale %1: deve essere un oggetto {...}").arg(Trovato(valore))});
    }
    // The root name from which the paths in the messages start.
    Nodo radice(valore.toObject(), QStringLiteral("rischio"));
    IngressiRischio r;
    QString edizione;
    // Read ahead of the rest, so that an object of another edition is refused for its edition and
    // not for some factor it lacks.
    LEGGI(edizione, radice.Testo("edizione"));
    if (edizione != QLatin1String("2024")) {
        return Fallito(
            Errore{QStringLiteral("il campo rischio.edizione vale \"%1\": è ammesso \"2024\" (il rischio "
                                  "R1 dell'edizione 2010 sta nel campo r1)")
                       .arg(Citazione(edizione))});
    }
    r.edizione = Edizione::Iec2024;
    LEGGI(r.struttura, LeggiStruttura(radice));

    QJsonArray linee;
    LEGGI(linee, radice.Elenco("linee"));
    for (qsizetype i = 0; i < linee.size(); ++i) {
        Nodo n;
        LEGGI(n, Elemento(linee, i, QStringLiteral("rischio.linee")));
        LineaRischio l;
        LEGGI(l, LeggiLinea(n));
        r.linee.push_back(l);
    }
    QJsonArray zone;
    LEGGI(zone, radice.Elenco("zone"));
    for (qsizetype i = 0; i < zone.size(); ++i) {
        Nodo n;
        LEGGI(n, Elemento(zone, i, QStringLiteral("rischio.zone")));
        ZonaRischio z;
        LEGGI(z, LeggiZona(n));
        r.zone.push_back(z);
    }
    // Comes before the check of the values, so a misspelt key is reported ahead of an out-of-range
    // number. That check in turn needs both linee and zone complete, because zones refer to lines
    // by name.
    CONTROLLA(radice.Fine());
    // The values against their tables and ranges, the names and the lines:
    // the engine's own checks, which the screens use too. Their path counts
    // from the "rischio" object.
    if (const Esito<> controllato = ControllaIngressiRischio(r); !controllato) {
        // One line: the names it quotes are the file's, control characters and all.
        QString motivo;
        // A line break becomes the two characters \n. Other control characters become \x and two
        // hexadecimal digits: a tab has code 9, which is padded to 09 and gives \x09.
        for (const QChar c : controllato.Motivo()) {
            if (c == u'\n') {
                motivo += QStringLiteral("\\n");
            } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
                motivo += QStringLiteral("\\x") +
                          QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
            } else {
                motivo += c;
            }
        }
        // The reason becomes part of a longer sentence: ApriFileValutazione adds the full stop
        // itself, and two would follow one another.
        if (motivo.endsWith(u'.')) {
            motivo.chop(1);
        }
        // The reason begins with a path relative to this object, so zone[0].rf becomes
        // rischio.zone[0].rf. It is joined with + and not with arg, so a percent sign in a quoted
        // name stays as it is.
        return Fallito(Errore{QStringLiteral("il campo rischio.") + motivo});
    }
    return r;
}
