#pragma once

#include "Schermo.h"

#include <memory>

namespace Ui {
class frmPosiz;
}

// Step 2: where the structure stands with respect to its surroundings.
class frmPosiz final : public Schermo
{
    Q_OBJECT

public:
    explicit frmPosiz(Procedura& procedura);
    ~frmPosiz() override;

private:
    void cmdAvanti_Click();
    void cmdIndietro_Click();

    std::unique_ptr<Ui::frmPosiz> m_ui;
};
