#include "report/PaginaR1.h"

#include "core/Calcolo.h"
#include "core/Conclusione.h"
#include "core/Edizioni.h"
#include "core/R1.h"
#include "core/TabelleRischio.h"
#include "core/TestiR1.h"

namespace {

using V = VoceStampa;

const QString kComic = QStringLiteral("Comic Sans MS");
const QString kCourier = QStringLiteral("Courier New");

// Courier New 9 pt: 1,9 mm a character, so the four columns below end
// before the 97th, inside the first page's width.
constexpr double kPunti = 9.0;
constexpr double kPasso = 0.38; // cm between two lines
constexpr double kInizio = 3.2; // cm: the first line under the titles
constexpr double kFondo = 26.0; // cm: no line below this (Letter paper included)
constexpr int kNome = 3;        // what the line is about
constexpr int kScelta = 34;     // the choice, its caption or the formula
constexpr int kLarghezzaScelta = 41;
constexpr int kFattore = 76; // "PB = 0,1"
constexpr int kTabella = 94; // "B.2"

QString R(double x)
{
    return TestoRischio(x);
}

QString F(double x)
{
    return TestoFattore(x);
}

// The sheets being written, a line at a time, a new sheet when one is full.
class Fogli final
{
public:
    // One line: the name, the choice (wrapped in its column), the factor, the table.
    void Riga(const QString& nome, const QString& scelta, const QString& fattore = {},
              const char* tabella = nullptr)
    {
        const QStringList righe = InRighe(scelta, kLarghezzaScelta);
        Spazio(qMax<qsizetype>(1, righe.size()));
        InTabella();
        QList<VoceStampa> voci{V::Colonna(kNome), V::Testo(nome)};
        voci << V::Colonna(kScelta) << V::Testo(righe.value(0));
        if (!fattore.isEmpty()) {
            voci << V::Colonna(kFattore) << V::Testo(fattore);
        }
        if (tabella) {
            voci << V::Colonna(kTabella) << V::Testo(QString::fromLatin1(tabella));
        }
        Aggiungi(false, voci);
        for (qsizetype i = 1; i < righe.size(); ++i) {
            Aggiungi(false, {V::Colonna(kScelta), V::Testo(righe.at(i))}, true);
        }
    }
    // A row of a table of free items (the what-if table); `continua`: its
    // texts go on in the cells of the row above.
    void DiTabella(const QList<VoceStampa>& voci, bool continua = false)
    {
        Spazio(1);
        InTabella();
        Aggiungi(false, voci, continua);
    }
    // A line of free items (the what-if table), or one text from a column.
    void Libera(bool grassetto, const QList<VoceStampa>& voci)
    {
        Spazio(1);
        m_tabella = 0;
        Aggiungi(grassetto, voci);
    }
    // A section title, kept on the sheet of its first line.
    void Titolo(const QString& testo, int righeDopo = 1)
    {
        m_y += kPasso / 2;
        Spazio(1 + righeDopo);
        m_tabella = 0;
        Aggiungi(true, {V::Colonna(kNome), V::Testo(testo)});
    }

    QList<QList<RigaStampa>> fogli;

private:
    void Spazio(qsizetype righe)
    {
        if (fogli.isEmpty() || m_y + kPasso * double(righe - 1) > kFondo) {
            NuovoFoglio();
        }
    }
    void NuovoFoglio()
    {
        fogli.append(QList<RigaStampa>());
        m_numero = 0;
        m_tabella = 0;
        const int n = int(fogli.size());
        CarattereStampa c{kComic, 14, true, true};
        Metti(c, 1.5, {V::Colonna(32), V::Testo(QStringLiteral("Folgo10"))});
        c = {kCourier, kPunti + 1, true, false};
        Metti(c, 2.3,
              {V::Colonna(6),
               V::Testo(QStringLiteral("Rischio di perdita di vite umane R1 (Norma CEI EN 62305-2)") +
                        (n > 1 ? QStringLiteral(", segue") : QString()))});
        m_y = kInizio;
    }
    void Metti(const CarattereStampa& c, double cm, QList<VoceStampa> voci, bool continua = false)
    {
        fogli.last().append(RigaStampa{++m_numero, c, cm, std::move(voci), m_tabella, continua});
    }
    void Aggiungi(bool grassetto, const QList<VoceStampa>& voci, bool continua = false)
    {
        Metti(CarattereStampa{kCourier, kPunti, grassetto, false}, m_y, voci, continua);
        m_y += kPasso;
    }
    // The rows that follow belong to a table: the current one, or a new one.
    void InTabella()
    {
        if (m_tabella == 0) {
            m_tabella = ++m_ultimaTabella;
        }
    }

