#include "core/R1.h"

#include "core/Area.h"
#include "core/TabelleRischio.h"

#include <cmath>

namespace {

constexpr double FattoreUnita = 1e-6;     // km² of the density to m² of the areas
constexpr double FattoreAreaLinea = 40.0; // AL = 40 LL
constexpr double DimensioneMassima = 1000.0;

template <typename Scelta, std::size_t N>
double Valore(const std::array<VoceR1<Scelta>, N>& tabella, Scelta scelta)
{
    for (const auto& voce : tabella) {
        if (voce.id == scelta) {
            return voce.valore;
        }
    }
    return 1.0; // unreachable: every enumerator has its row
}

template <std::size_t N> double Prodotto(const std::array<VoceMisura, N>& tabella, auto presa)
{
    double p = 1.0;
    for (const VoceMisura& voce : tabella) {
        if (presa(voce.id)) {
            p *= voce.valore;
        }
    }
    return p;
}

double CoeffPosizioneDi(Posizione p)
{
    for (const auto& o : OpzioniPosizione()) {
        if (o.id == p) {
            return o.coeff;
        }
    }
    return 1.0;
}

std::optional<double> RfDa(const QString& rischio)
{
    for (const VoceRf& voce : TabellaRf()) {
        if (voce.rischio == rischio) {
            return voce.valore;
        }
    }
    return std::nullopt;
}

bool Finito(double x)
{
    return std::isfinite(x);
}

// The parts of R1 that change in the what-if table: PB and the SPD levels.
// The result as given and every what-if cell go through Componenti, in the
// same order of operations, so a cell with the given choices is R1 itself.
struct Parziali
{
    double ND = 0, PTA = 0, LA = 0, LB = 0, LU = 0, LV = 0;
    struct Linea
    {
        double N = 0; // NL + NDJ
        double PTU = 0, PLD = 0, CLD = 0, PEB = 0;
    };
    std::array<std::optional<Linea>, 2> linee;

    struct Componenti
    {
        double RA = 0, RB = 0, RU = 0, RV = 0, R1 = 0;
        std::array<double, 2> ru{}, rv{}; // by line
    };

    // With PB `pb` and, when given, every line's PEB `peb`.
    Componenti Calcola(double pb, std::optional<double> peb) const
    {
        Componenti c;
        const double pa = PTA * pb;
        c.RA = ND * pa * LA;
        c.RB = ND * pb * LB;
        for (std::size_t i = 0; i < linee.size(); ++i) {
            if (!linee[i]) {
                continue;
            }
            const Linea& l = *linee[i];
            const double pv = peb.value_or(l.PEB) * l.PLD * l.CLD;
            const double pu = l.PTU * pv;
            c.ru[i] = l.N * pu * LU;
            c.rv[i] = l.N * pv * LV;
            c.RU += c.ru[i];
            c.RV += c.rv[i];
        }
        c.R1 = c.RA + c.RB + c.RU + c.RV;
        return c;
    }
};

std::optional<Errore> ControllaLinea(const LineaR1& l, const QString& nome)
{
    if (!Finito(l.lunghezza) || l.lunghezza <= 0 || l.lunghezza > kLunghezzaLineaIgnota) {
        return Errore{
            QStringLiteral("La lunghezza della linea %1 deve essere maggiore di 0 e non superiore a "
                           "1000 m")
                .arg(nome)};
    }
    if (l.adiacente) {
        const StrutturaAdiacente& s = *l.adiacente;
        for (double d : {s.L, s.W}) {
            if (!Finito(d) || d <= 0 || d > DimensioneMassima) {
                return Errore{QStringLiteral("Le dimensioni L e W della struttura adiacente alla linea %1 "
                                             "devono essere maggiori di 0 e non superiori a 1000 m")
                                  .arg(nome)};
            }
        }
        if (!Finito(s.H) || s.H < 0 || s.H > DimensioneMassima) {
            return Errore{QStringLiteral("L'altezza H della struttura adiacente alla linea %1 deve essere "
                                         "compresa tra 0 e 1000 m")
                              .arg(nome)};
        }
    }
    return std::nullopt;
}

FattoriLinea FattoriDi(const LineaR1& l, double ng)
{
    FattoriLinea f;
    f.LL = l.lunghezza;
    f.AL = FattoreAreaLinea * l.lunghezza;
    f.CI = Valore(TabellaCi(), l.installazione);
    f.CE = Valore(TabellaCe(), l.ambiente);
    f.CT = Valore(TabellaCt(), l.tipo);
    f.NL = ng * f.AL * f.CI * f.CE * f.CT * FattoreUnita;
    if (l.adiacente) {
        f.adiacente = true;
        f.ADJ = AreaAdiacente(*l.adiacente);
        f.CDJ = CoeffPosizioneDi(l.adiacente->posizione);
        f.NDJ = ng * f.ADJ * f.CDJ * f.CT * FattoreUnita;
    }
    f.PTU = FattorePtu(l.misure);
    f.PEB = Valore(TabellaPeb(), l.spd);
    f.PLD = FattorePld(l.schermo, l.tenuta);
    f.CLD = Valore(TabellaCld(), l.condizione);
    f.PV = f.PEB * f.PLD * f.CLD;
    f.PU = f.PTU * f.PV;
    return f;
}

} // namespace

