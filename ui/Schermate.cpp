#include "ui/Schermate.h"

#include "ui/frmComuni.h"
#include "ui/frmComuni2.h"
#include "ui/frmCopy.h"
#include "ui/frmDimensioni.h"
#include "ui/frmInfo.h"
#include "ui/frmPosiz.h"
#include "ui/frmR1Linee.h"
#include "ui/frmR1Risultato.h"
#include "ui/frmR1Struttura.h"
#include "ui/frmRischioLinee.h"
#include "ui/frmRischioRisultato.h"
#include "ui/frmRischioStruttura.h"
#include "ui/frmRischioZone.h"
#include "ui/frmRisultato.h"
#include "ui/frmStampa.h"
#include "ui/frmTipo.h"

QWidget* CreaSchermata(Schermata s, Procedura& procedura)
{
    switch (s) {
    case Schermata::Copy:
        return new frmCopy(procedura);
    case Schermata::Info:
        return new frmInfo(procedura);
    case Schermata::Dimensioni:
        return new frmDimensioni(procedura);
    case Schermata::Posiz:
        return new frmPosiz(procedura);
    case Schermata::Comuni:
        return new frmComuni(procedura);
    case Schermata::Comuni2:
        return new frmComuni2(procedura);
    case Schermata::Tipo:
        return new frmTipo(procedura);
    case Schermata::Risultato:
        return new frmRisultato(procedura);
    case Schermata::Stampa:
        return new frmStampa(procedura);
    case Schermata::R1Struttura:
        return new frmR1Struttura(procedura);
    case Schermata::R1Linee:
        return new frmR1Linee(procedura);
    case Schermata::R1Risultato:
        return new frmR1Risultato(procedura);
    case Schermata::RischioStruttura:
        return new frmRischioStruttura(procedura);
    case Schermata::RischioLinee:
        return new frmRischioLinee(procedura);
    case Schermata::RischioZone:
        return new frmRischioZone(procedura);
    case Schermata::RischioRisultato:
        return new frmRischioRisultato(procedura);
    }
    return nullptr;
}
