// The location screen's list refill (RiempiElencoComuni through a pick in the
// province chooser) on the shipped Comuni.flg, offscreen and unpainted, beside
// the same rows read with a bare sqlite3 query into a plain QListWidget with
// the same row selected. TORINO is the longest province; "every province"
// runs the refill once for each province of the catalogue. The pick with the
// list painted on a display is in bench_schermi.

#include "bench/Riepilogo.h"
#include "location/ArchivioComuni.h"
#include "location/CatalogoTerritorio.h"
#include "tests/kit/Disegno.h"
#include "tests/kit/RegistratoreMessaggi.h"
#include "tests/kit/StampaFinta.h"
#include "ui/Avvio.h"
#include "ui/Procedura.h"
#include "ui/Schermate.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <sqlite3.h>

namespace {

// Path of the database, set by main before the benchmarks run. SchermoComuni reads it in a member
// initialiser and Sqlite opens it itself, so both sides of the comparison read the same file.
QString g_archivio;

// Member order matters: procedura is built from record, messaggi and stampa, so they are declared
// before it and are destroyed after it. The four widget pointers stay null until Apri() succeeds
// in finding them, and they belong to the open screen, not to this struct.
struct SchermoComuni
{
    Valutazione record;
    RegistratoreMessaggi messaggi;
    StampaFinta stampa;
    Procedura procedura{record, messaggi, Ambiente{g_archivio, &stampa}, CreaSchermata};
    QComboBox* stato = nullptr;
    QComboBox* regione = nullptr;
    QComboBox* province = nullptr;
    QListWidget* elenco = nullptr;

    // False when no screen opened, when one of the four widgets is not found by name, or when
    // opening recorded a message. Scegli() uses the pointers without checking them, so it may be
    // called only after this returned true.
    bool Apri()
    {
        procedura.Passa(Schermata::Comuni, Ordine::ChiudiPoiApri);
        QWidget* s = procedura.Aperta();
        if (!s) {
            return false;
        }
        stato = s->findChild<QComboBox*>(QStringLiteral("cmbStato"));
        regione = s->findChild<QComboBox*>(QStringLiteral("cmbRegione"));
        province = s->findChild<QComboBox*>(QStringLiteral("cmbComuni"));
        elenco = s->findChild<QListWidget*>(QStringLiteral("LstComuni"));
        return stato && regione && province && elenco && messaggi.voci.isEmpty();
    }

