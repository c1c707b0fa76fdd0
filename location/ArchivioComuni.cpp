#include "location/ArchivioComuni.h"

#include "file/LetturaFile.h"
#include "location/Indice.h"

#include "location/CopiaPulita.h"
#include "location/DensitaDellUtente.h"
#include "location/MotiviSqlite.h"
#include "location/Percorsi.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringBuilder>
#include <QTemporaryDir>
#include <QVariant>
#include <atomic>
#include <cmath>

namespace {

QString MessaggioErrore(const QString& percorso, const QSqlError& e)
{
    const QString nome = QDir::toNativeSeparators(percorso);
    switch (Sqlite::Primario(CodiceSqlite(e))) {
    case Sqlite::Busy:
    case Sqlite::Locked:
        return QStringLiteral("L'archivio dei comuni \"%1\" è in uso da un altro programma. "
                              "Chiudere l'altro programma e riprovare.")
            .arg(nome);
    case Sqlite::NotADb:
        return QStringLiteral("Il file \"%1\" non è un archivio dei comuni valido.").arg(nome);
    default:
        return QStringLiteral("Errore nella lettura dell'archivio dei comuni \"%1\": %2.")
            .arg(nome, MotivoSqlite(e));
    }
}

// Failures after which the file is opened again once: it may have been
// replaced or rewritten under the open connection.
bool DaRiaprire(const QSqlError& e)
{
    switch (Sqlite::Primario(CodiceSqlite(e))) {
    case Sqlite::Corrupt:
    case Sqlite::NotADb:
    case Sqlite::IoErr:
    case Sqlite::Schema:
    case Sqlite::CantOpen:
        return true;
    default:
        return false;
    }
}

QString NuovoNomeConnessione()
{
    static std::atomic<unsigned> contatore{0};
    return QStringLiteral("folgo-comuni-%1").arg(contatore.fetch_add(1));
}

// What tells one state of the file from another without reading it.
struct Impronta
{
    bool esiste = false;
    qint64 dimensione = -1;
    qint64 modificato = 0;
    qint64 cambiato = 0;

    static Impronta Di(const QString& percorso)
    {
        const QFileInfo info(percorso);
        if (!info.exists()) {
            return {};
        }
        return {true, info.size(), info.lastModified().toMSecsSinceEpoch(),
                info.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch()};
    }
    friend bool operator==(const Impronta&, const Impronta&) = default;
};

} // namespace

struct ArchivioComuni::Dati
{
    QString percorso;
    QString percorsoStrato; // the user's densities; empty: none
    QString connessione;
    bool aperto = false;
    std::optional<Impronta> impronta;       // of the file at the last opening or attempt
    std::optional<Impronta> improntaStrato; // of the user's densities, likewise
    DensitaDellUtente strato;
    bool conCodice = false; // the table has CODICE
    bool conFonte = false;  // and FONTE
    Esito<> ultimaApertura;
    // The private copy read instead of a file left in WAL mode or mid-change.
    std::unique_ptr<QTemporaryDir> copia;
    std::optional<QSqlQuery> elenco;
    std::optional<QSqlQuery> indice;
    std::optional<QSqlQuery> indiceGrezzo;

    struct Collegamento
    {
        Esito<> esito;
        int codice = -1; // SQLite's, when it gave one
    };

    // Opens `file` (the archive itself or its private copy), checks the table
    // and prepares both queries; messages name the archive. Every local
    // handle is gone on return, so Chiudi() can remove the connection.
    Collegamento CollegaFile(const QString& file)
    {
        const QString nome = QDir::toNativeSeparators(percorso);
        const auto fallito = [this](const QSqlError& e) {
            return Collegamento{Fallito(Errore{MessaggioErrore(percorso, e)}), CodiceSqlite(e)};
        };

        connessione = NuovoNomeConnessione();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connessione);
        if (!db.isValid()) {
            return {Fallito(Errore{
                QStringLiteral("Il supporto per gli archivi SQLite non è disponibile: impossibile leggere "
                               "\"%1\".")
                    .arg(nome)})};
        }
        db.setDatabaseName(file);
        // Read-only never creates a missing file; a short busy timeout turns a
        // file held by another program into a message instead of a long wait.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
        if (!db.open()) {
            const QSqlError e = db.lastError();
            const int codice = Sqlite::Primario(CodiceSqlite(e));
            if (codice == Sqlite::Busy || codice == Sqlite::Locked || codice == Sqlite::NotADb) {
                return fallito(e);
            }
            return {Fallito(Errore{QStringLiteral("Impossibile aprire l'archivio dei comuni \"%1\": %2.")
                                       .arg(nome, MotivoSqlite(e))}),
                    CodiceSqlite(e)};
        }

