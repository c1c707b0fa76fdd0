#pragma once

#include "ui/Procedura.h"

#include <QTest>

Q_DECLARE_METATYPE(Schermata)

struct VoceSchermata
{
    Schermata schermata;
    const char* nome; // its form's class
};

// Every screen of the wizard with the name of its form, pair by pair: the
// enum's order says nothing (tst_Procedura checks each name against the
// screen that CreaSchermata builds).
inline constexpr VoceSchermata kOgniSchermata[] = {
    {Schermata::Copy, "frmCopy"},
    {Schermata::Info, "frmInfo"},
    {Schermata::Dimensioni, "frmDimensioni"},
    {Schermata::Posiz, "frmPosiz"},
    {Schermata::Comuni, "frmComuni"},
    {Schermata::Comuni2, "frmComuni2"},
    {Schermata::Tipo, "frmTipo"},
    {Schermata::Risultato, "frmRisultato"},
    {Schermata::Stampa, "frmStampa"},
    {Schermata::R1Struttura, "frmR1Struttura"},
    {Schermata::R1Linee, "frmR1Linee"},
    {Schermata::R1Risultato, "frmR1Risultato"},
    {Schermata::RischioStruttura, "frmRischioStruttura"},
    {Schermata::RischioLinee, "frmRischioLinee"},
    {Schermata::RischioZone, "frmRischioZone"},
    {Schermata::RischioRisultato, "frmRischioRisultato"},
};

// A column "schermata" and one row per screen of the wizard, named after its
// form, for checks that every screen must pass.
inline void RighePerOgniSchermata()
{
    QTest::addColumn<Schermata>("schermata");
    for (const VoceSchermata& voce : kOgniSchermata) {
        QTest::newRow(voce.nome) << voce.schermata;
    }
}
