// The reader of the assessment file's "rischio" object on any JSON: it
// answers the risk input or an Italian phrase naming the key at fault; an
// input it reads, written again, reads back equal and is written the same a
// second time.
#include "fuzz/Verifica.h"
#include "salvataggi/FileRischio.h"

#include <QJsonArray>
#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    const QJsonDocument documento =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n)));
    const QJsonValue rischio =
        documento.isObject() ? QJsonValue(documento.object()) : QJsonValue(documento.array());
    const Esito<IngressiRischio> letto = RischioDaJson(rischio);
    if (!letto) {
        // A phrase the file's refusal quotes after a colon: it names the key.
        const QString& motivo = letto.Motivo();
        VERIFICA(!motivo.isEmpty() && motivo.front().isLower() && !motivo.contains(u'\n'),
                 "reason not a phrase: %s", Mostra(motivo).constData());
        VERIFICA(motivo.contains(QLatin1String("rischio")), "reason names no key: %s",
                 Mostra(motivo).constData());
        return 0;
    }
    const QJsonObject scritto = RischioInJson(*letto);
    const Esito<IngressiRischio> riletto = RischioDaJson(scritto);
    VERIFICA(riletto, "its own output refused: %s", riletto ? "" : Mostra(riletto.Motivo()).constData());
    VERIFICA(*riletto == *letto, "read back differently");
    VERIFICA(RischioInJson(*riletto) == scritto, "written differently the second time");
    return 0;
}