        QSqlQuery q(db);
        // Once a read has taken the shared lock, exclusive locking mode keeps
        // it until the connection closes: no other program can write meanwhile.
        if (!q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"))) {
            return fallito(q.lastError());
        }
        q.finish();

        if (!q.exec(QStringLiteral("SELECT name FROM pragma_table_info('Comuni')"))) {
            return fallito(q.lastError());
        }
        QSet<QString> presenti;
        while (q.next()) {
            presenti.insert(q.value(0).toString().toUpper());
        }
        if (q.lastError().isValid()) {
            return fallito(q.lastError());
        }
        q.finish();
        if (presenti.isEmpty()) {
            return {Fallito(Errore{
                QStringLiteral("L'archivio dei comuni \"%1\" non contiene la tabella Comuni.").arg(nome)})};
        }
        for (const QString& campo : CampiRichiesti()) {
            if (!presenti.contains(campo)) {
                return {Fallito(
                    Errore{QStringLiteral("Nella tabella Comuni dell'archivio \"%1\" manca il campo %2.")
                               .arg(nome, campo)})};
            }
        }

        // A read of the table itself, so the lock is held from here on.
        if (!q.exec(QStringLiteral("SELECT rowid FROM Comuni LIMIT 1"))) {
            return fallito(q.lastError());
        }
        q.next();
        if (q.lastError().isValid()) {
            return fallito(q.lastError());
        }
        q.finish();

