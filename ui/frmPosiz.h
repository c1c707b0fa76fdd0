#pragma once

#include "Schermo.h"

// Placeholder until the screen's design lands.
class frmPosiz final : public Schermo
{
    Q_OBJECT

public:
    explicit frmPosiz(Procedura& procedura);
};
