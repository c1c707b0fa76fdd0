#pragma once

#include "core/Esito.h"
#include "location/FileDensita.h"
#include "location/Percorsi.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Puts a technician's densities into the user's own densities
// (location/DensitaDellUtente.h), laid over the shipped list.
//
// The file is matched against the shipped list's records; its values join
// those stored before (a value for the same municipality replaces the older
// one). One import at a time: a lock file beside the user's file is waited
// for a few seconds. The file is written whole through the one writer (a
// link at its name is kept and its target replaced); when it changes
// meanwhile (another program wrote it), the import starts again, and gives
// up after a few tries. The shipped list itself is never written.

// An import done: what it wrote.
struct DensitaImportate
{
    int memorizzati = 0; // values written
    int sostituiti = 0;  // of those, records that held another value
    QString archivio;    // the user's densities written
    QStringList avvisi;  // how the file was read (Windows-1252, ',')
};

// An import that wrote nothing, and what the user must see of it.
struct ImportazioneNonRiuscita
{
    enum class Tipo
    {
        Rifiutata, // refused lines
        Fallita    // the files could not be read or written
    };
    Tipo tipo = Tipo::Fallita;
    QString testo;                  // the Italian sentence: what went wrong, or what to do about the lines
    QList<RigaRifiutata> rifiutate; // with Rifiutata: the first ones
    qint64 altreRifiutate = 0;      // refused lines not listed
    QStringList avvisi;             // how the file was read, when it was
};

using EsitoImportazione = Esito<DensitaImportate, ImportazioneNonRiuscita>;

// The warnings on how the file was read, shown whatever came of the import.
inline const QStringList& AvvisiDi(const EsitoImportazione& esito)
{
    return esito ? esito->avvisi : esito.ErroreAvuto().avvisi;
}

// Seconds an import waits for another one to finish.
inline constexpr int kAttesaBloccoSecondi = 10;

// Windows cannot replace a file another program holds open (a spreadsheet
// showing the user's densities): the import then waits, at most this long,
// for the file to be let go, telling `AvvisoAttesa` why (once), and otherwise
// gives up saying so. Folgo10 itself never holds it open.
inline constexpr int kAttesaArchivioSecondi = 20;
using AvvisoAttesa = std::function<void(const QString&)>;

// The import of `file` (read as a stream from its start) into `destinazione`.
EsitoImportazione ImportaDensita(QIODevice& file, const QString& distribuito, const QString& destinazione,
                                 const AvvisoAttesa& avviso = {});
// The same from bytes in memory, and from a file on disk.
EsitoImportazione ImportaDensita(const QByteArray& contenuto, const QString& distribuito,
                                 const QString& destinazione, const AvvisoAttesa& avviso = {});
EsitoImportazione ImportaFileDensita(const QString& file, const QString& distribuito,
                                     const QString& destinazione, const AvvisoAttesa& avviso = {});

// The import as the command runs it: into the user's densities
// (PercorsoDensitaUtente()) over the shipped list (PercorsoArchivioDistribuito()).
EsitoImportazione ImportaNellArchivioUtente(const QString& file, const AvvisoAttesa& avviso = {});

// Earlier versions kept a full copy of the list as the user's archive, which
// hid every later list. Once, when the user has no densities file yet, the
// values of that copy that differ from the shipped list's own become the
// user's densities (keyed as the shipped list keys them); the copy itself is
// left as it was.
struct DensitaRiportate
{
    int conservate = 0;    // values carried over onto municipalities of the list
    QStringList scomparsi; // codes (or "NAME (PROV)") no longer in the list, kept in the file all the same
    QString densita;       // the file written
    // The one line that tells the user.
    QString Riga(const QString& precedente) const;
};
// None: nothing to carry over (no copy, or the densities file is there already).
Esito<std::optional<DensitaRiportate>>
RiportaArchivioPrecedente(const QString& precedente, const QString& distribuito, const QString& destinazione);
// The same at the program's own places; the line to show, if anything was done.
Esito<std::optional<QString>> RiportaArchivioDellUtente();