double FattorePta(const MisureStruttura& m)
{
    return Prodotto(TabellaPta(), [&m](MisuraContatto id) {
        switch (id) {
        case MisuraContatto::Avvisi:
            return m.avvisi;
        case MisuraContatto::Isolamento:
            return m.isolamento;
        case MisuraContatto::Equipotenzializzazione:
            return m.equipotenzializzazione;
        case MisuraContatto::Restrizioni:
            return m.restrizioni;
        }
        return false;
    });
}

double FattorePtu(const MisureLinea& m)
{
    return Prodotto(TabellaPtu(), [&m](MisuraContatto id) {
        switch (id) {
        case MisuraContatto::Avvisi:
            return m.avvisi;
        case MisuraContatto::Isolamento:
            return m.isolamento;
        case MisuraContatto::Restrizioni:
            return m.restrizioni;
        case MisuraContatto::Equipotenzializzazione:
            break;
        }
        return false;
    });
}

double FattorePld(SchermoLinea schermo, TensioneTenuta tenuta)
{
    for (const RigaPld& riga : TabellaPld()) {
        if (riga.id == schermo) {
            return riga.valori[static_cast<std::size_t>(tenuta)];
        }
    }
    return 1.0;
}

double AreaAdiacente(const StrutturaAdiacente& s)
{
    return AreaRaccolta(static_cast<float>(s.H), static_cast<float>(s.L), static_cast<float>(s.W));
}

QString TestoRischioTollerabile()
{
    return QStringLiteral("R1 ≤ RT: rischio tollerabile");
}

QString TestoOccorronoMisure()
{
    return QStringLiteral("R1 > RT: occorrono misure di protezione");
}

QString TestoLpsNessuno()
{
    return QStringLiteral("nessuno");
}

QString TestoLpsNonSufficiente()
{
    return QStringLiteral("non sufficiente");
}

QString NomeClasseLps(ClasseLps c)
{
    switch (c) {
    case ClasseLps::IV:
        return QStringLiteral("IV");
    case ClasseLps::III:
        return QStringLiteral("III");
    case ClasseLps::II:
        return QStringLiteral("II");
    case ClasseLps::I:
        return QStringLiteral("I");
    case ClasseLps::Nessuna:
    case ClasseLps::ICalateNaturali:
    case ClasseLps::TettoMetallicoTelaio:
        break;
    }
    for (const auto& voce : TabellaPb()) {
        if (voce.id == c) {
            return voce.didascalia;
        }
    }
    return {};
}

