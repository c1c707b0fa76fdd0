#pragma once

#include "core/Avvisi.h"
#include "core/Calcolo.h"
#include "core/Esito.h"
#include "core/Valutazione.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

class ArchivioComuni;

// Step 3 from the municipality archive for the rows of a batch: the archive
// is opened at the first row that needs it and held, as the location screen
// holds it, until the batch ends.
class DensitaArchivio final
{
public:
    // `densitaUtente`: the user's densities over the list; empty, none.
    // `altra`: the way out its refusals name, the batch's column or, for a
    // file opened in the wizard, the screens' button.
    explicit DensitaArchivio(QString percorso, QString densitaUtente = {},
                             AltraDensita altra = AltraDensita::ColonnaIndice);
    ~DensitaArchivio();
    DensitaArchivio(const DensitaArchivio&) = delete;
    DensitaArchivio& operator=(const DensitaArchivio&) = delete;

    // Step 3 as the location screen takes it once the state, the province
    // (and with it its region) and the municipality are chosen: the density
    // of that listed row's own record, through PassoComune.
    Esito<void, Avviso> Passo3(Valutazione& v, const Luogo& luogo);

private:
    QString m_percorso;
    QString m_densitaUtente;
    AltraDensita m_altra;
    std::unique_ptr<ArchivioComuni> m_archivio;
    std::optional<Errore> m_erroreApertura; // the opening failed: every later row is told so
    QHash<QString, QString> m_regioni;      // "STATO\nPROV" -> region, from the catalogue
};
