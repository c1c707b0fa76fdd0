#include "file/FormatoTabella.h"

#include "file/LettoreCsv.h"

#include <QByteArray>

FormatoUscita FormatoPerIngresso(QByteArrayView inizio)
{
    inizio = inizio.first(qMin(inizio.size(), kInizioEsaminato));
    if (inizio.startsWith("\xEF\xBB\xBF")) {
        return FormatoUscita::Excel;
    }
    if (const qsizetype lf = inizio.indexOf('\n'); lf > 0 && inizio.at(lf - 1) == '\r') {
        return FormatoUscita::Excel;
    }
    // The first non-ASCII text, up to the end of its field, as the reader
    // decides on it.
    qsizetype i = 0;
    while (i < inizio.size() && static_cast<unsigned char>(inizio.at(i)) < 0x80) {
        ++i;
    }
    if (i == inizio.size()) {
        return FormatoUscita::Unix;
    }
    qsizetype inizioCampo = i;
    while (inizioCampo > 0 && !QByteArrayView(";,\t\n\r\"").contains(inizio.at(inizioCampo - 1))) {
        --inizioCampo;
    }
    qsizetype fine = i;
    while (fine < inizio.size() && !QByteArrayView(";,\t\n\r\"").contains(inizio.at(fine))) {
        ++fine;
    }
    // A field cut by the window's end may end in half a UTF-8 sequence.
    if (fine == inizio.size() && inizio.size() == kInizioEsaminato) {
        while (fine > i && (static_cast<unsigned char>(inizio.at(fine - 1)) & 0xC0) == 0x80) {
            --fine;
        }
        if (fine > i && static_cast<unsigned char>(inizio.at(fine - 1)) >= 0xC0) {
            --fine;
        }
    }
    const QByteArray campo = inizio.sliced(inizioCampo, fine - inizioCampo).toByteArray();
    return LettoreCsv::CodificaDi(campo) == LettoreCsv::Codifica::Windows1252 ? FormatoUscita::Excel
                                                                              : FormatoUscita::Unix;
}

UscitaNelFormato::UscitaNelFormato(QIODevice& destinazione, FormatoUscita formato)
    : m_destinazione(destinazione), m_formato(formato)
{
    open(QIODevice::WriteOnly);
}

qint64 UscitaNelFormato::writeData(const char* dati, qint64 quanti)
{
    // The destination's own reason, for the message of a failed write.
    const auto scrivi = [this](const char* b, qint64 n, qint64 detti) {
        if (m_destinazione.write(b, n) == n) {
            return detti;
        }
        setErrorString(m_destinazione.errorString());
        return qint64(-1);
    };
    if (m_formato == FormatoUscita::Unix) {
        return scrivi(dati, quanti, quanti);
    }
    QByteArray scritti;
    scritti.reserve(quanti + quanti / 16 + 3);
    if (!m_iniziato) {
        scritti += "\xEF\xBB\xBF";
        m_iniziato = true;
    }
    for (qint64 i = 0; i < quanti; ++i) {
        const char c = dati[i];
        if (c == '\n' && !m_ultimoCr) {
            scritti += '\r';
        }
        scritti += c;
        m_ultimoCr = c == '\r';
    }
    return scrivi(scritti.constData(), scritti.size(), quanti);
}
