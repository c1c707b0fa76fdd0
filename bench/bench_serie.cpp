// The batch mode on a generated table of 10,000 buildings: the whole batch
// (reading the table, every row through the steps, writing the result
// table) against two floors: the same work done by hand with the C library
// (fgets, a split at ';', snprintf) around the same core calls, and the bare
// core calls the screens make for the same rows, already split into their
// texts. Then the same batch with every density from the archive, against
// the typed one, the same rows read back from 10,000 assessment files
// against the typed batch, and the peak memory of the real program on 10,000 and
// 100,000 rows.

#include "bench/Riepilogo.h"
#include "core/Calcolo.h"
#include "core/Controlli.h"
#include "core/Numeri.h"
#include "core/Tabelle.h"
#include "serie/Serie.h"
#include "tests/kit/ArchivioDiProva.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kRighe = 10000;

struct Riga
{
    QString h, l, w;
    int posizione; // 1 to 4
    QString stato, prov, citta, indice, tipo, rischio, metallica;
};

// Buildings of every position, type, fire risk and metal option; a typed
// density, or none (the archive's) when `archivio` is set.
QList<Riga> Righe(int n, bool archivio)
{
    static const char* const citta[] = {"SULMONA", "L^AQUILA", "AVEZZANO", "CELANO"};
    QList<Riga> righe;
    righe.reserve(n);
    for (int i = 0; i < n; ++i) {
        const VoceTipo& tipo = TipiStruttura()[std::size_t(i % 17)];
        Riga r;
        r.h = QString::number(3 + i % 58);
        r.l = QStringLiteral("%1,5").arg(10 + i % 90);
        r.w = QString::number(5 + i % 40);
        r.posizione = 1 + i % 4;
        r.stato = QStringLiteral("ITALIA");
        r.prov = QStringLiteral("L^AQUILA");
        r.citta = QString::fromLatin1(citta[i % 4]);
        r.indice = archivio ? QString() : QStringLiteral("%1,%2").arg(1 + i % 6).arg(i % 10);
        r.tipo = tipo.testo;
        r.rischio = RischiIncendio()[i % 3];
        r.metallica = tipo.classe ? QString() : QString(QChar(u'A' + i % 5));
        righe.append(r);
    }
    return righe;
}

QByteArray Tabella(const QList<Riga>& righe)
{
    QString t =
        QStringLiteral("H;L;W;POSIZIONE;STATO;PROV;CITTA;INDICE;TIPO;RISCHIO;METALLICA;CLIENTE;TECNICO\n");
    for (const Riga& r : righe) {
        t += QStringList{r.h,
                         r.l,
                         r.w,
                         QString::number(r.posizione),
                         r.stato,
                         r.prov,
                         r.citta,
                         r.indice,
                         r.tipo,
                         r.rischio,
                         r.metallica,
                         QStringLiteral("Cliente"),
                         QStringLiteral("Tecnico")}
                 .join(u';') +
             u'\n';
    }
    return t.toUtf8();
}

QString g_archivio;

// As the program runs it: the table read from a file, the results written to
// a file (here the null device).
void Serie(benchmark::State& st, bool archivio)
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("serie.csv"));
    {
        QFile file(percorso);
        const QByteArray tabella = Tabella(Righe(kRighe, archivio));
        if (!file.open(QIODevice::WriteOnly) || file.write(tabella) != tabella.size()) {
            st.SkipWithError("cannot write the table");
            return;
        }
    }
    QString avvisi;
    for (auto _ : st) {
        QFile ingresso(percorso);
        QFile uscita(QStringLiteral("/dev/null"));
        if (!ingresso.open(QIODevice::ReadOnly) || !uscita.open(QIODevice::WriteOnly)) {
            st.SkipWithError("cannot open the files");
            return;
        }
        avvisi.clear();
        QTextStream flusso(&avvisi);
        const Esito<ConteggiSerie, ErroreSerie> e =
            EseguiSerie(ingresso, uscita, {g_archivio, QString(), QString()}, flusso);
        if (!e || e->valutate != kRighe) {
            st.SkipWithError("the batch did not assess every row");
            return;
        }
    }
    st.counters["righe"] = kRighe;
}

