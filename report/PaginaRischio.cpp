#include "report/PaginaRischio.h"

#include "core/CalcoloRischio.h"
#include "core/ConclusioneRischio.h"
#include "core/Nomi.h"
#include "core/Numeri.h"
#include "core/ProtezioneMinima.h"
#include "core/TabelleRischio.h"
#include "core/TestiR1.h"
#include "report/PaginaR1.h"

namespace {

using V = VoceStampa;

const QString kComic = QStringLiteral("Comic Sans MS");
const QString kCourier = QStringLiteral("Courier New");

// As the R1 sheets: Courier New 9 pt, four columns inside the page's width;
// the lines stop higher, leaving room for the foot of the page.
constexpr double kPunti = 9.0;
constexpr double kPasso = 0.38;
constexpr double kInizio = 3.2;
constexpr double kFondo = 25.2;
constexpr double kPiede = 25.9; // the foot's line, one line of 8 pt below it
constexpr int kNome = 3;
constexpr int kScelta = 30;
constexpr int kLarghezzaScelta = 44;
constexpr int kFattore = 76;
constexpr int kTabella = 92;
constexpr int kLarghezzaTesto = 88;

QString F(double x)
{
    return TestoFattore(x);
}

QString Si(bool x)
{
    return x ? QStringLiteral("sì") : QStringLiteral("no");
}

// The sheets being written, a line at a time, a new sheet when one is full.
class Fogli final
{
public:
    explicit Fogli(QString titolo) : m_titolo(std::move(titolo)) {}

    void Riga(const QString& nome, const QString& scelta, const QString& fattore = {},
              const QString& tabella = {})
    {
        // A name longer than its column wraps within it, as the choice does.
        const QStringList nomi = InRighe(nome, kScelta - kNome - 1);
        const QStringList righe = InRighe(scelta, kLarghezzaScelta);
        const qsizetype n = qMax(nomi.size(), righe.size());
        Spazio(n);
        for (qsizetype i = 0; i < n; ++i) {
            QList<VoceStampa> voci{V::Colonna(kNome), V::Testo(nomi.value(i))};
            voci << V::Colonna(kScelta) << V::Testo(righe.value(i));
            if (i == 0 && !fattore.isEmpty()) {
                voci << V::Colonna(kFattore) << V::Testo(fattore);
            }
            if (i == 0 && !tabella.isEmpty()) {
                voci << V::Colonna(kTabella) << V::Testo(tabella);
            }
            Aggiungi(false, voci);
        }
    }
    // A text across the sheet, wrapped.
    void Testo(const QString& testo, bool grassetto = false, int rientro = 0)
    {
        const QStringList righe = InRighe(testo, kLarghezzaTesto - rientro);
        Spazio(righe.size());
        for (const QString& r : righe) {
            Aggiungi(grassetto, {V::Colonna(kNome + rientro), V::Testo(r)});
        }
    }
    void Libera(bool grassetto, const QList<VoceStampa>& voci)
    {
        Spazio(1);
        Aggiungi(grassetto, voci);
    }
    void Titolo(const QString& testo, int righeDopo = 1)
    {
        m_y += kPasso / 2;
        Spazio(1 + righeDopo);
        Aggiungi(true, {V::Colonna(kNome), V::Testo(testo)});
    }
    void NuovoFoglio()
    {
        fogli.append(QList<RigaStampa>());
        m_numero = 0;
        CarattereStampa c{kComic, 14, true, true};
        Metti(c, 1.5, {V::Colonna(32), V::Testo(QStringLiteral("Folgo10"))});
        c = {kCourier, kPunti + 1, true, false};
        Metti(c, 2.3,
              {V::Colonna(6), V::Testo(m_titolo + (++m_fogli > 1 ? QStringLiteral(", segue") : QString()))});
        m_y = kInizio;
    }
    void Titolo2(const QString& titolo) { m_titolo = titolo, m_fogli = 0; }

    QList<QList<RigaStampa>> fogli;

private:
    void Spazio(qsizetype righe)
    {
        if (fogli.isEmpty() || m_y + kPasso * double(righe - 1) > kFondo) {
            NuovoFoglio();
        }
    }
    void Metti(const CarattereStampa& c, double cm, QList<VoceStampa> voci)
    {
        fogli.last().append(RigaStampa{++m_numero, c, cm, std::move(voci)});
    }
    void Aggiungi(bool grassetto, const QList<VoceStampa>& voci)
    {
        Metti(CarattereStampa{kCourier, kPunti, grassetto, false}, m_y, voci);
        m_y += kPasso;
    }

