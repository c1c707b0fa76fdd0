#pragma once

#include "Schermo.h"

// Placeholder until the screen's design lands.
class frmComuni2 final : public Schermo
{
    Q_OBJECT

public:
    explicit frmComuni2(Procedura& procedura);
};
