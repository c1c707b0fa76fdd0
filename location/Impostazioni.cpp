#include "location/Impostazioni.h"

#include "file/LetturaFile.h"
#include "file/ScritturaIntera.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {

// A settings file is a few hundred bytes; a bigger one is not ours.
constexpr qint64 kMassimo = 1 << 20;

QString Nome(const QString& percorso)
{
    return QDir::toNativeSeparators(percorso);
}

// One value as the INI file writes it: items separated by commas, each bare
// (blanks around it dropped) or between double quotes, with the backslash
// escapes \\ \" \n \r \t \, \; and \xhhhh.
QStringList LeggiValore(QStringView testo)
{
    QStringList parti;
    QString parte;
    bool virgolette = false;
    bool citata = false; // this item had quotes: its blanks are its own
    const auto chiudi = [&] {
        if (!citata) {
            parte = parte.trimmed();
        }
        if (parte.startsWith(QLatin1String("@@"))) {
            parte.remove(0, 1);
        }
        parti << std::exchange(parte, QString());
        citata = false;
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (c == u'\\' && i + 1 < testo.size()) {
            const QChar e = testo[++i];
            switch (e.unicode()) {
            case u'n':
                parte += u'\n';
                break;
            case u'r':
                parte += u'\r';
                break;
            case u't':
                parte += u'\t';
                break;
            case u'x': {
                qsizetype fine = i + 1;
                while (fine < testo.size() && fine < i + 5 &&
                       QStringLiteral("0123456789abcdefABCDEF").contains(testo[fine])) {
                    ++fine;
                }
                bool ok = false;
                const uint codice = testo.mid(i + 1, fine - i - 1).toUInt(&ok, 16);
                if (ok) {
                    parte += QChar(static_cast<char16_t>(codice));
                    i = fine - 1;
                } else {
                    parte += e;
                }
                break;
            }
            default:
                parte += e;
            }
        } else if (c == u'"') {
            if (!virgolette && !citata && parte.trimmed().isEmpty()) {
                parte.clear(); // the blanks before the quotes are no part of it
            }
            virgolette = !virgolette;
            citata = true;
        } else if (!virgolette && citata && c.isSpace()) {
            // nor those after
        } else if (c == u',' && !virgolette) {
            chiudi();
        } else {
            parte += c;
        }
    }
    chiudi();
    return parti;
}

QString Citata(const QString& testo)
{
    QString fuori = QStringLiteral("\"");
    for (const QChar c : testo) {
        switch (c.unicode()) {
        case u'\\':
            fuori += QLatin1String("\\\\");
            break;
        case u'"':
            fuori += QLatin1String("\\\"");
            break;
        case u'\n':
            fuori += QLatin1String("\\n");
            break;
        case u'\r':
            fuori += QLatin1String("\\r");
            break;
        case u'\t':
            fuori += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
                fuori += QStringLiteral("\\x%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            } else {
                fuori += c;
            }
        }
    }
    return fuori + u'"';
}

} // namespace

QMap<QString, QStringList> LeggiImpostazioni(const QByteArray& testo)
{
    QMap<QString, QStringList> valori;
    QString gruppo;
    for (const QByteArray& grezza : testo.split('\n')) {
        const QString riga = QString::fromUtf8(grezza).trimmed();
        if (riga.isEmpty() || riga.startsWith(u';') || riga.startsWith(u'#')) {
            continue;
        }
        if (riga.startsWith(u'[') && riga.endsWith(u']')) {
            gruppo = riga.mid(1, riga.size() - 2).trimmed();
            if (gruppo.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
                gruppo.clear();
            }
            continue;
        }
        const qsizetype uguale = riga.indexOf(u'=');
        if (uguale <= 0) {
            continue;
        }
        const QString chiave = riga.left(uguale).trimmed();
        valori.insert(gruppo.isEmpty() ? chiave : gruppo + u'/' + chiave,
                      LeggiValore(QStringView(riga).mid(uguale + 1)));
    }
    return valori;
}