    QString m_titolo;
    int m_fogli = 0;
    double m_y = kInizio;
    int m_numero = 0;
};

QString Didascalia(const TabellaRischio& t, double valore)
{
    for (const VoceRischio& riga : t.righe) {
        if (riga.valore == valore) {
            return riga.didascalia;
        }
    }
    return F(valore);
}

// A factor's line: its caption, "PS = 0,5", "Tabella B.4".
void Fattore(Fogli& f, const QString& nome, const TabellaRischio& t, double valore,
             const char* fattore = nullptr)
{
    f.Riga(
        nome, Didascalia(t, valore),
        QStringLiteral("%1 = %2").arg(fattore ? QLatin1String(fattore) : QLatin1String(t.fattore), F(valore)),
        QStringLiteral("Tab. %1").arg(QLatin1String(t.numero)));
}

QString DidascaliaB9(double cld, double cli)
{
    for (const VoceCondizioneLinea& riga : TabellaB9()) {
        if (riga.CLD == cld && riga.CLI == cli) {
            return riga.didascalia;
        }
    }
    return {};
}

QString DidascaliaSchermo(SchermoCollegato s)
{
    for (const TabellaPld2024::Riga& riga : TabellaB11().righe) {
        if (riga.schermo == s) {
            return riga.didascalia;
        }
    }
    return DidascaliaSchermoNonCollegato();
}

const TabellaRischio& TabellaClassi()
{
    // Table C.2 as a table of names, for the zone's class line.
    static const TabellaRischio t = [] {
        TabellaRischio c{"C.2", "classe", QString(), {}};
        for (const VocePerdita& v : TabellaC2()) {
            c.righe.push_back({QStringLiteral("%1 (%2)").arg(v.didascalia, v.esempi), double(int(v.classe))});
        }
        return c;
    }();
    return t;
}

std::optional<RisultatoRischio> Calcolato(const Valutazione& v)
{
    if (!HaRischio2024(v)) {
        return std::nullopt;
    }
    Esito<RisultatoRischio> r = CalcolaRischio(*v.Rischio);
    if (!r) {
        return std::nullopt;
    }
    return std::move(*r);
}

void Struttura(Fogli& f, const Valutazione& v, const IngressiRischio& i, const RisultatoRischio& r)
{
    const StrutturaRischio& s = i.struttura;
    f.Titolo(QStringLiteral("Struttura"));
    f.Riga(QStringLiteral("Dimensioni"),
           QStringLiteral("L = %1 m, W = %2 m, H = %3 m").arg(F(s.L), F(s.W), F(s.H)));
    Fattore(f, QStringLiteral("Posizione"), TabellaA1(), s.CD);
    if (s.NSG) {
        f.Riga(QStringLiteral("Densità dei punti di impatto"), QStringLiteral("digitata, punti/km² anno"),
               QStringLiteral("NSG = ") + F(*s.NSG));
    } else {
        f.Riga(QStringLiteral("Densità dei fulmini al suolo"),
               QStringLiteral("dal passo 3, fulmini/km² anno"),
               QStringLiteral("NG = ") + (s.NG ? F(*s.NG) : QString()));
        f.Riga(QString(), QStringLiteral("NSG = k · NG"), QStringLiteral("k = ") + F(s.k));
    }
    f.Riga(QString(), QStringLiteral("punti di impatto/km² anno"), QStringLiteral("NSG = ") + F(r.NSG));
    const FonteDensita& fonte = s.fonte_densita;
    QStringList parti;
    if (!fonte.riferimento.isEmpty()) {
        parti << fonte.riferimento;
    }
    if (!fonte.data.isEmpty()) {
        parti << QStringLiteral("del ") + fonte.data;
    }
    if (fonte.lat && fonte.lon) {
        parti << QStringLiteral("sito %1, %2 (WGS84)")
                     .arg(TestoGenerale(*fonte.lat), TestoGenerale(*fonte.lon));
    }
    f.Riga(QStringLiteral("Fonte della densità"),
           parti.isEmpty() ? (v.FonteDensita.isEmpty() ? QStringLiteral("non indicata") : v.FonteDensita)
                           : parti.join(QStringLiteral(", ")));
    Fattore(f, QStringLiteral("Costruzione"), TabellaB4(), s.PS);
    Fattore(f, QStringLiteral("Protezione (LPS)"), TabellaB3(), s.PLPS);
    Fattore(f, QStringLiteral("SPD all'ingresso"), TabellaB13(), s.PEB);
    f.Riga(QStringLiteral("Allerta temporali"), QStringLiteral("1 senza sistema (CEI EN IEC 62793)"),
           QStringLiteral("PTWS = ") + F(s.PTWS));
    f.Riga(QStringLiteral("Schermo spaziale"), QStringLiteral("della struttura"),
           QStringLiteral("KS1 = ") + F(s.KS1));
    f.Riga(QStringLiteral("Rischio tollerabile"), QStringLiteral("per anno"),
           QStringLiteral("RT = ") + TestoR2024(s.RT));
    f.Riga(QStringLiteral("SPD migliori di LPL I"),
           s.oltre_LPL_I ? QStringLiteral("proposti (PSPD = 0,002)") : QStringLiteral("non proposti"));
    f.Titolo(QStringLiteral("Eventi pericolosi"), 3);
    f.Riga(QStringLiteral("Area di raccolta"), QStringLiteral("AD = L·W + 2·3H·(L+W) + π·(3H)²"),
           QStringLiteral("AD = %1 m²").arg(TestoArea(r.AD)));
    f.Riga(QStringLiteral("Fulmini sulla struttura"), QStringLiteral("ND = NSG · AD · CD · 10⁻⁶"),
           QStringLiteral("ND = ") + TestoF2024(r.ND));
    f.Riga(QStringLiteral("Fulmini vicino"),
           QStringLiteral("AM con rM = 350/UW, UW = %1 kV (la più bassa)").arg(F(r.UW_M)),
           QStringLiteral("AM = %1 m²").arg(TestoArea(r.AM)));
    f.Riga(QString(), QStringLiteral("NM = NSG/k · AM · 10⁻⁶"), QStringLiteral("NM = ") + TestoF2024(r.NM));

    for (std::size_t n = 0; n < i.linee.size() && n < r.linee.size(); ++n) {
        const LineaRischio& l = i.linee[n];
        const RisultatoLinea& rl = r.linee[n];
        f.Titolo(QStringLiteral("Linea \"%1\"").arg(l.nome), 4);
        for (std::size_t t = 0; t < l.tratte.size(); ++t) {
            const TrattaLinea& tr = l.tratte[t];
            f.Riga(QStringLiteral("Tratta %1").arg(t + 1), QStringLiteral("lunghezza"),
                   QStringLiteral("LL = %1 m").arg(F(tr.LL)));
            Fattore(f, QString(), TabellaA2(), tr.CI);
            Fattore(f, QString(), TabellaA4(), tr.CE);
            Fattore(f, QString(), TabellaA3(), tr.CT);
        }
        f.Riga(QStringLiteral("Linea e schermo"), DidascaliaB9(l.CLD, l.CLI),
               QStringLiteral("CLD %1, CLI %2").arg(F(l.CLD), F(l.CLI)), QStringLiteral("Tab. B.9"));
        f.Riga(QStringLiteral("Schermo collegato"), DidascaliaSchermo(l.schermo),
               QStringLiteral("PLD = ") + F(rl.PLD), QStringLiteral("Tab. B.11"));
        f.Riga(QStringLiteral("Tensione di tenuta"),
               l.UW ? QStringLiteral("della linea")
                    : QStringLiteral("la più bassa degli impianti alimentati"),
               QStringLiteral("UW = %1 kV").arg(F(rl.UW)));
        f.Riga(QStringLiteral("SPD all'ingresso"),
               l.PEB ? Didascalia(TabellaB13(), *l.PEB) : QStringLiteral("come per la struttura"),
               QStringLiteral("PEB = ") + F(rl.PEB), QStringLiteral("Tab. B.13"));
        if (l.adiacente) {
            const AdiacenteLinea& a = *l.adiacente;
            f.Riga(QStringLiteral("Struttura adiacente"),
                   QStringLiteral("%1 × %2 × %3 m").arg(F(a.L), F(a.W), F(a.H)),
                   QStringLiteral("ADJ = %1 m²").arg(TestoArea(rl.ADJ)));
            Fattore(f, QString(), TabellaA1(), a.CDJ, "CDJ");
        }
        f.Riga(QStringLiteral("Fulmini sulla linea"),
               QStringLiteral("NL = NSG · Σ 40·LL · CI · CE · CT · 10⁻⁶"),
               QStringLiteral("NL = ") + TestoF2024(rl.NL));
        f.Riga(QStringLiteral("Fulmini vicino alla linea"), QStringLiteral("NI con rI = 2000/UW^1,8"),
               QStringLiteral("NI = ") + TestoF2024(rl.NI));
        f.Riga(QStringLiteral("Fulmini sulla struttura adiacente"),
               QStringLiteral("NDJ = NSG · ADJ · CDJ · CT · 10⁻⁶"),
               QStringLiteral("NDJ = ") + TestoF2024(rl.NDJ));
    }
}

void Zona(Fogli& f, const IngressiRischio& i, const ZonaRischio& z, const RisultatoZona& rz)
{
    const FattoriZona& fz = rz.fattori;
    f.Titolo(QStringLiteral("Fattori"));
    f.Riga(QStringLiteral("Posizione"), z.esterna ? QStringLiteral("all'esterno (solo RAT e RAD)")
                                                  : QStringLiteral("all'interno della struttura"));
    f.Riga(QStringLiteral("Presenza delle persone"),
           QStringLiteral("tz = %1 ore/anno, PP = tz/8760").arg(F(z.tz)),
           QStringLiteral("PP = ") + TestoF2024(fz.PP));
    f.Riga(QStringLiteral("Esposizione impianti"),
           QStringLiteral("te = %1 ore/anno, Pe = te/8760").arg(F(z.te)),
           QStringLiteral("Pe = ") + TestoF2024(fz.Pe));
    Fattore(f, QStringLiteral("Suolo o pavimento"), TabellaB2(), z.rt);
    f.Riga(QStringLiteral("Misure di protezione"),
           z.Pam == 1 ? Didascalia(TabellaB1(), 1) : QStringLiteral("prodotto delle misure scelte"),
           QStringLiteral("Pam = %1").arg(F(z.Pam)), QStringLiteral("Tab. B.1"));
    if (fz.Pam != z.Pam) {
        f.Riga(QString(), QStringLiteral("senza LPS la misura non vale per i fulmini sulla struttura"),
               QStringLiteral("Pam = ") + F(fz.Pam));
    }
    f.Riga(QStringLiteral("Persone sulla struttura"), Si(z.PO == 1), QStringLiteral("PO = ") + F(z.PO));
    Fattore(f, QStringLiteral("Incendio o esplosione"), TabellaB6(), z.rf);
    Fattore(f, QStringLiteral("Misure antincendio"), TabellaB5(), z.rp);
    if (fz.rp_uno) {
        f.Riga(QString(), QStringLiteral("rischio di esplosione o batterie al litio: rp = 1"),
               QStringLiteral("rp = ") + F(fz.rp));
    }
    f.Riga(QStringLiteral("Esplosione, batterie litio"),
           QStringLiteral("%1, %2").arg(Si(z.esplosione), Si(z.litio)));
    f.Riga(QStringLiteral("Classe di perdita"), Didascalia(TabellaClassi(), double(int(fz.classe))),
           QString(), QStringLiteral("Tab. C.2"));
    if (fz.classe_da_esplosione) {
        f.Riga(QString(), QStringLiteral("\"molto alta\" per il rischio di esplosione"));
    }
    f.Riga(QStringLiteral("Perdite"),
           QStringLiteral("LT %1, LD %2, LF1 %3, LF2 %4").arg(F(fz.LT), F(fz.LD), F(fz.LF1), F(fz.LF2)),
           QString(), QStringLiteral("Tab. C.2"));
    f.Riga(QString(), QStringLiteral("LO1 %1, LO2 %2 (0 dove non si applicano)").arg(F(fz.LO1), F(fz.LO2)));
    if (fz.LO1_da_esplosione || fz.LO2_da_esplosione) {
        f.Riga(QString(), QStringLiteral("LO1 e LO2 contati per il rischio di esplosione"));
    }
    f.Riga(QStringLiteral("Guasto pericoloso per la vita"), Si(z.vita));
    f.Riga(QStringLiteral("Impianti critici"), Si(z.critici), QStringLiteral("FT = ") + TestoF2024(rz.FT));
    f.Riga(QStringLiteral("Linee che servono la zona"),
           z.linee ? (z.linee->isEmpty() ? QStringLiteral("nessuna") : z.linee->join(QStringLiteral(", ")))
                   : QStringLiteral("tutte"));
    for (std::size_t n = 0; n < z.impianti.size(); ++n) {
        const ImpiantoInterno& im = z.impianti[n];
        f.Riga(QStringLiteral("Impianto %1").arg(n + 1),
               im.linea
                   ? QStringLiteral("linea \"%1\"").arg(*im.linea)
                   : QStringLiteral("senza linea esterna, cablaggio %1")
                         .arg(im.schermato ? QStringLiteral("schermato") : QStringLiteral("non schermato")),
               QStringLiteral("UW = %1 kV, KS2 = %2").arg(F(im.UW), F(im.KS2)));
        Fattore(f, QString(), TabellaB10(), im.KS3);
        Fattore(f, QString(), TabellaB7(), im.PSPD);
        if (n < fz.PMS.size()) {
            f.Riga(QString(), QStringLiteral("PMS = (KS1 · KS2 · KS3)²"),
                   QStringLiteral("PMS = ") + TestoF2024(fz.PMS[n]));
        }
    }
    f.Titolo(QStringLiteral("Probabilità"), 4);
    f.Riga(QString(), QStringLiteral("PAT = PLPS · Pam · rt · PTWS"),
           QStringLiteral("PAT = ") + TestoF2024(fz.PAT));
    f.Riga(QString(), QStringLiteral("PAD = PTWS · Pam · PO · PLPS"),
           QStringLiteral("PAD = ") + TestoF2024(fz.PAD));
    f.Riga(QString(), QStringLiteral("PB = PS · PLPS · rf · rp"),
           QStringLiteral("PB = ") + TestoF2024(fz.PB));
    f.Riga(QString(), QStringLiteral("PC = 1 − Π(1 − PSPD · CLD)"),
           QStringLiteral("PC = ") + TestoF2024(fz.PC));
    f.Riga(QString(), QStringLiteral("PM = 1 − Π(1 − PSPD · PMS)"),
           QStringLiteral("PM = ") + TestoF2024(fz.PM));
    for (const FattoriZonaLinea& l : fz.linee) {
        f.Riga(QStringLiteral("Linea \"%1\"").arg(l.nome),
               l.serve ? QStringLiteral("PU %1, PV %2, PW %3, PZ %4")
                             .arg(TestoF2024(l.PU), TestoF2024(l.PV), TestoF2024(l.PW), TestoF2024(l.PZ))
                       : QStringLiteral("non serve la zona"));
    }
    f.Titolo(QStringLiteral("Componenti del rischio e frequenza di danno"), 6);
    const auto componente = [&](const char* nome, const QString& formula, double valore) {
        f.Riga(QString(), formula, QStringLiteral("%1 = %2").arg(QLatin1String(nome), TestoR2024(valore)));
    };
    componente("RAT", QStringLiteral("ND · PAT · PP · LT"), rz.RAT);
    componente("RAD", QStringLiteral("ND · PAD · PP · LD"), rz.RAD);
    componente("RB", QStringLiteral("ND · PB · (PP · LF1 + LF2)"), rz.RB);
    componente("RC", QStringLiteral("ND · PC · Pe · (PP · LO1 + LO2)"), rz.RC);
    componente("RM", QStringLiteral("NM · PM · Pe · (PP · LO1 + LO2)"), rz.RM);
    componente("RU", QStringLiteral("Σ (NL + NDJ) · PU · PP · LT"), rz.RU);
    componente("RV", QStringLiteral("Σ (NL + NDJ) · PV · (PP · LF1 + LF2)"), rz.RV);
    componente("RW", QStringLiteral("Σ (NL + NDJ) · PW · Pe · (PP · LO1 + LO2)"), rz.RW);
    componente("RZ", QStringLiteral("Σ NI · PZ · Pe · (PP · LO1 + LO2)"), rz.RZ);
    f.Riga(QString(), QStringLiteral("RL1 (vite umane), RL2 (la struttura)"),
           QStringLiteral("%1, %2").arg(TestoR2024(rz.RL1), TestoR2024(rz.RL2)));
    f.Libera(true, {V::Colonna(kNome), V::Testo(QStringLiteral("R = RL1 + RL2: ") + ConfrontoR(rz))});
    f.Riga(QString(), QStringLiteral("FC = ND · PC · Pe; FM = NM · PM · Pe"),
           QStringLiteral("%1; %2").arg(TestoF2024(rz.FC), TestoF2024(rz.FM)));
    f.Riga(QString(), QStringLiteral("FW = Σ (NL + NDJ) · PW · Pe; FZ = Σ NI · PZ · Pe"),
           QStringLiteral("%1; %2").arg(TestoF2024(rz.FW), TestoF2024(rz.FZ)));
    f.Libera(true, {V::Colonna(kNome), V::Testo(QStringLiteral("F = FC + FM + FW + FZ: ") + ConfrontoF(rz))});
    (void)i;
}

void Griglia(Fogli& f, const GrigliaSeNoi& g)
{
    f.Testo(QStringLiteral(
        "Per ogni classe di LPS (righe), con gli SPD di ingresso della classe, e ogni livello di "
        "SPD coordinati (colonne): R e F della zona che ha il valore più alto. * il caso attuale."));
    constexpr int kPrima = 22;
    constexpr int kLarghezza = 15;
    QList<VoceStampa> intestazione{V::Colonna(kNome), V::Testo(QStringLiteral("LPS / SPD"))};
    for (std::size_t j = 0; j < g.PSPD.size(); ++j) {
        intestazione << V::Colonna(kPrima + int(j) * kLarghezza)
                     << V::Testo(g.PSPD[j] == 1 ? QStringLiteral("nessuno")
                                                : QStringLiteral("PSPD ") + F(g.PSPD[j]));
    }
    f.Libera(true, intestazione);
    for (std::size_t k = 0; k < g.celle.size(); ++k) {
        const double plps = g.PLPS.at(k);
        const QString classe = plps == 1 ? QStringLiteral("nessuno") : QStringLiteral("PLPS ") + F(plps);
        QList<VoceStampa> r{V::Colonna(kNome), V::Testo(classe)};
        QList<VoceStampa> fr{V::Colonna(kNome), V::Testo(QString())};
        for (std::size_t j = 0; j < g.celle[k].size(); ++j) {
            const CellaSeNoi& c = g.celle[k][j];
            const bool attuale = g.riga_attuale == int(k) && g.colonna_attuale == int(j);
            const QString segno = attuale ? QStringLiteral("*") : QString();
            r << V::Colonna(kPrima + int(j) * kLarghezza)
              << V::Testo(segno + QStringLiteral("R ") + TestoR2024(c.R_max));
            fr << V::Colonna(kPrima + int(j) * kLarghezza)
               << V::Testo(segno + QStringLiteral("F ") + TestoF2024(c.F_max));
        }
        f.Libera(false, r);
        f.Libera(false, fr);
    }
    f.Testo(QStringLiteral("R in unità del rischio (·10⁻⁵ come nell'Allegato F); F all'anno."));
}

} // namespace

