#pragma once

#include "core/Esito.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

class QIODevice;

// The one reader of text tables, for the density import and the batch alike,
// as spreadsheets write them in Italy:
// - fields between ';' (or, when the header has none, ',' or a tab: said in
//   Avvisi()); a field in double quotes may hold separators, quotes written
//   twice and line breaks; blanks around a field, or around its quotes, are
//   dropped, blanks inside quotes kept;
// - UTF-8 with or without a byte order mark; a file whose first non-ASCII
//   text is not UTF-8 is read as Windows-1252 (said in Avvisi());
// - LF or CRLF; empty lines and lines of separators only are skipped.
// Memory is bounded by the longest record, whatever the length of the stream.
struct RecordCsv
{
    // The fields, or the fault of this record alone (text after a closing
    // quote, a text that is no longer UTF-8), without its line: the reader
    // goes on with the next line.
    Esito<QStringList> campi = QStringList();
    qint64 riga = 0; // the line the record starts on, from 1
    // The record's bytes as they stood, without its line end (LF between the
    // lines of a field that goes over them).
    QByteArray grezzo;
};

class LettoreCsv final
{
public:
    // Longest record accepted: far beyond any real row, short enough that a
    // file with no line breaks cannot fill the memory.
    static constexpr qint64 kMassimoRecord = 1 << 20;

    enum class Codifica
    {
        Utf8,
        Windows1252
    };

    explicit LettoreCsv(QIODevice& ingresso);

    // How a file's first non-ASCII field decides its encoding.
    static Codifica CodificaDi(QByteArrayView campo);

    // What a successful read found.
    enum class Letto
    {
        Record, // the next record is in `record`
        Fine,   // the end of the stream
    };

    // The next record in `record`, or the end of the stream; a failure on a
    // fault that stops the reading (an open quote at the end, a record too
    // long, a read error), named with its line: "riga 7: ...", and the same
    // failure on every later call. A loop tests the value too
    // (`letto && *letto == LettoreCsv::Letto::Record`).
    Esito<Letto> Leggi(RecordCsv& record);

    // What was found out so far, to be told to the user.
    QChar Separatore() const { return QChar(m_separatore); }
    Codifica CodificaLetta() const { return m_codifica; }
    // The record's bytes can be written back into a UTF-8 table with ';'.
    bool GrezzoRiscrivibile() const { return m_separatore == ';' && m_codifica == Codifica::Utf8; }
    // One Italian sentence for each way the file differs from UTF-8 with ';'.
    QStringList Avvisi() const;

private:
    bool Riempi();
    int Prossimo(); // the next byte, -1 at the end or on a read error
    void ScegliSeparatore();
    Errore Fallisci(qint64 riga, const QString& motivo);
    Esito<QString> Decodifica(QByteArrayView campo);
    enum class InPosto
    {
        No,      // not a line read in place
        Saltata, // a line of separators only
        Letta,   // the record
    };
    InPosto RigaSemplice(RecordCsv& record, QStringList& campi);

    QIODevice& m_ingresso;
    QByteArray m_blocco;
    qsizetype m_posizione = 0;
    bool m_fine = false;
    qint64 m_riga = 1; // the physical line of the next byte
    char m_separatore = 0;
    Codifica m_codifica = Codifica::Utf8;
    bool m_decisa = false;          // set by the first non-ASCII text (or the byte order mark)
    std::optional<Errore> m_errore; // the fault that stopped the reading
};

// Text as it may be quoted in a message: control characters escaped ("\n",
// "\x1B"), cut to 80 characters with "…".
QString Citazione(QStringView testo);
