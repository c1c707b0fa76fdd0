#include "serie/SerieSalvata.h"

#include "report/NomeFile.h"

FileValutazione FileDaRiga(const Immissioni& im, const Esito<RigaValutata, RifiutoRiga>& esito,
                           const QDateTime& data)
{
    FileValutazione f;
    f.immissioni = im;
    if (esito) {
        RicordaDensitaUsata(f.immissioni, esito->valutazione);
        f.risultati = RisultatiDi(esito->valutazione);
    }
    f.programma = NomeProgramma();
    f.data = data.toUTC();
    return f;
}

QString NomeFileValutazione(qint64 riga, const QString& comune)
{
    return NomePdf(riga, comune).chopped(4) + QLatin1String(kEstensioneValutazione);
}