        // Archives written before sources were kept have no FONTE column,
        // fixtures no CODICE.
        const QString fonte =
            presenti.contains(QStringLiteral("FONTE")) ? QStringLiteral("FONTE") : QStringLiteral("NULL");
        conCodice = presenti.contains(QStringLiteral("CODICE"));
        conFonte = presenti.contains(QStringLiteral("FONTE"));
        const QString codice = conCodice ? QStringLiteral("CODICE") : QStringLiteral("NULL");
        elenco.emplace(db);
        if (!elenco->prepare(QStringLiteral("SELECT CITTA, CAST(CITTA AS BLOB) FROM Comuni "
                                            "WHERE STATO = ? AND REGIONE = ? AND PROV = ? ORDER BY rowid"))) {
            return fallito(elenco->lastError());
        }
        // The row's own record: its territory and its name as stored, so
        // records of the same name elsewhere never answer for it. First the
        // name's bytes as text against CITTA itself, which the index on it
        // serves; then, for a name stored some other way, byte for byte.
        indice.emplace(db);
        if (!indice->prepare(
                QStringLiteral("SELECT INDICE, typeof(INDICE), %1, %2 FROM Comuni WHERE STATO = ? "
                               "AND REGIONE = ? AND PROV = ? "
                               "AND CITTA = CAST(? AS TEXT) ORDER BY rowid LIMIT 1")
                    .arg(fonte, codice))) {
            return fallito(indice->lastError());
        }
        indiceGrezzo.emplace(db);
        if (!indiceGrezzo->prepare(QStringLiteral("SELECT INDICE, typeof(INDICE), %1, %2 FROM Comuni WHERE "
                                                  "STATO = ? AND REGIONE = ? AND PROV = ? "
                                                  "AND CAST(CITTA AS BLOB) = ? ORDER BY rowid LIMIT 1")
                                       .arg(fonte, codice))) {
            return fallito(indiceGrezzo->lastError());
        }
        return {};
    }

    // Reads the file through a private copy that SQLite may settle.
    Esito<> CollegaCopia()
    {
        const QString nome = QDir::toNativeSeparators(percorso);
        copia = std::make_unique<QTemporaryDir>();
        const Esito<> copiata =
            copia->isValid()
                ? CopiaPulita(percorso, copia->filePath(NomeArchivio()))
                : Esito<>(Fallito(Errore{QStringLiteral("impossibile creare una cartella temporanea")}));
        if (!copiata) {
            copia.reset();
            return Fallito(Errore{
                QStringLiteral("L'archivio dei comuni \"%1\" è stato lasciato da un altro programma in "
                               "modalità WAL o a metà di una modifica, e non è stato possibile leggerne "
                               "una copia: %2. Aprire il file una volta con il programma che lo ha "
                               "modificato, oppure importare di nuovo le densità o reinstallare Folgo10.")
                    .arg(nome, copiata.Motivo())});
        }
        return CollegaFile(copia->filePath(NomeArchivio())).esito;
    }

    Esito<> Collega()
    {
        const QString nome = QDir::toNativeSeparators(percorso);
        const QFileInfo info(percorso);
        if (!info.exists()) {
            return Fallito(Errore{QStringLiteral("Archivio dei comuni non trovato: \"%1\".").arg(nome)});
        }
        // A FIFO or a device would hold SQLite's own open forever.
        if (const Esito<> leggibile = ControllaDaLeggere(percorso); !leggibile) {
            return Fallito(Errore{QStringLiteral("Impossibile leggere l'archivio dei comuni \"%1\": %2.")
                                      .arg(nome, leggibile.Motivo())});
        }
        // A read-only connection can neither use a WAL file with a lock held
        // for the whole session nor roll back a hot journal.
        if (InModalitaWal(percorso)) {
            return CollegaCopia();
        }
        Collegamento collegamento = CollegaFile(percorso);
        if (!collegamento.esito && collegamento.codice == Sqlite::ReadOnlyRollback) {
            Chiudi();
            return CollegaCopia();
        }
        return collegamento.esito;
    }

    void Chiudi()
    {
        elenco.reset();
        indice.reset();
        indiceGrezzo.reset();
        aperto = false;
        if (!connessione.isEmpty()) {
            {
                QSqlDatabase db = QSqlDatabase::database(connessione, false);
                db.close();
            }
            QSqlDatabase::removeDatabase(connessione);
            connessione.clear();
        }
        copia.reset();
    }

    // The user's densities, read whole: nothing holds their file open.
    Esito<> LeggiStrato()
    {
        strato = {};
        if (percorsoStrato.isEmpty()) {
            return {};
        }
        Esito<DensitaDellUtente> letto = DensitaDellUtente::Leggi(percorsoStrato);
        if (!letto) {
            return Fallito(
                Errore{QStringLiteral(
                           "Impossibile leggere le densità dell'utente \"%1\": %2. Correggere il file, "
                           "oppure eliminarlo (le densità memorizzate vanno perse) e importarle di nuovo.")
                           .arg(QDir::toNativeSeparators(percorsoStrato), letto.Motivo())});
        }
        strato = std::move(*letto);
        return {};
    }

    Esito<> Apri()
    {
        Chiudi();
        lette.clear();
        impronta = Impronta::Di(percorso);
        improntaStrato = Impronta::Di(percorsoStrato);
        ultimaApertura = Collega();
        if (ultimaApertura) {
            ultimaApertura = LeggiStrato();
        }
        if (ultimaApertura) {
            aperto = true;
        } else {
            Chiudi();
        }
        return ultimaApertura;
    }

    bool Cambiato() const
    {
        return !impronta || *impronta != Impronta::Di(percorso) || !improntaStrato ||
               (!percorsoStrato.isEmpty() && *improntaStrato != Impronta::Di(percorsoStrato));
    }

    // Before a query: the file opened again when it changed since, or when an
    // earlier attempt failed and the file has changed since.
    int intervallo = 0; // ms between looks at the file; 0: every query
    // With an interval: the densities read so far. A failed reading is not
    // kept, so the next row tries the file again.
    QHash<QString, DensitaArchiviata> lette;
    QElapsedTimer ultimoSguardo; // since the last look that found it unchanged

    Esito<> Pronto()
    {
        const bool presto =
            intervallo > 0 && aperto && ultimoSguardo.isValid() && !ultimoSguardo.hasExpired(intervallo);
        if (!presto) {
            if (Cambiato()) {
                ultimoSguardo.invalidate();
                return Apri();
            }
            ultimoSguardo.start();
        }
        if (!aperto && ultimaApertura) {
            return Fallito(Errore{QStringLiteral("L'archivio dei comuni non è aperto.")});
        }
        return ultimaApertura;
    }
};

