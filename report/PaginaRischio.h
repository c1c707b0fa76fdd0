#pragma once

#include "core/ConclusioneRischio.h"
#include "core/Valutazione.h"
#include "report/RigheStampa.h"

#include <QList>
#include <QString>

// The report of a 2024 assessment (CEI EN IEC 62305-2): the page
// "Conclusione" that opens it, and the sheets after the old procedure's page
// (the structure and its lines, one per zone, the what-if grid, the block for
// the technician's signature). The risk is computed afresh from the record;
// none when it was not shown in this run or can no longer be computed.

QList<RigaStampa> PaginaConclusione(const Valutazione& v);
QList<QList<RigaStampa>> FogliRischio(const Valutazione& v);

// Who signs and for whom, each detail on its own line of the signature block.
struct FirmaReport
{
    QString clienteNome;
    QString clienteIndirizzo;
    QString tecnicoNome;
    QString tecnicoIndirizzo;
    QString iscrizione; // the technician's registration number (albo)
    QString commessa;   // the job number
    QString data;       // as the page prints it
    friend bool operator==(const FirmaReport&, const FirmaReport&) = default;
};
QList<RigaStampa> FoglioFirma(const FirmaReport& firma);

// The line the old procedure's page carries above its content in a 2024
// report.
QString RigaProceduraIndicativa();

// "pag. 2 di 7 · Folgo10 1.0.0 · 05/01/2027 · impronta 0123456789ab", at the
// foot of every page.
struct PiedeReport
{
    QString programma;
    QString data;
    QString impronta;
};
void AggiungiPiedi(PaginaReport& pagina, const PiedeReport& piede);
