#include "location/ImportaDensita.h"

#include "file/LetturaFile.h"
#include "file/MotivoDiSistema.h"
#include "file/ScritturaIntera.h"
#include "file/StessoFile.h"
#include "file/Temporanei.h"
#include "location/ArchivioComuni.h"
#include "location/CopiaPulita.h"
#include "location/Indice.h"
#include "location/MotiviSqlite.h"
#include "location/Percorsi.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QThread>
#include <QUuid>
#include <QVariant>
#include <cerrno>
#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/stat.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// True while another program holds `percorso` open so that it cannot be
// replaced: on Windows, where an open file (SQLite opens without delete
// sharing) refuses the rename. Elsewhere an open file is replaced freely.
bool TenutoAperto(const QString& percorso)
{
#ifdef Q_OS_WIN
    const QFileInfo info(percorso);
    const QString file = info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath();
    if (file.isEmpty()) {
        return false;
    }
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(file).utf16()), DELETE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_SHARING_VIOLATION;
    }
    CloseHandle(h);
    return false;
#else
    Q_UNUSED(percorso);
    return false;
#endif
}

QString Nome(const QString& percorso)
{
    return QDir::toNativeSeparators(percorso);
}

// What to do when the user's own archive is damaged.
QString RipartenzaDa(const QString& archivio)
{
    return QStringLiteral(
               " Per ripartire dall'archivio del programma, eliminare \"%1\" e importare di nuovo.")
        .arg(Nome(archivio));
}

// What tells one state of the archive from another without reading it.
struct Impronta
{
    QByteArray dati;
    static Impronta Di(const QString& percorso)
    {
        Impronta i;
        for (const QString& p :
             {percorso, percorso + QStringLiteral("-journal"), percorso + QStringLiteral("-wal")}) {
#ifdef Q_OS_UNIX
            struct stat st = {};
            if (::stat(QFile::encodeName(p).constData(), &st) == 0) {
                i.dati += QByteArray::number(qulonglong(st.st_ino)) + ':' +
                          QByteArray::number(qlonglong(st.st_size)) + ':' +
                          QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' +
                          QByteArray::number(qlonglong(st.st_mtim.tv_nsec)) + ':' +
                          QByteArray::number(qlonglong(st.st_ctim.tv_sec)) + '.' +
                          QByteArray::number(qlonglong(st.st_ctim.tv_nsec));
            }
#else
            const QFileInfo f(p);
            if (f.exists()) {
                i.dati += QByteArray::number(f.size()) + ':' +
                          QByteArray::number(f.lastModified().toMSecsSinceEpoch()) + ':' +
                          QByteArray::number(f.metadataChangeTime().toMSecsSinceEpoch());
            }
#endif
            i.dati += '|';
        }
        return i;
    }
    bool operator==(const Impronta&) const = default;
};

EsitoImportazione Fallita(const QString& testo, const QStringList& avvisi = {})
{
    return Fallito(ImportazioneNonRiuscita{ImportazioneNonRiuscita::Tipo::Fallita, testo, {}, 0, avvisi});
}

