// Start-up to the first painted window, like against like, on the display
// the caller gives (tools/bench-table.sh: Xvfb with a window manager):
//  - in this process, with QApplication built once: Procedura::Avvia() up to
//    the first paint of frmCopy, against a window of the same content (the
//    same labels, texts, fonts, colours, picture and button, made with plain
//    Qt widgets) created and shown up to its first paint;
//  - as whole processes: spawning bench_figlio_folgo10 (the program's own
//    start, as app/main.cpp does it) against bench_finestra_nuda with one
//    label (Qt Widgets only, and the font system started by the label), from
//    the spawn to the line each writes once its first paint reached the
//    display; the bare window without a label for reference.
// Every figure is the median of single runs, interleaved at random.
// Then the peak resident memory (ru_maxrss) of a child process that runs a
// whole assessment, beside that of the bare window.

#include "bench/FinestraSimile.h"
#include "bench/Riepilogo.h"
#include "core/Valutazione.h"
#include "location/ArchivioComuni.h"
#include "report/ServizioStampa.h"
#include "tests/kit/Disegno.h"
#include "tests/kit/RegistratoreMessaggi.h"
#include "tests/kit/StampaFinta.h"
#include "ui/Avvio.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"
#include "ui/Schermate.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <chrono>
#include <memory>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Orologio = std::chrono::steady_clock;

double Secondi(Orologio::time_point a, Orologio::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

const FinestraSimile* g_simile = nullptr;

void FinestraConLoStessoContenuto(benchmark::State& st)
{
    OsservatoreDisegno disegni;
    for (auto _ : st) {
        disegni.Azzera();
        const auto t0 = Orologio::now();
        QWidget* finestra = g_simile->Costruisci();
        finestra->show();
        const bool ok = disegni.Attendi(finestra);
        const auto t1 = Orologio::now();
        delete finestra;
        if (!ok) {
            st.SkipWithError("window of the same content never painted");
            return;
        }
        st.SetIterationTime(Secondi(t0, t1));
    }
}

void AvvioFolgo(benchmark::State& st)
{
    OsservatoreDisegno disegni;
    const QString archivio = QStringLiteral(FOLGO_COMUNI_DB);
    for (auto _ : st) {
        Valutazione record;
        MessaggiQt messaggi;
        StampaDiSistema stampa;
        disegni.Azzera();
        const auto t0 = Orologio::now();
        {
            Procedura procedura(record, messaggi, Ambiente{archivio, &stampa}, CreaSchermata);
            procedura.Avvia();
            const bool ok = procedura.Aperta() && disegni.Attendi(procedura.Aperta());
            const auto t1 = Orologio::now();
            procedura.Termina();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!ok) {
                st.SkipWithError("frmCopy never painted");
                return;
            }
            st.SetIterationTime(Secondi(t0, t1));
        }
    }
}

struct Figlio
{
    bool riuscito = false;
    double secondi = 0; // spawn to the first line on its stdout
    long picco_kb = 0;  // ru_maxrss
    std::string uscita; // that first line
};

Figlio Lancia(const QString& programma, const QStringList& argomenti)
{
    Figlio f;
    int tubo[2];
    if (pipe(tubo) != 0) {
        return f;
    }
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&azioni, tubo[0]);
    posix_spawn_file_actions_addclose(&azioni, tubo[1]);

    const QByteArray nome = programma.toLocal8Bit();
    QList<QByteArray> testi{nome};
    for (const QString& a : argomenti) {
        testi.append(a.toLocal8Bit());
    }
    std::vector<char*> argv;
    for (QByteArray& t : testi) {
        argv.push_back(t.data());
    }
    argv.push_back(nullptr);

    const auto t0 = Orologio::now();
    pid_t pid = 0;
    const int errore = posix_spawn(&pid, nome.constData(), &azioni, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    close(tubo[1]);
    if (errore != 0) {
        close(tubo[0]);
        return f;
    }
    char c = 0;
    while (read(tubo[0], &c, 1) == 1 && c != '\n') {
        f.uscita.push_back(c);
    }
    f.secondi = Secondi(t0, Orologio::now());
    close(tubo[0]);
    int stato = 0;
    rusage uso{};
    wait4(pid, &stato, 0, &uso);
    f.picco_kb = uso.ru_maxrss;
    f.riuscito = WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
    return f;
}

QString Accanto(const char* nome)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(nome));
}