    double m_y = kInizio;
    int m_numero = 0;
    int m_tabella = 0; // of the rows being added; 0 outside a table
    int m_ultimaTabella = 0;
};

template <typename Riga, std::size_t N, typename T>
QString Didascalia(const std::array<Riga, N>& tabella, T id)
{
    for (const Riga& riga : tabella) {
        if (riga.id == id) {
            return riga.didascalia;
        }
    }
    return {};
}

template <std::size_t N, typename M> QString Misure(const std::array<VoceMisura, N>& tabella, const M& presi)
{
    QStringList scelte;
    for (const VoceMisura& voce : tabella) {
        if (presi(voce.id)) {
            scelte << voce.didascalia;
        }
    }
    return scelte.isEmpty() ? DidascaliaNessunaMisura() : scelte.join(QStringLiteral("; "));
}

QString DidascaliaPosizione(double coeff)
{
    for (const OpzionePosizione& opzione : OpzioniPosizione()) {
        if (opzione.coeff == coeff) {
            return opzione.didascalia;
        }
    }
    return {};
}

void Linea(Fogli& f, const QString& titolo, const std::optional<LineaR1>& ingresso,
           const std::optional<FattoriLinea>& fattori)
{
    if (!ingresso || !fattori) {
        f.Titolo(titolo + QStringLiteral(": assente"), 0);
        return;
    }
    const LineaR1& i = *ingresso;
    const FattoriLinea& l = *fattori;
    f.Titolo(titolo);
    f.Riga(QStringLiteral("Lunghezza"), TestoLunghezzaLinea(i) + QStringLiteral("; AL = 40 · LL"),
           QStringLiteral("AL = %1 m²").arg(TestoArea(l.AL)));
    f.Riga(QStringLiteral("Posa"), Didascalia(TabellaCi(), i.installazione),
           QStringLiteral("CI = ") + F(l.CI), "A.2");
    f.Riga(QStringLiteral("Ambiente"), Didascalia(TabellaCe(), i.ambiente), QStringLiteral("CE = ") + F(l.CE),
           "A.4");
    f.Riga(QStringLiteral("Tipo di linea"), Didascalia(TabellaCt(), i.tipo),
           QStringLiteral("CT = ") + F(l.CT), "A.3");
    f.Riga(QStringLiteral("Schermo, tenuta UW"),
           Didascalia(TabellaPld(), i.schermo) + QStringLiteral("; UW ") +
               Didascalia(TensioniTenuta(), i.tenuta),
           QStringLiteral("PLD = ") + F(l.PLD), "B.8");
    f.Riga(QStringLiteral("Condizioni della linea"), Didascalia(TabellaCld(), i.condizione),
           QStringLiteral("CLD = ") + F(l.CLD), "B.4");
    f.Riga(QStringLiteral("SPD"), Didascalia(TabellaPeb(), i.spd), QStringLiteral("PEB = ") + F(l.PEB),
           "B.7");
    f.Riga(QStringLiteral("Misure contro il contatto"),
           Misure(TabellaPtu(),
                  [&](MisuraContatto m) {
                      return (m == MisuraContatto::Avvisi && i.misure.avvisi) ||
                             (m == MisuraContatto::Isolamento && i.misure.isolamento) ||
                             (m == MisuraContatto::Restrizioni && i.misure.restrizioni);
                  }),
           QStringLiteral("PTU = ") + F(l.PTU), "B.6");
    f.Riga(QStringLiteral("Fulminazione della linea"), QStringLiteral("NL = NG · AL · CI · CE · CT · 10⁻⁶"),
           QStringLiteral("NL = ") + R(l.NL));
    if (l.adiacente && i.adiacente) {
        const StrutturaAdiacente& a = *i.adiacente;
        f.Riga(QStringLiteral("Struttura adiacente"),
               QStringLiteral("%1 × %2 × %3 m, %4").arg(F(a.L), F(a.W), F(a.H), DidascaliaPosizione(l.CDJ)),
               QStringLiteral("CDJ = ") + F(l.CDJ), "A.1");
        f.Riga(QString(), QStringLiteral("ADJ con la formula di Ae"),
               QStringLiteral("ADJ = %1 m²").arg(TestoArea(l.ADJ)));
        f.Riga(QString(), QStringLiteral("NDJ = NG · ADJ · CDJ · CT · 10⁻⁶"),
               QStringLiteral("NDJ = ") + R(l.NDJ));
    } else {
        f.Riga(QStringLiteral("Struttura adiacente"), QStringLiteral("nessuna"), QStringLiteral("NDJ = 0"));
    }
    f.Riga(QString(), QStringLiteral("PU = PTU · PEB · PLD · CLD"), QStringLiteral("PU = ") + F(l.PU));
    f.Riga(QString(), QStringLiteral("PV = PEB · PLD · CLD"), QStringLiteral("PV = ") + F(l.PV));
    f.Riga(QString(), QStringLiteral("RU = (NL + NDJ) · PU · LU"), QStringLiteral("RU = ") + R(l.RU));
    f.Riga(QString(), QStringLiteral("RV = (NL + NDJ) · PV · LV"), QStringLiteral("RV = ") + R(l.RV));
}

} // namespace

