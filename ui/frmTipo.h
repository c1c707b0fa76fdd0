#pragma once

#include "Schermo.h"

// Placeholder until the screen's design lands.
class frmTipo final : public Schermo
{
    Q_OBJECT

public:
    explicit frmTipo(Procedura& procedura);
};
