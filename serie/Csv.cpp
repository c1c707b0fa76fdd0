#include "serie/Csv.h"

#include <QFileDevice>
#include <QIODevice>

LettoreCsv::LettoreCsv(QIODevice& ingresso) : m_ingresso(ingresso) {}

bool LettoreCsv::Fallisci(qint64 riga, const QString& motivo)
{
    m_errore = QStringLiteral("riga %1: %2").arg(riga).arg(motivo);
    return false;
}

// One physical line without its LF or CRLF; false at the end or on a fault.
bool LettoreCsv::LeggiRiga(QByteArray& riga)
{
    // readLine keeps one byte of its limit for the terminating zero.
    riga = m_ingresso.readLine(kMassimoRecord + 2);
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
        record.campi.append(QString::fromUtf8(campo));
        if (i >= riga.size()) {
            break;
        }
        ++i; // the ';'
    }
    return true;
}

void AggiungiCampoCsv(QString& riga, QStringView campo)
{
    bool virgolette = false;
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
    QString riga;
    for (qsizetype i = 0; i < campi.size(); ++i) {
        if (i > 0) {
            riga.append(u';');
        }
        AggiungiCampoCsv(riga, campi[i]);
    }
    return riga;
}
