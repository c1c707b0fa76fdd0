#pragma once

#include "report/ServizioStampa.h"

#include <QList>
#include <QString>
#include <functional>
#include <utility>

class QWidget;

// Stands in for the user's printer. By default it keeps the pages and answers
// as it is told; with a PDF path it draws each printed page into that file
// (and saved pages into theirs) with the program's own page painter and file
// writer, so a whole pass can run, and be read back, without a print system.
class StampaFinta final : public ServizioStampa
{
public:
    StampaFinta() = default;
    explicit StampaFinta(QString pdf) : m_pdf(std::move(pdf)) {}

    RisultatoStampa StampaSullaPredefinita(const PaginaReport& pagina) override;
    EsitoSalvataggio SalvaPdf(const PaginaReport& pagina, const QString& percorso,
                              OpzioniScrittura opzioni = {}) override;
    RisultatoStampa VerificaServizio() override;

    // Without a PDF path: the answer to every print, and to every save once
    // the answers queued in `prossimiSalvataggi` are used up.
    RisultatoStampa risposta{EsitoStampa::Stampata, QStringLiteral("Ufficio"), QString(), {}};
    EsitoSalvataggio salvataggio = QString();
    QList<EsitoSalvataggio> prossimiSalvataggi;
    // The answer to a check of the print service before the preview.
    RisultatoStampa servizio{EsitoStampa::Stampata, QString(), QString(), {}};

    // The screen whose pointer is noted at each print, and what happens on
    // screen while the printer is busy (none: nothing).
    QWidget* schermo = nullptr;
    std::function<void()> durante;

    QList<PaginaReport> pagine;                      // every page sent to the printer
    QList<Qt::CursorShape> cursori;                  // the pointer of `schermo` meanwhile
    QList<std::pair<PaginaReport, QString>> salvate; // pages saved (or tried), with their paths
    int verifiche = 0;                               // checks of the print service

private:
    QString m_pdf;
};
