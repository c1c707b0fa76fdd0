#include "core/Avvisi.h"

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
