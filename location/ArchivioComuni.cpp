#include "location/ArchivioComuni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <cmath>

namespace {

// SQLite primary result codes the messages distinguish.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteNotADb = 26;

int CodiceSqlite(const QSqlError& e)
{
    bool ok = false;
    const int codice = e.nativeErrorCode().toInt(&ok);
    return ok ? (codice & 0xff) : -1;
}

QString Dettaglio(const QSqlError& e)
{
    const QString testo = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return testo.trimmed();
}

QString MessaggioErrore(const QString& percorso, const QSqlError& e)
{
    const QString nome = QDir::toNativeSeparators(percorso);
    switch (CodiceSqlite(e)) {
    case kSqliteBusy:
    case kSqliteLocked:
        return QStringLiteral("L'archivio dei comuni \"%1\" è in uso da un altro programma. "
                              "Chiudere l'altro programma e riprovare.")
            .arg(nome);
    case kSqliteNotADb:
        return QStringLiteral("Il file \"%1\" non è un archivio dei comuni valido.").arg(nome);
    default:
        return QStringLiteral("Errore nella lettura dell'archivio dei comuni \"%1\": %2.")
            .arg(nome, Dettaglio(e));
    }
}

QString NuovoNomeConnessione()
{
    static std::atomic<unsigned> contatore{0};
    return QStringLiteral("folgo-comuni-%1").arg(contatore.fetch_add(1));
}

const QStringList& CampiRichiesti()
{
    static const QStringList campi = {QStringLiteral("STATO"), QStringLiteral("REGIONE"),
                                      QStringLiteral("PROV"), QStringLiteral("CITTA"),
                                      QStringLiteral("INDICE")};
    return campi;
}

// INDICE stored as text: a plain decimal number, with a comma or a point.
std::optional<double> NumeroDaTesto(const QString& testo)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    if (!forma.match(testo).hasMatch()) {
        return std::nullopt;
    }
    QString normale = testo;
    normale.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valore = normale.toDouble(&ok);
    if (!ok || !std::isfinite(valore)) {
        return std::nullopt;
    }
    return valore;
}

} // namespace

struct ArchivioComuni::Dati
{
    QString percorso;
    QString connessione;
    bool aperto = false;
    std::optional<QSqlQuery> elenco;
    std::optional<QSqlQuery> indice;

    // Opens the connection, checks the table and prepares both queries. Every
    // local handle is gone on return, so Chiudi() can remove the connection.
    std::optional<QString> Collega()
    {
        const QString nome = QDir::toNativeSeparators(percorso);
        const QFileInfo info(percorso);
        if (!info.exists()) {
            return QStringLiteral("Archivio dei comuni non trovato: \"%1\".").arg(nome);
        }
        if (!info.isFile()) {
            return QStringLiteral("\"%1\" non è un file: impossibile leggere l'archivio dei comuni.")
                .arg(nome);
        }

        connessione = NuovoNomeConnessione();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connessione);
        if (!db.isValid()) {
            return QStringLiteral("Il supporto per gli archivi SQLite non è disponibile: impossibile leggere "
                                  "\"%1\".")
                .arg(nome);
        }
        db.setDatabaseName(percorso);
        // Read-only never creates a missing file; a short busy timeout turns a
        // file held by another program into a message instead of a long wait.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
        if (!db.open()) {
            const QSqlError e = db.lastError();
            const int codice = CodiceSqlite(e);
            if (codice == kSqliteBusy || codice == kSqliteLocked || codice == kSqliteNotADb) {
                return MessaggioErrore(percorso, e);
            }
            return QStringLiteral("Impossibile aprire l'archivio dei comuni \"%1\": %2.")
                .arg(nome, Dettaglio(e));
        }

        QSqlQuery q(db);
        // Once a read has taken the shared lock, exclusive locking mode keeps
        // it until the connection closes: no other program can write meanwhile.
        if (!q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"))) {
            return MessaggioErrore(percorso, q.lastError());
        }
        q.finish();

        if (!q.exec(QStringLiteral("SELECT name FROM pragma_table_info('Comuni')"))) {
            return MessaggioErrore(percorso, q.lastError());
        }
        QSet<QString> presenti;
        while (q.next()) {
            presenti.insert(q.value(0).toString().toUpper());
        }
        if (q.lastError().isValid()) {
            return MessaggioErrore(percorso, q.lastError());
        }
        q.finish();
        if (presenti.isEmpty()) {
            return QStringLiteral("L'archivio dei comuni \"%1\" non contiene la tabella Comuni.").arg(nome);
        }
        for (const QString& campo : CampiRichiesti()) {
            if (!presenti.contains(campo)) {
                return QStringLiteral("Nella tabella Comuni dell'archivio \"%1\" manca il campo %2.")
                    .arg(nome, campo);
            }
        }

        // A read of the table itself, so the lock is held from here on.
        if (!q.exec(QStringLiteral("SELECT rowid FROM Comuni LIMIT 1"))) {
            return MessaggioErrore(percorso, q.lastError());
        }
        q.next();
        if (q.lastError().isValid()) {
            return MessaggioErrore(percorso, q.lastError());
        }
        q.finish();

