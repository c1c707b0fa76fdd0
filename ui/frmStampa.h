#pragma once

#include "Schermo.h"

// Placeholder until the screen's design lands.
class frmStampa final : public Schermo
{
    Q_OBJECT

public:
    explicit frmStampa(Procedura& procedura);
};