// Every core call the batch makes for a building, from texts already split:
// the checks and steps 1 to 4 as the screens make them, the verdict, and the
// number texts of the result columns.
void CoreNudo(benchmark::State& st)
{
    const QList<Riga> righe = Righe(kRighe, false);
    const auto metallica = [](const QString& t) {
        return t.isEmpty() ? OpzioneMetallica::OptA : OpzioneMetallica(t.front().unicode() - u'A');
    };
    for (auto _ : st) {
        for (const Riga& r : righe) {
            Valutazione v;
            if (!ControllaDimensioni(r.h, r.l, r.w)) {
                st.SkipWithError("row refused");
                return;
            }
            CalcolaAreaEquivalente(v, r.h, r.l, r.w);
            ImpostaPosizione(v, Posizione(r.posizione - 1));
            const ControlloIndice c = ControllaComunePersonalizzato(r.stato, r.prov, r.citta, r.indice);
            ImpostaComune(v, {r.stato, r.prov, r.citta}, c.Valore(), FonteIndice::Digitata);
            ValutaTipo(v, r.tipo, r.rischio, metallica(r.metallica));
            benchmark::DoNotOptimize(TestoEsito(v).size());
            // The number texts of the result columns.
            benchmark::DoNotOptimize(TestoGenerale(v.AreaEquivalente).size());
            benchmark::DoNotOptimize(TestoGenerale(*v.CoeffPosizione).size());
            benchmark::DoNotOptimize(TestoBreve(static_cast<float>(*v.Indice)).size());
        }
    }
    st.counters["righe"] = kRighe;
}

// The same calls with the density of each row's municipality from a table
// in memory, as step 3 takes an archive's value: the floor of a batch whose
// densities all come from the archive.
void CoreConTabella(benchmark::State& st)
{
    const QList<Riga> righe = Righe(kRighe, true);
    QHash<QString, double> densita;
    for (const Riga& r : righe) {
        densita.insert(r.prov + u'\n' + r.citta, 2.5);
    }
    const auto metallica = [](const QString& t) {
        return t.isEmpty() ? OpzioneMetallica::OptA : OpzioneMetallica(t.front().unicode() - u'A');
    };
    for (auto _ : st) {
        for (const Riga& r : righe) {
            Valutazione v;
            if (!ControllaDimensioni(r.h, r.l, r.w)) {
                st.SkipWithError("row refused");
                return;
            }
            CalcolaAreaEquivalente(v, r.h, r.l, r.w);
            ImpostaPosizione(v, Posizione(r.posizione - 1));
            const auto trovata = densita.constFind(r.prov + u'\n' + r.citta);
            if (trovata == densita.constEnd()) {
                st.SkipWithError("no density");
                return;
            }
            ImpostaComune(v, {r.stato, r.prov, r.citta}, *trovata, FonteIndice::Archivio);
            ValutaTipo(v, r.tipo, r.rischio, metallica(r.metallica));
            benchmark::DoNotOptimize(TestoEsito(v).size());
            benchmark::DoNotOptimize(TestoGenerale(v.AreaEquivalente).size());
            benchmark::DoNotOptimize(TestoGenerale(*v.CoeffPosizione).size());
            benchmark::DoNotOptimize(TestoBreve(static_cast<float>(*v.Indice)).size());
        }
    }
    st.counters["righe"] = kRighe;
}

