#include "core/PassoComune.h"

#include "core/Nomi.h"
#include "core/Numeri.h"

Esito<Conferma, Avviso> PassoComune(Valutazione& v, const Luogo& luogo, const Esito<DensitaArchiviata>& letta,
                                    AltraDensita altra)
{
    if (!letta) {
        return Fallito(AvvisoDensitaIllegibile(letta.Motivo()));
    }
    switch (letta->stato) {
    case DensitaArchiviata::Stato::NonTrovato:
        ImpostaIndiceLetto(v, std::nullopt);
        return Fallito(AvvisoComuneNonInArchivio(NomeLeggibile(luogo.comune), altra));
    case DensitaArchiviata::Stato::Mancante:
        ImpostaIndiceLetto(v, std::nullopt);
        return Fallito(AvvisoDensitaMancante(altra));
    case DensitaArchiviata::Stato::Trovata:
        break;
    }
    ImpostaComune(v, luogo, letta->valore, letta->origine);
    v.FonteDensita = letta->fonte;
    return Conferma{luogo.comune, letta->valore};
}

Avviso Conferma::Messaggio() const
{
    return {Icona::Informazione, QStringLiteral("Selezione corretta"),
            QStringLiteral("Per il comune ") + NomeLeggibile(comune) + QStringLiteral(" si hanno ") +
                TestoGenerale(valore) + QStringLiteral(" fulmini all'anno al km².")};
}