const QStringList& ArchivioComuni::CampiRichiesti()
{
    static const QStringList campi = {QStringLiteral("STATO"), QStringLiteral("REGIONE"),
                                      QStringLiteral("PROV"), QStringLiteral("CITTA"),
                                      QStringLiteral("INDICE")};
    return campi;
}

ArchivioComuni::ArchivioComuni(QString percorso, QString densitaUtente) : m_dati(std::make_unique<Dati>())
{
    m_dati->percorso = std::move(percorso);
    m_dati->percorsoStrato = std::move(densitaUtente);
}

ArchivioComuni::~ArchivioComuni()
{
    m_dati->Chiudi();
}

const QString& ArchivioComuni::Percorso() const
{
    return m_dati->percorso;
}

const QString& ArchivioComuni::PercorsoDensitaUtente() const
{
    return m_dati->percorsoStrato;
}

bool ArchivioComuni::Aperto() const
{
    return m_dati->aperto;
}

bool ArchivioComuni::Cambiato() const
{
    return m_dati->Cambiato();
}

void ArchivioComuni::ControllaCambiamentiOgni(int millisecondi)
{
    m_dati->intervallo = millisecondi;
    m_dati->ultimoSguardo.invalidate();
}

Esito<> ArchivioComuni::Apri()
{
    if (m_dati->aperto) {
        return {};
    }
    return m_dati->Apri();
}

Esito<ArchivioComuni::Elenco> ArchivioComuni::ElencaComuni(const QString& stato, const QString& regione,
                                                           const QString& prov)
{
    if (const Esito<> pronto = m_dati->Pronto(); !pronto) {
        return Fallito(pronto.ErroreAvuto());
    }
    Elenco risultato;
    for (int tentativo = 0;; ++tentativo) {
        QSqlQuery& q = *m_dati->elenco;
        q.bindValue(0, stato);
        q.bindValue(1, regione);
        q.bindValue(2, prov);
        bool riuscito = q.exec();
        if (riuscito) {
            while (q.next()) {
                const QVariant citta = q.value(0);
                if (citta.isNull()) {
                    // Skipping the record would shift every later row and preselect
                    // the wrong municipality: the file is reported as damaged instead.
                    q.finish();
                    return Fallito(
                        Errore{QStringLiteral("L'archivio dei comuni \"%1\" contiene un comune senza nome "
                                              "nella provincia %2.")
                                   .arg(QDir::toNativeSeparators(m_dati->percorso), prov)});
                }
                risultato.comuni.append(citta.toString());
                risultato.nomiMemorizzati.append(q.value(1).toByteArray());
            }
            riuscito = !q.lastError().isValid();
        }
        if (riuscito) {
            q.finish();
            return risultato;
        }
        const QSqlError e = q.lastError();
        q.finish();
        risultato = {};
        if (tentativo == 0 && DaRiaprire(e)) {
            if (const Esito<> riaperto = m_dati->Apri(); !riaperto) {
                return Fallito(riaperto.ErroreAvuto());
            }
            continue;
        }
        return Fallito(Errore{MessaggioErrore(m_dati->percorso, e)});
    }
}

// A batch asks for the same few municipalities again and again: each is read
// once while the file stays as it was (Apri() forgets them). The key is made
// only for a name not yet read.
template <typename FaiChiave>
Esito<DensitaArchiviata> ArchivioComuni::LeggiIndiceRicordato(const QString& nome, FaiChiave chiave)
{
    if (const Esito<> pronto = m_dati->Pronto(); !pronto) {
        return Fallito(pronto.ErroreAvuto());
    }
    if (m_dati->intervallo <= 0) {
        return LeggiIndiceDalFile(chiave());
    }
    if (const auto letta = m_dati->lette.constFind(nome); letta != m_dati->lette.constEnd()) {
        return *letta;
    }
    Esito<DensitaArchiviata> letta = LeggiIndiceDalFile(chiave());
    if (letta) {
        m_dati->lette.insert(nome, *letta);
    }
    return letta;
}

Esito<DensitaArchiviata> ArchivioComuni::LeggiIndice(const QString& stato, const QString& regione,
                                                     const QString& prov, const QString& citta)
{
    return LeggiIndiceRicordato(stato % u'\x1f' % regione % u'\x1f' % prov % u'\x1f' % citta, [&] {
        return Chiave{stato, regione, prov, citta.toUtf8()};
    });
}

