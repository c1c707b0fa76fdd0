#pragma once

#include "core/Valutazione.h"

#include <QString>
#include <QStringList>
#include <optional>

// The conclusion of the risk assessment made in the run, which the results
// screen shows beside the old procedure's verdict and the report states: the
// old procedure's verdict is then only indicative (its standard withdrawn).
// The one place of its wording, for every edition of the risk standard.
struct Conclusione
{
    QString norma; // "CEI EN 62305-2:2013"
    QString esito; // "R1 > RT: occorrono misure di protezione"
    bool tollerabile = false;
    QStringList dettagli; // the figures behind it, one line each
};

// None when no risk assessment was made (or the record no longer allows one).
std::optional<Conclusione> ConclusioneDelRischio(const Valutazione& v);

// "Conclusione secondo CEI EN 62305-2:2013; l'esito della procedura CEI 81-1
// a pagina 1 è indicativo (norma ritirata)": the report's line.
QString RigaConclusione(const Conclusione& c);
// The same on the results screen, where the old verdict stands above it.
QString NotaConclusione(const Conclusione& c);