// One try: copies `base` beside the destination, checks the file against its
// records, writes the values into the copy and, if `base` is as it was,
// puts the copy in the destination's place. None: `base` changed meanwhile
// (another program wrote it), and the import is to start again.
std::optional<EsitoImportazione> Prova(QIODevice& file, const QString& base, const QString& destinazione,
                                       bool baseUtente, const AvvisoAttesa& avviso)
{
    QStringList avvisi; // how the file was read, once it has been
    const auto fallita = [&avvisi](const QString& testo) { return std::optional(Fallita(testo, avvisi)); };
    // Only a fault of the archive's own content is worth deleting it for.
    const auto danneggiata = [&](const QString& motivo) {
        QString testo =
            QStringLiteral("Impossibile leggere l'archivio dei comuni \"%1\": %2.").arg(Nome(base), motivo);
        if (baseUtente) {
            testo += RipartenzaDa(destinazione);
        }
        return fallita(testo);
    };
    const Impronta prima = Impronta::Di(base);
    DensitaImportate fatte;

    Esito<ScritturaIntera> uscita = ScritturaIntera::Apri(destinazione, {SeEsiste::SeguiCollegamento});
    if (!uscita) {
        return fallita(
            QStringLiteral("Impossibile scrivere l'archivio dei comuni \"%1\": %2. L'archivio non è "
                           "stato modificato.")
                .arg(Nome(destinazione), uscita.Motivo()));
    }
    const QString copia = uscita->Temporaneo();
    const auto nonScritto = [&](const QString& motivo) {
        return fallita(
            QStringLiteral("Impossibile preparare il nuovo archivio dei comuni nella cartella \"%1\": "
                           "%2. L'archivio non è stato modificato.")
                .arg(Nome(QFileInfo(copia).absolutePath()), motivo));
    };

    // The copy, every write checked.
    {
        QFile in(base);
        if (const Esito<> aperto = ApriPerLeggere(in); !aperto) {
            return fallita(QStringLiteral("Impossibile leggere l'archivio dei comuni \"%1\": %2.")
                               .arg(Nome(base), aperto.Motivo()));
        }
        QByteArray pezzo(1 << 16, Qt::Uninitialized);
        for (;;) {
            const qint64 n = in.read(pezzo.data(), pezzo.size());
            if (n < 0) {
                return fallita(QStringLiteral("Errore nella lettura dell'archivio dei comuni \"%1\": %2.")
                                   .arg(Nome(base), in.errorString()));
            }
            if (n == 0) {
                break;
            }
            if (Esito<> scritto = uscita->Scrivi(QByteArrayView(pezzo.constData(), n)); !scritto) {
                return nonScritto(scritto.Motivo());
            }
        }
    }
    // SQLite's files beside the copy go with it, on every path.
    FileTemporaneo giornale(copia + QStringLiteral("-journal"));
    FileTemporaneo wal(copia + QStringLiteral("-wal"));
    FileTemporaneo shm(copia + QStringLiteral("-shm"));
    for (const char* suffisso : {"-journal", "-wal"}) {
        const QString accanto = base + QLatin1String(suffisso);
        if (QFile::exists(accanto)) {
            if (const Esito<> copiato = CopiaByte(accanto, copia + QLatin1String(suffisso)); !copiato) {
                return nonScritto(copiato.Motivo());
            }
        }
    }

    const QString nome =
        QStringLiteral("folgo-importa-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        const auto chiudi = qScopeGuard([&db, &nome] {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nome);
        });
        db.setDatabaseName(copia);
        if (!db.open()) {
            return danneggiata(MotivoSqlite(db.lastError()));
        }
        // A journal or a WAL another program left is settled on the copy.
        QSqlQuery q(db);
        const auto motivoSqlite = [](const QSqlError& e) {
            return std::pair{MotivoSqlite(e), CodiceSqlite(e)};
        };
        // Disk faults while working on the copy are no fault of the archive.
        const auto guasto = [&](const QSqlError& e) {
            const int primario = Sqlite::Primario(CodiceSqlite(e));
            if (primario == Sqlite::Full || primario == Sqlite::IoErr || primario == Sqlite::CantOpen ||
                primario == Sqlite::ReadOnly) {
                return nonScritto(motivoSqlite(e).first);
            }
            return danneggiata(motivoSqlite(e).first);
        };
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) || !q.next()) {
            return guasto(q.lastError());
        }
        q.finish();
        if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next()) {
            return guasto(q.lastError());
        }
        if (q.value(0).toString() != QLatin1String("ok")) {
            return danneggiata(MotivoSqlite(Sqlite::Corrupt));
        }
        q.finish();
        if (!q.exec(QStringLiteral("SELECT upper(name) FROM pragma_table_info('Comuni')"))) {
            return guasto(q.lastError());
        }
        QSet<QString> campi;
        while (q.next()) {
            campi.insert(q.value(0).toString());
        }
        for (const QString& campo : ArchivioComuni::CampiRichiesti()) {
            if (!campi.contains(campo)) {
                return danneggiata(QStringLiteral("nella tabella Comuni manca il campo %1").arg(campo));
            }
        }
        const bool conCodici = campi.contains(QStringLiteral("CODICE"));
        if (!q.exec(QStringLiteral(
                        "SELECT rowid, STATO, REGIONE, PROV, CITTA, INDICE%1 FROM Comuni ORDER BY rowid")
                        .arg(conCodici ? QStringLiteral(", CODICE") : QString()))) {
            return guasto(q.lastError());
        }
        QList<RecordDensita> record;
        QList<qint64> righe;
        QList<IndiceArchivio> precedenti;
        while (q.next()) {
            righe.append(q.value(0).toLongLong());
            record.append({q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                           q.value(4).toString(), conCodici ? q.value(6).toString() : QString()});
            precedenti.append(LeggiIndiceArchivio(q.value(5)));
        }
        if (q.lastError().isValid()) {
            return guasto(q.lastError());
        }
        q.finish();

        if (!file.isSequential() && !file.seek(0)) {
            return fallita(QStringLiteral("Impossibile rileggere il file delle densità dall'inizio."));
        }
        const LetturaDensita lettura = LeggiFileDensita(file, record);
        avvisi = lettura.avvisi;
        if (lettura.Rifiutata()) {
            return Fallito(ImportazioneNonRiuscita{
                ImportazioneNonRiuscita::Tipo::Rifiutata,
                QStringLiteral("Nessun valore è stato memorizzato: correggere le righe "
                               "indicate e ripetere l'importazione."),
                lettura.rifiutate, lettura.altreRifiutate, avvisi});
        }

        if (!db.transaction()) {
            return nonScritto(MotivoSqlite(db.lastError()));
        }
        // The source goes beside the value; archives written before had no
        // place for it, and a value given without one clears the old one.
        if (!campi.contains(QStringLiteral("FONTE")) &&
            !q.exec(QStringLiteral("ALTER TABLE Comuni ADD COLUMN FONTE TEXT"))) {
            const QSqlError e = q.lastError();
            db.rollback();
            return nonScritto(MotivoSqlite(e));
        }
        if (!q.prepare(QStringLiteral("UPDATE Comuni SET INDICE = ?, FONTE = ? WHERE rowid = ?"))) {
            const QSqlError e = q.lastError();
            db.rollback();
            return nonScritto(MotivoSqlite(e));
        }
        for (const ValoreDensita& v : lettura.valori) {
            q.bindValue(0, v.valore);
            q.bindValue(1, v.fonte.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v.fonte));
            q.bindValue(2, righe[v.record]);
            if (!q.exec()) {
                const QSqlError e = q.lastError();
                db.rollback();
                return nonScritto(MotivoSqlite(e));
            }
            ++fatte.memorizzati;
            const IndiceArchivio& prima = precedenti[v.record];
            if (prima.stato == IndiceArchivio::Stato::NonValido ||
                (prima.stato == IndiceArchivio::Stato::Valore && prima.valore != v.valore)) {
                ++fatte.sostituiti;
            }
        }
        q.finish();
        if (!db.commit()) {
            return nonScritto(MotivoSqlite(db.lastError()));
        }
    }

    if (!(Impronta::Di(base) == prima)) {
        return std::nullopt;
    }
    if (TenutoAperto(destinazione)) {
        if (avviso) {
            avviso(QStringLiteral("L'archivio dei comuni \"%1\" è aperto in un altro programma (Folgo10 lo "
                                  "tiene aperto mentre mostra la scelta del comune): l'importazione attende "
                                  "che venga chiuso, al massimo %2 secondi.")
                       .arg(Nome(destinazione))
                       .arg(kAttesaArchivioSecondi));
        }
        const QDeadlineTimer limite(kAttesaArchivioSecondi * 1000);
        while (TenutoAperto(destinazione)) {
            if (limite.hasExpired()) {
                return fallita(
                    QStringLiteral("L'archivio dei comuni \"%1\" è rimasto aperto in un altro programma per "
                                   "%2 secondi: l'importazione non è stata eseguita. Chiudere la schermata "
                                   "della scelta del comune (o il programma che lo tiene aperto) e ripetere "
                                   "l'importazione.")
                        .arg(Nome(destinazione))
                        .arg(kAttesaArchivioSecondi));
            }
            QThread::msleep(200);
        }
    }
    // fsync of the copy (SQLite's writes included: the same file), then the rename.
    const Esito<QString> fatto = uscita->Concludi();
    if (!fatto) {
        return fallita(
            QStringLiteral("Scrittura dell'archivio dei comuni \"%1\" non riuscita: %2. L'archivio "
                           "non è stato modificato.")
                .arg(Nome(destinazione), fatto.Motivo()));
    }
    fatte.archivio = *fatto;
    fatte.avvisi = avvisi;
    return fatte;
}

