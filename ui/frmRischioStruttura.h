#pragma once

#include "ui/Schermo.h"

#include <memory>

namespace Ui {
class frmRischioStruttura;
}

struct IngressiRischio;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The 2024 risk, first screen: the structure (its dimensions from step 1,
// Table A.1's position, the density of step 3 or NSG typed and where it
// comes from), its construction and its protection.
class frmRischioStruttura final : public Schermo
{
    Q_OBJECT

public:
    explicit frmRischioStruttura(Procedura& procedura);
    ~frmRischioStruttura() override;

private:
    void Mostra(const IngressiRischio& r);
    // The screen's fields into `r`; with `avvisa` a field that cannot be
    // read is said and the answer is false, otherwise it keeps its value.
    bool Leggi(IngressiRischio& r, bool avvisa);
    void Abilita();
    void cmdAvanti_Click();
    void cmdIndietro_Click();

    std::unique_ptr<Ui::frmRischioStruttura> m_ui;
    QLabel* m_dimensioni = nullptr;
    QComboBox* m_cd = nullptr;
    QRadioButton* m_daPasso3 = nullptr;
    QRadioButton* m_nsgDigitata = nullptr;
    QLineEdit *m_k = nullptr, *m_nsg = nullptr;
    QLineEdit *m_riferimento = nullptr, *m_data = nullptr, *m_lat = nullptr, *m_lon = nullptr;
    QComboBox *m_ps = nullptr, *m_plps = nullptr, *m_peb = nullptr;
    QLineEdit *m_ptws = nullptr, *m_ks1 = nullptr, *m_rt = nullptr;
    QCheckBox* m_oltre = nullptr;
};