Esito<DensitaArchiviata> ArchivioComuni::LeggiIndice(const Chiave& chiave)
{
    return LeggiIndiceRicordato(chiave.stato % u'\x1f' % chiave.regione % u'\x1f' % chiave.prov % u'\x1f' %
                                    QString::fromUtf8(chiave.citta),
                                [&] { return chiave; });
}

Esito<DensitaArchiviata> ArchivioComuni::LeggiIndiceDalFile(const Chiave& chiave)
{
    using Stato = DensitaArchiviata::Stato;
    const QString citta = QString::fromUtf8(chiave.citta);
    QVariant valore;
    QString fonte;
    QString codice;
    for (int tentativo = 0;; ++tentativo) {
        bool trovato = false;
        QSqlError e;
        for (QSqlQuery* q : {&*m_dati->indice, &*m_dati->indiceGrezzo}) {
            q->bindValue(0, chiave.stato);
            q->bindValue(1, chiave.regione);
            q->bindValue(2, chiave.prov);
            q->bindValue(3, chiave.citta);
            if (q->exec()) {
                trovato = q->next();
                if (trovato) {
                    valore = q->value(0);
                    fonte = q->value(2).toString().simplified();
                    codice = q->value(3).toString();
                }
            }
            e = q->lastError();
            q->finish();
            if (trovato || e.isValid()) {
                break;
            }
        }
        if (!e.isValid()) {
            if (!trovato) {
                return DensitaArchiviata{Stato::NonTrovato};
            }
            break;
        }
        if (tentativo == 0 && DaRiaprire(e)) {
            if (const Esito<> riaperto = m_dati->Apri(); !riaperto) {
                return Fallito(riaperto.ErroreAvuto());
            }
            continue;
        }
        return Fallito(Errore{MessaggioErrore(m_dati->percorso, e)});
    }

    // The user's value, over whatever the list holds.
    if (const VoceDensitaUtente* utente = m_dati->strato.Cerca(codice, chiave.prov, citta)) {
        return DensitaArchiviata{Stato::Trovata, utente->valore, utente->fonte, FonteIndice::ArchivioUtente};
    }

    const auto nonValido = [&citta](const QString& mostrato) {
        return Fallito(Errore{
            QStringLiteral("La densità di fulmini del comune \"%1\" nell'archivio non è un numero valido "
                           "(\"%2\").")
                .arg(citta, mostrato)});
    };

    // The one reading of the column, the import's too.
    const IndiceArchivio letto = LeggiIndiceArchivio(valore);
    if (letto.stato == IndiceArchivio::Stato::Mancante) {
        return DensitaArchiviata{Stato::Mancante};
    }
    if (letto.stato == IndiceArchivio::Stato::NonValido) {
        return nonValido(letto.mostrato);
    }
    return DensitaArchiviata{Stato::Trovata, letto.valore, fonte, FonteIndice::Archivio};
}

Esito<ArchivioComuni::Records> ArchivioComuni::LeggiRecord()
{
    if (const Esito<> pronto = m_dati->Pronto(); !pronto) {
        return Fallito(pronto.ErroreAvuto());
    }
    QSqlQuery q(QSqlDatabase::database(m_dati->connessione, false));
    Records r;
    const auto fallito = [this](const QSqlError& e) {
        return Fallito(Errore{MessaggioErrore(m_dati->percorso, e)});
    };
    // Read once, front to back: no row cache.
    q.setForwardOnly(true);
    if (!q.exec(
            QStringLiteral("SELECT STATO, REGIONE, PROV, CITTA, INDICE, %1, %2 FROM Comuni ORDER BY rowid")
                .arg(m_dati->conCodice ? QStringLiteral("CODICE") : QStringLiteral("NULL"),
                     m_dati->conFonte ? QStringLiteral("FONTE") : QStringLiteral("NULL")))) {
        return fallito(q.lastError());
    }
    while (q.next()) {
        r.record.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString(), q.value(5).toString()});
        r.indici.append(q.value(4));
        r.fonti.append(q.value(6).toString().simplified());
    }
    if (q.lastError().isValid()) {
        return fallito(q.lastError());
    }
    return r;
}