QByteArray ComponiImpostazioni(const QMap<QString, QStringList>& valori)
{
    // One section per group, in key order; keys without a group under [General].
    QMap<QString, QStringList> righe;
    for (auto it = valori.cbegin(); it != valori.cend(); ++it) {
        const qsizetype barra = it.key().lastIndexOf(u'/');
        const QString gruppo = barra < 0 ? QStringLiteral("General") : it.key().left(barra);
        QStringList citate;
        for (const QString& v : it.value()) {
            citate << Citata(v.startsWith(u'@') ? u'@' + v : v);
        }
        righe[gruppo] << it.key().mid(barra + 1) + u'=' + citate.join(QStringLiteral(", "));
    }
    QByteArray testo;
    for (auto it = righe.cbegin(); it != righe.cend(); ++it) {
        if (!testo.isEmpty()) {
            testo += '\n';
        }
        testo += '[' + it.key().toUtf8() + "]\n";
        for (const QString& r : it.value()) {
            testo += r.toUtf8() + '\n';
        }
    }
    return testo;
}

Impostazioni::Impostazioni(QString percorso) : m_percorso(std::move(percorso)) {}

Esito<Impostazioni::Valori> Impostazioni::Leggi() const
{
    QFile file(m_percorso);
    if (!QFileInfo(m_percorso).isSymLink() && !QFileInfo::exists(m_percorso)) {
        return Valori{};
    }
    const auto illeggibile = [this](const QString& motivo) {
        return Fallito(Errore{QStringLiteral("Il file delle impostazioni \"%1\" non può essere letto: %2.")
                                  .arg(Nome(m_percorso), motivo)});
    };
    if (const Esito<> aperto = ApriPerLeggere(file); !aperto) {
        return illeggibile(aperto.Motivo());
    }
    const QByteArray testo = file.read(kMassimo + 1);
    if (file.error() != QFileDevice::NoError) {
        return illeggibile(file.errorString());
    }
    if (testo.size() > kMassimo) {
        return illeggibile(QStringLiteral("è troppo grande (più di %1 byte)").arg(kMassimo));
    }
    return LeggiImpostazioni(testo);
}

QString Impostazioni::Valore(const QString& chiave) const
{
    return Elenco(chiave).join(QStringLiteral(", "));
}

QStringList Impostazioni::Elenco(const QString& chiave) const
{
    const Esito<Valori> letti = Leggi();
    return letti ? letti->value(chiave) : QStringList();
}

Esito<> Impostazioni::Imposta(const QString& chiave, const QString& valore)
{
    return ImpostaElenco(chiave, {valore});
}

Esito<> Impostazioni::ImpostaElenco(const QString& chiave, const QStringList& valori)
{
    const auto fallito = [this](const QString& testo) {
        m_fallito = true;
        return Fallito(Errore{testo});
    };
    Esito<Valori> letti = Leggi();
    if (!letti) {
        // Written over, the other settings would be lost.
        return fallito(letti.Motivo());
    }
    if (letti->contains(chiave) && letti->value(chiave) == valori) {
        return {};
    }
    letti->insert(chiave, valori);
    const QString cartella = QFileInfo(m_percorso).path();
    if (!QDir().mkpath(cartella)) {
        return fallito(
            QStringLiteral("Impossibile creare la cartella delle impostazioni \"%1\".").arg(Nome(cartella)));
    }
    if (const Esito<QString> scritto = ScriviFileIntero(ComponiImpostazioni(*letti), m_percorso); !scritto) {
        return fallito(QStringLiteral("Impossibile scrivere il file delle impostazioni \"%1\": %2.")
                           .arg(Nome(m_percorso), scritto.Motivo()));
    }
    return {};
}

bool Impostazioni::DaSegnalare()
{
    if (!m_fallito || m_segnalato) {
        return false;
    }
    m_segnalato = true;
    return true;
}
