#include "core/Avvisi.h"

#include "core/Numeri.h"

namespace {

const QString kDatoMancante = QStringLiteral("Dato mancante");
const QString kSelezionare = QStringLiteral("Selezionare il comune di appartenenza");

// The way out named at the end of a message.
QString Rimedio(AltraDensita altra)
{
    switch (altra) {
    case AltraDensita::ColonnaIndice:
        return QStringLiteral("nella colonna INDICE");
    case AltraDensita::ComuneNonInArchivio:
        break;
    }
    return QStringLiteral("con \"") + NomeComuneNonInArchivio() + QStringLiteral("\"");
}

} // namespace

QString NomeComuneNonInArchivio()
{
    return QStringLiteral("Comune non in archivio");
}

Avviso AvvisoNessunComune()
{
    return {Icona::Esclamazione, kDatoMancante, kSelezionare + QStringLiteral(" nell'elenco dei comuni")};
}

Avviso AvvisoDensitaMancante(AltraDensita altra)
{
    return {Icona::Esclamazione, kDatoMancante,
            kSelezionare +
                QStringLiteral("\nL'archivio non contiene la densità di fulmini a terra per questo comune: "
                               "è possibile indicarla ") +
                Rimedio(altra) + QStringLiteral(".")};
}

Avviso AvvisoComuneNonInArchivio(const QString& comune, AltraDensita altra)
{
    return {Icona::Esclamazione, kDatoMancante,
            kSelezionare + QStringLiteral("\nIl comune ") + comune +
                QStringLiteral(" non è presente nell'archivio: è possibile indicarlo ") + Rimedio(altra) +
                QStringLiteral(".")};
}

Avviso AvvisoProvinciaSconosciuta(const QString& provincia, const QString& stato, AltraDensita altra)
{
    return {
        Icona::Esclamazione, QStringLiteral("Dato errato"),
        QStringLiteral("La provincia \"%1\" non è tra quelle dello Stato \"%2\": scrivere Stato e provincia "
                       "come negli elenchi del passo 3, oppure indicare la densità di fulmini %3.")
            .arg(provincia, stato, Rimedio(altra))};
}

Avviso AvvisoDensitaDelFile(const QString& comune, double valore, FonteIndice origine,
                            const QString& riferimento, std::optional<double> qui)
{
    const QString presa = origine == FonteIndice::Digitata ? QStringLiteral("indicata dall'utente")
                          : origine == FonteIndice::ArchivioUtente
                              ? QStringLiteral("dall'archivio dell'utente")
                              : QStringLiteral("dall'archivio del programma");
    QString testo =
        qui ? QStringLiteral("La valutazione usa la densità di fulmini salvata nel file per il comune %1: %2 "
                             "fulmini all'anno al km², %3 del computer su cui è stata fatta. L'archivio "
                             "dei comuni di questo computer ora ne indica %4.")
                  .arg(comune, TestoGenerale(valore), presa, TestoGenerale(*qui))
            : QStringLiteral(
                  "L'archivio dei comuni di questo computer non ha la densità di fulmini del comune "
                  "%1: la valutazione usa quella salvata nel file, %2 fulmini all'anno al km², %3 "
                  "del computer su cui è stata fatta.")
                  .arg(comune, TestoGenerale(valore), presa);
    if (!riferimento.isEmpty()) {
        testo += QStringLiteral(" Fonte: %1.").arg(riferimento);
    }
    return {Icona::Informazione, QStringLiteral("Densità dal file"), testo};
}

Avviso AvvisoArchivioNonDisponibile(const QString& errore, AltraDensita altra)
{
    return {Icona::Stop, QStringLiteral("Errore"),
            errore + QStringLiteral("\nÈ possibile indicare il comune e la densità di fulmini ") +
                Rimedio(altra) + QStringLiteral(".")};
}

Avviso AvvisoDensitaIllegibile(const QString& errore)
{
    return {Icona::Stop, QStringLiteral("Errore"), errore};
}

Avviso AvvisoTipo(EsitoTipo esito)
{
    return {Icona::Stop, QStringLiteral("Opzione errata"), MessaggioTipo(esito)};
}
