#include "tests/kit/StampaFinta.h"

#include <QPrinter>
#include <QWidget>

RisultatoStampa StampaFinta::StampaSullaPredefinita(const PaginaReport& pagina)
{
    pagine.append(pagina);
    cursori.append(schermo ? schermo->cursor().shape() : Qt::ArrowCursor);
    if (m_pdf.isEmpty()) {
        return risposta;
    }
    QPrinter stampante(QPrinter::HighResolution);
    PreparaPdf(stampante, m_pdf);
    if (!DisegnaPagina(stampante, pagina)) {
        return {EsitoStampa::Fallita, QStringLiteral("PDF"), QStringLiteral("file non scritto")};
    }
    return {EsitoStampa::Stampata, QStringLiteral("PDF"), QString()};
}

bool StampaFinta::SalvaPdf(const PaginaReport& pagina, const QString& percorso)
{
    salvate.append({pagina, percorso});
    if (m_pdf.isEmpty()) {
        return salvaRiesce;
    }
    QPrinter stampante(QPrinter::HighResolution);
    PreparaPdf(stampante, percorso);
    return DisegnaPagina(stampante, pagina);
}
