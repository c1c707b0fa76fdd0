#pragma once

#include "Schermo.h"

// Placeholder until the screen's design lands.
class frmInfo final : public Schermo
{
    Q_OBJECT

public:
    explicit frmInfo(Procedura& procedura);
};
