#pragma once

#include "Valutazione.h"

// Assessments for the report tests, filled field by field as the wizard
// would leave them.
inline Valutazione ValutazioneTipica()
{
    Valutazione v;
    v.H = 10.0f;
    v.L = 12.5f;
    v.W = 8.0f;
    v.CoeffPosizione = 0.5;
    v.DescrPosizione = QStringLiteral("Situata in un'area con presenza prevalente di strutture più basse");
    v.Indice = 2.5;
    v.Stato = QStringLiteral("ITALIA");
    v.Provincia = QStringLiteral("L^AQUILA");
    v.Comune = QStringLiteral("SULMONA");
    v.Nd = QStringLiteral("0,00108");
    v.NdPasso3 = v.Nd;
    v.Classe = QStringLiteral("C");
    v.Na = QStringLiteral("0,10000");
    v.Tipo = QStringLiteral("Scuole");
    v.RischioIncendio = QStringLiteral("Ordinario");
    v.Cliente = QStringLiteral("Comune di Sulmona, via Roma 1");
    v.Tecnico = QStringLiteral("Ing. Maria Rossi");
    return v;
}

// A metal structure in the open under the exemption.
inline Valutazione ValutazioneEsente()
{
    Valutazione v = ValutazioneTipica();
    v.Tipo = QStringLiteral("Strutture metalliche all'aperto");
    v.RischioIncendio.clear();
    v.Na = QStringLiteral("0,1");
    v.Nd = QStringLiteral("0");
    v.CoeffPosizione = 2.0;
    return v;
}