    // The choosers show the province's texts (set as code, which runs
    // nothing), then the user's pick in the province chooser refills the list.
    void Scegli(const VoceProvincia& v)
    {
        stato->setEditText(v.stato);
        regione->setEditText(v.regione);
        province->setEditText(v.provincia);
        // Setting the texts does not emit activated, so the signal is sent by hand. setEditText
        // leaves the current index alone, hence the index sent need not belong to the text just
        // set.
        emit province->activated(province->currentIndex());
    }
    // Termina() runs in the destructor body, while the record, message and print objects are all
    // still alive.
    ~SchermoComuni() { procedura.Termina(); }
};

// Takes the first entry named TORINO, or a default-built entry when there is none.
VoceProvincia Torino()
{
    for (const VoceProvincia& v : TutteLeProvince()) {
        if (v.provincia == u"TORINO") {
            return v;
        }
    }
    return {};
}

// The screen is opened before the timed loop, so an iteration costs only its picks: one for
// TORINO, one per province for the full list.
void Riempi(benchmark::State& st, const QList<VoceProvincia>& province)
{
    SchermoComuni s;
    if (!s.Apri()) {
        st.SkipWithError("frmComuni did not open on the shipped database");
        return;
    }
    qsizetype righe = 0;
    for (auto _ : st) {
        for (const VoceProvincia& v : province) {
            s.Scegli(v);
            righe += s.elenco->count();
        }
    }
    // A single message from any pick, or no rows at all, turns the whole run into an error instead
    // of a time.
    if (!s.messaggi.voci.isEmpty() || righe == 0) {
        st.SkipWithError(qPrintable(QStringLiteral("list not filled: ") + s.messaggi.Ultimo()));
    }
    // Mean rows per iteration: 10 iterations that list 300 rows each give 3000 / 10 = 300.
    st.counters["righe/giro"] = static_cast<double>(righe) / static_cast<double>(st.iterations());
}

// Opening the database, preparing the query and converting the keys stay outside the timed loop;
// binding, stepping and filling the list are inside.
void Sqlite(benchmark::State& st, const QList<VoceProvincia>& province)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_open_v2(g_archivio.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(
            db, "SELECT CITTA FROM Comuni WHERE STATO = ? AND REGIONE = ? AND PROV = ? ORDER BY rowid", -1,
            &q, nullptr) != SQLITE_OK) {
        st.SkipWithError("sqlite3 cannot read Comuni.flg");
        // A failed open can still leave a handle that needs closing, and closing a null one does
        // nothing.
        sqlite3_close(db);
        return;
    }
    struct Chiave
    {
        QByteArray stato, regione, prov;
        int riga;
    };
    QList<Chiave> chiavi;
    for (const VoceProvincia& v : province) {
        chiavi.append({v.stato.toUtf8(), v.regione.toUtf8(), v.provincia.toUtf8(), v.riga});
    }
    QListWidget elenco;
    elenco.setUniformItemSizes(true);
    qsizetype righe = 0;
    for (auto _ : st) {
        for (const Chiave& c : chiavi) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying the bytes. That holds
            // because chiavi is not changed until the loop is over.
            sqlite3_bind_text(q, 1, c.stato.constData(), static_cast<int>(c.stato.size()), SQLITE_STATIC);
            sqlite3_bind_text(q, 2, c.regione.constData(), static_cast<int>(c.regione.size()), SQLITE_STATIC);
            sqlite3_bind_text(q, 3, c.prov.constData(), static_cast<int>(c.prov.size()), SQLITE_STATIC);
            QStringList comuni;
            while (sqlite3_step(q) == SQLITE_ROW) {
                // fromUtf8 copies the text at once, since the column's pointer is no longer valid
                // after the next step or reset.
                comuni.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                                                sqlite3_column_bytes(q, 0)));
            }
            // The statement must be reset before the next key can be bound to it.
            sqlite3_reset(q);
            elenco.clear();
            elenco.addItems(comuni);
            // Guards against a list shorter than the wanted row: with riga 4, five rows select the
            // last one and four rows select nothing.
            if (c.riga < elenco.count()) {
                elenco.setCurrentRow(c.riga);
                elenco.scrollToItem(elenco.item(c.riga));
            }
            righe += elenco.count();
        }
    }
    // The statement goes first, because sqlite3_close refuses a connection that still has one
    // open.
    sqlite3_finalize(q);
    sqlite3_close(db);
    st.counters["righe/giro"] = static_cast<double>(righe) / static_cast<double>(st.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    PiattaformaFuoriSchermo();
    QApplication app(argc, argv);
    PreparaApplicazione(app);
    g_archivio = QStringLiteral(FOLGO_COMUNI_DB);

    // A list of one, so that the same two functions serve both the single province and the full
    // catalogue.
    const QList<VoceProvincia> torino{Torino()};
    const QList<VoceProvincia> tutte = TutteLeProvince();
    benchmark::RegisterBenchmark("RiempiElenco/TORINO", Riempi, torino)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Sqlite/TORINO", Sqlite, torino)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("RiempiElenco/tutte", Riempi, tutte)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Sqlite/tutte", Sqlite, tutte)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    Riepilogo r;
    benchmark::RunSpecifiedBenchmarks(&r);
    benchmark::Shutdown();

    // The reports refer to benchmarks by the names registered above, so a rename has to be made in
    // both places.
    RapportoRiepilogo(r, "frmComuni list refill TORINO / bare sqlite3 into a plain list",
                      "RiempiElenco/TORINO", "Sqlite/TORINO", "<= 3x");
    TempoRiepilogo(r, "frmComuni list refill TORINO", "RiempiElenco/TORINO", "< 2 ms");
    RapportoRiepilogo(r, "frmComuni list refill, every province / bare sqlite3 into a plain list",
                      "RiempiElenco/tutte", "Sqlite/tutte", "-");
    return 0;
}
