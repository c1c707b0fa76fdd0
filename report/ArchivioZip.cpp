#include "report/ArchivioZip.h"

#include <array>

namespace {

constexpr std::array<quint32, 256> TabellaCrc()
{
    std::array<quint32, 256> tabella{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
        tabella[n] = c;
    }
    return tabella;
}

constexpr std::array<quint32, 256> kCrc = TabellaCrc();

void Metti16(QByteArray& b, quint32 x)
{
    b.append(char(x & 0xFF));
    b.append(char((x >> 8) & 0xFF));
}

void Metti32(QByteArray& b, quint32 x)
{
    Metti16(b, x & 0xFFFF);
    Metti16(b, x >> 16);
}

constexpr quint16 kVersione = 20;   // 2.0: stored entries
constexpr quint16 kUtf8 = 1U << 11; // names in UTF-8

} // namespace

quint32 Crc32(const QByteArray& dati)
{
    quint32 c = 0xFFFFFFFFU;
    for (const char ch : dati) {
        c = kCrc[(c ^ quint8(ch)) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFU;
}

ArchivioZip::ArchivioZip(QDateTime quando)
{
    // MS-DOS time and date, the only ones a plain ZIP header carries.
    const QDate d = quando.date().year() < 1980 ? QDate(1980, 1, 1) : quando.date();
    const QTime t = quando.time();
    m_ora = quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
    m_data = quint16(((d.year() - 1980) << 9) | (d.month() << 5) | d.day());
}

void ArchivioZip::Aggiungi(const QString& nome, const QByteArray& dati)
{
    Voce v{nome.toUtf8(), dati, Crc32(dati), quint32(m_corpo.size())};
    Metti32(m_corpo, 0x04034b50U);
    Metti16(m_corpo, kVersione);
    Metti16(m_corpo, kUtf8);
    Metti16(m_corpo, 0); // stored
    Metti16(m_corpo, m_ora);
    Metti16(m_corpo, m_data);
    Metti32(m_corpo, v.crc);
    Metti32(m_corpo, quint32(dati.size()));
    Metti32(m_corpo, quint32(dati.size()));
    Metti16(m_corpo, quint32(v.nome.size()));
    Metti16(m_corpo, 0); // no extra field
    m_corpo += v.nome;
    m_corpo += dati;
    m_voci.append(std::move(v));
}

QByteArray ArchivioZip::Dati() const
{
    QByteArray tutto = m_corpo;
    QByteArray elenco;
    for (const Voce& v : m_voci) {
        Metti32(elenco, 0x02014b50U);
        Metti16(elenco, kVersione); // made by: MS-DOS, 2.0
        Metti16(elenco, kVersione);
        Metti16(elenco, kUtf8);
        Metti16(elenco, 0);
        Metti16(elenco, m_ora);
        Metti16(elenco, m_data);
        Metti32(elenco, v.crc);
        Metti32(elenco, quint32(v.dati.size()));
        Metti32(elenco, quint32(v.dati.size()));
        Metti16(elenco, quint32(v.nome.size()));
        Metti16(elenco, 0); // extra
        Metti16(elenco, 0); // comment
        Metti16(elenco, 0); // disk
        Metti16(elenco, 0); // internal attributes
        Metti32(elenco, 0); // external attributes
        Metti32(elenco, v.inizio);
        elenco += v.nome;
    }
    tutto += elenco;
    Metti32(tutto, 0x06054b50U);
    Metti16(tutto, 0);
    Metti16(tutto, 0);
    Metti16(tutto, quint32(m_voci.size()));
    Metti16(tutto, quint32(m_voci.size()));
    Metti32(tutto, quint32(elenco.size()));
    Metti32(tutto, quint32(m_corpo.size()));
    Metti16(tutto, 0);
    return tutto;
}
