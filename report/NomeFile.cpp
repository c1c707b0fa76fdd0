#include "report/NomeFile.h"

#include "core/Nomi.h"

namespace {

// Refused by Windows file systems, or a folder separator anywhere.
bool Vietato(QChar c)
{
    return c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c);
}

enum class Forma
{
    Leggibile, // as a person writes it: the apostrophe, blanks, accents; refused characters become "-"
    Compatta,  // letters and digits only, one "_" between words
};

// The one rule for putting a place name into a file name: nothing a file
// system refuses, no folder separator, a bounded length, never half a
// character.
QString ParteDiNomeFile(const QString& nome, Forma forma)
{
    QString parte;
    if (forma == Forma::Compatta) {
        bool separatore = false;
        for (const QChar c : nome) {
            if (!c.isLetterOrNumber()) {
                // Blanks, carets, slashes, dots and the rest: one underscore between words.
                separatore = true;
                continue;
            }
            if (separatore && !parte.isEmpty()) {
                parte.append(u'_');
            }
            separatore = false;
            parte.append(c);
            if (parte.size() >= 60) {
                break;
            }
        }
    } else {
        // A typed name can be long: file systems take 255 bytes at most.
        for (const QChar c : NomeLeggibile(nome.simplified().left(80))) {
            parte += Vietato(c) ? QChar(u'-') : c;
        }
        // A leading or trailing dot hides the file or is dropped by some systems.
        while (parte.startsWith(u'.') || parte.startsWith(u' ')) {
            parte.remove(0, 1);
        }
        while (parte.endsWith(u'.') || parte.endsWith(u' ')) {
            parte.chop(1);
        }
    }
    if (!parte.isEmpty() && parte.back().isHighSurrogate()) {
        parte.chop(1);
    }
    return parte;
}

} // namespace

QString NomeFilePdf(const Valutazione& v, QDate giorno)
{
    return NomeFileProposto(v, giorno, QStringLiteral(".pdf"));
}

QString NomeFileProposto(const Valutazione& v, QDate giorno, const QString& estensione)
{
    QStringList parti{QStringLiteral("Folgo10")};
    if (const QString comune = ParteDiNomeFile(v.Comune, Forma::Leggibile); !comune.isEmpty()) {
        parti << comune;
    }
    parti << giorno.toString(Qt::ISODate);
    return parti.join(u' ') + estensione;
}

QString NomePdf(qint64 riga, const QString& comune)
{
    QString nome = ParteDiNomeFile(comune, Forma::Compatta);
    if (nome.isEmpty()) {
        nome = QStringLiteral("comune");
    }
    return QStringLiteral("riga-%1-%2.pdf").arg(riga, 4, 10, QLatin1Char('0')).arg(nome);
}
