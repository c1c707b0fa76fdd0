#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// States, regions and provinces built into the program. Names are compared
// exactly and case-sensitively.

// The state chooser's items, in their order ("ITALIA" first).
QStringList StatiCatalogo();

struct SceltaTerritorio
{
    QStringList voci;
    QString mostrata;
};

struct CambioStato
{
    SceltaTerritorio regioni;
    SceltaTerritorio province;
};

// What the region and province choosers become for a state; none leaves them as they are.
std::optional<CambioStato> RegioniDelloStato(const QString& stato);

// The province chooser for a region; none for "RSM", "SCV" and any unknown text.
std::optional<SceltaTerritorio> ProvinceDellaRegione(const QString& regione);

// The catalogue's row of the municipality list for a province (or "RSM", "SCV").
std::optional<int> RigaPreselezionata(const QString& provincia);

// The name of a province's capital as the municipality list writes it
// ("MASSA" for "MASSA CARRARA", "FORLÌ" for "Forlì"; "SAN MARINO" for "RSM").
std::optional<QString> CapoluogoDi(const QString& provincia);

// The row to select once a province's municipalities are listed: the
// capital's, found by name; the catalogue's row only when the capital is not
// in the list; none for an unknown province or a row past the list's end.
std::optional<int> RigaDaSelezionare(const QString& provincia, const QStringList& comuni);

// Every preselection entry with its province's state and region, in catalogue order.
struct VoceProvincia
{
    QString stato;
    QString regione;
    QString provincia;
    int riga;
    QString capoluogo;
};
QList<VoceProvincia> TutteLeProvince();
