#pragma once

#include <QByteArrayView>
#include <QIODevice>

// The form a result table is written in, for the program that opens it:
// Excel, opening a double-clicked CSV, reads UTF-8 only after a byte order
// mark (otherwise the Windows code page: "CANTÃ™"), and Windows tools expect
// CRLF line ends; other programs take plain UTF-8 with LF.
enum class FormatoUscita
{
    Unix,  // UTF-8, LF
    Excel, // a UTF-8 byte order mark, CRLF
};

// The form for a table that came from `inizio` (the first bytes of the input
// file, up to kInizioEsaminato): Excel when the input starts with a byte
// order mark, ends its first line with CRLF, or reads as Windows-1252 (the
// table reader's own decision, LettoreCsv::CodificaDi) where its first
// non-ASCII text lies; Unix otherwise.
inline constexpr qsizetype kInizioEsaminato = 64 * 1024;
FormatoUscita FormatoPerIngresso(QByteArrayView inizio);

// A device that writes through to another in a form: with Excel, the byte
// order mark before the first byte and CRLF for every LF (a CR the text
// already puts before its LF is kept as it is).
class UscitaNelFormato final : public QIODevice
{
public:
    UscitaNelFormato(QIODevice& destinazione, FormatoUscita formato);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* dati, qint64 quanti) override;

private:
    QIODevice& m_destinazione;
    FormatoUscita m_formato;
    bool m_iniziato = false;
    bool m_ultimoCr = false;
};
