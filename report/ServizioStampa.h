#pragma once

#include "file/ScritturaIntera.h"
#include "report/EsitoStampa.h"
#include "report/Pagina.h"

#include <QString>
#include <QStringList>

// The file written (another name when one was taken), or the system's reason.
using EsitoSalvataggio = Esito<QString>;

// Where the report goes: the user's default printer, a PDF file, the preview.
// The program hands the system's one to the shell; tests put their own in its
// place. Calls are made on the GUI thread; an implementation that has to wait
// for the print service keeps that thread's events flowing meanwhile and
// bounds the wait.
class ServizioStampa
{
public:
    virtual ~ServizioStampa() = default;
    virtual RisultatoStampa StampaSullaPredefinita(const PaginaReport& pagina) = 0;
    // Never contacts the print service. The file is whole or not there;
    // `opzioni` say what to do with a name that exists (by default a regular
    // file is replaced: the user confirmed it in the file dialog).
    virtual EsitoSalvataggio SalvaPdf(const PaginaReport& pagina, const QString& percorso,
                                      OpzioniScrittura opzioni = {}) = 0;
    // Whether the print service answers, so that Qt's print dialogs, which
    // ask it without a time limit, can be opened. Stampata when they can.
    virtual RisultatoStampa VerificaServizio() = 0;
};

// The default destination through the platform's print system: CUPS, opened
// at print time, where the build has it; Qt's printer support otherwise.
class StampaDiSistema final : public ServizioStampa
{
public:
    RisultatoStampa StampaSullaPredefinita(const PaginaReport& pagina) override;
    EsitoSalvataggio SalvaPdf(const PaginaReport& pagina, const QString& percorso,
                              OpzioniScrittura opzioni = {}) override;
    RisultatoStampa VerificaServizio() override;
};
