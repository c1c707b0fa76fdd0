#pragma once

#include "ui/Schermo.h"

#include <memory>
#include <optional>

namespace Ui {
class frmR1Linee;
}

struct IngressiR1;
struct LineaR1;
class QCheckBox;
class QComboBox;
class QLineEdit;

// R1, second screen: the power line ("energia") and the telecommunication
// line ("telecom") entering the structure, each present or not, with the
// structure at its far end if any. Forward computes R1; both ways keep the
// choices in the record.
class frmR1Linee final : public Schermo
{
    Q_OBJECT

public:
    explicit frmR1Linee(Procedura& procedura);
    ~frmR1Linee() override;

private:
    // One frame's controls, found by their names' common part.
    struct Controlli
    {
        QString nome; // "di energia", "di telecomunicazione"
        QCheckBox* presente;
        QLineEdit* lunghezza;
        QComboBox *ci, *ce, *ct, *schermo, *uw, *cld, *spd;
        QCheckBox *avvisi, *isolamento, *restrizioni;
        QCheckBox* adiacente;
        QLineEdit *adjL, *adjW, *adjH;
        QComboBox* adjCd;
    };
    Controlli Trova(const QString& linea, const QString& nome) const;
    void Prepara(const Controlli& c);
    void Abilita(const Controlli& c);
    void Mostra(const Controlli& c, const std::optional<LineaR1>& linea);
    // The line as typed; fields that cannot be read keep `prima`'s values, or
    // with `avvisa` the refusal is shown and the answer is false.
    bool Leggi(const Controlli& c, const std::optional<LineaR1>& prima, bool avvisa,
               std::optional<LineaR1>& linea);
    bool LeggiTutto(IngressiR1& ingressi, bool avvisa);
    // Both frames wide enough for every chooser, side by side or stacked,
    // in a scroll area where the display is too small; answers the size.
    QSize Disponi();
    void cmdAvanti_Click();
    void cmdIndietro_Click();

    std::unique_ptr<Ui::frmR1Linee> m_ui;
    Controlli m_energia;
    Controlli m_telecom;
};
