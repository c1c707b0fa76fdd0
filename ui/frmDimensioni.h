#pragma once

#include "Schermo.h"

// Placeholder until the screen's design lands.
class frmDimensioni final : public Schermo
{
    Q_OBJECT

public:
    explicit frmDimensioni(Procedura& procedura);
};
