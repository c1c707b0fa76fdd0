#pragma once

#include "report/Pagina.h"

#include <QString>

class QPrinter;

enum class EsitoStampa
{
    Stampata,         // the page went to the default printer
    NessunaStampante, // no default printer on the system
    Fallita,          // the printer or its spooler refused the page
};

struct RisultatoStampa
{
    EsitoStampa esito = EsitoStampa::Fallita;
    QString stampante; // name of the default printer, when there is one
    QString motivo;    // the spooler's own words for a refusal, when it gives any
};

// Where the report goes: the system's default printer, or a PDF file the
// user asked for. The program hands the system one to the shell; tests put
// their own in its place.
class ServizioStampa
{
public:
    virtual ~ServizioStampa() = default;
    virtual RisultatoStampa StampaSullaPredefinita(const PaginaReport& pagina) = 0;
    // False when the file could not be written.
    virtual bool SalvaPdf(const PaginaReport& pagina, const QString& percorso) = 0;
};

// The default printer through the platform's print system (CUPS on Linux).
class StampaDiSistema final : public ServizioStampa
{
public:
    RisultatoStampa StampaSullaPredefinita(const PaginaReport& pagina) override;
    bool SalvaPdf(const PaginaReport& pagina, const QString& percorso) override;
};

// Paints the page on a printer already set up (printer or PDF) and ends the
// document. False when the painter could not start or the printer reports an
// error once the document has ended.
bool DisegnaPagina(QPrinter& stampante, const PaginaReport& pagina);

// The page layout of a saved PDF: A4 (Letter where the system measures in
// inches), portrait, margins of a quarter inch.
void PreparaPdf(QPrinter& stampante, const QString& percorso);
