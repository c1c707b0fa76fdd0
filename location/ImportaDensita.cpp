#include "location/ImportaDensita.h"

#include "file/LetturaFile.h"
#include "file/MotivoDiSistema.h"
#include "file/ScritturaIntera.h"
#include "file/StessoFile.h"
#include "location/ArchivioComuni.h"
#include "location/DensitaDellUtente.h"
#include "location/Indice.h"
#include "location/Percorsi.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <memory>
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

// What to do when the user's own densities cannot be read.
QString RipartenzaDa(const QString& densita)
{
    return QStringLiteral(" Correggere il file, oppure eliminare \"%1\" (le densità memorizzate vanno perse) "
                          "e importare di nuovo.")
        .arg(Nome(densita));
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

// The shipped list's records, read through the one reader of archives.
Esito<ArchivioComuni::Records> RecordDellElenco(const QString& distribuito)
{
    ArchivioComuni elenco(distribuito);
    if (const Esito<> aperto = elenco.Apri(); !aperto) {
        return Fallito(aperto.ErroreAvuto());
    }
    return elenco.LeggiRecord();
}

// Waits while another program (a spreadsheet, on Windows) holds the file open.
Esito<> AttendiRilascio(const QString& destinazione, const AvvisoAttesa& avviso)
{
    if (!TenutoAperto(destinazione)) {
        return {};
    }
    if (avviso) {
        avviso(QStringLiteral("Il file delle densità dell'utente \"%1\" è aperto in un altro programma: "
                              "l'importazione attende che venga chiuso, al massimo %2 secondi.")
                   .arg(Nome(destinazione))
                   .arg(kAttesaArchivioSecondi));
    }
    const QDeadlineTimer limite(kAttesaArchivioSecondi * 1000);
    while (TenutoAperto(destinazione)) {
        if (limite.hasExpired()) {
            return Fallito(Errore{
                QStringLiteral("Il file delle densità dell'utente \"%1\" è rimasto aperto in un altro "
                               "programma per %2 secondi: l'importazione non è stata eseguita. Chiudere il "
                               "programma che lo tiene aperto e ripetere l'importazione.")
                    .arg(Nome(destinazione))
                    .arg(kAttesaArchivioSecondi)});
        }
        QThread::msleep(200);
    }
    return {};
}

// One try: reads the shipped list's records and the user's densities, checks
// the file against the records, lays its values over the user's and, if the
// user's file is as it was, writes it whole. None: the user's file changed
// meanwhile (another program wrote it), and the import is to start again.
std::optional<EsitoImportazione> Prova(QIODevice& file, const QString& distribuito,
                                       const QString& destinazione, const AvvisoAttesa& avviso)
{
    QStringList avvisi; // how the file was read, once it has been
    const auto fallita = [&avvisi](const QString& testo) { return std::optional(Fallita(testo, avvisi)); };
    const Impronta prima = Impronta::Di(destinazione);

    const Esito<ArchivioComuni::Records> elenco = RecordDellElenco(distribuito);
    if (!elenco) {
        return fallita(elenco.Motivo());
    }
    Esito<DensitaDellUtente> utente = DensitaDellUtente::Leggi(destinazione);
    if (!utente) {
        return fallita(QStringLiteral("Impossibile leggere le densità dell'utente \"%1\": %2.")
                           .arg(Nome(destinazione), utente.Motivo()) +
                       RipartenzaDa(destinazione));
    }

    if (!file.isSequential() && !file.seek(0)) {
        return fallita(QStringLiteral("Impossibile rileggere il file delle densità dall'inizio."));
    }
    const LetturaDensita lettura = LeggiFileDensita(file, elenco->record);
    avvisi = lettura.avvisi;
    if (lettura.Rifiutata()) {
        return Fallito(ImportazioneNonRiuscita{ImportazioneNonRiuscita::Tipo::Rifiutata,
                                               QStringLiteral("Nessun valore è stato memorizzato: correggere "
                                                              "le righe indicate e ripetere l'importazione."),
                                               lettura.rifiutate, lettura.altreRifiutate, avvisi});
    }

    DensitaImportate fatte;
    for (const ValoreDensita& v : lettura.valori) {
        const RecordDensita& r = elenco->record[v.record];
        // The value the program read before: the user's, else the list's own.
        const IndiceArchivio delLElenco = LeggiIndiceArchivio(elenco->indici[v.record]);
        if (const VoceDensitaUtente* precedente = utente->Cerca(r.codice, r.prov, r.citta)) {
            fatte.sostituiti += precedente->valore != v.valore ? 1 : 0;
        } else if (delLElenco.stato == IndiceArchivio::Stato::NonValido ||
                   (delLElenco.stato == IndiceArchivio::Stato::Valore && delLElenco.valore != v.valore)) {
            ++fatte.sostituiti;
        }
        utente->Metti({r.codice, r.prov, r.citta, v.valore, v.fonte});
        ++fatte.memorizzati;
    }

    if (!(Impronta::Di(destinazione) == prima)) {
        return std::nullopt;
    }
    if (const Esito<> rilasciato = AttendiRilascio(destinazione, avviso); !rilasciato) {
        return fallita(rilasciato.Motivo());
    }
    const Esito<QString> fatto =
        ScriviFileIntero(utente->Testo(), destinazione, {SeEsiste::SeguiCollegamento});
    if (!fatto) {
        return fallita(
            QStringLiteral("Impossibile scrivere le densità dell'utente nella cartella \"%1\": %2. Le "
                           "densità memorizzate non sono state modificate.")
                .arg(Nome(QFileInfo(destinazione).absolutePath()), fatto.Motivo()));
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
                   "un'altra importazione sta ancora scrivendo le densità dell'utente (blocco \"%1\" "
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

// One writer of the user's densities at a time: the lock beside their file.
Esito<std::unique_ptr<QLockFile>> Blocca(const QString& destinazione)
{
    const QString nomeBlocco = destinazione + QStringLiteral(".lock");
    auto blocco = std::make_unique<QLockFile>(nomeBlocco);
    // Polled often: QLockFile's own wait doubles its sleeps up to seconds,
    // so that a queue of imports would wait far longer than needed.
    QDeadlineTimer scadenza(kAttesaBloccoSecondi * 1000);
    bool preso = blocco->tryLock(0);
    // A lock whose import is gone, and which could not be removed, will not
    // go away by waiting: it is said at once.
    while (!preso && blocco->error() == QLockFile::LockFailedError && !scadenza.hasExpired() &&
           !ProcessoFinito(*blocco)) {
        QThread::msleep(20);
        preso = blocco->tryLock(0);
    }
    if (preso) {
        return blocco;
    }
    const QString motivo = MotivoBlocco(*blocco, blocco->error(), nomeBlocco);
    if (blocco->error() != QLockFile::LockFailedError) {
        return Fallito(Errore{QStringLiteral("Impossibile scrivere nella cartella \"%1\": %2. Le densità "
                                             "memorizzate non sono state modificate.")
                                  .arg(Nome(QFileInfo(destinazione).absolutePath()), motivo)});
    }
    return Fallito(Errore{QStringLiteral("Importazione non eseguita: %1. Le densità memorizzate non sono "
                                         "state modificate.")
                              .arg(motivo)});
}

} // namespace

EsitoImportazione ImportaDensita(QIODevice& file, const QString& distribuito, const QString& destinazione,
                                 const AvvisoAttesa& avviso)
{
    // The shipped file is never written, wherever the program is installed.
    if (StessoFile(destinazione, distribuito)) {
        return Fallita(
            QStringLiteral("Il file delle densità dell'utente \"%1\" è lo stesso file dell'archivio "
                           "distribuito con il programma \"%2\": l'importazione non scrive l'archivio "
                           "del programma. Indicare un'altra cartella per i dati dell'utente (per "
                           "esempio con XDG_DATA_HOME) oppure installare il programma altrove.")
                .arg(Nome(destinazione), Nome(distribuito)));
    }

    const QFileInfo finale(destinazione);
    const QString cartella = finale.absolutePath();
    const bool cartellaNuova = !QFileInfo::exists(cartella);
    if (!QDir().mkpath(cartella) || !QFileInfo(cartella).isDir()) {
        return Fallita(QStringLiteral("Impossibile creare la cartella \"%1\" per le densità dell'utente.")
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
        return Fallita(QStringLiteral("\"%1\" è una cartella: impossibile scrivervi le densità dell'utente.")
                           .arg(Nome(destinazione)));
    }

    const Esito<std::unique_ptr<QLockFile>> blocco = Blocca(destinazione);
    if (!blocco) {
        return Fallita(blocco.Motivo());
    }

    constexpr int kTentativi = 3;
    for (int tentativo = 0; tentativo < kTentativi; ++tentativo) {
        if (file.isSequential() && tentativo > 0) {
            break; // a stream cannot be read again
        }
        if (std::optional<EsitoImportazione> fatto = Prova(file, distribuito, destinazione, avviso)) {
            riuscita = fatto->Riuscito();
            return std::move(*fatto);
        }
    }
    return Fallita(
        QStringLiteral("Il file delle densità dell'utente \"%1\" è stato modificato da un altro programma "
                       "durante l'importazione: l'importazione non è stata eseguita. Chiudere l'altro "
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
    return ImportaFileDensita(file, PercorsoArchivioDistribuito(), PercorsoDensitaUtente(), avviso);
}

namespace {

QString ChiaveNomeElenco(const QString& prov, const QString& citta)
{
    return NomeNormalizzato(prov) + u'\x1f' + NomeNormalizzato(citta);
}

} // namespace

Esito<std::optional<DensitaRiportate>>
RiportaArchivioPrecedente(const QString& precedente, const QString& distribuito, const QString& destinazione)
{
    const auto presente = [](const QString& p) { return QFileInfo::exists(p) || QFileInfo(p).isSymLink(); };
    // Installed below ~/.local, the shipped list itself lies at the old copy's place.
    if (presente(destinazione) || !QFileInfo(precedente).isFile() || StessoFile(precedente, distribuito)) {
        return std::optional<DensitaRiportate>();
    }
    const auto nonRiportate = [&](const QString& motivo) {
        return Fallito(Errore{
            QStringLiteral("Le densità dell'archivio dell'utente \"%1\" non sono state riportate nel file "
                           "delle densità \"%2\": %3. Si usa l'elenco dei comuni del programma; il "
                           "programma riproverà al prossimo avvio.")
                .arg(Nome(precedente), Nome(destinazione), motivo)});
    };
    const Esito<std::unique_ptr<QLockFile>> blocco = Blocca(destinazione);
    if (!blocco) {
        return nonRiportate(blocco.Motivo());
    }
    // Another start may have carried them over while this one waited.
    if (presente(destinazione)) {
        return std::optional<DensitaRiportate>();
    }

    const Esito<ArchivioComuni::Records> vecchio = RecordDellElenco(precedente);
    if (!vecchio) {
        return nonRiportate(vecchio.Motivo());
    }
    const Esito<ArchivioComuni::Records> elenco = RecordDellElenco(distribuito);
    if (!elenco) {
        return nonRiportate(elenco.Motivo());
    }
    QHash<QString, qsizetype> perCodice;
    QHash<QString, qsizetype> perNome;
    for (qsizetype i = 0; i < elenco->record.size(); ++i) {
        const RecordDensita& r = elenco->record[i];
        if (!r.codice.isEmpty()) {
            perCodice.insert(r.codice.toUpper(), i);
        }
        perNome.insert(ChiaveNomeElenco(r.prov, r.citta), i);
    }

    DensitaDellUtente riportate;
    DensitaRiportate esito{0, {}, destinazione};
    for (qsizetype i = 0; i < vecchio->record.size(); ++i) {
        const IndiceArchivio indice = LeggiIndiceArchivio(vecchio->indici[i]);
        if (indice.stato != IndiceArchivio::Stato::Valore) {
            continue;
        }
        const RecordDensita& r = vecchio->record[i];
        const QString fonte = vecchio->fonti[i];
        const auto trovato = !r.codice.isEmpty() ? perCodice.constFind(r.codice.toUpper())
                                                 : perNome.constFind(ChiaveNomeElenco(r.prov, r.citta));
        if (trovato == (!r.codice.isEmpty() ? perCodice.constEnd() : perNome.constEnd())) {
            // Kept all the same: a later list may bring the municipality back.
            riportate.Metti({r.codice.toUpper(), r.prov, r.citta, indice.valore, fonte});
            esito.scomparsi << (r.codice.isEmpty() ? QStringLiteral("%1 (%2)").arg(r.citta, r.prov)
                                                   : r.codice.toUpper());
            continue;
        }
        const RecordDensita& nuovo = elenco->record[*trovato];
        const IndiceArchivio delLElenco = LeggiIndiceArchivio(elenco->indici[*trovato]);
        // The copy took the list's own values too: those are not the user's.
        if (delLElenco.stato == IndiceArchivio::Stato::Valore && delLElenco.valore == indice.valore &&
            elenco->fonti[*trovato] == fonte) {
            continue;
        }
        riportate.Metti({nuovo.codice, nuovo.prov, nuovo.citta, indice.valore, fonte});
        ++esito.conservate;
    }
    const Esito<QString> scritto = ScriviFileIntero(riportate.Testo(), destinazione);
    if (!scritto) {
        return nonRiportate(scritto.Motivo());
    }
    esito.densita = *scritto;
    return std::optional<DensitaRiportate>(esito);
}

QString DensitaRiportate::Riga(const QString& precedente) const
{
    QString riga = QStringLiteral("Le densità dell'archivio dell'utente \"%1\" sono ora nel file \"%2\" "
                                  "(densità conservate: %3).")
                       .arg(Nome(precedente), Nome(densita))
                       .arg(conservate);
    if (!scomparsi.isEmpty()) {
        riga +=
            QStringLiteral(" Non più nell'elenco dei comuni (le loro densità restano nel file, non usate): "
                           "%1.")
                .arg(scomparsi.join(QStringLiteral(", ")));
    }
    return riga;
}

Esito<std::optional<QString>> RiportaArchivioDellUtente()
{
    const QString precedente = PercorsoArchivioUtentePrecedente();
    const Esito<std::optional<DensitaRiportate>> riportate =
        RiportaArchivioPrecedente(precedente, PercorsoArchivioDistribuito(), PercorsoDensitaUtente());
    if (!riportate) {
        return Fallito(riportate.ErroreAvuto());
    }
    if (!*riportate) {
        return std::optional<QString>();
    }
    return std::optional<QString>((*riportate)->Riga(precedente));
}
