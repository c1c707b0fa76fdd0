/*
 * Declares the screen that edits zones and their internal systems on a private copy of the risk
 * inputs. Two indices tie the editors to entries of that copy, and Mostra and Leggi methods move
 * data in opposite directions between it and the widgets.
 */
#pragma once

#include "core/Rischio.h"
#include "ui/Schermo.h"

#include <QList>
#include <memory>

namespace Ui {
class frmRischioZone;
}

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

// The 2024 risk, third screen: the zones of the structure as a list (add,
// duplicate, remove), inside or outside, each with every factor of the
// engine's zone and its internal systems as a list. Forward computes.
class frmRischioZone final : public Schermo
{
    Q_OBJECT

public:
    explicit frmRischioZone(Procedura& procedura);
    ~frmRischioZone() override;

private:
    void MostraElenco();
    void MostraZona();
    void MostraImpianto();
    // With `avvisa` an empty or repeated name is reported and the answer is false; without, the
    // old name is kept and reading goes on. It reads the selected system too.
    bool LeggiZona(bool avvisa);
    bool LeggiImpianto(bool avvisa);
    void Abilita();
    void lstZone_Click(int riga);
    void lstImpianti_Click(int riga);
    void cmdAggiungiZona_Click();
    void cmdDuplicaZona_Click();
    void cmdRimuoviZona_Click();
    void cmdAggiungiImpianto_Click();
    void cmdDuplicaImpianto_Click();
    void cmdRimuoviImpianto_Click();
    void cmdAvanti_Click();
    void cmdIndietro_Click();
    void MostraElencoImpianti();

    // The Ui class is only declared here, so the destructor has to be defined in the source file.
    std::unique_ptr<Ui::frmRischioZone> m_ui;
    // The working copy: the record changes only when the screen is left.
    IngressiRischio m_rischio;
    // Position in m_rischio.zone of the zone in the editor, -1 for none.
    int m_zona = -1;
    // Position among that zone's systems, -1 when it has none; it means nothing without m_zona.
    int m_impianto = -1;
    QListWidget* m_elenco = nullptr;
    QPushButton *m_aggiungi = nullptr, *m_duplica = nullptr, *m_rimuovi = nullptr;
    QWidget* m_editore = nullptr;
    QLineEdit* m_nome = nullptr;
    QCheckBox* m_esterna = nullptr;
    QLineEdit *m_tz = nullptr, *m_te = nullptr;
    QComboBox* m_rt = nullptr;
    // One box for each row of the Pam table, in the same order.
    QList<QCheckBox*> m_pam;
    QCheckBox* m_po = nullptr;
    QComboBox *m_rf = nullptr, *m_rp = nullptr;
    QCheckBox *m_esplosione = nullptr, *m_litio = nullptr;
    QComboBox* m_classe = nullptr;
    QLineEdit *m_lt = nullptr, *m_ld = nullptr, *m_lf1 = nullptr, *m_lf2 = nullptr, *m_lo1 = nullptr,
              *m_lo2 = nullptr;
    QCheckBox *m_vita = nullptr, *m_critici = nullptr;
    QLineEdit* m_ft = nullptr;
    QCheckBox* m_tutteLeLinee = nullptr;
    QListWidget* m_lineeZona = nullptr;
    QListWidget* m_impianti = nullptr;
    QPushButton *m_aggiungiImpianto = nullptr, *m_duplicaImpianto = nullptr, *m_rimuoviImpianto = nullptr;
    QWidget* m_editoreImpianto = nullptr;
    QComboBox *m_lineaImpianto = nullptr, *m_uw = nullptr, *m_ks3 = nullptr, *m_pspd = nullptr;
    QLineEdit* m_ks2 = nullptr;
    QCheckBox* m_schermato = nullptr;
};