// The floor of the typed batch: the same file read with the C library and
// split at ';' by hand (each field trimmed of blanks and made the text the
// core takes), the same core calls as CoreNudo for the row, and the same 20
// fields written back with snprintf ("%.15g" for the numbers) to the null
// device. What the batch adds beyond this is its own cost: the table reader,
// the number texts, the row's plumbing.
void PavimentoSnprintf(benchmark::State& st)
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("serie.csv"));
    {
        QFile file(percorso);
        const QByteArray tabella = Tabella(Righe(kRighe, false));
        if (!file.open(QIODevice::WriteOnly) || file.write(tabella) != tabella.size()) {
            st.SkipWithError("cannot write the table");
            return;
        }
    }
    const QByteArray nome = QFile::encodeName(percorso);
    const auto metallica = [](const QString& t) {
        return t.isEmpty() ? OpzioneMetallica::OptA : OpzioneMetallica(t.front().unicode() - u'A');
    };
    std::vector<char> riga(1 << 16);
    std::vector<char> uscita(1 << 16);
    for (auto _ : st) {
        std::FILE* in = std::fopen(nome.constData(), "rb");
        std::FILE* out = std::fopen("/dev/null", "wb");
        if (!in || !out) {
            st.SkipWithError("cannot open the files");
            return;
        }
        int lette = 0;
        bool intestazione = true;
        while (std::fgets(riga.data(), static_cast<int>(riga.size()), in)) {
            std::size_t n = std::strlen(riga.data());
            while (n > 0 && (riga[n - 1] == '\n' || riga[n - 1] == '\r')) {
                riga[--n] = 0;
            }
            std::array<QString, 13> campi;
            std::array<const char*, 13> inizi{};
            std::array<int, 13> lunghezze{};
            std::size_t k = 0;
            for (char *p = riga.data(), *fine = riga.data() + n; k < campi.size(); ++k) {
                char* s = static_cast<char*>(std::memchr(p, ';', static_cast<std::size_t>(fine - p)));
                char* b = s ? s : fine;
                char* a = p;
                while (a < b && *a == ' ') {
                    ++a;
                }
                while (b > a && b[-1] == ' ') {
                    --b;
                }
                inizi[k] = a;
                lunghezze[k] = static_cast<int>(b - a);
                campi[k] = QString::fromUtf8(a, b - a);
                if (!s) {
                    ++k;
                    break;
                }
                p = s + 1;
            }
            if (intestazione) {
                intestazione = false;
                continue;
            }
            if (k != campi.size()) {
                st.SkipWithError("row of another width");
                return;
            }
            Valutazione v;
            if (!ControllaDimensioni(campi[0], campi[1], campi[2])) {
                st.SkipWithError("row refused");
                return;
            }
            CalcolaAreaEquivalente(v, campi[0], campi[1], campi[2]);
            ImpostaPosizione(v, Posizione(campi[3].toInt() - 1));
            const ControlloIndice c = ControllaComunePersonalizzato(campi[4], campi[5], campi[6], campi[7]);
            ImpostaComune(v, {campi[4], campi[5], campi[6]}, c.Valore(), FonteIndice::Digitata);
            ValutaTipo(v, campi[8], campi[9], metallica(campi[10]));
            const QByteArray nd = v.Nd.value_or(QString()).toUtf8();
            const QByteArray na = v.Na.value_or(QString()).toUtf8();
            const QByteArray esito = TestoEsito(v).toUtf8();
            int scritti = 0;
            for (std::size_t i = 0; i < campi.size(); ++i) {
                scritti += std::snprintf(uscita.data() + scritti, uscita.size() - std::size_t(scritti),
                                         "%.*s;", lunghezze[i], inizi[i]);
            }
            scritti += std::snprintf(uscita.data() + scritti, uscita.size() - std::size_t(scritti),
                                     "%.15g;%.15g;%.15g;%s;%s;%s;\n", v.AreaEquivalente, *v.CoeffPosizione,
                                     static_cast<double>(static_cast<float>(*v.Indice)), nd.constData(),
                                     na.constData(), esito.constData());
            std::fwrite(uscita.data(), 1, static_cast<std::size_t>(scritti), out);
            ++lette;
        }
        std::fclose(in);
        std::fclose(out);
        if (lette != kRighe) {
            st.SkipWithError("not every row read");
            return;
        }
    }
    st.counters["righe"] = kRighe;
}

// The typed table's 10,000 rows as assessment files, written once by the
// batch itself (--salva), then read back by `--valuta FILE.folgo10...`:
// against the typed batch of the same rows from the CSV.
QStringList g_fileValutazioni;

bool ScriviFileValutazioni(const QString& cartella)
{
    QBuffer tabella;
    tabella.setData(Tabella(Righe(kRighe, false)));
    QFile uscita(QStringLiteral("/dev/null"));
    if (!tabella.open(QIODevice::ReadOnly) || !uscita.open(QIODevice::WriteOnly)) {
        return false;
    }
    QString avvisi;
    QTextStream flusso(&avvisi);
    OpzioniSerie opzioni{g_archivio, QString(), QString()};
    opzioni.cartellaValutazioni = cartella;
    const Esito<ConteggiSerie, ErroreSerie> e = EseguiSerie(tabella, uscita, opzioni, flusso);
    if (!e || e->valutate != kRighe || e->valutazioniNonScritte != 0) {
        return false;
    }
    const QDir dir(cartella);
    for (const QString& nome : dir.entryList({QStringLiteral("*.folgo10")}, QDir::Files, QDir::Name)) {
        g_fileValutazioni << dir.filePath(nome);
    }
    return g_fileValutazioni.size() == kRighe;
}

void DaFile(benchmark::State& st)
{
    if (g_fileValutazioni.size() != kRighe) {
        st.SkipWithError("the assessment files were not written");
        return;
    }
    QString avvisi;
    for (auto _ : st) {
        QFile uscita(QStringLiteral("/dev/null"));
        if (!uscita.open(QIODevice::WriteOnly)) {
            st.SkipWithError("cannot open the null device");
            return;
        }
        avvisi.clear();
        QTextStream flusso(&avvisi);
        const Esito<ConteggiSerie, ErroreSerie> e =
            EseguiSerieDaFile(g_fileValutazioni, uscita, {g_archivio, QString(), QString()}, flusso);
        if (!e || e->valutate != kRighe) {
            st.SkipWithError("the batch did not assess every file");
            return;
        }
    }
    st.counters["file"] = kRighe;
}

