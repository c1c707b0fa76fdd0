#pragma once

#include "core/Calcolo.h"
#include "core/Valutazione.h"

#include <QString>

// Assessments for tests and benchmarks, built by running the wizard's own
// steps on the inputs a user would give, so that every field agrees with the
// rules.
struct DatiValutazione
{
    QString h = QStringLiteral("10");
    QString l = QStringLiteral("12,5");
    QString w = QStringLiteral("8");
    Posizione posizione = Posizione::Option2;
    Luogo luogo{QStringLiteral("ITALIA"), QStringLiteral("L^AQUILA"), QStringLiteral("SULMONA")};
    double indice = 2.5;
    FonteIndice fonte = FonteIndice::Archivio;
    QString tipo = QStringLiteral("Scuole");
    QString rischio = QStringLiteral("Ordinario");
    OpzioneMetallica metallo = OpzioneMetallica::OptA;
    QString cliente;
    QString tecnico;
};

// The record as the wizard leaves it once its steps 1 to `passi` (1 to 4)
// have gone forward on these inputs; the print screen's texts come with the
// whole pass only.
inline Valutazione ValutazioneFinoAlPasso(const DatiValutazione& d, int passi)
{
    Valutazione v;
    if (passi >= 1) {
        CalcolaAreaEquivalente(v, d.h, d.l, d.w);
    }
    if (passi >= 2) {
        ImpostaPosizione(v, d.posizione);
    }
    if (passi >= 3) {
        ImpostaComune(v, d.luogo, d.indice, d.fonte);
    }
    if (passi >= 4) {
        ValutaTipo(v, d.tipo, d.rischio, d.metallo);
    }
    return v;
}

inline Valutazione CostruisciValutazione(const DatiValutazione& d)
{
    Valutazione v = ValutazioneFinoAlPasso(d, 4);
    v.Cliente = d.cliente;
    v.Tecnico = d.tecnico;
    return v;
}

// The 10 x 10 x 10 m isolated structure (Option3) that the screen tests walk
// through: AreaEquivalente 4127,43 m², CoeffPosizione 1.
inline DatiValutazione DatiCuboIsolato()
{
    DatiValutazione d;
    d.h = d.l = d.w = QStringLiteral("10");
    d.posizione = Posizione::Option3;
    return d;
}

// A school of 10 x 12,5 x 8 m among lower buildings in SULMONA (L^AQUILA),
// density 2,5: Nd 0,00520, Na 0,10000, no protection needed.
inline DatiValutazione DatiTipici()
{
    DatiValutazione d;
    d.cliente = QStringLiteral("Comune di Sulmona, via Roma 1");
    d.tecnico = QStringLiteral("Ing. Maria Rossi");
    return d;
}

inline Valutazione ValutazioneTipica()
{
    return CostruisciValutazione(DatiTipici());
}

// A metal structure in the open on a hilltop, under the exemption: Na "0,1", Nd "0".
inline Valutazione ValutazioneEsente()
{
    DatiValutazione d = DatiTipici();
    d.posizione = Posizione::Option4;
    d.tipo = TipoMetallico();
    d.metallo = OpzioneMetallica::OptA;
    return CostruisciValutazione(d);
}

// The record as the R1 screens leave it once their result has been shown:
// the choices stored and R1 marked as computed.
inline Valutazione ConR1(Valutazione v, const IngressiR1& ingressi)
{
    v.R1 = ingressi;
    v.R1Calcolato = true;
    return v;
}

// Every choice away from its default, both lines, one with a structure at its end.
inline IngressiR1 SceltaR1Completa()
{
    IngressiR1 r;
    r.lps = ClasseLps::II;
    r.misure.isolamento = true;
    r.misure.restrizioni = true;
    r.suolo = Suolo::Ghiaia;
    r.antincendio = Antincendio::Automatiche;
    r.pericolo = Pericolo::EvacuazioneDifficile;
    r.uso = UsoStruttura::Spettacolo;
    r.ore = 2190.5;
    LineaR1 e;
    e.lunghezza = 350;
    e.lunghezzaNota = true;
    e.installazione = Installazione::InterrataMagliata;
    e.ambiente = AmbienteLinea::UrbanoAlto;
    e.tipo = TipoLinea::AltaTensione;
    e.condizione = CondizioneLinea::InterfacceIsolanti;
    e.schermo = SchermoLinea::Rs1;
    e.tenuta = TensioneTenuta::kV6;
    e.spd = LivelloSpd::MiglioreI_001;
    e.misure.avvisi = true;
    e.adiacente = StrutturaAdiacente{20, 10, 7.5, Posizione::Option4};
    r.energia = e;
    LineaR1 t;
    t.schermo = SchermoLinea::Rs5_20;
    r.telecom = t;
    return r;
}