Esito<RisultatoR1> CalcolaR1(const Valutazione& v, const IngressiR1& in)
{
    if (!v.Indice || !v.CoeffPosizione || !(v.AreaEquivalente > 0) || !Finito(v.AreaEquivalente)) {
        return Fallito(
            Errore{QStringLiteral("Il rischio R1 richiede la valutazione completa: dimensioni, posizione e "
                                  "densità di fulmini")});
    }
    if (v.Tipo == TipoMetallico()) {
        return Fallito(
            Errore{QStringLiteral("Il rischio R1 non si calcola per le strutture metalliche all'aperto")});
    }
    const auto rf = RfDa(v.RischioIncendio);
    if (!rf) {
        return Fallito(Errore{QStringLiteral("Il rischio R1 richiede il rischio di incendio del passo 4")});
    }
    const auto usoTipo = UsoDaTipo(v.Tipo);
    if (!in.uso && !usoTipo) {
        return Fallito(
            Errore{QStringLiteral("Indicare la perdita tipica LF: il tipo di struttura non la determina")});
    }
    if (!Finito(in.ore) || in.ore <= 0 || in.ore > kOreAnno) {
        return Fallito(
            Errore{QStringLiteral("Le ore di presenza di persone devono essere maggiori di 0 e non "
                                  "superiori a 8760")});
    }
    if (in.energia) {
        if (auto e = ControllaLinea(*in.energia, QStringLiteral("di energia"))) {
            return Fallito(*e);
        }
    }
    if (in.telecom) {
        if (auto e = ControllaLinea(*in.telecom, QStringLiteral("di telecomunicazione"))) {
            return Fallito(*e);
        }
    }

    if (in.CD && !ValoreDellaTabella(TabellaA1(), *in.CD)) {
        return Fallito(Errore{QStringLiteral("Il coefficiente di posizione CD deve essere una riga della "
                                             "Tabella A.1 (0,25, 0,5, 1 o 2)")});
    }

    RisultatoR1 r;
    r.AD = v.AreaEquivalente;
    r.CD = in.CD.value_or(*v.CoeffPosizione);
    r.NG = *v.Indice;
    r.ND = r.NG * r.AD * r.CD * FattoreUnita;

    r.PB = Valore(TabellaPb(), in.lps);
    r.PTA = FattorePta(in.misure);
    r.PA = r.PTA * r.PB;
    r.tz = in.ore;
    const double presenza = r.tz / kOreAnno;
    r.rt = Valore(TabellaRt(), in.suolo);
    r.LT = kPerditaContatto;
    r.LA = r.rt * r.LT * presenza;
    r.LU = r.LA;
    r.rp = Valore(TabellaRp(), in.antincendio);
    r.rf = *rf;
    r.hz = Valore(TabellaHz(), in.pericolo);
    r.usoPredefinito = !in.uso;
    r.uso = in.uso.value_or(usoTipo.value_or(UsoStruttura::Altro));
    r.LF = Valore(TabellaLf(), r.uso);
    r.LB = r.rp * r.rf * r.hz * r.LF * presenza;
    r.LV = r.LB;

    Parziali p{r.ND, r.PTA, r.LA, r.LB, r.LU, r.LV, {}};
    const std::array<const std::optional<LineaR1>*, 2> linee{&in.energia, &in.telecom};
    const std::array<std::optional<FattoriLinea>*, 2> fattori{&r.energia, &r.telecom};
    for (std::size_t i = 0; i < linee.size(); ++i) {
        if (*linee[i]) {
            *fattori[i] = FattoriDi(**linee[i], r.NG);
            const FattoriLinea& f = **fattori[i];
            p.linee[i] = Parziali::Linea{f.NL + f.NDJ, f.PTU, f.PLD, f.CLD, f.PEB};
        }
    }
    const Parziali::Componenti c = p.Calcola(r.PB, std::nullopt);
    r.RA = c.RA;
    r.RB = c.RB;
    r.RU = c.RU;
    r.RV = c.RV;
    r.R1 = c.R1;
    for (std::size_t i = 0; i < fattori.size(); ++i) {
        if (*fattori[i]) {
            (*fattori[i])->RU = c.ru[i];
            (*fattori[i])->RV = c.rv[i];
        }
    }
    r.tollerabile = r.R1 <= r.RT;
    r.esito = r.tollerabile ? TestoRischioTollerabile() : TestoOccorronoMisure();

    for (std::size_t i = 0; i < kLpsSeNoi.size(); ++i) {
        const double pb = Valore(TabellaPb(), kLpsSeNoi[i]);
        for (std::size_t j = 0; j < kSpdSeNoi.size(); ++j) {
            r.seNoi[i][j] = p.Calcola(pb, Valore(TabellaPeb(), kSpdSeNoi[j])).R1;
        }
    }

    if (r.tollerabile) {
        r.lpsMinimo = TestoLpsNessuno();
    } else {
        r.lpsMinimo = TestoLpsNonSufficiente();
        for (const ClasseLps c : {ClasseLps::IV, ClasseLps::III, ClasseLps::II, ClasseLps::I}) {
            const double pb = Valore(TabellaPb(), c);
            if (pb < r.PB && p.Calcola(pb, std::nullopt).R1 <= r.RT) {
                r.lpsMinimo = NomeClasseLps(c);
                break;
            }
        }
    }

    r.dominante = QStringLiteral("RA");
    double massimo = r.RA;
    for (const auto& [nome, valore] : {std::pair{"RB", r.RB}, std::pair{"RU", r.RU}, std::pair{"RV", r.RV}}) {
        if (valore > massimo) {
            massimo = valore;
            r.dominante = QString::fromLatin1(nome);
        }
    }
    return r;
}

QString TestoRischio(double valore)
{
    if (valore == 0.0) {
        return QStringLiteral("0");
    }
    // "2.04e-05" from Qt's locale-free form, then the comma and the raised exponent.
    const QString e = QString::number(valore, 'e', 2);
    const qsizetype pos = e.indexOf(u'e');
    QString mantissa = e.left(pos);
    mantissa.replace(u'.', u',');
    const int esponente = e.mid(pos + 1).toInt();
    static const char16_t apici[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString potenza;
    const QString cifre = QString::number(std::abs(esponente));
    for (const QChar c : cifre) {
        potenza.append(QChar(apici[c.unicode() - u'0']));
    }
    if (esponente < 0) {
        potenza.prepend(QChar(u'⁻'));
    }
    return mantissa + QStringLiteral("·10") + potenza;
}

QString TestoRischioSerie(double valore)
{
    if (valore == 0.0) {
        return QStringLiteral("0");
    }
    // "2.04012e-05": Qt writes at least two exponent digits, like the batch's other numbers.
    QString e = QString::number(valore, 'e', 5);
    e.replace(u'.', u',');
    e.replace(u'e', u'E');
    return e;
}
