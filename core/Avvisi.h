#pragma once

#include "core/Calcolo.h"
#include "core/Controlli.h"

#include <QString>

// The messages of step 3 (database) and step 4 that both the screens and the
// batch mode give, each with its title and icon.

struct Avviso
{
    Icona icona;
    QString titolo;
    QString testo;

    friend bool operator==(const Avviso&, const Avviso&) = default;
};

// Where the user can give a density of his own when the archive has none: the
// location screen's "Comune non in archivio" button, or the batch's INDICE column.
enum class AltraDensita
{
    ComuneNonInArchivio,
    ColonnaIndice,
};

// The name of the location screen's button for a place of one's own, as its
// tooltip shows it and the messages quote it.
QString NomeComuneNonInArchivio();

// Forward on the location screen with no municipality selected.
Avviso AvvisoNessunComune();
// The archive holds no usable density for the municipality.
Avviso AvvisoDensitaMancante(AltraDensita altra);
// The municipality is not in the archive.
Avviso AvvisoComuneNonInArchivio(const QString& comune, AltraDensita altra);
// The archive could not be opened or listed; `errore` is ArchivioComuni's message.
Avviso AvvisoArchivioNonDisponibile(const QString& errore, AltraDensita altra);
// The province is not one of the state's in the catalogue.
Avviso AvvisoProvinciaSconosciuta(const QString& provincia, const QString& stato, AltraDensita altra);
// A reopened file's assessment uses the density saved in it (`valore`, taken
// `origine` where it was made, `riferimento` its source) for `comune` (as
// shown): the archive here lacks it (`qui` none) or holds another.
Avviso AvvisoDensitaDelFile(const QString& comune, double valore, FonteIndice origine,
                            const QString& riferimento, std::optional<double> qui);
// The density of the record could not be read; `errore` is ArchivioComuni's message.
Avviso AvvisoDensitaIllegibile(const QString& errore);

// A refused step 4 (TipoInesistente or RischioInesistente).
Avviso AvvisoTipo(EsitoTipo esito);
