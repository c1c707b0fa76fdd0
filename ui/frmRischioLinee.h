#pragma once

#include "core/Rischio.h"
#include "ui/Schermo.h"

#include <memory>

namespace Ui {
class frmRischioLinee;
}

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

// The 2024 risk, second screen: the lines entering the structure as a list
// (add, duplicate, remove), each with its sections, its connection (Table
// B.9), its screen, its UW, its entrance bonding and an adjacent structure.
class frmRischioLinee final : public Schermo
{
    Q_OBJECT

public:
    explicit frmRischioLinee(Procedura& procedura);
    ~frmRischioLinee() override;

private:
    void MostraElenco();
    void MostraLinea();
    void MostraTratta();
    // The line on show into the list of lines; see frmRischioStruttura::Leggi.
    bool LeggiLinea(bool avvisa);
    bool LeggiTratta(bool avvisa);
    void Abilita();
    void lstLinee_Click(int riga);
    void lstTratte_Click(int riga);
    void cmdAggiungiLinea_Click();
    void cmdDuplicaLinea_Click();
    void cmdRimuoviLinea_Click();
    void cmdAggiungiTratta_Click();
    void cmdRimuoviTratta_Click();
    void cmdAvanti_Click();
    void cmdIndietro_Click();
    // A line renamed or removed: the zones' references follow.
    void Rinomina(const QString& prima, const std::optional<QString>& dopo);

    std::unique_ptr<Ui::frmRischioLinee> m_ui;
    IngressiRischio m_rischio;
    int m_linea = -1;
    int m_tratta = -1;
    QListWidget* m_elenco = nullptr;
    QPushButton *m_aggiungi = nullptr, *m_duplica = nullptr, *m_rimuovi = nullptr;
    QWidget* m_editore = nullptr;
    QLineEdit* m_nome = nullptr;
    QListWidget* m_tratte = nullptr;
    QPushButton *m_aggiungiTratta = nullptr, *m_rimuoviTratta = nullptr;
    QLineEdit* m_ll = nullptr;
    QComboBox *m_ci = nullptr, *m_ce = nullptr, *m_ct = nullptr;
    QComboBox *m_cld = nullptr, *m_schermo = nullptr, *m_uw = nullptr, *m_peb = nullptr;
    QCheckBox* m_adiacente = nullptr;
    QLineEdit *m_adjL = nullptr, *m_adjW = nullptr, *m_adjH = nullptr;
    QComboBox* m_adjCd = nullptr;
};
