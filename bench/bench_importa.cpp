// The import: `folgo10 --importa-densita` of a file keyed by CODICE into a
// new user archive, against floors of the same work done by plain tools on
// the same file, each a whole process timed from the outside:
//  - set-based: cp of the shipped archive, then one sqlite3 run that reads
//    the same CSV into a temporary table and stores it with one
//    UPDATE ... FROM, in one transaction; at 100 lines and at 100,000 (the
//    archive's codes over and over, the same value each time);
//  - the older floor: cp and one sqlite3 transaction of the 100 updates
//    written out one by one.

#include "bench/Riepilogo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

namespace {

constexpr int kPoche = 100;
constexpr int kMolte = 100000;
QStringList g_codici; // every code of the shipped archive, in stored order
QTemporaryDir* g_cartella = nullptr;

QString Scrivi(const QString& nome, const QByteArray& dati)
{
    QFile f(g_cartella->filePath(nome));
    return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size() ? f.fileName() : QString();
}

bool Esegui(const QString& programma, const QStringList& argomenti, const QProcessEnvironment& ambiente)
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(programma, argomenti);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The file of `righe` lines: the codes in order, again from the first when
// the archive has fewer.
QString FileDensita(int righe)
{
    const QString nome = QStringLiteral("densita-%1.csv").arg(righe);
    if (QFile::exists(g_cartella->filePath(nome))) {
        return g_cartella->filePath(nome);
    }
    QByteArray csv = "CODICE;INDICE\n";
    for (int i = 0; i < righe; ++i) {
        csv += g_codici[i % g_codici.size()].toUtf8() + ";2,5\n";
    }
    return Scrivi(nome, csv);
}

void Programma(benchmark::State& st, int righe)
{
    const QString file = FileDensita(righe);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    const QString dati = g_cartella->filePath(QStringLiteral("dati"));
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), dati);
    for (auto _ : st) {
        st.PauseTiming();
        QDir(dati).removeRecursively();
        st.ResumeTiming();
        if (!Esegui(QStringLiteral(FOLGO10), {QStringLiteral("--importa-densita"), file}, ambiente)) {
            st.SkipWithError("the import failed");
            return;
        }
    }
}

void Pavimento(benchmark::State& st, const QString& script)
{
    const QString copia = g_cartella->filePath(QStringLiteral("copia.flg"));
    const QString comando = QStringLiteral("cp '%1' '%2' && sqlite3 -bail '%2' < '%3'")
                                .arg(QStringLiteral(FOLGO_COMUNI_DB), copia, script);
    for (auto _ : st) {
        st.PauseTiming();
        QFile::remove(copia);
        st.ResumeTiming();
        if (!Esegui(QStringLiteral("sh"), {QStringLiteral("-c"), comando},
                    QProcessEnvironment::systemEnvironment())) {
            st.SkipWithError("cp or sqlite3 failed");
            return;
        }
    }
}

// The same CSV read by sqlite3 itself into a temporary table, stored with one statement.
void PavimentoInsieme(benchmark::State& st, int righe)
{
    const QByteArray sql = "BEGIN;\n"
                           "CREATE TEMP TABLE d(CODICE TEXT, INDICE TEXT);\n"
                           ".import --csv --skip 1 '" +
                           QFile::encodeName(FileDensita(righe)) +
                           "' d\n"
                           "UPDATE Comuni SET INDICE = CAST(replace(d.INDICE, ',', '.') AS REAL) FROM d "
                           "WHERE Comuni.CODICE = d.CODICE;\n"
                           "COMMIT;\n";
    Pavimento(st, Scrivi(QStringLiteral("insieme-%1.sql").arg(righe), ".separator ;\n" + sql));
}

// The older floor: the 100 updates one by one, in one transaction.
void PavimentoUnoAUno(benchmark::State& st)
{
    QByteArray sql = "BEGIN;\n";
    for (int i = 0; i < kPoche; ++i) {
        sql += "UPDATE Comuni SET INDICE = 2.5 WHERE CODICE = '" + g_codici[i].toUtf8() + "';\n";
    }
    sql += "COMMIT;\n";
    Pavimento(st, Scrivi(QStringLiteral("aggiorna.sql"), sql));
}

void Registra(const char* nome, void (*funzione)(benchmark::State&, int), int righe, int volte)
{
    benchmark::RegisterBenchmark(nome, funzione, righe)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(volte);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir cartella;
    g_cartella = &cartella;
    {
        const QString nome = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            db.setDatabaseName(QStringLiteral(FOLGO_COMUNI_DB));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QSqlQuery q(db);
            if (db.open() &&
                q.exec(QStringLiteral("SELECT CODICE FROM Comuni WHERE CODICE <> '' ORDER BY rowid"))) {
                while (q.next()) {
                    g_codici << q.value(0).toString();
                }
            }
        }
        QSqlDatabase::removeDatabase(nome);
    }
    if (g_codici.size() < kPoche) {
        std::fprintf(stderr, "the shipped archive has fewer than %d codes\n", kPoche);
        return 1;
    }
    Registra("Importa/programma_100_righe", Programma, kPoche, 15);
    Registra("Importa/insieme_100_righe", PavimentoInsieme, kPoche, 15);
    benchmark::RegisterBenchmark("Importa/cp_e_sqlite3", PavimentoUnoAUno)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(15);
    Registra("Importa/programma_100000_righe", Programma, kMolte, 7);
    Registra("Importa/insieme_100000_righe", PavimentoInsieme, kMolte, 7);
    benchmark::Initialize(&argc, argv);
    Riepilogo r;
    benchmark::RunSpecifiedBenchmarks(&r);
    benchmark::Shutdown();
    RigaControPavimento(
        "import of 100 lines / cp + sqlite3: the CSV into a temporary table, one UPDATE ... FROM",
        TestoRapporto(r, "Importa/programma_100_righe", "Importa/insieme_100_righe").c_str(), "<= 1.5x");
    RigaControPavimento(
        "import of 100,000 lines / cp + sqlite3: the CSV into a temporary table, one UPDATE ... FROM",
        TestoRapporto(r, "Importa/programma_100000_righe", "Importa/insieme_100000_righe").c_str(),
        "<= 1.2x");
    RigaControPavimento("import of 100 lines / cp + one sqlite3 transaction of 100 updates",
                        TestoRapporto(r, "Importa/programma_100_righe", "Importa/cp_e_sqlite3").c_str(),
                        "<= 2x");
    return 0;
}