void Processo(benchmark::State& st, const char* programma, QStringList argomenti, const char* attesa)
{
    for (auto _ : st) {
        const Figlio f = Lancia(Accanto(programma), argomenti);
        if (!f.riuscito || f.uscita != attesa) {
            st.SkipWithError(("child failed: " + f.uscita).c_str());
            return;
        }
        st.SetIterationTime(f.secondi);
    }
}

} // namespace

int main(int argc, char** argv)
{
    PiattaformaFuoriSchermo();
    QApplication app(argc, argv);
    PreparaApplicazione(app);

    // The reference window copies frmCopy as the program builds it; both are
    // made and painted once before anything is timed.
    Valutazione record;
    RegistratoreMessaggi messaggi;
    StampaFinta stampa;
    Procedura procedura(record, messaggi, Ambiente{QStringLiteral(FOLGO_COMUNI_DB), &stampa}, CreaSchermata);
    procedura.Avvia();
    OsservatoreDisegno disegni;
    if (!procedura.Aperta() || !disegni.Attendi(procedura.Aperta())) {
        std::fprintf(stderr, "frmCopy never painted\n");
        return 1;
    }
    const FinestraSimile simile(procedura.Aperta());
    procedura.Termina();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_simile = &simile;
    {
        std::unique_ptr<QWidget> prova(simile.Costruisci());
        prova->show();
        disegni.Attendi(prova.get());
    }

    const int volte = 30;
    benchmark::RegisterBenchmark("Avvio/finestra_simile", FinestraConLoStessoContenuto)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(volte)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Avvio/folgo10", AvvioFolgo)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(volte)
        ->Unit(benchmark::kMillisecond);
    const auto processo = [volte](const char* nome, const char* programma, QStringList argomenti) {
        benchmark::RegisterBenchmark(nome, Processo, programma, argomenti, "disegnata")
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(volte)
            ->Unit(benchmark::kMillisecond);
    };
    processo("Processo/finestra_nuda", "bench_finestra_nuda", {});
    processo("Processo/finestra_con_etichetta", "bench_finestra_nuda", {QStringLiteral("etichetta")});
    processo("Processo/folgo10", "bench_figlio_folgo10", {QStringLiteral("avvio")});

    benchmark::Initialize(&argc, argv);
    Riepilogo r;
    benchmark::RunSpecifiedBenchmarks(&r);
    benchmark::Shutdown();

    const std::string dove = QGuiApplication::platformName().toStdString();
    RapportoRiepilogo(r, ("start-up in process (" + dove + "): frmCopy / window of the same content").c_str(),
                      "Avvio/folgo10", "Avvio/finestra_simile", "<= 1.5x");
    RapportoRiepilogo(r, ("start-up, new process (" + dove + "): folgo10 / one-label window").c_str(),
                      "Processo/folgo10", "Processo/finestra_con_etichetta", "<= 1.5x");
    RigaControPavimento(("start-up, new process (" + dove + "): folgo10 / one-label Qt window").c_str(),
                        TestoRapporto(r, "Processo/folgo10", "Processo/finestra_con_etichetta").c_str(),
                        "<= 1.15x");
    RapportoRiepilogo(r, ("start-up, new process (" + dove + "): folgo10 / bare window").c_str(),
                      "Processo/folgo10", "Processo/finestra_nuda", "-");

    // Peak memory: the largest of three runs of each child.
    QTemporaryDir cartella;
    long piccoPercorso = 0;
    long piccoNuda = 0;
    bool ok = cartella.isValid();
    for (int i = 0; i < 3 && ok; ++i) {
        const Figlio p = Lancia(Accanto("bench_figlio_percorso"), {cartella.path()});
        const Figlio n = Lancia(Accanto("bench_finestra_nuda"), {});
        ok = p.riuscito && p.uscita == "ok" && n.riuscito;
        if (!ok) {
            std::fprintf(stderr, "full pass child: %s\n", p.uscita.c_str());
        }
        piccoPercorso = std::max(piccoPercorso, p.picco_kb);
        piccoNuda = std::max(piccoNuda, n.picco_kb);
    }
    char valore[96];
    if (ok) {
        std::snprintf(valore, sizeof valore, "%.1f MB (bare window %.1f MB)", piccoPercorso / 1024.0,
                      piccoNuda / 1024.0);
    } else {
        std::snprintf(valore, sizeof valore, "not measured");
    }
    RigaRiepilogo("peak RSS of a full pass (child process)", valore, "< 60 MB");
    return 0;
}
