#include "location/FileDensita.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>
#include <optional>

namespace {

const QString kProv = QStringLiteral("PROV");
const QString kCitta = QStringLiteral("CITTA");
const QString kCodice = QStringLiteral("CODICE");
const QString kIndice = QStringLiteral("INDICE");

// Fields between ';'. A field may be enclosed in double quotes (a spreadsheet
// writes them around a text that holds a quote or a ';'), with "" for a quote.
// None when a quote is left open or text follows a closing quote.
std::optional<QStringList> Campi(const QString& riga)
{
    QStringList campi;
    qsizetype i = 0;
    const qsizetype n = riga.size();
    while (true) {
        QString campo;
        if (i < n && riga[i] == u'"') {
            ++i;
            bool chiuso = false;
            while (i < n) {
                if (riga[i] == u'"') {
                    if (i + 1 < n && riga[i + 1] == u'"') {
                        campo += u'"';
                        i += 2;
                        continue;
                    }
                    chiuso = true;
                    ++i;
                    break;
                }
                campo += riga[i++];
            }
            if (!chiuso) {
                return std::nullopt;
            }
            while (i < n && (riga[i] == u' ' || riga[i] == u'\t')) {
                ++i;
            }
            if (i < n && riga[i] != u';') {
                return std::nullopt;
            }
        } else {
            while (i < n && riga[i] != u';') {
                campo += riga[i++];
            }
        }
        campi.append(campo.trimmed());
        if (i >= n) {
            break;
        }
        ++i; // the ';'
    }
    return campi;
}

struct Intestazione
{
    qsizetype campi = 0;
    qsizetype prov = -1;
    qsizetype citta = -1;
    qsizetype codice = -1;
    qsizetype indice = -1;
};

// The header's columns, or the reason it is refused.
std::optional<Intestazione> LeggiIntestazione(const QStringList& nomi, QString& errore)
{
    Intestazione t;
    t.campi = nomi.size();
    QHash<QString, qsizetype*> colonne = {
        {kProv, &t.prov}, {kCitta, &t.citta}, {kCodice, &t.codice}, {kIndice, &t.indice}};
    for (qsizetype i = 0; i < nomi.size(); ++i) {
        const QString nome = nomi[i].toUpper();
        if (qsizetype* colonna = colonne.value(nome)) {
            if (*colonna >= 0) {
                errore = QStringLiteral("la colonna %1 compare due volte nell'intestazione").arg(nome);
                return std::nullopt;
            }
            *colonna = i;
        }
    }
    const bool perNome = t.prov >= 0 && t.citta >= 0;
    if (t.indice < 0 || (t.codice < 0 && !perNome)) {
        errore = QStringLiteral("l'intestazione deve essere PROV;CITTA;INDICE oppure CODICE;INDICE "
                                "(trovata \"%1\")")
                     .arg(nomi.join(u';'));
        return std::nullopt;
    }
    return t;
}

QString Campo(const QStringList& campi, qsizetype colonna)
{
    return colonna >= 0 && colonna < campi.size() ? campi[colonna] : QString();
}

QString ChiaveNome(const QString& prov, const QString& citta)
{
    return NomeNormalizzato(prov) + u'\x1f' + NomeNormalizzato(citta);
}

QString Descrizione(const RecordDensita& r)
{
    return QStringLiteral("%1 (%2)").arg(r.citta, r.prov);
}

} // namespace

QString NomeNormalizzato(const QString& nome)
{
    QString n = nome.normalized(QString::NormalizationForm_C);
    for (QChar& c : n) {
        if (c == u'\'' || c == u'\u2019' || c == u'`') {
            c = u'^';
        }
    }
    return n.simplified().toUpper();
}

LetturaValore LeggiValoreDensita(const QString& testo)
{
    // A sign is read so that "-1" is refused for its value, not its form.
    static const QRegularExpression forma(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = testo.trimmed();
    if (t.isEmpty()) {
        return {0.0, QStringLiteral("manca il valore di INDICE")};
    }
    if (!forma.match(t).hasMatch()) {
        return {0.0, QStringLiteral("INDICE non è un numero: \"%1\"").arg(t)};
    }
    bool ok = false;
    const double valore = QString(t).replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(valore)) {
        return {0.0, QStringLiteral("INDICE non è un numero: \"%1\"").arg(t)};
    }
    if (valore <= 0.0) {
        return {0.0, QStringLiteral("INDICE deve essere maggiore di 0: \"%1\"").arg(t)};
    }
    if (valore > kIndiceMassimo) {
        return {0.0, QStringLiteral("INDICE non può superare %1: \"%2\"").arg(kIndiceMassimo).arg(t)};
    }
    return {valore, QString()};
}

