#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Read-only access to the municipality database "Comuni.flg" (SQLite).
// While an ArchivioComuni is open it holds the file against writers.
class ArchivioComuni final
{
public:
    // The file name, beside the executable or in ../share/folgo10/ of an installed layout.
    static QString NomeFile(); // "Comuni.flg"
    static QString PercorsoPredefinito();
    // The same choice for a given program folder: beside it when the file is
    // there, else ../share/folgo10/ when it is there, else beside it.
    static QString PercorsoPer(const QString& cartellaProgramma);

    explicit ArchivioComuni(QString percorso);
    ~ArchivioComuni();
    ArchivioComuni(const ArchivioComuni&) = delete;
    ArchivioComuni& operator=(const ArchivioComuni&) = delete;

    // Opens the file read-only and holds it against writers until destruction;
    // on failure the Italian message to show.
    std::optional<QString> Apri();
    bool Aperto() const;

    struct Elenco
    {
        QStringList comuni;
        std::optional<QString> errore;
    };
    // CITTA of the records of state, region and province, in stored order.
    // A record without CITTA makes the whole list an error (skipping it would
    // shift the preselected rows).
    Elenco ElencaComuni(const QString& stato, const QString& regione, const QString& prov);

    struct Densita
    {
        enum class Esito
        {
            Trovata,
            Mancante,
            NonTrovato,
            Errore
        };
        Esito esito = Esito::Errore;
        double valore = 0.0; // with Trovata
        QString errore;      // Italian message with Errore (and with NonTrovato)
    };
    // INDICE of the first record in stored order whose CITTA equals citta.
    // NULL, empty text and 0 are Mancante; numbers stored as text ("2,5" or
    // "2.5") are read; other text, negative values and blobs are Errore.
    Densita LeggiIndice(const QString& citta);

private:
    struct Dati;
    std::unique_ptr<Dati> m_dati;
};