QList<RigaStampa> PaginaConclusione(const Valutazione& v)
{
    const std::optional<RisultatoRischio> r = Calcolato(v);
    if (!r) {
        return {};
    }
    Fogli f(QStringLiteral("Conclusione"));
    f.NuovoFoglio();
    f.Riga(QStringLiteral("Cliente"), v.Cliente);
    f.Riga(QStringLiteral("Tecnico"), v.Tecnico);
    f.Riga(QStringLiteral("Struttura"), v.Tipo);
    f.Riga(QStringLiteral("Comune"),
           QStringLiteral("%1 (%2)").arg(NomeLeggibile(v.Comune), NomeLeggibile(v.Provincia)));
    f.Titolo(QStringLiteral("Norma applicata: ") + NomeEdizione2024());
    const QStringList conclusione = ConclusioneRischio2024(*r);
    f.Testo(conclusione.constFirst(), true);
    for (qsizetype n = 2; n < conclusione.size(); ++n) {
        f.Testo(conclusione[n]);
    }
    f.Titolo(QStringLiteral("Zone"), int(r->zone.size()));
    for (const RisultatoZona& z : r->zone) {
        f.Testo(QStringLiteral("%1: %2; %3").arg(z.nome, ConfrontoR(z), ConfrontoF(z)));
    }
    f.Titolo(QStringLiteral("Letture adottate dove il metodo lascia una scelta"));
    for (const SceltaDiLettura& s : ScelteDiLettura()) {
        f.Testo(QStringLiteral("- ") + s.testo, false, 0);
    }
    f.Testo(QStringLiteral("Non considerate: le perdite ambientali (Allegato E)."));
    f.Testo(RigaProceduraIndicativa() + QStringLiteral(" (pagina seguente)."));
    // One page: what does not fit is on the sheets that follow.
    return f.fogli.constFirst();
}

