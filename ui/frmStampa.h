#pragma once

#include "ui/Schermo.h"

#include <memory>
#include <optional>

class QLineEdit;

namespace Ui {
class frmStampa;
}

struct PaginaReport;
struct RisultatoStampa;
class ServizioStampa;

// Print: the client's and technician's texts, and the one-page report on the
// default printer, saved as PDF or shown in Qt's print preview. Stores the two
// texts in the record each time the page is made.
class frmStampa final : public Schermo
{
    Q_OBJECT

public:
    explicit frmStampa(Procedura& procedura);
    ~frmStampa() override;

private:
    // With a 2024 assessment, the signature block's fields; the height they take.
    int PreparaFirma();
    void cmdStampa_Click();
    void cmdSalvaPdf_Click();
    void cmdAnteprima_Click();
    void cmdIndietro_Click();
    // Sends the page to the default destination and says what came of it.
    void Stampa(const PaginaReport& pagina);
    void cmdFine_Click();
    void cmdSalvaValutazione_Click();
    void cmdEsportaOdt_Click();

    // Stores Tecnico and Cliente from the boxes, then composes the page;
    // nothing when the step refuses a text (it is said, and nothing printed or saved).
    std::optional<PaginaReport> PaginaDelRecord();
    // What the last print did, on the screen itself.
    void MostraEsito(const RisultatoStampa& esito);
    // The page did not reach a printer: say why, then offer it as a PDF.
    void OffriPdf(const PaginaReport& pagina, const QString& titolo, const QString& motivo);
    // The save dialog, again after each failed save, until the page is saved
    // or the user cancels.
    void SalvaComePdf(const PaginaReport& pagina);
    ServizioStampa& Servizio();

    std::unique_ptr<Ui::frmStampa> m_ui;
    QLineEdit* m_indirizzoCliente = nullptr;
    QLineEdit* m_commessa = nullptr;
    QLineEdit* m_indirizzoTecnico = nullptr;
    QLineEdit* m_iscrizione = nullptr;
};
