#pragma once

#include "Schermo.h"

// Placeholder until the screen's design lands.
class frmCopy final : public Schermo
{
    Q_OBJECT

public:
    explicit frmCopy(Procedura& procedura);
};
