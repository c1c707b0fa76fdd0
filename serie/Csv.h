#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>
#include <optional>

class QIODevice;

// Text tables with ';' between fields, as spreadsheets write them in Italy:
// UTF-8, one record a line (LF or CRLF), a field in double quotes when it
// holds ';', a quote or a line break, a quote inside written twice.

struct RecordCsv
{
    QStringList campi;
    qint64 riga = 0; // the line the record starts on, from 1
    // The record as it stood in the file, without its line end (LF between
    // the lines of a field that goes over them): valid to write back as is.
    QByteArray grezzo;
};

// Reads the records of a stream one at a time; memory is bounded by the
// longest record, whatever the length of the stream.
class LettoreCsv final
{
public:
    // Longest record accepted: far beyond any real row, short enough that a
    // file with no line breaks cannot fill the memory.
    static constexpr qint64 kMassimoRecord = 1 << 20;

    explicit LettoreCsv(QIODevice& ingresso);

    // The next record, skipping empty lines; false at the end of the stream
    // or on a fault, which Errore() then names with its line.
    bool Leggi(RecordCsv& record);
    const std::optional<QString>& Errore() const { return m_errore; }

private:
    bool LeggiRiga(QByteArray& riga);
    bool Fallisci(qint64 riga, const QString& motivo);

    QIODevice& m_ingresso;
    QByteArray m_blocco;
    QStringDecoder m_decodifica;
    qint64 m_righeLette = 0;
    bool m_inizio = true;
    std::optional<QString> m_errore;
};

// Appends one field to a line being written, quoted when it needs it.
void AggiungiCampoCsv(QString& riga, QStringView campo);
// The fields joined with ';', quoted where needed; no line end.
QString RigaCsv(const QStringList& campi);