QList<QList<RigaStampa>> FogliRischio(const Valutazione& v)
{
    const std::optional<RisultatoRischio> r = Calcolato(v);
    if (!r) {
        return {};
    }
    const IngressiRischio& i = *v.Rischio;
    QList<QList<RigaStampa>> fogli;
    {
        Fogli f(QStringLiteral("Rischio CEI EN IEC 62305-2: struttura e linee"));
        Struttura(f, v, i, *r);
        fogli << f.fogli;
    }
    for (std::size_t n = 0; n < i.zone.size() && n < r->zone.size(); ++n) {
        Fogli f(QStringLiteral("Rischio CEI EN IEC 62305-2: zona \"%1\"").arg(i.zone[n].nome));
        Zona(f, i, i.zone[n], r->zone[n]);
        fogli << f.fogli;
    }
    {
        Fogli f(QStringLiteral("Rischio CEI EN IEC 62305-2: alternative di protezione"));
        Griglia(f, r->griglia);
        f.Titolo(QStringLiteral("Protezione più leggera"));
        const QStringList conclusione = ConclusioneRischio2024(*r);
        for (qsizetype n = conclusione.size() - 2; n < conclusione.size(); ++n) {
            f.Testo(conclusione[n]);
        }
        fogli << f.fogli;
    }
    return fogli;
}

