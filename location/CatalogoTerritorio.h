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

// Row of the municipality list to preselect for a province (or "RSM", "SCV").
std::optional<int> RigaPreselezionata(const QString& provincia);

// Every preselection entry with its province's state and region, in catalogue order.
struct VoceProvincia
{
    QString stato;
    QString regione;
    QString provincia;
    int riga;
};
QList<VoceProvincia> TutteLeProvince();
