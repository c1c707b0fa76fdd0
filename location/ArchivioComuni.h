#pragma once

#include "core/Esito.h"
#include "core/PassoComune.h"
#include "location/FileDensita.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

// Read-only access to a municipality database (SQLite), with the user's own
// densities (location/DensitaDellUtente.h) laid over its records; where the
// files are is location/Percorsi.h.
// While an ArchivioComuni is open it holds the database against writers; the
// user's densities are read whole at the opening. When either file is
// replaced or rewritten meanwhile, the next query opens both again.
class ArchivioComuni final
{
public:
    // The fields the table Comuni must have, in upper case.
    static const QStringList& CampiRichiesti();

    // `densitaUtente`: the user's densities over the list; empty, none.
    explicit ArchivioComuni(QString percorso, QString densitaUtente = {});
    ~ArchivioComuni();
    ArchivioComuni(const ArchivioComuni&) = delete;
    ArchivioComuni& operator=(const ArchivioComuni&) = delete;

    const QString& Percorso() const;
    const QString& PercorsoDensitaUtente() const;

    // Opens the file read-only and holds it against writers until destruction.
    Esito<> Apri();
    bool Aperto() const;
    // True when the file is no longer the one last opened or tried (replaced,
    // rewritten, created or removed since).
    bool Cambiato() const;
    // How often a query looks whether the file changed (and opens it again):
    // 0, before every query (the screens); a batch of many rows asks for it
    // at most every `millisecondi`, since the look itself costs more than a lookup.
    void ControllaCambiamentiOgni(int millisecondi);

    struct Elenco
    {
        QStringList comuni;
        // Each row's CITTA as stored, for LeggiIndice: a name that is not
        // valid UTF-8 is shown mended but looked up as it is.
        QList<QByteArray> nomiMemorizzati;
    };
    // CITTA of the records of state, region and province, in stored order.
    // A record without CITTA makes the whole list an error (skipping it would
    // shift the preselected rows).
    Esito<Elenco> ElencaComuni(const QString& stato, const QString& regione, const QString& prov);

    // A listed row's own record.
    struct Chiave
    {
        QString stato;
        QString regione;
        QString prov;
        QByteArray citta; // as stored
    };

    // The density of the first record in stored order with the key's STATO,
    // REGIONE, PROV and CITTA: the user's value for it when there is one
    // (origine ArchivioUtente), else its INDICE (origine Archivio). NULL, empty
    // text and 0 are Mancante; numbers stored as text ("2,5" or "2.5") are
    // read; other text, negative values and blobs fail, as does a file that
    // cannot be read.
    Esito<DensitaArchiviata> LeggiIndice(const Chiave& chiave);
    Esito<DensitaArchiviata> LeggiIndice(const QString& stato, const QString& regione, const QString& prov,
                                         const QString& citta);

    // Every record in stored order, with its own INDICE and FONTE as the
    // database holds them (the user's values are not laid over them): what
    // the import matches a density file against.
    struct Records
    {
        QList<RecordDensita> record;
        QList<QVariant> indici; // the cells, as LeggiIndiceArchivio reads them
        QStringList fonti;
    };
    Esito<Records> LeggiRecord();

private:
    Esito<DensitaArchiviata> LeggiIndiceDalFile(const Chiave& chiave);
    template <typename FaiChiave>
    Esito<DensitaArchiviata> LeggiIndiceRicordato(const QString& nome, FaiChiave chiave);

    struct Dati;
    std::unique_ptr<Dati> m_dati;
};
