#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

// Console output as usual, plus the mean real time of each benchmark (in
// seconds) for the summary lines that tools/bench-table.sh collects.
class Riepilogo final : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal: the table script reads this output.
    Riepilogo() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !r.error_occurred) {
                secondi[r.run_name.function_name] =
                    r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            }
        }
    }

    // Mean time of a benchmark in seconds, or a negative value when it did not run.
    double Tempo(const std::string& nome) const
    {
        const auto t = secondi.find(nome);
        return t == secondi.end() ? -1.0 : t->second;
    }

    std::map<std::string, double> secondi;
};

// One line of the summary table: "== measure | value | target". The target is
// only printed beside the figure; nothing here passes or fails.
inline void RigaRiepilogo(const char* misura, const char* valore, const char* obiettivo)
{
    std::printf("== %s | %s | %s\n", misura, valore, obiettivo);
}

inline void RapportoRiepilogo(const Riepilogo& r, const char* misura, const std::string& a,
                              const std::string& b, const char* obiettivo)
{
    const double ta = r.Tempo(a);
    const double tb = r.Tempo(b);
    char valore[96];
    if (ta < 0 || tb <= 0) {
        std::snprintf(valore, sizeof valore, "not measured");
    } else {
        std::snprintf(valore, sizeof valore, "%.2fx (%.3f ms / %.3f ms)", ta / tb, ta * 1e3, tb * 1e3);
    }
    RigaRiepilogo(misura, valore, obiettivo);
}

inline void TempoRiepilogo(const Riepilogo& r, const char* misura, const std::string& a,
                           const char* obiettivo)
{
    const double ta = r.Tempo(a);
    char valore[64];
    if (ta < 0) {
        std::snprintf(valore, sizeof valore, "not measured");
    } else {
        std::snprintf(valore, sizeof valore, "%.3f ms", ta * 1e3);
    }
    RigaRiepilogo(misura, valore, obiettivo);
}
