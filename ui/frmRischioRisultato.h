#pragma once

#include "ui/Schermo.h"

#include <memory>

namespace Ui {
class frmRischioRisultato;
}

struct RisultatoRischio;
class QLabel;

// The 2024 risk, last screen: the events, per zone every component of R
// and F against RT and FT, the structure's verdict, the lightest protection
// for R and for R and F, and the what-if grid with the current case marked.
class frmRischioRisultato final : public Schermo
{
    Q_OBJECT

public:
    explicit frmRischioRisultato(Procedura& procedura);
    ~frmRischioRisultato() override;

private:
    void ComponiTesti(const RisultatoRischio& r);
    void cmdIndietro_Click();
    void cmdStampa_Click();
    void cmdAvanti_Click();

    std::unique_ptr<Ui::frmRischioRisultato> m_ui;
    QLabel* m_conclusione = nullptr;
    QLabel* m_eventi = nullptr;
    QLabel* m_zone = nullptr;
    QLabel* m_griglia = nullptr;
    QLabel* m_letture = nullptr;
};
