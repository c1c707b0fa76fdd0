#pragma once

#include "report/ServizioStampa.h"

#include <QList>
#include <QString>
#include <utility>

class QWidget;

// Stands in for the user's printer. By default it keeps the pages and answers
// as it is told; with a PDF path it draws each printed page into that file
// (and saved pages into theirs) with the program's own page painter, so a
// whole pass can run, and be read back, without a print system.
class StampaFinta final : public ServizioStampa
{
public:
    StampaFinta() = default;
    explicit StampaFinta(QString pdf) : m_pdf(std::move(pdf)) {}

    RisultatoStampa StampaSullaPredefinita(const PaginaReport& pagina) override;
    bool SalvaPdf(const PaginaReport& pagina, const QString& percorso) override;

    // Without a PDF path: the answer to every print and to every save.
    RisultatoStampa risposta{EsitoStampa::Stampata, QStringLiteral("Ufficio"), QString()};
    bool salvaRiesce = true;

    // The screen whose pointer is noted at each print.
    QWidget* schermo = nullptr;

    QList<PaginaReport> pagine;                      // every page sent to the printer
    QList<Qt::CursorShape> cursori;                  // the pointer of `schermo` meanwhile
    QList<std::pair<PaginaReport, QString>> salvate; // pages saved, with their paths

private:
    QString m_pdf;
};
