#pragma once

#include "Tabelle.h"
#include "Valutazione.h"

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

// Step 1: stores H, L, W (nearest floats) and the equivalent collection area.
// The texts must have passed ControllaDimensioni.
void CalcolaAreaEquivalente(Valutazione& v, QStringView h, QStringView l, QStringView w);

// Step 2.
void ImpostaPosizione(Valutazione& v, Posizione p);

// Step 3, after Indice is stored: writes Nd and NdPasso3 (both left without a
// value when Indice or CoeffPosizione has none).
void CalcolaNd(Valutazione& v);

enum class TipoTrovato
{
    ConClasse,
    Metallico,
    Inesistente
};
struct ClasseTipo
{
    TipoTrovato esito;
    QChar classe; // only with ConClasse
};
ClasseTipo ClasseDaTipo(const QString& tipo);

// None for a fire risk or class that is not in the table.
std::optional<double> NaDaTabella(const QString& rischio, QChar classe);

enum class EsitoTipo
{
    Accettato,          // ordinary type, or metal with OptD/OptE
    Esenzione,          // metal with OptA/OptB/OptC
    TipoInesistente,    // nothing written
    RischioInesistente, // Classe may have been written
};
EsitoTipo ValutaTipo(Valutazione& v, const QString& tipo, const QString& rischio, OpzioneMetallica opzione);

// Message of a refused step 4 (title "Opzione errata").
QString MessaggioTipo(EsitoTipo esito);

// True when no protection is needed: Nd strictly below Na. Missing or
// unreadable texts give the warning.
bool Esito(const Valutazione& v);
QString TestoEsito(const Valutazione& v);
