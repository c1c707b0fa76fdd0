#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// A ZIP archive in memory with its entries stored uncompressed, in the order
// added: what an OpenDocument package needs (its "mimetype" first and
// uncompressed), and Qt offers no public writer for it.
class ArchivioZip final
{
public:
    explicit ArchivioZip(QDateTime quando = QDateTime::currentDateTime());

    void Aggiungi(const QString& nome, const QByteArray& dati);
    // The whole archive: local headers with their data, the central
    // directory and its end record.
    QByteArray Dati() const;

private:
    struct Voce
    {
        QByteArray nome;
        QByteArray dati;
        quint32 crc;
        quint32 inizio; // offset of its local header
    };
    QList<Voce> m_voci;
    QByteArray m_corpo;
    quint16 m_ora;
    quint16 m_data;
};

// The CRC-32 of ZIP and PNG (polynomial 0xEDB88320).
quint32 Crc32(const QByteArray& dati);
