#include "location/DensitaDellUtente.h"

#include "file/LettoreCsv.h"
#include "file/LetturaFile.h"
#include "location/FileDensita.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringBuilder>

namespace {

QString Chiave(const QString& codice, const QString& prov, const QString& citta)
{
    if (!codice.isEmpty()) {
        return u'#' + codice.trimmed().toUpper();
    }
    return NomeNormalizzato(prov) % u'\x1f' % NomeNormalizzato(citta);
}

QByteArray Campo(const QString& testo)
{
    QString t = testo;
    t.replace(u'"', QStringLiteral("\"\""));
    return '"' + t.toUtf8() + '"';
}

// The shortest decimal that reads back as the same double, with the Italian comma.
QString Numero(double valore)
{
    return QString::number(valore, 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
}

} // namespace

Esito<DensitaDellUtente> DensitaDellUtente::Leggi(const QString& percorso)
{
    const QFileInfo info(percorso);
    if (!info.exists() && !info.isSymLink()) {
        return DensitaDellUtente{};
    }
    QFile f(percorso);
    if (const Esito<> aperto = ApriPerLeggere(f); !aperto) {
        return Fallito(aperto.ErroreAvuto());
    }
    const QByteArray testo = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        return Fallito(Errore{f.errorString()});
    }
    return DaTesto(testo);
}

Esito<DensitaDellUtente> DensitaDellUtente::DaTesto(const QByteArray& testo)
{
    QBuffer b;
    b.setData(testo);
    b.open(QIODevice::ReadOnly);
    LettoreCsv lettore(b);
    RecordCsv letto;
    DensitaDellUtente densita;
    int codice = -1, prov = -1, citta = -1, indice = -1, fonte = -1;
    bool intestazione = false;
    const auto riga = [&letto](const QString& motivo) {
        return Fallito(Errore{QStringLiteral("riga %1: %2").arg(letto.riga).arg(motivo)});
    };
    Esito<LettoreCsv::Letto> lettura = lettore.Leggi(letto);
    for (; lettura && *lettura == LettoreCsv::Letto::Record; lettura = lettore.Leggi(letto)) {
        if (!letto.campi) {
            return riga(letto.campi.Motivo());
        }
        const QStringList& campi = *letto.campi;
        if (!intestazione) {
            for (int i = 0; i < campi.size(); ++i) {
                const QString nome = campi[i].trimmed().toUpper();
                int* colonna = nome == u"CODICE"   ? &codice
                               : nome == u"PROV"   ? &prov
                               : nome == u"CITTA"  ? &citta
                               : nome == u"INDICE" ? &indice
                               : nome == u"FONTE"  ? &fonte
                                                   : nullptr;
                if (colonna) {
                    *colonna = i;
                }
            }
            if (indice < 0 || (codice < 0 && (prov < 0 || citta < 0))) {
                return riga(QStringLiteral("l'intestazione deve essere CODICE;PROV;CITTA;INDICE;FONTE"));
            }
            intestazione = true;
            continue;
        }
        const auto campo = [&campi](int i) {
            return i >= 0 && i < campi.size() ? campi[i].trimmed() : QString();
        };
        VoceDensitaUtente voce{campo(codice).toUpper(), campo(prov), campo(citta), 0.0,
                               campo(fonte).simplified()};
        if (voce.codice.isEmpty() && (voce.prov.isEmpty() || voce.citta.isEmpty())) {
            return riga(QStringLiteral("mancano il codice, la provincia o il nome del comune"));
        }
        const Esito<double> valore = LeggiValoreDensita(campo(indice));
        if (!valore) {
            return riga(valore.Motivo());
        }
        voce.valore = *valore;
        densita.Metti(voce);
    }
    if (!lettura) {
        return Fallito(lettura.ErroreAvuto());
    }
    if (!intestazione) {
        return Fallito(Errore{QStringLiteral("il file è vuoto")});
    }
    return densita;
}

const VoceDensitaUtente* DensitaDellUtente::Cerca(const QString& codice, const QString& prov,
                                                  const QString& citta) const
{
    // A value written by hand may name by province and name a record that has a code.
    auto trovata = m_posizioni.constFind(Chiave(codice, prov, citta));
    if (trovata == m_posizioni.constEnd() && !codice.isEmpty()) {
        trovata = m_posizioni.constFind(Chiave({}, prov, citta));
    }
    return trovata == m_posizioni.constEnd() ? nullptr : &m_voci[*trovata];
}

void DensitaDellUtente::Metti(const VoceDensitaUtente& voce)
{
    const QString chiave = Chiave(voce.codice, voce.prov, voce.citta);
    if (const auto trovata = m_posizioni.constFind(chiave); trovata != m_posizioni.constEnd()) {
        m_voci[*trovata] = voce;
        return;
    }
    m_posizioni.insert(chiave, m_voci.size());
    m_voci.append(voce);
}

QByteArray DensitaDellUtente::Testo() const
{
    QByteArray testo = QByteArrayLiteral("CODICE;PROV;CITTA;INDICE;FONTE\r\n");
    for (const VoceDensitaUtente& v : m_voci) {
        testo += Campo(v.codice) + ';' + Campo(v.prov) + ';' + Campo(v.citta) + ';' +
                 Campo(Numero(v.valore)) + ';' + Campo(v.fonte) + "\r\n";
    }
    return testo;
}
