#pragma once

#include "core/Esito.h"
#include "core/Rischio.h"

#include <QJsonObject>
#include <QJsonValue>

// The assessment file's "rischio" object (docs/formato-folgo10.md): the input
// of the 2024 risk as JSON, every factor a number of its table.

// Every key, defaults included, so the file says what was computed.
QJsonObject RischioInJson(const IngressiRischio& rischio);

// The object back. A missing key, a wrong type, a number out of range, a
// value outside its table (or, for Pam, not a product of its rows), a name
// used twice, or a line that a zone or a system names but that does not
// exist or does not serve the zone is refused with the key's path counted
// from 0, the value found and the values allowed ("il campo
// rischio.zone[0].rf vale 0.3: sono ammessi 1, 0.1, 0.01, 0.001, 0 (Tabella
// B.6)"). Unknown keys are refused too: a misspelt factor would otherwise
// fall back silently to its default.
Esito<IngressiRischio> RischioDaJson(const QJsonValue& rischio);
