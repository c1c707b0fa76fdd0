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

    explicit ArchivioComuni(QString percorso);
    ~ArchivioComuni();
    ArchivioComuni(const ArchivioComuni&) = delete;
    ArchivioComuni& operator=(const ArchivioComuni&) = delete;

    // Opens the file; on failure the Italian message to show.
    std::optional<QString> Apri();
    bool Aperto() const;

    struct Elenco
    {
        QStringList comuni;
        std::optional<QString> errore;
    };
    // CITTA of the records of state, region and province, in stored order.
    Elenco ElencaComuni(const QString& stato, const QString& regione, const QString& prov);

    struct Densita
    {
        enum class Esito { Trovata, Mancante, NonTrovato, Errore };
        Esito esito = Esito::Errore;
        double valore = 0.0; // with Trovata
        QString errore;      // Italian message with Errore
    };
    // INDICE of the first record in stored order whose CITTA equals citta.
    Densita LeggiIndice(const QString& citta);

private:
    struct Dati;
    std::unique_ptr<Dati> m_dati;
};
