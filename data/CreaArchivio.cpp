// Build-time tool: turns data/comuni.csv into the SQLite file "Comuni.flg".
//
//   folgo_crea_archivio INPUT.csv OUTPUT.flg
//
// The CSV is UTF-8, ';'-separated, with a header whose first five columns are
// STATO;REGIONE;PROV;CITTA;INDICE, optionally followed by CODICE (the
// cadastral code, stored so that a density file keyed by code can be
// imported); further columns are provenance and are not stored. Records keep
// the order of the file. INDICE is empty (stored as NULL) or a plain decimal
// number with a point or a comma; an empty CODICE is stored as NULL.

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Not derived from std::exception, so main needs a separate handler for it.
struct Errore
{
    std::string testo;
};

// Starts with one empty field, so the result is never empty: "a;;b" gives three fields and a
// trailing ';' adds an empty last one. Quotes have no special meaning.
std::vector<std::string> Dividi(const std::string& riga)
{
    std::vector<std::string> campi(1);
    for (char c : riga) {
        if (c == ';') {
            campi.emplace_back();
        } else {
            campi.back() += c;
        }
    }
    return campi;
}

// The pattern decides what counts as a number: "1,5", "3." and ".5" pass, while signs, exponents,
// blanks and empty text give nullopt. The range is left to the caller.
std::optional<double> Numero(const std::string& testo)
{
    static const std::regex forma(R"(^(\d+([.,]\d*)?|[.,]\d+)$)");
    if (!std::regex_match(testo, forma)) {
        return std::nullopt;
    }
    std::string normale = testo;
    for (char& c : normale) {
        if (c == ',') {
            c = '.';
        }
    }
    std::istringstream in(normale);
    // The classic locale reads the point as decimal separator whatever the global locale is.
    in.imbue(std::locale::classic());
    double valore = 0;
    in >> valore;
    return valore;
}

void Esegui(sqlite3* db, const char* sql)
{
    char* messaggio = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &messaggio) != SQLITE_OK) {
        // The text is copied into the exception before SQLite's buffer is freed.
        Errore e{std::string(sql) + ": " + (messaggio ? messaggio : "?")};
        sqlite3_free(messaggio);
        throw e;
    }
}

