#pragma once

#include "ui/Schermo.h"

#include <memory>

namespace Ui {
class frmCopy;
}

// Intro screen: the program's name, a photograph and three sentences.
class frmCopy final : public Schermo
{
    Q_OBJECT

public:
    explicit frmCopy(Procedura& procedura);
    ~frmCopy() override;

private:
    void Command1_Click();

    std::unique_ptr<Ui::frmCopy> m_ui;
};