LetturaDensita LeggiFileDensita(const QByteArray& contenuto, const QList<RecordDensita>& record)
{
    LetturaDensita esito;
    const auto rifiuta = [&esito](int riga, const QString& motivo) {
        esito.rifiutate.append({riga, motivo});
    };

    QHash<QString, qsizetype> perCodice;
    QHash<QString, QList<qsizetype>> perNome;
    QHash<QString, bool> province;
    for (qsizetype i = 0; i < record.size(); ++i) {
        if (!record[i].codice.isEmpty()) {
            perCodice.insert(record[i].codice.toUpper(), i);
        }
        perNome[ChiaveNome(record[i].prov, record[i].citta)].append(i);
        province.insert(NomeNormalizzato(record[i].prov), true);
    }

    QList<QByteArray> righe = contenuto.split('\n');
    if (!righe.isEmpty() && righe.last().isEmpty()) {
        righe.removeLast();
    }
    if (!righe.isEmpty() && righe.first().startsWith("\xEF\xBB\xBF")) {
        righe.first().remove(0, 3);
    }

    std::optional<Intestazione> intestazione;
    QHash<qsizetype, ValoreDensita> dati; // record -> first value given for it
    for (int numero = 1; numero <= righe.size(); ++numero) {
        QByteArray grezza = righe[numero - 1];
        if (grezza.endsWith('\r')) {
            grezza.chop(1);
        }
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString riga = utf8.decode(grezza);
        if (utf8.hasError()) {
            rifiuta(numero,
                    QStringLiteral("il testo non è in UTF-8 (salvare il file con la codifica UTF-8)"));
            if (numero == 1) {
                return esito;
            }
            continue;
        }
        if (riga.trimmed().isEmpty()) {
            if (numero == 1) {
                rifiuta(numero,
                        QStringLiteral("manca l'intestazione (PROV;CITTA;INDICE oppure CODICE;INDICE)"));
                return esito;
            }
            continue;
        }
        const std::optional<QStringList> campi = Campi(riga);
        if (!campi) {
            rifiuta(numero, QStringLiteral("virgolette non chiuse, o testo dopo le virgolette di chiusura"));
            if (numero == 1) {
                return esito;
            }
            continue;
        }
        if (numero == 1) {
            QString errore;
            intestazione = LeggiIntestazione(*campi, errore);
            if (!intestazione) {
                rifiuta(numero, errore);
                return esito;
            }
            continue;
        }
        const Intestazione& t = *intestazione;
        if (campi->size() > t.campi) {
            rifiuta(numero, QStringLiteral("troppi campi: %1 invece dei %2 dell'intestazione")
                                .arg(campi->size())
                                .arg(t.campi));
            continue;
        }
        // Fields missing at the end: which one is meant cannot be told.
        if (campi->size() < t.campi) {
            rifiuta(numero, QStringLiteral("mancano dei campi: %1 invece dei %2 dell'intestazione")
                                .arg(campi->size())
                                .arg(t.campi));
            continue;
        }

        const QString codice = Campo(*campi, t.codice).toUpper();
        const QString prov = Campo(*campi, t.prov);
        const QString citta = Campo(*campi, t.citta);
        qsizetype trovato = -1; // the record, once found
        QString motivo;
        if (!codice.isEmpty()) {
            if (const auto it = perCodice.constFind(codice); it != perCodice.constEnd()) {
                trovato = *it;
                const RecordDensita& r = record[*it];
                if ((!prov.isEmpty() && NomeNormalizzato(prov) != NomeNormalizzato(r.prov)) ||
                    (!citta.isEmpty() && NomeNormalizzato(citta) != NomeNormalizzato(r.citta))) {
                    trovato = -1;
                    motivo = QStringLiteral("il codice %1 è del comune %2, non di %3 (%4)")
                                 .arg(codice, Descrizione(r), citta, prov);
                }
            } else {
                motivo = QStringLiteral("codice sconosciuto: \"%1\"").arg(codice);
            }
        } else if (t.prov < 0) {
            motivo = QStringLiteral("manca il campo CODICE");
        } else if (prov.isEmpty()) {
            motivo = QStringLiteral("manca il campo PROV");
        } else if (citta.isEmpty()) {
            motivo = QStringLiteral("manca il campo CITTA");
        } else {
            const QList<qsizetype> candidati = perNome.value(ChiaveNome(prov, citta));
            if (candidati.size() == 1) {
                trovato = candidati.first();
            } else if (candidati.size() > 1) {
                motivo = QStringLiteral("il comune %1 (%2) compare più volte nell'archivio: indicarlo con il "
                                        "codice")
                             .arg(citta, prov);
            } else if (!province.contains(NomeNormalizzato(prov))) {
                motivo = QStringLiteral("provincia sconosciuta: \"%1\"").arg(prov);
            } else {
                motivo = QStringLiteral("comune sconosciuto nella provincia %1: \"%2\"").arg(prov, citta);
            }
        }

        const LetturaValore valore = LeggiValoreDensita(Campo(*campi, t.indice));
        if (trovato < 0 || !valore.errore.isEmpty()) {
            QStringList motivi;
            if (!motivo.isEmpty()) {
                motivi << motivo;
            }
            if (!valore.errore.isEmpty()) {
                motivi << valore.errore;
            }
            rifiuta(numero, motivi.join(QStringLiteral("; ")));
            continue;
        }

        if (const auto prima = dati.constFind(trovato); prima != dati.constEnd()) {
            if (prima->valore != valore.valore) {
                rifiuta(numero, QStringLiteral("per %1 la riga %2 dà già un altro valore")
                                    .arg(Descrizione(record[trovato]))
                                    .arg(prima->riga));
            }
            continue;
        }
        dati.insert(trovato, {trovato, valore.valore, numero});
        esito.valori.append({trovato, valore.valore, numero});
    }
    if (!intestazione) {
        rifiuta(1, QStringLiteral("il file è vuoto"));
    } else if (esito.valori.isEmpty() && esito.rifiutate.isEmpty()) {
        rifiuta(2, QStringLiteral("il file non contiene valori dopo l'intestazione"));
    }
    return esito;
}

QString TestoRigaRifiutata(const RigaRifiutata& r)
{
    return QStringLiteral("riga %1: %2").arg(r.riga).arg(r.motivo);
}
