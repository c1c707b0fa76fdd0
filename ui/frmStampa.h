#pragma once

#include "ui/Schermo.h"

#include <memory>

namespace Ui {
class frmStampa;
}

struct PaginaReport;
class ServizioStampa;

// Print: the client's and technician's texts, and the one-page report on the
// default printer. Stores the two texts in the record at each print.
class frmStampa final : public Schermo
{
    Q_OBJECT

public:
    explicit frmStampa(Procedura& procedura);
    ~frmStampa() override;

private:
    void cmdStampa_Click();
    void cmdIndietro_Click();
    void cmdFine_Click();

    // No printer, or a failed print: say so, then offer the page as a PDF.
    void OffriPdf(const PaginaReport& pagina, const QString& motivo);
    ServizioStampa& Servizio();

    std::unique_ptr<Ui::frmStampa> m_ui;
};
