// The batch's R1 step on a generated table of 10,000 buildings that fill
// their R1 columns (both lines on most rows, an adjacent structure on some),
// against the bare core calls for the same rows with their inputs already
// built. Two ratios: the R1 step alone (the batch with R1 columns less the
// same batch without them, against the bare R1 calls: CalcolaR1 and its
// number texts), and the whole batch with R1 against every bare core call.

#include "bench/Riepilogo.h"
#include "core/Calcolo.h"
#include "core/ColonneR1.h"
#include "core/Controlli.h"
#include "core/Numeri.h"
#include "core/R1.h"
#include "core/Tabelle.h"
#include "serie/Serie.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTextStream>

namespace {

constexpr int kRighe = 10000;

struct Riga
{
    QStringList base; // H ... TECNICO
    TestiR1 r1;
    IngressiR1 ingressi; // what the R1 texts say, for the bare core
};

template <typename T, std::size_t N> const T& Voce(const std::array<T, N>& tabella, int i)
{
    return tabella[std::size_t(i) % N];
}

// As a user writes a factor: the table's plain decimal, "0,00001".
QString Fattore(double v)
{
    QString t = QString::number(v, 'f', 10);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.'))) {
        t.chop(1);
    }
    return t.replace(u'.', u',');
}

// Buildings of every position, non-metal type and fire risk, each with R1
// columns drawn from every table.
QList<Riga> Righe(int n)
{
    QList<Riga> righe;
    righe.reserve(n);
    for (int i = 0; i < n; ++i) {
        Riga r;
        const VoceTipo& tipo = TipiStruttura()[std::size_t(i % 16)];
        r.base = QStringList{QString::number(3 + i % 58),
                             QStringLiteral("%1,5").arg(10 + i % 90),
                             QString::number(5 + i % 40),
                             QString::number(1 + i % 4),
                             QStringLiteral("ITALIA"),
                             QStringLiteral("L^AQUILA"),
                             QStringLiteral("SULMONA"),
                             QStringLiteral("%1,%2").arg(1 + i % 6).arg(i % 10),
                             tipo.testo,
                             RischiIncendio()[i % 3],
                             QString(),
                             QStringLiteral("Cliente"),
                             QStringLiteral("Tecnico")};
        IngressiR1& in = r.ingressi;
        const auto& pb = Voce(TabellaPb(), i);
        const auto& rt = Voce(TabellaRt(), i / 7);
        const auto& rp = Voce(TabellaRp(), i / 3);
        const auto& hz = Voce(TabellaHz(), i / 5);
        in.lps = pb.id;
        in.misure.avvisi = i % 2;
        in.suolo = rt.id;
        in.antincendio = rp.id;
        in.pericolo = hz.id;
        r.r1[0] = Fattore(pb.valore);
        r.r1[1] = Fattore(FattorePta(in.misure));
        r.r1[2] = Fattore(rt.valore);
        r.r1[3] = Fattore(rp.valore);
        r.r1[4] = Fattore(hz.valore);
        if (i % 3 == 0) {
            const auto& lf = Voce(TabellaLf(), i / 11);
            in.uso = lf.id;
            r.r1[5] = Fattore(lf.valore);
        }
        r.r1[6] = i % 2 ? QStringLiteral("4380") : QString();
        in.ore = i % 2 ? 4380 : 8760;
        for (int k = 0; k < 2; ++k) {
            if ((i + k) % 5 == 0) {
                continue; // one row in five without this line
            }
            LineaR1 l;
            const std::size_t base = kColonneStrutturaR1 + std::size_t(k) * kColonneLineaR1;
            const auto& ci = Voce(TabellaCi(), i + k);
            const auto& ce = Voce(TabellaCe(), i / 3 + k);
            const auto& ct = Voce(TabellaCt(), i + k);
            const auto& peb = Voce(TabellaPeb(), i / 2 + k);
            const auto& cld = Voce(TabellaCld(), i / 13);
            const RigaPld& pld = Voce(TabellaPld(), i / 4);
            const std::size_t uw = std::size_t(i / 17) % 5;
            l.lunghezza = 100 + i % 900;
            l.installazione = ci.id;
            l.ambiente = ce.id;
            l.tipo = ct.id;
            l.spd = peb.id;
            l.condizione = cld.id;
            l.schermo = pld.id;
            l.tenuta = TensioniTenuta()[uw].id;
            l.misure.isolamento = i % 3 == 1;
            r.r1[base + 0] = QString::number(100 + i % 900);
            r.r1[base + 1] = Fattore(ci.valore);
            r.r1[base + 2] = Fattore(ce.valore);
            r.r1[base + 3] = Fattore(ct.valore);
            r.r1[base + 4] = Fattore(FattorePtu(l.misure));
            r.r1[base + 5] = Fattore(peb.valore);
            r.r1[base + 6] = Fattore(pld.valori[uw]);
            r.r1[base + 7] = Fattore(cld.valore);
            if (i % 4 == k) {
                l.adiacente = StrutturaAdiacente{12, 8.5, 6, Posizione(i % 4)};
                r.r1[base + 8] = QStringLiteral("12");
                r.r1[base + 9] = QStringLiteral("8,5");
                r.r1[base + 10] = QStringLiteral("6");
                r.r1[base + 11] = Fattore(OpzioniPosizione()[std::size_t(i % 4)].coeff);
            }
            (k == 0 ? in.energia : in.telecom) = l;
        }
        righe.append(r);
    }
    return righe;
}