// Creates the database at uscita and throws at the first bad record. contati grows with each
// inserted row and is meaningful only if the call returns normally.
void Scrivi(const std::filesystem::path& ingresso, const std::filesystem::path& uscita, std::size_t& contati)
{
    std::ifstream in(ingresso, std::ios::binary);
    if (!in) {
        throw Errore{"cannot read " + ingresso.string()};
    }
    std::string riga;
    if (!std::getline(in, riga)) {
        throw Errore{ingresso.string() + ": empty file"};
    }
    // A UTF-8 byte order mark would make the header test below fail.
    if (riga.rfind("\xEF\xBB\xBF", 0) == 0) {
        riga.erase(0, 3);
    }
    if (riga.rfind("STATO;REGIONE;PROV;CITTA;INDICE", 0) != 0) {
        throw Errore{ingresso.string() + ": header must start with STATO;REGIONE;PROV;CITTA;INDICE"};
    }
    // The file is read in binary, so CRLF endings leave a '\r' here; without this a header ending
    // in CODICE would not match.
    if (!riga.empty() && riga.back() == '\r') {
        riga.pop_back();
    }
    const std::vector<std::string> intestazione = Dividi(riga);
    const bool conCodice = intestazione.size() > 5 && intestazione[5] == "CODICE";

    // A file left from an interrupted run would already hold the table, and CREATE TABLE would
    // fail.
    std::filesystem::remove(uscita);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uscita.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open can still return a handle, which must be closed, but only after its
        // message has been copied.
        std::string testo = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw Errore{uscita.string() + ": " + testo};
    }
    sqlite3_stmt* inserisci = nullptr;
    try {
        Esegui(db, "PRAGMA journal_mode=DELETE");
        // One transaction covers the table, rows and indexes, avoiding a separate commit for every
        // insert.
        Esegui(db, "BEGIN");
        Esegui(db, "CREATE TABLE Comuni (STATO TEXT NOT NULL, REGIONE TEXT NOT NULL, PROV TEXT NOT NULL, "
                   "CITTA TEXT NOT NULL, INDICE REAL, CODICE TEXT)");
        if (sqlite3_prepare_v2(
                db,
                "INSERT INTO Comuni (STATO, REGIONE, PROV, CITTA, INDICE, CODICE) VALUES (?, ?, ?, ?, ?, ?)",
                -1, &inserisci, nullptr) != SQLITE_OK) {
            throw Errore{sqlite3_errmsg(db)};
        }
        std::size_t numeroRiga = 1;
        while (std::getline(in, riga)) {
            ++numeroRiga;
            if (!riga.empty() && riga.back() == '\r') {
                riga.pop_back();
            }
            if (riga.empty()) {
                continue;
            }
            const std::string dove = ingresso.string() + ":" + std::to_string(numeroRiga) + ": ";
            const std::vector<std::string> campi = Dividi(riga);
            if (campi.size() < 5) {
                throw Errore{dove + "fewer than five fields"};
            }
            // NOT NULL would accept an empty string, so emptiness is checked here. Fields count
            // from 0, SQL parameters from 1.
            for (int i = 0; i < 4; ++i) {
                if (campi[i].empty()) {
                    throw Errore{dove + "empty field " + std::to_string(i + 1)};
                }
                sqlite3_bind_text(inserisci, i + 1, campi[i].c_str(), static_cast<int>(campi[i].size()),
                                  SQLITE_TRANSIENT);
            }
            if (campi[4].empty()) {
                // The explicit NULL is needed because sqlite3_reset keeps bindings: otherwise this
                // record would inherit the density of the one before.
                sqlite3_bind_null(inserisci, 5);
            } else if (const auto valore = Numero(campi[4]); valore && *valore > 0 && *valore <= 20) {
                // The limits of the density import and of the custom location screen.
                sqlite3_bind_double(inserisci, 5, *valore);
            } else {
                throw Errore{dove + "INDICE must be a number above 0 and not above 20: " + campi[4]};
            }
            // A record may be shorter than the header, so its own size is checked as well.
            if (conCodice && campi.size() > 5 && !campi[5].empty()) {
                sqlite3_bind_text(inserisci, 6, campi[5].c_str(), static_cast<int>(campi[5].size()),
                                  SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_null(inserisci, 6);
            }
            if (sqlite3_step(inserisci) != SQLITE_DONE) {
                throw Errore{dove + sqlite3_errmsg(db)};
            }
            sqlite3_reset(inserisci);
            ++contati;
        }
        sqlite3_finalize(inserisci);
        // Cleared so that the catch block does not finalize the statement twice if a later command
        // throws.
        inserisci = nullptr;
        Esegui(db, "CREATE INDEX Comuni_Territorio ON Comuni (STATO, REGIONE, PROV)");
        Esegui(db, "CREATE INDEX Comuni_Citta ON Comuni (CITTA)");
        Esegui(db, "COMMIT");
        // Gathers index statistics for the query planner, once the data is committed.
        Esegui(db, "ANALYZE");
    } catch (...) {
        // The statement goes first, since sqlite3_close refuses to close a connection that still
        // has one; finalizing a null pointer does nothing.
        sqlite3_finalize(inserisci);
        sqlite3_close(db);
        throw;
    }
    // Checked because main renames the file next, which needs the connection to be closed.
    if (sqlite3_close(db) != SQLITE_OK) {
        throw Errore{uscita.string() + ": close failed"};
    }
}

} // namespace

// Returns 0 on success, 1 when the conversion fails and 2 for a wrong argument count.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT.csv OUTPUT.flg\n", argv[0]);
        return 2;
    }
    const std::filesystem::path ingresso = argv[1];
    const std::filesystem::path uscita = argv[2];
    // Written beside the target and renamed, so a failed run leaves no half file.
    const std::filesystem::path temporaneo = uscita.string() + ".tmp";
    std::size_t contati = 0;
    try {
        Scrivi(ingresso, temporaneo, contati);
        std::filesystem::rename(temporaneo, uscita);
    } catch (const Errore& e) {
        // The error_code overload does not throw if the removal fails, so the original error still
        // gets printed.
        std::error_code ignorato;
        std::filesystem::remove(temporaneo, ignorato);
        std::fprintf(stderr, "folgo_crea_archivio: %s\n", e.testo.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::error_code ignorato;
        std::filesystem::remove(temporaneo, ignorato);
        std::fprintf(stderr, "folgo_crea_archivio: %s\n", e.what());
        return 1;
    }
    std::printf("%s: %zu records\n", uscita.string().c_str(), contati);
    return 0;
}