// Whether the process that made the lock is gone from this computer: the
// lock is then stale, and still there only because it cannot be removed.
bool ProcessoFinito(const QLockFile& blocco)
{
    qint64 pid = 0;
    QString host;
    QString programma;
    if (!blocco.getLockInfo(&pid, &host, &programma) || pid <= 0) {
        return false;
    }
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
        return false; // another computer's: nothing to tell from here
    }
#ifdef Q_OS_WIN
    HANDLE processo = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (processo) {
        DWORD codice = 0;
        const bool vivo = GetExitCodeProcess(processo, &codice) && codice == STILL_ACTIVE;
        CloseHandle(processo);
        return !vivo;
    }
    return GetLastError() == ERROR_INVALID_PARAMETER;
#else
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
#endif
}

QString MotivoBlocco(const QLockFile& bloccoFile, QLockFile::LockError errore, const QString& blocco)
{
    switch (errore) {
    case QLockFile::LockFailedError:
        if (ProcessoFinito(bloccoFile)) {
            return QStringLiteral("il file di blocco \"%1\" è rimasto da un'importazione interrotta e il "
                                  "programma non può eliminarlo: eliminarlo a mano, poi ripetere "
                                  "l'importazione")
                .arg(Nome(blocco));
        }
        return QStringLiteral(
                   "un'altra importazione sta ancora scrivendo l'archivio dei comuni (blocco \"%1\" "
                   "dopo %2 secondi di attesa): riprovare fra poco")
            .arg(Nome(blocco))
            .arg(kAttesaBloccoSecondi);
    default:
        break;
    }
    // QLockFile does not say why: a file made the same way beside it tells.
    const QString prova = blocco + QStringLiteral(".prova");
    const Esito<QString> scritto = ScriviFileIntero(QByteArray("0"), prova);
    QFile::remove(prova);
    return QStringLiteral("impossibile creare il file di blocco \"%1\": %2")
        .arg(Nome(blocco), scritto ? MotivoDiSistema(errore == QLockFile::PermissionError ? EACCES : EIO)
                                   : scritto.Motivo());
}

} // namespace

