#pragma once

#include "core/Tabelle.h"
#include "ui/Schermo.h"

#include <memory>

namespace Ui {
class frmTipo;
}
class QRadioButton;

// Step 4: structure type, fire risk and, for a metal structure in the open,
// the people and soil around it.
class frmTipo final : public Schermo
{
    Q_OBJECT

public:
    explicit frmTipo(Procedura& procedura);
    ~frmTipo() override;

private:
    void cmbTipo_Click();
    void cmdAvanti_Click();
    void cmdIndietro_Click();
    void AbilitaMetallo(bool abilita);
    OpzioneMetallica OpzioneScelta() const;
    QRadioButton* Opzione(const VoceMetallica& voce) const;

    std::unique_ptr<Ui::frmTipo> m_ui;
};
