#pragma once

#include "Schermo.h"

// Placeholder until the screen's design lands.
class frmRisultato final : public Schermo
{
    Q_OBJECT

public:
    explicit frmRisultato(Procedura& procedura);
};