EsitoImportazione ImportaDensita(QIODevice& file, const QString& distribuito, const QString& destinazione,
                                 const AvvisoAttesa& avviso)
{
    // The shipped file is never written, wherever the program is installed.
    if (StessoFile(destinazione, distribuito)) {
        return Fallita(
            QStringLiteral("L'archivio dei comuni dell'utente \"%1\" è lo stesso file dell'archivio "
                           "distribuito con il programma \"%2\": l'importazione non scrive l'archivio "
                           "del programma. Indicare un'altra cartella per i dati dell'utente (per "
                           "esempio con XDG_DATA_HOME) oppure installare il programma altrove.")
                .arg(Nome(destinazione), Nome(distribuito)));
    }

    const QFileInfo finale(destinazione);
    const QString cartella = finale.absolutePath();
    const bool cartellaNuova = !QFileInfo::exists(cartella);
    if (!QDir().mkpath(cartella) || !QFileInfo(cartella).isDir()) {
        return Fallita(QStringLiteral("Impossibile creare la cartella \"%1\" per l'archivio dei comuni "
                                      "dell'utente.")
                           .arg(Nome(cartella)));
    }
    // Nothing is left behind by an import that writes nothing.
    bool riuscita = false;
    auto togliCartella = qScopeGuard([&] {
        if (cartellaNuova && !riuscita) {
            QDir().rmdir(cartella);
        }
    });
    if (finale.isDir()) {
        return Fallita(QStringLiteral("\"%1\" è una cartella: impossibile scrivervi l'archivio dei comuni.")
                           .arg(Nome(destinazione)));
    }

    const QString nomeBlocco = destinazione + QStringLiteral(".lock");
    QLockFile blocco(nomeBlocco);
    // Polled often: QLockFile's own wait doubles its sleeps up to seconds,
    // so that a queue of imports would wait far longer than needed.
    QDeadlineTimer scadenza(kAttesaBloccoSecondi * 1000);
    bool preso = blocco.tryLock(0);
    while (!preso && blocco.error() == QLockFile::LockFailedError && !scadenza.hasExpired()) {
        QThread::msleep(20);
        preso = blocco.tryLock(0);
    }
    if (!preso) {
        const QString motivo = MotivoBlocco(blocco, blocco.error(), nomeBlocco);
        if (blocco.error() != QLockFile::LockFailedError) {
            return Fallita(
                QStringLiteral("Impossibile scrivere nella cartella \"%1\": %2. L'archivio non è stato "
                               "modificato.")
                    .arg(Nome(cartella), motivo));
        }
        return Fallita(QStringLiteral("Importazione non eseguita: %1. L'archivio dei comuni non è stato "
                                      "modificato.")
                           .arg(motivo));
    }

    constexpr int kTentativi = 3;
    for (int tentativo = 0; tentativo < kTentativi; ++tentativo) {
        // Chosen under the lock: an import that finished meanwhile is merged into.
        const bool utente = QFileInfo::exists(destinazione) || QFileInfo(destinazione).isSymLink();
        const QString base = utente ? destinazione : distribuito;
        if (!QFileInfo(base).isFile()) {
            return Fallita(QStringLiteral("Archivio dei comuni non trovato: \"%1\".").arg(Nome(base)));
        }
        if (file.isSequential() && tentativo > 0) {
            break; // a stream cannot be read again
        }
        if (std::optional<EsitoImportazione> fatto = Prova(file, base, destinazione, utente, avviso)) {
            riuscita = fatto->Riuscito();
            return std::move(*fatto);
        }
    }
    return Fallita(
        QStringLiteral("L'archivio dei comuni \"%1\" è stato modificato da un altro programma durante "
                       "l'importazione: l'importazione non è stata eseguita. Chiudere l'altro "
                       "programma e riprovare.")
            .arg(Nome(destinazione)));
}

EsitoImportazione ImportaDensita(const QByteArray& contenuto, const QString& distribuito,
                                 const QString& destinazione, const AvvisoAttesa& avviso)
{
    QBuffer b;
    b.setData(contenuto);
    b.open(QIODevice::ReadOnly);
    return ImportaDensita(b, distribuito, destinazione, avviso);
}

EsitoImportazione ImportaFileDensita(const QString& file, const QString& distribuito,
                                     const QString& destinazione, const AvvisoAttesa& avviso)
{
    QFile f(file);
    if (const Esito<> aperto = ApriPerLeggere(f); !aperto) {
        return Fallita(QStringLiteral("Impossibile leggere il file delle densità \"%1\": %2.")
                           .arg(Nome(file), aperto.Motivo()));
    }
    return ImportaDensita(f, distribuito, destinazione, avviso);
}

EsitoImportazione ImportaNellArchivioUtente(const QString& file, const AvvisoAttesa& avviso)
{
    return ImportaFileDensita(file, PercorsoArchivioDistribuito(), PercorsoArchivioUtente(), avviso);
}