QByteArray Tabella(const QList<Riga>& righe, bool conR1)
{
    QStringList nomi{"H",      "L",    "W",       "POSIZIONE", "STATO",   "PROV",   "CITTA",
                     "INDICE", "TIPO", "RISCHIO", "METALLICA", "CLIENTE", "TECNICO"};
    if (conR1) {
        nomi += QStringList(ColonneIngressoR1().begin(), ColonneIngressoR1().end());
    }
    QString t = nomi.join(u';') + u'\n';
    for (const Riga& r : righe) {
        QStringList campi = r.base;
        if (conR1) {
            campi += QStringList(r.r1.begin(), r.r1.end());
        }
        t += campi.join(u';') + u'\n';
    }
    return t.toUtf8();
}

// The whole batch in memory, its results thrown away.
void Serie(benchmark::State& st, bool conR1)
{
    const QList<Riga> righe = Righe(kRighe);
    const QByteArray tabella = Tabella(righe, conR1);
    QString avvisi;
    for (auto _ : st) {
        QBuffer ingresso;
        ingresso.setData(tabella);
        ingresso.open(QIODevice::ReadOnly);
        QBuffer uscita;
        uscita.open(QIODevice::WriteOnly);
        avvisi.clear();
        QTextStream flusso(&avvisi);
        const Esito<ConteggiSerie, ErroreSerie> e =
            EseguiSerie(ingresso, uscita, {QString(), QString(), QString()}, flusso);
        if (!e || e->valutate != kRighe) {
            st.SkipWithError("the batch did not assess every row");
            return;
        }
        benchmark::DoNotOptimize(uscita.data().size());
    }
    st.counters["righe"] = kRighe;
}

// What the batch asks of the core for a row: the steps and checks of the
// screens, and the number texts of the result columns.
Valutazione Passi(benchmark::State& st, const Riga& r)
{
    Valutazione v;
    if (!ControllaDimensioni(r.base[0], r.base[1], r.base[2])) {
        st.SkipWithError("row refused");
    }
    CalcolaAreaEquivalente(v, r.base[0], r.base[1], r.base[2]);
    ImpostaPosizione(v, Posizione(r.base[3].toInt() - 1));
    const ControlloIndice c = ControllaComunePersonalizzato(r.base[4], r.base[5], r.base[6], r.base[7]);
    ImpostaComune(v, {r.base[4], r.base[5], r.base[6]}, c.Valore(), FonteIndice::Digitata);
    ValutaTipo(v, r.base[8], r.base[9], OpzioneMetallica::OptA);
    benchmark::DoNotOptimize(TestoEsito(v).size());
    benchmark::DoNotOptimize(TestoGenerale(v.AreaEquivalente).size());
    benchmark::DoNotOptimize(TestoGenerale(*v.CoeffPosizione).size());
    benchmark::DoNotOptimize(TestoBreve(static_cast<float>(*v.Indice)).size());
    return v;
}

// R1 of an assessed building from its inputs as built, with its output texts.
void R1Nudo(benchmark::State& st, const Valutazione& v, const IngressiR1& in)
{
    const auto r = CalcolaR1(v, in);
    if (!r) {
        st.SkipWithError("R1 refused");
        return;
    }
    for (double x : {r->RA, r->RB, r->RU, r->RV, r->R1}) {
        benchmark::DoNotOptimize(TestoRischioSerie(x).size());
    }
    benchmark::DoNotOptimize(r->esito.size() + r->lpsMinimo.size());
}

// The bare core calls for every row: the steps alone, or the steps and R1.
void CoreNudo(benchmark::State& st, bool conR1)
{
    const QList<Riga> righe = Righe(kRighe);
    for (auto _ : st) {
        for (const Riga& r : righe) {
            const Valutazione v = Passi(st, r);
            if (conR1) {
                R1Nudo(st, v, r.ingressi);
            }
        }
    }
    st.counters["righe"] = kRighe;
}

