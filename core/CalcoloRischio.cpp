#include "core/CalcoloRischio.h"

#include "core/ControlliRischio.h"
#include "core/ProtezioneMinima.h"
#include "core/ValutaRischio.h"

Esito<RisultatoRischio> CalcolaRischio(const IngressiRischio& ingressi)
{
    if (const Esito<> controllo = ControllaIngressiRischio(ingressi); !controllo) {
        return Fallito(controllo.ErroreAvuto());
    }
    RisultatoRischio risultato = ValutaRischio(ingressi);
    risultato.protezione_minima_R = CercaProtezioneMinima(ingressi, false);
    risultato.protezione_minima = CercaProtezioneMinima(ingressi, true);
    risultato.griglia = CalcolaGrigliaSeNoi(ingressi);
    return risultato;
}
