#pragma once

#include "ui/Schermo.h"

#include <memory>

namespace Ui {
class frmComuni2;
}

// Step 3 by hand: state, province and municipality typed, density typed or
// picked. Does not touch the database.
class frmComuni2 final : public Schermo
{
    Q_OBJECT

public:
    explicit frmComuni2(Procedura& procedura);
    ~frmComuni2() override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void cmdAvanti_Click();
    void cmdIndietro_Click();
    void txtStatoPers_GotFocus();

    std::unique_ptr<Ui::frmComuni2> m_ui;
};
