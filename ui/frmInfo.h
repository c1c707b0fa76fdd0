#pragma once

#include "ui/Schermo.h"

#include <memory>

namespace Ui {
class frmInfo;
}

// Conditions of use, limits of the method, rights and disclaimer.
class frmInfo final : public Schermo
{
    Q_OBJECT

public:
    explicit frmInfo(Procedura& procedura);
    ~frmInfo() override;

private:
    void cmdOk_Click();

    std::unique_ptr<Ui::frmInfo> m_ui;
};
