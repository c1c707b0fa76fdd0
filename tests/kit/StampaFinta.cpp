#include "tests/kit/StampaFinta.h"

#include "file/ScritturaIntera.h"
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
    const Esito<QString> scritto = ScriviFileIntero(PdfDellaPagina(pagina), m_pdf);
    if (!scritto) {
        return {EsitoStampa::Fallita, QStringLiteral("PDF"), scritto.Motivo(), {}};
    }
    return {EsitoStampa::Stampata, QStringLiteral("PDF"), QString(), {}};
}

EsitoSalvataggio StampaFinta::SalvaPdf(const PaginaReport& pagina, const QString& percorso,
                                       OpzioniScrittura opzioni)
{
    salvate.append({pagina, percorso});
    if (m_pdf.isEmpty()) {
        return prossimiSalvataggi.isEmpty() ? salvataggio : prossimiSalvataggi.takeFirst();
    }
    return ScriviFileIntero(PdfDellaPagina(pagina), percorso, opzioni);
}

RisultatoStampa StampaFinta::VerificaServizio()
{
    ++verifiche;
    return servizio;
}
