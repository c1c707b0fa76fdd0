#include "salvataggi/Cronologia.h"

#include "core/Nomi.h"

#include "file/ScritturaIntera.h"
#include "file/StessoFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

QStringList FileDellaCartella(const QDir& cartella)
{
    return cartella.entryList({QStringLiteral("*") + QLatin1String(kEstensioneValutazione)}, QDir::Files,
                              QDir::Name | QDir::Reversed);
}

QString TestoData(const QDateTime& data)
{
    return data.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

} // namespace

QString VoceCronologia::Data() const
{
    return TestoData(data);
}

Esito<VoceConservata> ConservaNellaCronologia(const QString& cartella, const FileValutazione& f,
                                              const QString& sostituisci)
{
    const QDir dir(cartella);
    if (!QDir().mkpath(cartella)) {
        return Fallito(Errore{QStringLiteral("Impossibile creare la cartella della cronologia \"%1\".")
                                  .arg(QDir::toNativeSeparators(cartella))});
    }
    QString percorso = sostituisci;
    if (percorso.isEmpty() || !QFileInfo::exists(percorso)) {
        const QString radice = f.data.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
        percorso = dir.filePath(radice + QLatin1String(kEstensioneValutazione));
        for (int n = 2; QFileInfo::exists(percorso); ++n) {
            percorso = dir.filePath(QStringLiteral("%1-%2").arg(radice).arg(n) +
                                    QLatin1String(kEstensioneValutazione));
        }
    }
    const Esito<QString> scritto = ScriviFileIntero(ComponiFileValutazione(f), percorso);
    if (!scritto) {
        return Fallito(
            Errore{QStringLiteral("Impossibile conservare la valutazione nella cronologia (\"%1\"): %2.")
                       .arg(QDir::toNativeSeparators(percorso), scritto.Motivo())});
    }
    VoceConservata conservata{*scritto, {}};
    // Names are no guide to age (a clock once ahead names files after today's):
    // the dates in the files are, as the list shows them.
    if (FileDellaCartella(dir).size() <= kMassimoCronologia) {
        return conservata;
    }
    QList<VoceCronologia> altre = ElencaCronologia(cartella);
    altre.removeIf(
        [&conservata](const VoceCronologia& v) { return StessoFile(v.percorso, conservata.percorso); });
    QStringList rimaste;
    QString motivo;
    for (qsizetype i = kMassimoCronologia - 1; i < altre.size(); ++i) {
        QFile vecchia(altre[i].percorso);
        if (!vecchia.remove()) {
            rimaste << QDir::toNativeSeparators(altre[i].percorso);
            motivo = vecchia.errorString();
        }
    }
    if (!rimaste.isEmpty()) {
        conservata.avviso =
            QStringLiteral("La valutazione è stata conservata nella cronologia, ma %1 delle più "
                           "vecchie oltre le %2 non %3 essere eliminate (\"%4\": %5).")
                .arg(rimaste.size())
                .arg(kMassimoCronologia)
                .arg(rimaste.size() == 1 ? QStringLiteral("ha potuto") : QStringLiteral("hanno potuto"),
                     rimaste.first(), motivo);
    }
    return conservata;
}

QList<VoceCronologia> ElencaCronologia(const QString& cartella)
{
    const QDir dir(cartella);
    QList<VoceCronologia> voci;
    for (const QString& nome : FileDellaCartella(dir)) {
        const QString percorso = dir.filePath(nome);
        const Esito<FileValutazione, FileNonLetto> letto = ApriFileValutazione(percorso);
        if (!letto) {
            continue;
        }
        const Immissioni& im = letto->immissioni;
        voci.append({percorso, letto->data, im.cliente, im.comune,
                     QStringLiteral("%1 × %2 × %3").arg(im.h.trimmed(), im.l.trimmed(), im.w.trimmed()),
                     letto->risultati ? letto->risultati->esito : QString(),
                     im.rischio2024                  ? QStringLiteral("IEC 62305-2:2024")
                     : (im.sceltaR1 || im.colonneR1) ? QStringLiteral("IEC 62305-2:2010")
                                                     : QStringLiteral("CEI 81-1")});
    }
    std::stable_sort(voci.begin(), voci.end(),
                     [](const VoceCronologia& a, const VoceCronologia& b) { return a.data > b.data; });
    return voci;
}

bool CorrispondeA(const VoceCronologia& voce, const QString& testo)
{
    const QString cercato = testo.trimmed();
    if (cercato.isEmpty()) {
        return true;
    }
    for (const QString& campo : {voce.cliente, voce.comune, NomeLeggibile(voce.comune), voce.dimensioni,
                                 voce.esito, voce.norma, TestoData(voce.data)}) {
        if (campo.contains(cercato, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

Esito<> EliminaDallaCronologia(const QString& percorso)
{
    QFile file(percorso);
    if (!file.remove()) {
        return Fallito(Errore{QStringLiteral("Impossibile eliminare \"%1\": %2.")
                                  .arg(QDir::toNativeSeparators(percorso), file.errorString())});
    }
    return {};
}
