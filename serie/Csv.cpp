#include "serie/Csv.h"

#include <QFileDevice>
#include <QIODevice>

LettoreCsv::LettoreCsv(QIODevice& ingresso)
    : m_ingresso(ingresso), m_blocco(64 * 1024, Qt::Uninitialized),
      // A U+FEFF opening a field is text: only the file's first bytes can be a byte order mark.
      m_decodifica(QStringDecoder::Utf8,
                   QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom)
{
}

bool LettoreCsv::Fallisci(qint64 riga, const QString& motivo)
{
    m_errore = QStringLiteral("riga %1: %2").arg(riga).arg(motivo);
    return false;
}

// One physical line without its LF or CRLF; false at the end or on a fault.
bool LettoreCsv::LeggiRiga(QByteArray& riga)
{
    // Read in blocks: readLine(maxSize) would allocate its whole limit for every line.
    riga.clear();
    for (;;) {
        const qint64 letti = m_ingresso.readLine(m_blocco.data(), m_blocco.size());
        if (letti <= 0) {
            break;
        }
        riga.append(m_blocco.constData(), letti);
        if (m_blocco[letti - 1] == '\n') {
            break;
        }
        if (riga.size() > kMassimoRecord) {
            return Fallisci(m_righeLette + 1,
                            QStringLiteral("riga troppo lunga (oltre %1 byte)").arg(kMassimoRecord));
        }
    }
    if (riga.isEmpty()) {
        const auto* file = qobject_cast<QFileDevice*>(&m_ingresso);
        if (file && file->error() != QFileDevice::NoError) {
            return Fallisci(m_righeLette + 1,
                            QStringLiteral("errore di lettura (%1)").arg(file->errorString()));
        }
        return false;
    }
    ++m_righeLette;
    if (riga.endsWith('\n')) {
        riga.chop(riga.endsWith("\r\n") ? 2 : 1);
    } else if (riga.size() > kMassimoRecord) {
        return Fallisci(m_righeLette,
                        QStringLiteral("riga troppo lunga (oltre %1 byte)").arg(kMassimoRecord));
    }
    if (m_inizio) {
        m_inizio = false;
        if (riga.startsWith("\xEF\xBB\xBF")) {
            riga.remove(0, 3); // the byte order mark some spreadsheets write
        }
    }
    return true;
}

bool LettoreCsv::Leggi(RecordCsv& record)
{
    if (m_errore) {
        return false;
    }
    QByteArray riga;
    do {
        if (!LeggiRiga(riga)) {
            return false;
        }
    } while (riga.isEmpty());

    record.riga = m_righeLette;
    record.campi.clear();
    record.grezzo = riga;

    // Most lines have no quotes: decoded at once, then split.
    if (!riga.contains('"')) {
        if (!riga.isValidUtf8()) {
            return Fallisci(m_righeLette, QStringLiteral("il testo non è in UTF-8"));
        }
        const QString linea = m_decodifica(riga);
        qsizetype inizio = 0;
        for (;;) {
            const qsizetype fine = linea.indexOf(u';', inizio);
            record.campi.append(linea.mid(inizio, (fine < 0 ? linea.size() : fine) - inizio));
            if (fine < 0) {
                return true;
            }
            inizio = fine + 1;
        }
    }

    // Fields are split on the bytes (';' and '"' never occur inside a UTF-8
    // sequence), then each is decoded.
    QByteArray campo;
    qsizetype i = 0;
    for (;;) {
        campo.clear();
        if (i < riga.size() && riga[i] == '"') {
            ++i;
            for (;;) {
                const qsizetype virgolette = riga.indexOf('"', i);
                if (virgolette < 0) {
                    // The field goes on over the line break.
                    campo.append(riga.constData() + i, riga.size() - i);
                    campo.append('\n');
                    if (campo.size() > kMassimoRecord) {
                        return Fallisci(record.riga, QStringLiteral("campo troppo lungo"));
                    }
                    if (!LeggiRiga(riga)) {
                        if (!m_errore) {
                            Fallisci(record.riga, QStringLiteral("virgolette aperte e mai chiuse"));
                        }
                        return false;
                    }
                    record.grezzo.append('\n').append(riga);
                    i = 0;
                    continue;
                }
                campo.append(riga.constData() + i, virgolette - i);
                i = virgolette + 1;
                if (i < riga.size() && riga[i] == '"') {
                    campo.append('"');
                    ++i;
                    continue;
                }
                break;
            }
            if (i < riga.size() && riga[i] != ';') {
                return Fallisci(m_righeLette,
                                QStringLiteral("dopo le virgolette che chiudono un campo deve venire \";\""));
            }
        } else {
            const qsizetype fine = riga.indexOf(';', i);
            const qsizetype stop = fine < 0 ? riga.size() : fine;
            campo.append(riga.constData() + i, stop - i);
            i = stop;
        }
        if (!campo.isValidUtf8()) {
            return Fallisci(m_righeLette, QStringLiteral("il testo non è in UTF-8"));
        }
        record.campi.append(m_decodifica(campo));
        if (i >= riga.size()) {
            break;
        }
        ++i; // the ';'
    }
    return true;
}

void AggiungiCampoCsv(QString& riga, QStringView campo)
{
    // A leading U+FEFF would read back as a byte order mark.
    bool virgolette = campo.startsWith(QChar(0xFEFF));
    for (const QChar c : campo) {
        if (c == u';' || c == u'"' || c == u'\n' || c == u'\r') {
            virgolette = true;
            break;
        }
    }
    if (!virgolette) {
        riga.append(campo);
        return;
    }
    riga.append(u'"');
    for (const QChar c : campo) {
        if (c == u'"') {
            riga.append(u'"');
        }
        riga.append(c);
    }
    riga.append(u'"');
}

QString RigaCsv(const QStringList& campi)
{
    // A line with nothing on it is skipped when read: a lone empty field is quoted.
    if (campi.size() == 1 && campi.first().isEmpty()) {
        return QStringLiteral("\"\"");
    }
    QString riga;
    for (qsizetype i = 0; i < campi.size(); ++i) {
        if (i > 0) {
            riga.append(u';');
        }
        AggiungiCampoCsv(riga, campi[i]);
    }
    return riga;
}
