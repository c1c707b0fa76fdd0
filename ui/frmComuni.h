#pragma once

#include "Schermo.h"

// Placeholder until the screen's design lands.
class frmComuni final : public Schermo
{
    Q_OBJECT

public:
    explicit frmComuni(Procedura& procedura);
};
