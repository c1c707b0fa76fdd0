#include "tests/kit/StampaFinta.h"

#include "report/DocumentoPdf.h"

#include <QWidget>

RisultatoStampa StampaFinta::StampaSullaPredefinita(const PaginaReport& pagina)
{
    pagine.append(pagina);
    cursori.append(schermo ? schermo->cursor().shape() : Qt::ArrowCursor);
    if (durante) {
        durante();
    }
    if (m_pdf.isEmpty()) {
        return risposta;
    }
    const QString motivo = ScriviFileIntero(PdfDellaPagina(pagina), m_pdf);
    if (!motivo.isEmpty()) {
        return {EsitoStampa::Fallita, QStringLiteral("PDF"), motivo, {}};
    }
    return {EsitoStampa::Stampata, QStringLiteral("PDF"), QString(), {}};
}

EsitoSalvataggio StampaFinta::SalvaPdf(const PaginaReport& pagina, const QString& percorso)
{
    salvate.append({pagina, percorso});
    if (m_pdf.isEmpty()) {
        return prossimiSalvataggi.isEmpty() ? salvataggio : prossimiSalvataggi.takeFirst();
    }
    const QString motivo = ScriviFileIntero(PdfDellaPagina(pagina), percorso);
    return {motivo.isEmpty(), motivo};
}

RisultatoStampa StampaFinta::VerificaServizio()
{
    ++verifiche;
    return servizio;
}