QStringList InRighe(const QString& testo, qsizetype larghezza)
{
    QStringList righe;
    QString resto = testo.simplified();
    while (resto.size() > larghezza) {
        qsizetype taglio = resto.lastIndexOf(u' ', larghezza);
        const bool aSpazio = taglio > 0;
        if (!aSpazio) {
            taglio = larghezza;
        }
        righe << resto.left(taglio);
        resto = resto.mid(aSpazio ? taglio + 1 : taglio);
    }
    if (!resto.isEmpty() || righe.isEmpty()) {
        righe << resto;
    }
    return righe;
}

QList<QList<RigaStampa>> FogliR1(const Valutazione& v, QDate oggi)
{
    if (!v.R1Calcolato || !v.R1) {
        return {};
    }
    const IngressiR1& i = *v.R1;
    const Esito<RisultatoR1> calcolo = CalcolaR1(v, i);
    if (!calcolo) {
        return {};
    }
    const RisultatoR1& r = *calcolo;
    const std::optional<Conclusione> conclusione = ConclusioneDelRischio(v);
    if (!conclusione) {
        return {};
    }
    const Conclusione& c = *conclusione;
    Fogli f;

    // The edition, applicable or not on the report's day; then the result,
    // with the conclusion it leads to; the inputs follow.
    f.Libera(true, {V::Colonna(kNome), V::Testo(TestoEdizione(Edizione::Iec2010, oggi))});
    f.Titolo(QStringLiteral("Risultato: componenti del rischio"), 8);
    f.Riga(QStringLiteral("Contatto (struttura)"), QStringLiteral("RA = ND · PA · LA"),
           QStringLiteral("RA = ") + R(r.RA));
    f.Riga(QStringLiteral("Danno materiale"), QStringLiteral("RB = ND · PB · LB"),
           QStringLiteral("RB = ") + R(r.RB));
    f.Riga(QStringLiteral("Contatto (linee)"), QStringLiteral("RU, somma sulle linee"),
           QStringLiteral("RU = ") + R(r.RU));
    f.Riga(QStringLiteral("Danno materiale (linee)"), QStringLiteral("RV, somma sulle linee"),
           QStringLiteral("RV = ") + R(r.RV));
    f.Libera(true, {V::Colonna(kNome), V::Testo(c.dettagli.value(0))});
    f.Libera(true, {V::Colonna(kNome), V::Testo(c.esito)});
    f.Libera(false, {V::Colonna(kNome), V::Testo(QStringLiteral("Componente dominante: ") + r.dominante)});
    f.Libera(false, {V::Colonna(kNome), V::Testo(c.dettagli.value(1))});
    for (const QString& riga : InRighe(RigaConclusione(c), kTabella + 3 - kNome)) {
        f.Libera(true, {V::Colonna(kNome), V::Testo(riga)});
    }

    f.Titolo(QStringLiteral("Struttura (una sola zona, senza rischio di esplosione; tabelle dell'Ed. 2)"));
    f.Riga(QStringLiteral("Densità di fulmini al suolo"), QStringLiteral("fulmini/km² anno"),
           QStringLiteral("NG = ") + TestoIndice(v));
    f.Riga(QStringLiteral("Area di raccolta (Ae)"), QStringLiteral("m²"),
           QStringLiteral("AD = ") + TestoArea(r.AD));
    // R1's own Table A.1 row when chosen, in the standard's words; else step 2's.
    QString posizione = DidascaliaPosizione(r.CD);
    for (const VoceRischio& riga : TabellaA1().righe) {
        if (i.CD && riga.valore == *i.CD) {
            posizione = riga.didascalia;
        }
    }
    f.Riga(QStringLiteral("Posizione"), posizione, QStringLiteral("CD = ") + F(r.CD), "A.1");
    f.Riga(QStringLiteral("Fulminazione diretta"), QStringLiteral("ND = NG · AD · CD · 10⁻⁶"),
           QStringLiteral("ND = ") + R(r.ND));
    f.Riga(QStringLiteral("Protezione (LPS)"), Didascalia(TabellaPb(), i.lps),
           QStringLiteral("PB = ") + F(r.PB), "B.2");
    f.Riga(QStringLiteral("Misure contatto e passo"),
           Misure(TabellaPta(),
                  [&](MisuraContatto m) {
                      return (m == MisuraContatto::Avvisi && i.misure.avvisi) ||
                             (m == MisuraContatto::Isolamento && i.misure.isolamento) ||
                             (m == MisuraContatto::Equipotenzializzazione &&
                              i.misure.equipotenzializzazione) ||
                             (m == MisuraContatto::Restrizioni && i.misure.restrizioni);
                  }),
           QStringLiteral("PTA = ") + F(r.PTA), "B.1");
    f.Riga(QString(), QStringLiteral("PA = PTA · PB"), QStringLiteral("PA = ") + F(r.PA));
    f.Riga(QStringLiteral("Suolo o pavimento"), Didascalia(TabellaRt(), i.suolo),
           QStringLiteral("rt = ") + F(r.rt), "C.3");
    f.Riga(QStringLiteral("Misure antincendio"), Didascalia(TabellaRp(), i.antincendio),
           QStringLiteral("rp = ") + F(r.rp), "C.4");
    f.Riga(QStringLiteral("Rischio d'incendio"), v.RischioIncendio, QStringLiteral("rf = ") + F(r.rf), "C.5");
    f.Riga(QStringLiteral("Pericolo particolare"), Didascalia(TabellaHz(), i.pericolo),
           QStringLiteral("hz = ") + F(r.hz), "C.6");
    f.Riga(QStringLiteral("Perdita per danno materiale"),
           Didascalia(TabellaLf(), r.uso) +
               (r.usoPredefinito ? QStringLiteral(" (predefinita per il tipo)") : QString()),
           QStringLiteral("LF = ") + F(r.LF), "C.2");
    f.Riga(QStringLiteral("Perdita per contatto"), QStringLiteral("tensioni di contatto e di passo"),
           QStringLiteral("LT = ") + F(r.LT), "C.2");
    f.Riga(QStringLiteral("Presenza delle persone"), QStringLiteral("ore all'anno"),
           QStringLiteral("tz = ") + F(r.tz));
    f.Riga(QString(), QStringLiteral("LA = LU = rt · LT · tz / 8760"), QStringLiteral("LA = ") + R(r.LA));
    f.Riga(QString(), QStringLiteral("LB = LV = rp · rf · hz · LF · tz / 8760"),
           QStringLiteral("LB = ") + R(r.LB));

    Linea(f, QStringLiteral("Linea di energia"), i.energia, r.energia);
    Linea(f, QStringLiteral("Linea di telecomunicazione"), i.telecom, r.telecom);

    // The what-if table: one row per LPS class, one column per SPD level,
    // each header in two lines of its column.
    constexpr int kColonne[] = {34, 50, 66, 82};
    constexpr int kLarghezzaColonna = 14;
    f.Titolo(
        QStringLiteral("R1 con altre classi di LPS (righe) e altri livelli di SPD sulle linee (colonne)"),
        2 + int(kLpsSeNoi.size()));
    QList<VoceStampa> prima, seconda;
    for (std::size_t j = 0; j < kSpdSeNoi.size(); ++j) {
        const QStringList intestazione = InRighe(Didascalia(TabellaPeb(), kSpdSeNoi[j]), kLarghezzaColonna);
        prima << V::Colonna(kColonne[j]) << V::Testo(intestazione.value(0));
        seconda << V::Colonna(kColonne[j]) << V::Testo(intestazione.mid(1).join(u' '));
    }
    f.DiTabella(prima);
    f.DiTabella(seconda, true);
    for (std::size_t k = 0; k < kLpsSeNoi.size(); ++k) {
        QList<VoceStampa> riga{V::Colonna(kNome), V::Testo(Didascalia(TabellaPb(), kLpsSeNoi[k]))};
        for (std::size_t j = 0; j < kSpdSeNoi.size(); ++j) {
            riga << V::Colonna(kColonne[j]) << V::Testo(R(r.seNoi[k][j]));
        }
        f.DiTabella(riga);
    }
    return f.fogli;
}
