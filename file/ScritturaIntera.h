#pragma once

#include "core/Esito.h"
#include "file/Temporanei.h"

#include <QByteArrayView>
#include <QString>

// The one way the program writes a file: whole, or not at all.
//
// The bytes go to a new temporary file in the target's own folder (created
// exclusively, never through a link), every write is checked (a write that
// stops short is an error), the file is flushed and synced, and only then
// renamed over the target. On any failure nothing is replaced, the temporary
// file is removed (also on SIGINT, SIGTERM, SIGHUP) and the Errore holds the
// system's reason in Italian, as a phrase to quote after a colon:
//
//     const Esito<QString> scritto = ScriviFileIntero(pdf, percorso, {SeEsiste::NomeNuovo});
//     if (!scritto)
//         return Fallito(Errore{QStringLiteral("Impossibile scrivere \"%1\": %2.").arg(percorso,
//         scritto.Motivo())});
//     Console() << "Scritto: " << *scritto;   // maybe "pagina (2).pdf"

struct OpzioniScrittura
{
    enum class SeEsiste
    {
        // A regular file at the name is replaced (its permissions kept); a
        // link, a folder or any other kind of file is refused.
        Sostituisci,
        // Nothing at the name is ever replaced: "pagina.pdf" becomes
        // "pagina (2).pdf", "pagina (3).pdf"... whichever is free first.
        NomeNuovo,
        // The name may be a link (a user's archive kept on another disk): the
        // file it leads to is replaced whole and the link stays.
        SeguiCollegamento,
    };
    SeEsiste seEsiste = SeEsiste::Sostituisci;
    // "-" (standard output), a FIFO or a character device (/dev/null) is
    // written directly, with no temporary file and no rename; its write
    // errors are still reported. Without this such a name is refused.
    bool flussi = false;
};
using SeEsiste = OpzioniScrittura::SeEsiste;

// Writes `dati` to `percorso`; answers the path really written (another name
// with SeEsiste::NomeNuovo, the link's target with SeguiCollegamento, "-" for
// standard output).
Esito<QString> ScriviFileIntero(QByteArrayView dati, const QString& percorso, OpzioniScrittura opzioni = {});

// Whether an existing file at `percorso` may be replaced (SeEsiste::Sostituisci),
// by the writer's own rule: a regular file the user may write. Success when
// nothing is there; otherwise the writer's reason. The screens ask it before
// their replace question.
Esito<> SostituzionePermessa(const QString& percorso);

// The same as a stream, for files written piece by piece:
//
//     Esito<ScritturaIntera> file = ScritturaIntera::Apri(percorso);
//     if (!file) return file.ErroreAvuto();
//     for (...) if (auto scritto = file->Scrivi(riga); !scritto) return scritto;
//     const Esito<QString> fatto = file->Concludi();
//
// An object destroyed before Concludi() succeeded removes its temporary file
// and leaves the target as it was. Once a write has failed, every later call
// answers the same Errore.
class ScritturaIntera final
{
public:
    static Esito<ScritturaIntera> Apri(const QString& percorso, OpzioniScrittura opzioni = {});

    ScritturaIntera(ScritturaIntera&& altra) noexcept;
    ScritturaIntera& operator=(ScritturaIntera&& altra) noexcept;
    ScritturaIntera(const ScritturaIntera&) = delete;
    ScritturaIntera& operator=(const ScritturaIntera&) = delete;
    ~ScritturaIntera();

    Esito<> Scrivi(QByteArrayView dati);
    // Flush, sync, close and rename: the path written, as ScriviFileIntero answers it.
    Esito<QString> Concludi();

    // The temporary file being written (empty when written directly or done).
    const QString& Temporaneo() const { return m_temporaneo.Percorso(); }
    // Whether the target is written directly (standard output, FIFO, device).
    bool Diretta() const { return m_diretta; }

private:
    ScritturaIntera() = default;
    void Chiudi();
    Errore Fallisci(const QString& motivo);

    QString m_finale; // the name the file gets (or the stream written)
    FileTemporaneo m_temporaneo;
    OpzioniScrittura m_opzioni;
    int m_descrittore = -1;
    bool m_diretta = false;
    bool m_proprio = true; // the descriptor is closed here (not standard output)
    unsigned m_modo = 0;   // permissions to give the file, 0: as created
    bool m_concluso = false;
    QString m_errore; // the first failure, answered again
};
