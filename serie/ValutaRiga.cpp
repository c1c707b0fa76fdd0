#include "serie/ValutaRiga.h"

#include "core/ColonneR1.h"

Esito<RigaValutata, RifiutoRiga> ValutaRiga(const Immissioni& im, DensitaArchivio& archivio)
{
    Esito<ValutazioneCalcolata, RifiutoPasso> esito = ValutaImmissioni(im, archivio);
    if (!esito) {
        const RifiutoPasso& rifiuto = esito.ErroreAvuto();
        return Fallito(RifiutoRiga{rifiuto.avviso,
                                   rifiuto.campo ? std::optional(ColonnaDi(*rifiuto.campo)) : std::nullopt});
    }
    return std::move(*esito);
}

QStringList RisultatiR1Riga(const Esito<RigaValutata, RifiutoRiga>& esito)
{
    if (!esito || !esito->r1) {
        QStringList vuoti;
        for (qsizetype i = 0; i < ColonneRisultatoR1().size(); ++i) {
            vuoti << QString();
        }
        return vuoti;
    }
    return TestiRisultatoR1(*esito->r1);
}
