#include "location/FileDensita.h"

#include "core/Controlli.h"
#include "core/Limiti.h"
#include "file/LettoreCsv.h"
#include "location/Indice.h"

#include <QBuffer>
#include <QHash>
#include <QSet>
#include <cmath>
#include <optional>

namespace {

const QString kProv = QStringLiteral("PROV");
const QString kCitta = QStringLiteral("CITTA");
const QString kCodice = QStringLiteral("CODICE");
const QString kIndice = QStringLiteral("INDICE");
const QString kFonte = QStringLiteral("FONTE");

struct Intestazione
{
    qsizetype campi = 0;
    qsizetype prov = -1;
    qsizetype citta = -1;
    qsizetype codice = -1;
    qsizetype indice = -1;
    qsizetype fonte = -1;
};

// The header's columns, or the reason it is refused.
Esito<Intestazione> LeggiIntestazione(const QStringList& nomi, QChar separatore)
{
    Intestazione t;
    t.campi = nomi.size();
    QHash<QString, qsizetype*> colonne = {
        {kProv, &t.prov}, {kCitta, &t.citta}, {kCodice, &t.codice}, {kIndice, &t.indice}, {kFonte, &t.fonte}};
    for (qsizetype i = 0; i < nomi.size(); ++i) {
        const QString nome = nomi[i].toUpper();
        if (qsizetype* colonna = colonne.value(nome)) {
            if (*colonna >= 0) {
                return Fallito(Errore{QStringLiteral("la colonna %1 compare due volte nell'intestazione")
                                          .arg(Citazione(nome))});
            }
            *colonna = i;
        }
    }
    const bool perNome = t.prov >= 0 && t.citta >= 0;
    if (t.indice < 0 || (t.codice < 0 && !perNome)) {
        return Fallito(Errore{
            QStringLiteral(
                "l'intestazione deve essere PROV;CITTA;INDICE oppure CODICE;INDICE, con FONTE facoltativa "
                "(trovata \"%1\")")
                .arg(Citazione(nomi.join(separatore)))});
    }
    return t;
}

QString CampoDellaRiga(const QStringList& campi, qsizetype colonna)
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

Esito<double> LeggiValoreDensita(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty()) {
        return Fallito(Errore{QStringLiteral("manca il valore di INDICE")});
    }
    // A sign is read so that "-1" is refused for its value, not its form.
    const std::optional<double> valore = NumeroIndice(t);
    if (!valore) {
        return Fallito(Errore{QStringLiteral("INDICE non è un numero: \"%1\"").arg(Citazione(t))});
    }
    if (*valore <= 0.0) {
        return Fallito(Errore{QStringLiteral("INDICE deve essere maggiore di 0: \"%1\"").arg(Citazione(t))});
    }
    // The same limit the custom location screen applies.
    if (*valore > Limite::Indice) {
        return Fallito(Errore{
            QStringLiteral("INDICE non può superare %1: \"%2\"").arg(Limite::Indice).arg(Citazione(t))});
    }
    return *valore;
}