QList<RigaStampa> FoglioFirma(const FirmaReport& firma)
{
    Fogli f(QStringLiteral("Firma del tecnico"));
    f.NuovoFoglio();
    f.Titolo(QStringLiteral("Committente"));
    f.Riga(QStringLiteral("Nome"), firma.clienteNome);
    f.Riga(QStringLiteral("Indirizzo"), firma.clienteIndirizzo);
    f.Riga(QStringLiteral("Commessa n."), firma.commessa);
    f.Titolo(QStringLiteral("Tecnico"));
    f.Riga(QStringLiteral("Nome"), firma.tecnicoNome);
    f.Riga(QStringLiteral("Indirizzo"), firma.tecnicoIndirizzo);
    f.Riga(QStringLiteral("Iscrizione all'albo n."), firma.iscrizione);
    f.Titolo(QStringLiteral("Data"));
    f.Riga(QString(), firma.data);
    f.Titolo(QStringLiteral("Timbro e firma del tecnico"), 6);
    for (int n = 0; n < 6; ++n) {
        f.Libera(false, {V::Colonna(kNome), V::Testo(QString())});
    }
    f.Libera(false, {V::Colonna(kScelta), V::Testo(QString(40, u'_'))});
    return f.fogli.constFirst();
}

QString RigaProceduraIndicativa()
{
    return QStringLiteral("Procedura semplificata CEI 81-1 (norma ritirata): esito indicativo");
}

void AggiungiPiedi(PaginaReport& pagina, const PiedeReport& piede)
{
    const qsizetype totale = 1 + pagina.seguenti.size();
    const auto aggiungi = [&](QList<RigaStampa>& righe, qsizetype n) {
        int numero = 0;
        for (const RigaStampa& r : righe) {
            numero = qMax(numero, r.numero);
        }
        QString testo =
            QStringLiteral("pag. %1 di %2 · %3 · %4").arg(n).arg(totale).arg(piede.programma, piede.data);
        if (!piede.impronta.isEmpty()) {
            testo += QStringLiteral(" · impronta dei dati ") + piede.impronta;
        }
        // The foot's column lies left of where every page's last line ends,
        // so it goes one 8-point line below kPiede.
        righe.append(RigaStampa{numero + 1,
                                CarattereStampa{kCourier, 8, false, false},
                                kPiede,
                                {V::Colonna(1), V::Testo(testo)}});
    };
    aggiungi(pagina.righe, 1);
    for (qsizetype n = 0; n < pagina.seguenti.size(); ++n) {
        aggiungi(pagina.seguenti[n], n + 2);
    }
}