// The bare R1 calls alone, on records assessed beforehand.
void R1Solo(benchmark::State& st)
{
    const QList<Riga> righe = Righe(kRighe);
    QList<Valutazione> valutazioni;
    for (const Riga& r : righe) {
        valutazioni.append(Passi(st, r));
    }
    for (auto _ : st) {
        for (qsizetype i = 0; i < righe.size(); ++i) {
            R1Nudo(st, valutazioni[i], righe[i].ingressi);
        }
    }
    st.counters["righe"] = kRighe;
}

// The batch layer's R1 step for every row: the column reader, the core and
// the output texts.
void PassoR1(benchmark::State& st)
{
    const QList<Riga> righe = Righe(kRighe);
    QList<Valutazione> valutazioni;
    for (const Riga& r : righe) {
        valutazioni.append(Passi(st, r));
        // The texts say what the inputs say (several rows of a table share a
        // factor, so the choices may differ but R1 may not).
        const auto letti = LeggiColonneR1(r.r1);
        const auto a = letti && *letti ? CalcolaR1(valutazioni.back(), **letti)
                                       : Esito<RisultatoR1>(Fallito(Errore{letti.Motivo()}));
        const auto b = CalcolaR1(valutazioni.back(), r.ingressi);
        if (!a || !b || a->R1 != b->R1) {
            st.SkipWithError("the columns do not read as built");
            return;
        }
    }
    for (auto _ : st) {
        for (qsizetype i = 0; i < righe.size(); ++i) {
            const auto letti = LeggiColonneR1(righe[i].r1);
            if (!letti || !*letti) {
                st.SkipWithError("the columns do not read");
                return;
            }
            const auto r = CalcolaR1(valutazioni[i], **letti);
            if (!r) {
                st.SkipWithError("R1 refused");
                return;
            }
            benchmark::DoNotOptimize(TestiRisultatoR1(*r).size());
        }
    }
    st.counters["righe"] = kRighe;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("SerieR1/serie_con_r1", Serie, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SerieR1/serie_senza_r1", Serie, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SerieR1/core_nudo_con_r1", CoreNudo, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SerieR1/passo_r1", PassoR1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SerieR1/r1_nudo", R1Solo)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    Riepilogo r;
    benchmark::RunSpecifiedBenchmarks(&r);
    benchmark::Shutdown();

    RapportoRiepilogo(r, "batch R1 step, 10,000 rows (column reader + core + texts) / bare R1 core calls",
                      "SerieR1/passo_r1", "SerieR1/r1_nudo", "<= 2x");
    {
        // The same ratio in the table of targets against their floors.
        const Distribuzione passo = Distribuisci(r.Campioni("SerieR1/passo_r1"));
        const Distribuzione pavimento = Distribuisci(r.Campioni("SerieR1/r1_nudo"));
        char testo[160];
        if (passo.mediana < 0 || pavimento.mediana <= 0) {
            std::snprintf(testo, sizeof testo, "not measured");
        } else {
            std::snprintf(testo, sizeof testo, "%.2fx (%.2f / %.2f ms; %.2f-%.2f / %.2f-%.2f, n=%zu/%zu)",
                          passo.mediana / pavimento.mediana, passo.mediana * 1e3, pavimento.mediana * 1e3,
                          passo.minimo * 1e3, passo.massimo * 1e3, pavimento.minimo * 1e3,
                          pavimento.massimo * 1e3, passo.n, pavimento.n);
        }
        RigaControPavimento("batch R1 step per row / bare R1 core calls", testo, "<= 2x");
    }
    RapportoRiepilogo(r, "batch with R1 columns, 10,000 rows / bare core calls with R1",
                      "SerieR1/serie_con_r1", "SerieR1/core_nudo_con_r1",
                      "context: 31 more CSV fields read and written");
    // The R1 step as the batch pays it: with R1 columns less without, per bare R1 call.
    const Distribuzione con = Distribuisci(r.Campioni("SerieR1/serie_con_r1"));
    const Distribuzione senza = Distribuisci(r.Campioni("SerieR1/serie_senza_r1"));
    const Distribuzione nudo = Distribuisci(r.Campioni("SerieR1/r1_nudo"));
    char valore[200];
    if (con.mediana < 0 || senza.mediana < 0 || nudo.mediana <= 0) {
        std::snprintf(valore, sizeof valore, "not measured");
    } else {
        std::snprintf(valore, sizeof valore,
                      "%.2fx ((%.2f - %.2f) / %.2f ms; %.2f-%.2f, %.2f-%.2f, %.2f-%.2f)",
                      (con.mediana - senza.mediana) / nudo.mediana, con.mediana * 1e3, senza.mediana * 1e3,
                      nudo.mediana * 1e3, con.minimo * 1e3, con.massimo * 1e3, senza.minimo * 1e3,
                      senza.massimo * 1e3, nudo.minimo * 1e3, nudo.massimo * 1e3);
    }
    RigaRiepilogo("batch with R1 less without, 10,000 rows / bare R1 core calls", valore,
                  "context: the R1 step and its CSV fields");
    return 0;
}
