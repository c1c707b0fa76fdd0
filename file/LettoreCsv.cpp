#include "file/LettoreCsv.h"

#include <QFileDevice>
#include <QIODevice>
#include <QStringDecoder>
#include <cstring>

namespace {

constexpr qsizetype kBlocco = 64 * 1024;

// Windows-1252 where it differs from Latin-1; the five unused codes stay
// C1 controls, as browsers read them.
constexpr char16_t kWindows1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DaWindows1252(QByteArrayView b)
{
    QString s(b.size(), Qt::Uninitialized);
    QChar* d = s.data();
    for (const char c : b) {
        const auto u = static_cast<unsigned char>(c);
        *d++ = QChar(u >= 0x80 && u < 0xA0 ? kWindows1252[u - 0x80] : char16_t(u));
    }
    return s;
}

bool SoloAscii(QByteArrayView b)
{
    for (const char c : b) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace

LettoreCsv::LettoreCsv(QIODevice& ingresso) : m_ingresso(ingresso)
{
    m_blocco.reserve(kBlocco);
}

// The first fault that stops the reading is the one kept.
Errore LettoreCsv::Fallisci(qint64 riga, const QString& motivo)
{
    if (!m_errore) {
        m_errore = Errore{QStringLiteral("riga %1: %2").arg(riga).arg(motivo)};
    }
    return *m_errore;
}

// More bytes after those not yet used; false at the end of the stream.
bool LettoreCsv::Riempi()
{
    if (m_fine) {
        return false;
    }
    m_blocco.remove(0, m_posizione);
    m_posizione = 0;
    const qsizetype prima = m_blocco.size();
    m_blocco.resize(prima + kBlocco);
    const qint64 letti = m_ingresso.read(m_blocco.data() + prima, kBlocco);
    m_blocco.resize(prima + std::max<qint64>(letti, 0));
    if (letti <= 0) {
        m_fine = true;
        const auto* file = qobject_cast<QFileDevice*>(&m_ingresso);
        if (letti < 0 || (file && file->error() != QFileDevice::NoError)) {
            Fallisci(m_riga, QStringLiteral("errore di lettura (%1)").arg(m_ingresso.errorString()));
        }
        return false;
    }
    return true;
}

int LettoreCsv::Prossimo()
{
    if (m_posizione >= m_blocco.size() && !Riempi()) {
        return -1;
    }
    return static_cast<unsigned char>(m_blocco[m_posizione++]);
}

// From the header line: ';' if it has one outside quotes, else a tab, else ','.
void LettoreCsv::ScegliSeparatore()
{
    qsizetype fine = -1;
    while ((fine = m_blocco.indexOf('\n', m_posizione)) < 0 &&
           m_blocco.size() - m_posizione < kMassimoRecord && Riempi()) {
    }
    const qsizetype stop = fine < 0 ? m_blocco.size() : fine;
    bool virgolette = false;
    bool tab = false;
    bool virgola = false;
    for (qsizetype i = m_posizione; i < stop; ++i) {
        const char c = m_blocco[i];
        if (c == '"') {
            virgolette = !virgolette;
        } else if (!virgolette) {
            if (c == ';') {
                m_separatore = ';';
                return;
            }
            tab = tab || c == '\t';
            virgola = virgola || c == ',';
        }
    }
    m_separatore = tab ? '\t' : virgola ? ',' : ';';
}

LettoreCsv::Codifica LettoreCsv::CodificaDi(QByteArrayView campo)
{
    return campo.isValidUtf8() ? Codifica::Utf8 : Codifica::Windows1252;
}

Esito<QString> LettoreCsv::Decodifica(QByteArrayView campo)
{
    if (SoloAscii(campo)) {
        return QString::fromLatin1(campo);
    }
    if (!m_decisa) {
        m_decisa = true;
        m_codifica = CodificaDi(campo);
    }
    if (m_codifica == Codifica::Windows1252) {
        return DaWindows1252(campo);
    }
    if (!campo.isValidUtf8()) {
        return Fallito(
            Errore{QStringLiteral("il testo non è in UTF-8 come nelle righe precedenti (salvare il file con "
                                  "una sola codifica)")});
    }
    // A U+FEFF opening a field is text: only the file's first bytes can be a byte order mark.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return QString(utf8(campo));
}

// The common line, read in place: wholly in the block, no quote, not too
// long. Each field is decoded straight from the block, the record's bytes
// copied once. Any other line is left to the byte-by-byte reading.
LettoreCsv::InPosto LettoreCsv::RigaSemplice(RecordCsv& record, QStringList& campi)
{
    const char* inizio = m_blocco.constData() + m_posizione;
    const qsizetype disponibili = m_blocco.size() - m_posizione;
    const auto* a_capo =
        static_cast<const char*>(std::memchr(inizio, '\n', static_cast<std::size_t>(disponibili)));
    if (!a_capo || a_capo - inizio > kMassimoRecord ||
        std::memchr(inizio, '"', static_cast<std::size_t>(a_capo - inizio))) {
        return InPosto::No;
    }
    const char* fine = a_capo > inizio && a_capo[-1] == '\r' ? a_capo - 1 : a_capo;
    const char sep = m_separatore;
    const auto bianco = [sep](char c) { return c == ' ' || (c == '\t' && sep != '\t'); };
    record.riga = m_riga;
    ++m_riga;
    m_posizione += a_capo - inizio + 1;

    QString errore;
    bool pieno = false;
    for (const char* p = inizio;;) {
        const auto* s = static_cast<const char*>(std::memchr(p, sep, static_cast<std::size_t>(fine - p)));
        const char* dopo = s ? s : fine;
        const char* a = p;
        const char* b = dopo;
        while (a < b && bianco(*a)) {
            ++a;
        }
        while (b > a && bianco(b[-1])) {
            --b;
        }
        if (errore.isEmpty()) {
            const QByteArrayView campo(a, b - a);
            Esito<QString> testo = Decodifica(campo);
            if (testo) {
                campi.append(std::move(*testo));
            } else {
                errore = testo.Motivo();
            }
        }
        pieno = pieno || b > a;
        if (!s) {
            break;
        }
        p = s + 1;
    }
    if (!pieno && errore.isEmpty()) {
        return InPosto::Saltata;
    }
    record.grezzo.resize(fine - inizio);
    std::memcpy(record.grezzo.data(), inizio, static_cast<std::size_t>(fine - inizio));
    record.campi =
        errore.isEmpty() ? Esito<QStringList>(std::move(campi)) : Esito<QStringList>(Fallito(Errore{errore}));
    return InPosto::Letta;
}

Esito<LettoreCsv::Letto> LettoreCsv::Leggi(RecordCsv& record)
{
    if (m_errore) {
        return Fallito(*m_errore);
    }
    if (m_separatore == 0) {
        // The byte order mark some spreadsheets write: the file is UTF-8.
        while (m_blocco.size() - m_posizione < 3 && Riempi()) {
        }
        if (m_blocco.mid(m_posizione, 3) == "\xEF\xBB\xBF") {
            m_posizione += 3;
            m_decisa = true;
        }
        ScegliSeparatore();
    }
    const char sep = m_separatore;
    const auto bianco = [sep](int c) { return c == ' ' || (c == '\t' && sep != '\t'); };

    // The list of the record before, emptied: its room serves the next one.
    QStringList campi = record.campi ? std::move(*record.campi) : QStringList();
    for (;;) {
        campi.clear();
        QString errore;          // a fault of this record alone
        record.grezzo.resize(0); // keeps its room
        record.riga = m_riga;
        bool virgolette = false; // the record used quotes somewhere
        bool pieno = false;      // some field has text
        if (const InPosto semplice = RigaSemplice(record, campi); semplice != InPosto::No) {
            if (semplice == InPosto::Letta) {
                return Letto::Record;
            }
            continue;
        }
        QByteArray campo;
        int c = Prossimo();
        if (c < 0) {
            record.campi = std::move(campi);
            return m_errore ? Esito<Letto>(Fallito(*m_errore)) : Esito<Letto>(Letto::Fine);
        }
        for (;;) {
            // One field: leading blanks, then quoted or plain text.
            campo.clear();
            while (bianco(c)) {
                record.grezzo.append(char(c));
                c = Prossimo();
            }
            if (c == '"') {
                virgolette = true;
                record.grezzo.append('"');
                for (;;) {
                    c = Prossimo();
                    if (c < 0) {
                        return Fallito(
                            Fallisci(record.riga, QStringLiteral("virgolette aperte e mai chiuse")));
                    }
                    if (c == '"') {
                        record.grezzo.append('"');
                        c = Prossimo();
                        if (c != '"') {
                            break;
                        }
                        record.grezzo.append('"');
                        campo.append('"');
                        continue;
                    }
                    if (c == '\n') {
                        ++m_riga;
                        if (campo.endsWith('\r')) {
                            campo.chop(1);
                            record.grezzo.chop(1);
                        }
                    }
                    record.grezzo.append(char(c));
                    campo.append(char(c));
                    if (record.grezzo.size() > kMassimoRecord) {
                        return Fallito(Fallisci(
                            record.riga,
                            QStringLiteral("campo troppo lungo (oltre %1 byte)").arg(kMassimoRecord)));
                    }
                }
                while (bianco(c)) {
                    record.grezzo.append(char(c));
                    c = Prossimo();
                }
                if (c == '\r') {
                    const int dopo = Prossimo();
                    if (dopo == '\n') {
                        c = '\n';
                    } else {
                        c = 'x'; // a lone CR: text after the quotes
                        if (dopo >= 0) {
                            --m_posizione;
                        }
                    }
                }
                if (c >= 0 && c != sep && c != '\n' && errore.isEmpty()) {
                    errore = QStringLiteral("dopo le virgolette che chiudono un campo deve venire \"%1\"")
                                 .arg(sep == '\t' ? QStringLiteral("\\t") : QString(QChar(sep)));
                    // The rest of the line belongs to this faulty record.
                    while (c >= 0 && c != '\n') {
                        c = Prossimo();
                    }
                }
            } else {
                while (c >= 0 && c != sep && c != '\n') {
                    // The byte read, then the run after it up to the separator or the
                    // line end, as far as the block goes: appended at once.
                    const char* inizio = m_blocco.constData() + m_posizione;
                    const char* fine = m_blocco.constData() + m_blocco.size();
                    const char* p = inizio;
                    while (p < fine && *p != sep && *p != '\n') {
                        ++p;
                    }
                    campo.append(char(c));
                    campo.append(inizio, p - inizio);
                    record.grezzo.append(char(c));
                    record.grezzo.append(inizio, p - inizio);
                    m_posizione += p - inizio;
                    if (record.grezzo.size() > kMassimoRecord) {
                        return Fallito(Fallisci(
                            record.riga,
                            QStringLiteral("riga troppo lunga (oltre %1 byte)").arg(kMassimoRecord)));
                    }
                    c = Prossimo();
                }
                if (c == '\n' && campo.endsWith('\r')) {
                    campo.chop(1);
                    record.grezzo.chop(1);
                }
                qsizetype n = campo.size();
                while (n > 0 && bianco(static_cast<unsigned char>(campo[n - 1]))) {
                    --n;
                }
                campo.truncate(n);
            }
            if (errore.isEmpty()) {
                Esito<QString> testo = Decodifica(campo);
                if (testo) {
                    campi.append(std::move(*testo));
                } else {
                    errore = testo.Motivo();
                }
            }
            pieno = pieno || !campo.isEmpty();
            if (c == sep) {
                record.grezzo.append(sep);
                c = Prossimo();
                continue;
            }
            break; // '\n' or the end
        }
        if (c == '\n') {
            ++m_riga;
        }
        if (m_errore) {
            return Fallito(*m_errore); // a read error in the middle of the record
        }
        // Empty lines and lines of separators only (a spreadsheet's blank row).
        if (!pieno && !virgolette && errore.isEmpty()) {
            continue;
        }
        record.campi = errore.isEmpty() ? Esito<QStringList>(std::move(campi))
                                        : Esito<QStringList>(Fallito(Errore{errore}));
        return Letto::Record;
    }
}

QStringList LettoreCsv::Avvisi() const
{
    QStringList avvisi;
    if (m_codifica == Codifica::Windows1252) {
        avvisi << QStringLiteral(
            "Il file non è in UTF-8: è stato letto come Windows-1252 (il \"CSV\" dei fogli "
            "di calcolo).");
    }
    if (m_separatore == ',') {
        avvisi << QStringLiteral("Il file separa i campi con la virgola: letto così (il separatore atteso è "
                                 "\";\").");
    } else if (m_separatore == '\t') {
        avvisi << QStringLiteral(
            "Il file separa i campi con la tabulazione: letto così (il separatore atteso è "
            "\";\").");
    }
    return avvisi;
}

QString Citazione(QStringView testo)
{
    constexpr qsizetype kMassimo = 80;
    QString c;
    qsizetype mostrati = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (mostrati >= kMassimo) {
            c.append(u'…');
            break;
        }
        const QChar ch = testo[i];
        const char16_t u = ch.unicode();
        if (u == u'\n') {
            c.append(QLatin1String("\\n"));
        } else if (u == u'\r') {
            c.append(QLatin1String("\\r"));
        } else if (u == u'\t') {
            c.append(QLatin1String("\\t"));
        } else if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) {
            c.append(QStringLiteral("\\x%1")
                         .arg(unsigned(u), 2, 16, QLatin1Char('0'))
                         .toUpper()
                         .replace(QLatin1String("\\X"), QLatin1String("\\x")));
        } else if (ch.category() == QChar::Other_Format && u != 0xFEFF) {
            // Direction marks and the like would reorder the terminal's line.
            c.append(QStringLiteral("\\u%1")
                         .arg(unsigned(u), 4, 16, QLatin1Char('0'))
                         .toUpper()
                         .replace(QLatin1String("\\U"), QLatin1String("\\u")));
        } else {
            c.append(ch);
        }
        ++mostrati;
    }
    return c;
}
