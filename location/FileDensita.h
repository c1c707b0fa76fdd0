#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Reading a technician's file of ground flash densities: a UTF-8 CSV with a
// header and ';' between fields, keyed by PROV and CITTA or by CODICE (the
// cadastral code), with INDICE written with a decimal comma or point.
// Pure: the caller hands in the archive's records and gets back the values
// to store or every refused line.

// Highest density accepted, the same limit the custom location screen types.
inline constexpr double kIndiceMassimo = 20.0;

// A record of the archive as the import matches it.
struct RecordDensita
{
    QString stato;
    QString regione;
    QString prov;
    QString citta;
    QString codice; // empty when the archive has none for the record
};

struct ValoreDensita
{
    qsizetype record; // index into the records handed in
    double valore;
    int riga; // first line of the file that gives it
};

struct RigaRifiutata
{
    int riga; // counted from 1, the header being line 1
    QString motivo;

    friend bool operator==(const RigaRifiutata&, const RigaRifiutata&) = default;
};

struct LetturaDensita
{
    QList<ValoreDensita> valori; // one per record, in the order of the file
    QList<RigaRifiutata> rifiutate;
};

// Names as the archive writes them: capitals, the caret for an apostrophe,
// single blanks. Used to match the names of the file.
QString NomeNormalizzato(const QString& nome);

// The value of an INDICE field, or the reason it is refused.
struct LetturaValore
{
    double valore = 0.0;
    QString errore; // empty when accepted
};
LetturaValore LeggiValoreDensita(const QString& testo);

LetturaDensita LeggiFileDensita(const QByteArray& contenuto, const QList<RecordDensita>& record);

// "riga 7: ..." for the console.
QString TestoRigaRifiutata(const RigaRifiutata& r);
