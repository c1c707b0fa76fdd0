#pragma once

#include "ui/Schermo.h"

#include <memory>

namespace Ui {
class frmRisultato;
}

// Results: the summary of the record, Na and Nd, and the verdict. Reads the
// record only.
class frmRisultato final : public Schermo
{
    Q_OBJECT

public:
    explicit frmRisultato(Procedura& procedura);
    ~frmRisultato() override;

private:
    void ComponiTesti();
    // Room for every text; returns how much taller the window must be.
    int FaiSpazio();
    void cmdHome_Click();
    void cmdIndietro_Click();
    void cmdStampa_Click();
    void cmdAvanti_Click();
    void cmdSalvaValutazione_Click();
    void cmdR1_Click();
    void cmdRischio2024_Click();

    std::unique_ptr<Ui::frmRisultato> m_ui;
};