// Peak resident memory of `folgo10 --valuta` on a table of n rows, its table
// thrown away; -1 when it did not run through. The table is written a row at
// a time, and the program is measured from a small helper process.
long PiccoProgramma(const QString& cartella, int n)
{
    const QString file = QDir(cartella).filePath(QStringLiteral("serie-%1.csv").arg(n));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly)) {
            return -1;
        }
        const int blocco = 1000;
        for (int inizio = 0; inizio < n; inizio += blocco) {
            QList<Riga> righe = Righe(blocco, false);
            // One row in ten from the archive, so its lookups run too.
            for (int i = 0; i < blocco; i += 10) {
                righe[i].indice.clear();
            }
            QByteArray testo = Tabella(righe);
            if (inizio > 0) {
                testo = testo.mid(testo.indexOf('\n') + 1);
            }
            if (f.write(testo) != testo.size()) {
                return -1;
            }
        }
    }
    QProcess misura;
    misura.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench_picco_figlio")),
                 {QStringLiteral(FOLGO10), QStringLiteral("--valuta"), file});
    const bool finito = misura.waitForFinished(600000);
    QFile::remove(file);
    const QList<QByteArray> letto = misura.readAllStandardOutput().trimmed().split(' ');
    // Status 1: the archive's rows are refused, the shipped file has no densities.
    if (!finito || misura.exitCode() != 0 || letto.size() != 2 || letto[1].toInt() > 1) {
        return -1;
    }
    return letto[0].toLong();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir cartella;
    g_archivio = ArchivioConDensita(QStringLiteral(FOLGO_COMUNI_DB), cartella.path());

    benchmark::RegisterBenchmark("Serie/densita_digitata", Serie, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Serie/pavimento_snprintf", PavimentoSnprintf)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Serie/core_nudo", CoreNudo)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Serie/densita_archivio", Serie, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Serie/core_con_tabella", CoreConTabella)->Unit(benchmark::kMillisecond);
    // In memory where there is a tmpfs: 10,000 files written whole (each
    // with its fsync) take minutes on a disk.
    QTemporaryDir valutazioni(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                  ? QStringLiteral("/dev/shm/folgo-bench-XXXXXX")
                                  : QDir::temp().filePath(QStringLiteral("folgo-bench-XXXXXX")));
    if (!valutazioni.isValid() || !ScriviFileValutazioni(valutazioni.path())) {
        std::fprintf(stderr, "the batch could not write the assessment files\n");
    }
    benchmark::RegisterBenchmark("Serie/da_file_folgo10", DaFile)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    Riepilogo r;
    benchmark::RunSpecifiedBenchmarks(&r);
    benchmark::Shutdown();

    // The targets against floors of this run. The first floor does the
    // batch's whole work by hand (the C library's reading, splitting and
    // snprintf around the same core calls); the bare core calls leave the
    // table out altogether.
    RigaControPavimento(
        "batch, typed densities, 10,000 rows / the same CSV split by hand, core calls, snprintf",
        TestoRapporto(r, "Serie/densita_digitata", "Serie/pavimento_snprintf").c_str(), "<= 2x");
    RigaControPavimento("batch, typed densities, 10,000 rows / bare core calls on texts already split",
                        TestoRapporto(r, "Serie/densita_digitata", "Serie/core_nudo").c_str(), "<= 2x");
    RigaControPavimento("batch from the archive / typed batch, 10,000 rows",
                        TestoRapporto(r, "Serie/densita_archivio", "Serie/densita_digitata").c_str(),
                        "<= 1.2x");
    RigaControPavimento("batch of 10,000 .folgo10 files / the same rows from the CSV",
                        TestoRapporto(r, "Serie/da_file_folgo10", "Serie/densita_digitata").c_str(), "<= 2x");
    TempoRiepilogo(r, "batch, 10,000 rows, every density from the archive", "Serie/densita_archivio",
                   "well under 1000 ms");
    RigaControPavimento("batch from the archive, 10,000 rows / bare calculation with an in-memory lookup",
                        TestoRapporto(r, "Serie/densita_archivio", "Serie/core_con_tabella").c_str(),
                        "<= 3x");

    const long piccolo = PiccoProgramma(cartella.path(), 10000);
    const long grande = PiccoProgramma(cartella.path(), 100000);
    char valore[96];
    if (piccolo < 0 || grande < 0) {
        std::snprintf(valore, sizeof valore, "not measured");
    } else {
        std::snprintf(valore, sizeof valore, "%.1f MB / %.1f MB", piccolo / 1024.0, grande / 1024.0);
    }
    RigaRiepilogo("peak RSS of folgo10 --valuta, 10,000 rows / 100,000 rows", valore, "equal (streamed)");
    return 0;
}