        elenco.emplace(db);
        if (!elenco->prepare(QStringLiteral(
                "SELECT CITTA FROM Comuni WHERE STATO = ? AND REGIONE = ? AND PROV = ? ORDER BY rowid"))) {
            return MessaggioErrore(percorso, elenco->lastError());
        }
        indice.emplace(db);
        if (!indice->prepare(QStringLiteral(
                "SELECT INDICE, typeof(INDICE) FROM Comuni WHERE CITTA = ? ORDER BY rowid LIMIT 1"))) {
            return MessaggioErrore(percorso, indice->lastError());
        }
        return std::nullopt;
    }

    void Chiudi()
    {
        elenco.reset();
        indice.reset();
        aperto = false;
        if (!connessione.isEmpty()) {
            {
                QSqlDatabase db = QSqlDatabase::database(connessione, false);
                db.close();
            }
            QSqlDatabase::removeDatabase(connessione);
            connessione.clear();
        }
    }
};

QString ArchivioComuni::NomeFile()
{
    return QStringLiteral("Comuni.flg");
}

QString ArchivioComuni::PercorsoPredefinito()
{
    return PercorsoPer(QCoreApplication::applicationDirPath());
}

QString ArchivioComuni::PercorsoPer(const QString& cartellaProgramma)
{
    const QDir cartella(cartellaProgramma);
    const QString accanto = cartella.filePath(NomeFile());
    if (QFileInfo(accanto).isFile()) {
        return accanto;
    }
    const QString installato =
        QDir::cleanPath(cartella.filePath(QStringLiteral("../share/folgo10/") + NomeFile()));
    if (QFileInfo(installato).isFile()) {
        return installato;
    }
    return accanto;
}

ArchivioComuni::ArchivioComuni(QString percorso) : m_dati(std::make_unique<Dati>())
{
    m_dati->percorso = std::move(percorso);
}

ArchivioComuni::~ArchivioComuni()
{
    m_dati->Chiudi();
}

bool ArchivioComuni::Aperto() const
{
    return m_dati->aperto;
}

std::optional<QString> ArchivioComuni::Apri()
{
    if (m_dati->aperto) {
        return std::nullopt;
    }
    m_dati->Chiudi();
    std::optional<QString> errore = m_dati->Collega();
    if (errore) {
        m_dati->Chiudi();
    } else {
        m_dati->aperto = true;
    }
    return errore;
}

ArchivioComuni::Elenco ArchivioComuni::ElencaComuni(const QString& stato, const QString& regione,
                                                    const QString& prov)
{
    Elenco risultato;
    if (!m_dati->aperto) {
        risultato.errore = QStringLiteral("L'archivio dei comuni non è aperto.");
        return risultato;
    }
    QSqlQuery& q = *m_dati->elenco;
    q.bindValue(0, stato);
    q.bindValue(1, regione);
    q.bindValue(2, prov);
    if (!q.exec()) {
        risultato.errore = MessaggioErrore(m_dati->percorso, q.lastError());
        q.finish();
        return risultato;
    }
    while (q.next()) {
        const QVariant citta = q.value(0);
        if (citta.isNull()) {
            // Skipping the record would shift every later row and preselect
            // the wrong municipality: the file is reported as damaged instead.
            risultato.comuni.clear();
            risultato.errore = QStringLiteral("L'archivio dei comuni \"%1\" contiene un comune senza nome "
                                              "nella provincia %2.")
                                   .arg(QDir::toNativeSeparators(m_dati->percorso), prov);
            q.finish();
            return risultato;
        }
        risultato.comuni.append(citta.toString());
    }
    if (q.lastError().isValid()) {
        risultato.comuni.clear();
        risultato.errore = MessaggioErrore(m_dati->percorso, q.lastError());
    }
    q.finish();
    return risultato;
}

ArchivioComuni::Densita ArchivioComuni::LeggiIndice(const QString& citta)
{
    Densita d;
    if (!m_dati->aperto) {
        d.errore = QStringLiteral("L'archivio dei comuni non è aperto.");
        return d;
    }
    QSqlQuery& q = *m_dati->indice;
    q.bindValue(0, citta);
    if (!q.exec()) {
        d.errore = MessaggioErrore(m_dati->percorso, q.lastError());
        q.finish();
        return d;
    }
    if (!q.next()) {
        if (q.lastError().isValid()) {
            d.errore = MessaggioErrore(m_dati->percorso, q.lastError());
        } else {
            d.esito = Densita::Esito::NonTrovato;
            d.errore = QStringLiteral("Il comune \"%1\" non è presente nell'archivio dei comuni.").arg(citta);
        }
        q.finish();
        return d;
    }
    const QVariant valore = q.value(0);
    const QString tipo = q.value(1).toString();
    q.finish();

    const auto nonValido = [&d, &citta](const QString& mostrato) {
        d.esito = Densita::Esito::Errore;
        d.errore =
            QStringLiteral("La densità di fulmini del comune \"%1\" nell'archivio non è un numero valido "
                           "(\"%2\").")
                .arg(citta, mostrato);
    };

    std::optional<double> numero;
    if (tipo == QLatin1String("null")) {
        d.esito = Densita::Esito::Mancante;
        return d;
    }
    if (tipo == QLatin1String("integer") || tipo == QLatin1String("real")) {
        numero = valore.toDouble();
    } else if (tipo == QLatin1String("text")) {
        const QString testo = valore.toString().trimmed();
        if (testo.isEmpty()) {
            d.esito = Densita::Esito::Mancante;
            return d;
        }
        numero = NumeroDaTesto(testo);
        if (!numero) {
            nonValido(testo);
            return d;
        }
    } else {
        nonValido(QStringLiteral("dato binario"));
        return d;
    }

    if (!std::isfinite(*numero) || *numero < 0.0) {
        nonValido(valore.toString());
        return d;
    }
    if (*numero == 0.0) {
        d.esito = Densita::Esito::Mancante;
        return d;
    }
    d.esito = Densita::Esito::Trovata;
    d.valore = *numero;
    return d;
}