LetturaDensita LeggiFileDensita(QIODevice& file, const QList<RecordDensita>& record)
{
    LetturaDensita esito;
    const auto rifiuta = [&esito](qint64 riga, const QString& motivo) {
        if (esito.rifiutate.size() < LetturaDensita::kMassimoRifiutate) {
            esito.rifiutate.append({riga, motivo});
        } else {
            ++esito.altreRifiutate;
        }
    };

    QHash<QString, qsizetype> perCodice;
    perCodice.reserve(record.size());
    for (qsizetype i = 0; i < record.size(); ++i) {
        if (!record[i].codice.isEmpty()) {
            perCodice.insert(record[i].codice.toUpper(), i);
        }
    }
    // The names' keys, made at the first line keyed by name: normalising
    // every record's names was most of the work of a file keyed by CODICE.
    QHash<QString, QList<qsizetype>> perNome;
    QSet<QString> province;
    bool nomiPronti = false;
    const auto preparaNomi = [&] {
        if (nomiPronti) {
            return;
        }
        nomiPronti = true;
        perNome.reserve(record.size());
        QHash<QString, QString> provinceLette; // each province's name normalised once
        for (qsizetype i = 0; i < record.size(); ++i) {
            auto prov = provinceLette.constFind(record[i].prov);
            if (prov == provinceLette.constEnd()) {
                prov = provinceLette.insert(record[i].prov, NomeNormalizzato(record[i].prov));
                province.insert(*prov);
            }
            perNome[*prov + u'\x1f' + NomeNormalizzato(record[i].citta)].append(i);
        }
    };

    LettoreCsv lettore(file);
    RecordCsv letto;
    std::optional<Intestazione> intestazione;
    QHash<qsizetype, ValoreDensita> dati; // record -> first value given for it
    Esito<LettoreCsv::Letto> lettura = lettore.Leggi(letto);
    for (; lettura && *lettura == LettoreCsv::Letto::Record; lettura = lettore.Leggi(letto)) {
        const qint64 numero = letto.riga;
        if (!letto.campi) {
            rifiuta(numero, letto.campi.Motivo());
            if (!intestazione) {
                break;
            }
            continue;
        }
        const QStringList* campi = &*letto.campi;
        if (!intestazione) {
            Esito<Intestazione> letta = LeggiIntestazione(*campi, lettore.Separatore());
            if (!letta) {
                rifiuta(numero, letta.Motivo());
                break;
            }
            intestazione = std::move(*letta);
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

        const QString codice = CampoDellaRiga(*campi, t.codice).toUpper();
        const QString prov = CampoDellaRiga(*campi, t.prov);
        const QString citta = CampoDellaRiga(*campi, t.citta);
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
                                 .arg(Citazione(codice), Descrizione(r), Citazione(citta), Citazione(prov));
                }
            } else {
                motivo = QStringLiteral("codice sconosciuto: \"%1\"").arg(Citazione(codice));
            }
        } else if (t.prov < 0) {
            motivo = QStringLiteral("manca il campo CODICE");
        } else if (prov.isEmpty()) {
            motivo = QStringLiteral("manca il campo PROV");
        } else if (citta.isEmpty()) {
            motivo = QStringLiteral("manca il campo CITTA");
        } else {
            preparaNomi();
            const QList<qsizetype> candidati = perNome.value(ChiaveNome(prov, citta));
            if (candidati.size() == 1) {
                trovato = candidati.first();
            } else if (candidati.size() > 1) {
                motivo = QStringLiteral("il comune %1 (%2) compare più volte nell'archivio: indicarlo con il "
                                        "codice")
                             .arg(Citazione(citta), Citazione(prov));
            } else if (!province.contains(NomeNormalizzato(prov))) {
                motivo = QStringLiteral("provincia sconosciuta: \"%1\"").arg(Citazione(prov));
            } else {
                motivo = QStringLiteral("comune sconosciuto nella provincia %1: \"%2\"")
                             .arg(Citazione(prov), Citazione(citta));
            }
        }

        const Esito<double> valore = LeggiValoreDensita(CampoDellaRiga(*campi, t.indice));
        if (trovato < 0 || !valore) {
            QStringList motivi;
            if (!motivo.isEmpty()) {
                motivi << motivo;
            }
            if (!valore) {
                motivi << valore.Motivo();
            }
            rifiuta(numero, motivi.join(QStringLiteral("; ")));
            continue;
        }

        if (const auto prima = dati.constFind(trovato); prima != dati.constEnd()) {
            if (prima->valore != *valore) {
                rifiuta(numero, QStringLiteral("per %1 la riga %2 dà già un altro valore")
                                    .arg(Descrizione(record[trovato]))
                                    .arg(prima->riga));
            }
            continue;
        }
        const QString fonte = CampoDellaRiga(*campi, t.fonte).simplified();
        if (fonte.size() > kMassimoFonte) {
            rifiuta(numero, QStringLiteral("FONTE supera %1 caratteri").arg(kMassimoFonte));
            continue;
        }
        // Printed on the page: refused as a typed name is.
        if (const std::optional<QString> carattere = CarattereNonAmmesso(fonte)) {
            rifiuta(numero, QStringLiteral("FONTE contiene %1").arg(*carattere));
            continue;
        }
        dati.insert(trovato, {trovato, *valore, numero, fonte});
        esito.valori.append({trovato, *valore, numero, fonte});
    }
    if (!lettura) {
        // "riga 7: ..." from the reader: the line is its own.
        const QString& errore = lettura.Motivo();
        const qint64 riga = errore.section(u' ', 1, 1).section(u':', 0, 0).toLongLong();
        rifiuta(riga > 0 ? riga : 1, errore.section(QStringLiteral(": "), 1));
    }
    esito.avvisi = lettore.Avvisi();
    if (!intestazione && esito.rifiutate.isEmpty()) {
        rifiuta(1, QStringLiteral("il file è vuoto"));
    } else if (esito.valori.isEmpty() && esito.rifiutate.isEmpty()) {
        rifiuta(2, QStringLiteral("il file non contiene valori dopo l'intestazione"));
    }
    return esito;
}

LetturaDensita LeggiFileDensita(const QByteArray& contenuto, const QList<RecordDensita>& record)
{
    QBuffer b;
    b.setData(contenuto);
    b.open(QIODevice::ReadOnly);
    return LeggiFileDensita(b, record);
}

QString TestoRigaRifiutata(const RigaRifiutata& r)
{
    return QStringLiteral("riga %1: %2").arg(r.riga).arg(r.motivo);
}
