// ElencaComuni and LeggiIndice on the shipped Comuni.flg, beside the same
// statements run on a bare sqlite3 handle; prints the time ratios at the end.

#include "location/ArchivioComuni.h"
#include "location/CatalogoTerritorio.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

QString g_percorso;

QList<ArchivioComuni::Chiave> NomiDaCercare()
{
    // One record per province, from the catalogue's preselected rows.
    ArchivioComuni archivio(g_percorso);
    QList<ArchivioComuni::Chiave> nomi;
    if (archivio.Apri()) {
        return nomi;
    }
    for (const VoceProvincia& v : TutteLeProvince()) {
        const ArchivioComuni::Elenco e = archivio.ElencaComuni(v.stato, v.regione, v.provincia);
        if (v.riga < e.nomiMemorizzati.size()) {
            nomi.append({v.stato, v.regione, v.provincia, e.nomiMemorizzati.at(v.riga)});
        }
    }
    return nomi;
}

struct Sqlite final
{
    sqlite3* db = nullptr;
    sqlite3_stmt* elenco = nullptr;
    sqlite3_stmt* indice = nullptr;

    bool Apri()
    {
        // Same locking as ArchivioComuni: the shared lock and the page cache
        // are kept between statements.
        return sqlite3_open_v2(g_percorso.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
                   SQLITE_OK &&
               sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v2(db,
                                  "SELECT CITTA FROM Comuni WHERE STATO = ? AND REGIONE = ? AND PROV = ? "
                                  "ORDER BY rowid",
                                  -1, &elenco, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v2(
                   db,
                   "SELECT INDICE, typeof(INDICE) FROM Comuni WHERE STATO = ? AND REGIONE = ? AND PROV = ? "
                   "AND CAST(CITTA AS BLOB) = ? ORDER BY rowid LIMIT 1",
                   -1, &indice, nullptr) == SQLITE_OK;
    }
    ~Sqlite()
    {
        sqlite3_finalize(elenco);
        sqlite3_finalize(indice);
        sqlite3_close(db);
    }
};

void Lega(sqlite3_stmt* s, int i, const QByteArray& testo)
{
    sqlite3_bind_text(s, i, testo.constData(), static_cast<int>(testo.size()), SQLITE_TRANSIENT);
}

void ElencaArchivio(benchmark::State& stato)
{
    ArchivioComuni archivio(g_percorso);
    if (const auto errore = archivio.Apri()) {
        stato.SkipWithError(errore->toUtf8().constData());
        return;
    }
    const QList<VoceProvincia> province = TutteLeProvince();
    qsizetype righe = 0;
    for (auto _ : stato) {
        for (const VoceProvincia& v : province) {
            const ArchivioComuni::Elenco e = archivio.ElencaComuni(v.stato, v.regione, v.provincia);
            righe += e.comuni.size();
            benchmark::DoNotOptimize(e.comuni.constData());
        }
    }
    stato.counters["righe/giro"] = static_cast<double>(righe) / static_cast<double>(stato.iterations());
}

void ElencaSqlite(benchmark::State& stato)
{
    Sqlite s;
    if (!s.Apri()) {
        stato.SkipWithError("sqlite3: cannot open Comuni.flg");
        return;
    }
    struct Chiave
    {
        QByteArray stato, regione, prov;
    };
    QList<Chiave> province;
    for (const VoceProvincia& v : TutteLeProvince()) {
        province.append({v.stato.toUtf8(), v.regione.toUtf8(), v.provincia.toUtf8()});
    }
    qsizetype righe = 0;
    for (auto _ : stato) {
        for (const Chiave& c : province) {
            Lega(s.elenco, 1, c.stato);
            Lega(s.elenco, 2, c.regione);
            Lega(s.elenco, 3, c.prov);
            QStringList comuni;
            while (sqlite3_step(s.elenco) == SQLITE_ROW) {
                comuni.append(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.elenco, 0)),
                                      sqlite3_column_bytes(s.elenco, 0)));
            }
            sqlite3_reset(s.elenco);
            righe += comuni.size();
            benchmark::DoNotOptimize(comuni.constData());
        }
    }
    stato.counters["righe/giro"] = static_cast<double>(righe) / static_cast<double>(stato.iterations());
}

void IndiceArchivio(benchmark::State& stato)
{
    ArchivioComuni archivio(g_percorso);
    if (const auto errore = archivio.Apri()) {
        stato.SkipWithError(errore->toUtf8().constData());
        return;
    }
    const QList<ArchivioComuni::Chiave> nomi = NomiDaCercare();
    for (auto _ : stato) {
        for (const ArchivioComuni::Chiave& n : nomi) {
            benchmark::DoNotOptimize(archivio.LeggiIndice(n).esito);
        }
    }
    stato.counters["nomi/giro"] = static_cast<double>(nomi.size());
}

void IndiceSqlite(benchmark::State& stato)
{
    const QList<ArchivioComuni::Chiave> nomi = NomiDaCercare();
    Sqlite s;
    if (!s.Apri()) {
        stato.SkipWithError("sqlite3: cannot open Comuni.flg");
        return;
    }
    for (auto _ : stato) {
        for (const ArchivioComuni::Chiave& n : nomi) {
            Lega(s.indice, 1, n.stato.toUtf8());
            Lega(s.indice, 2, n.regione.toUtf8());
            Lega(s.indice, 3, n.prov.toUtf8());
            sqlite3_bind_blob(s.indice, 4, n.citta.constData(), static_cast<int>(n.citta.size()),
                              SQLITE_TRANSIENT);
            if (sqlite3_step(s.indice) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_type(s.indice, 0));
                benchmark::DoNotOptimize(sqlite3_column_text(s.indice, 1));
            }
            sqlite3_reset(s.indice);
        }
    }
    stato.counters["nomi/giro"] = static_cast<double>(nomi.size());
}

// Console output as usual, plus the mean time of each benchmark for the ratios.
class Riepilogo final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !r.error_occurred) {
                tempi[r.benchmark_name()] = r.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> tempi;
};

} // namespace

BENCHMARK(ElencaArchivio)->Unit(benchmark::kMicrosecond);
BENCHMARK(ElencaSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(IndiceArchivio)->Unit(benchmark::kMicrosecond);
BENCHMARK(IndiceSqlite)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_percorso = QStringLiteral(FOLGO_COMUNI_DB);
    benchmark::Initialize(&argc, argv);
    Riepilogo riepilogo;
    benchmark::RunSpecifiedBenchmarks(&riepilogo);
    benchmark::Shutdown();

    const auto rapporto = [&](const char* titolo, const std::string& qt, const std::string& nudo) {
        const auto a = riepilogo.tempi.find(qt);
        const auto b = riepilogo.tempi.find(nudo);
        if (a != riepilogo.tempi.end() && b != riepilogo.tempi.end() && b->second > 0) {
            std::printf("%s: ArchivioComuni / sqlite3 = %.2f\n", titolo, a->second / b->second);
        }
    };
    rapporto("ElencaComuni, 105 province", "ElencaArchivio", "ElencaSqlite");
    rapporto("LeggiIndice, un comune per provincia", "IndiceArchivio", "IndiceSqlite");
    return 0;
}
