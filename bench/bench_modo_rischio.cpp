// `folgo10 --rischio` over 10,000 assessment files (the standard's house F.2,
// each with its own hours of presence and line length) against a floor that
// reads the same files as JSON with Qt alone: open, read, parse, and fetch
// every key of the "rischio" object once. Both run in this process, so the
// ratio is the reading, checking, computing and writing of the mode itself.
#include "bench/Riepilogo.h"
#include "serie/ModoRischio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int kFile = 10000;
QStringList g_file;
QString g_uscita;

void Prepara(const QString& cartella)
{
    QFile casa(QStringLiteral(FOLGO_CASA_F2));
    if (!casa.open(QIODevice::ReadOnly)) {
        qFatal("fixture %s missing", FOLGO_CASA_F2);
    }
    const QJsonObject modello = QJsonDocument::fromJson(casa.readAll()).object();
    for (int i = 0; i < kFile; ++i) {
        QJsonObject f = modello;
        QJsonObject rischio = f.value(QStringLiteral("rischio")).toObject();
        QJsonArray zone = rischio.value(QStringLiteral("zone")).toArray();
        QJsonObject zona = zone.at(0).toObject();
        zona.insert(QStringLiteral("tz"), 1000 + i % 7000);
        zone[0] = zona;
        rischio.insert(QStringLiteral("zone"), zone);
        QJsonArray linee = rischio.value(QStringLiteral("linee")).toArray();
        QJsonObject linea = linee.at(0).toObject();
        linea.insert(QStringLiteral("tratte"),
                     QJsonArray{QJsonObject{{"LL", 100 + i % 900}, {"CI", 1}, {"CE", 1}, {"CT", 1}}});
        linee[0] = linea;
        rischio.insert(QStringLiteral("linee"), linee);
        f.insert(QStringLiteral("rischio"), rischio);
        const QString nome =
            QDir(cartella).filePath(QStringLiteral("casa-%1.folgo10").arg(i, 5, 10, QChar(u'0')));
        QFile uscita(nome);
        if (!uscita.open(QIODevice::WriteOnly) || uscita.write(QJsonDocument(f).toJson()) < 0) {
            qFatal("cannot write %s", qPrintable(nome));
        }
        g_file << nome;
    }
    g_uscita = QDir(cartella).filePath(QStringLiteral("risultati.json"));
}

void Modo(benchmark::State& stato)
{
    QString scarto;
    QTextStream errori(&scarto);
    for (auto _ : stato) {
        scarto.clear();
        const int uscita = ValutaRischi({g_file, g_uscita}, errori);
        if (uscita != 0) {
            stato.SkipWithError("--rischio refused a file");
        }
    }
}

// Every value of a JSON tree touched once, so the parse cannot be skipped.
double Somma(const QJsonValue& v)
{
    if (v.isDouble()) {
        return v.toDouble();
    }
    double s = 0;
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            s += Somma(it.value());
        }
    } else if (v.isArray()) {
        for (const QJsonValue& e : v.toArray()) {
            s += Somma(e);
        }
    } else if (v.isString()) {
        s += double(v.toString().size());
    }
    return s;
}

void Pavimento(benchmark::State& stato)
{
    for (auto _ : stato) {
        double s = 0;
        for (const QString& nome : g_file) {
            QFile f(nome);
            if (!f.open(QIODevice::ReadOnly)) {
                stato.SkipWithError("cannot read");
                return;
            }
            s += Somma(QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("rischio")));
        }
        benchmark::DoNotOptimize(s);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir cartella;
    Prepara(cartella.path());

    benchmark::RegisterBenchmark("ModoRischio/diecimila_file", Modo)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("ModoRischio/pavimento_json", Pavimento)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::Initialize(&argc, argv);
    Riepilogo r;
    benchmark::RunSpecifiedBenchmarks(&r);
    benchmark::Shutdown();

    RigaControPavimento(
        "2024 risk: --rischio over 10,000 files / reading the same files as JSON with Qt alone",
        TestoRapporto(r, "ModoRischio/diecimila_file", "ModoRischio/pavimento_json").c_str(), "<= 2x");
    return 0;
}
