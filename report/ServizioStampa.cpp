#include "report/ServizioStampa.h"

#include "file/ScritturaIntera.h"
#include "report/DocumentoPdf.h"
#include "report/ModelloStampa.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#ifdef FOLGO_CON_CUPS
#include "report/CodaCups.h"
#include "report/SenzaBloccare.h"

#include <chrono>
#endif

namespace {

const QString kNonComposta = QStringLiteral("la pagina non è stata composta per intero");

// Qt's printer support: the path where the build has no CUPS, or libcups
// cannot be opened.
RisultatoStampa StampaConQt(const PaginaReport& pagina)
{
    const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
    if (predefinita.isNull()) {
        const QStringList installate = QPrinterInfo::availablePrinterNames();
        if (installate.isEmpty()) {
            return {EsitoStampa::NessunaStampante, QString(), QString(), {}};
        }
        return {EsitoStampa::NessunaPredefinita, QString(), QString(), installate};
    }
    RisultatoStampa r{EsitoStampa::Fallita, predefinita.printerName(), QString(), {}};
    QPrinter stampante(predefinita, QPrinter::HighResolution);
    stampante.setDocName(QStringLiteral("Folgo10"));
    stampante.setCreator(QStringLiteral("Folgo10"));
    if (!stampante.isValid()) {
        return r;
    }
    // Drawn once into memory first: a page that does not come out whole
    // never reaches the printer.
    if (PdfDellaPagina(pagina, stampante.pageLayout()).isEmpty()) {
        r.motivo = kNonComposta;
        return r;
    }
    if (DisegnaPagina(stampante, pagina)) {
        r.esito = EsitoStampa::Stampata;
    }
    return r;
}

#ifdef FOLGO_CON_CUPS
using namespace std::chrono_literals;

// One connection or one answer of the print service: past this, it is not answering.
constexpr std::chrono::milliseconds kAttesaServizio = 5s;
// One whole step as the screen waits for it. The service's own limits end a
// step well before; this catches a call that ignores them (a slow name lookup).
constexpr std::chrono::milliseconds kAttesaMassima = 15s;

RisultatoStampa NonHaRisposto(const QString& stampante)
{
    return {EsitoStampa::ServizioMuto,
            stampante,
            QStringLiteral("nessuna risposta in %1 secondi")
                .arg(std::chrono::duration_cast<std::chrono::seconds>(kAttesaMassima).count()),
            {}};
}

std::optional<RicercaCups> Ricerca()
{
    return EseguiSenzaBloccare<RicercaCups>([] { return TrovaPredefinitaCups(kAttesaServizio); },
                                            kAttesaMassima);
}
#endif

} // namespace

RisultatoStampa StampaDiSistema::StampaSullaPredefinita(const PaginaReport& pagina)
{
#ifdef FOLGO_CON_CUPS
    if (CupsDisponibile()) {
        const std::optional<RicercaCups> trovata = Ricerca();
        if (!trovata) {
            return NonHaRisposto(QString());
        }
        if (trovata->esito.esito != EsitoStampa::Stampata) {
            return trovata->esito;
        }
        const DestinazioneCups destinazione = trovata->destinazione;
        // Drawn here, on the GUI thread where the fonts live, on the queue's
        // paper; sent from memory, so a full temporary folder cannot cut it.
        const QByteArray pdf = PdfDellaPagina(pagina, destinazione.foglio.value_or(FoglioPdf()));
        if (pdf.isEmpty()) {
            return {EsitoStampa::Fallita, destinazione.Nome(), kNonComposta, {}};
        }
        const std::optional<RisultatoStampa> inviata = EseguiSenzaBloccare<RisultatoStampa>(
            [destinazione, pdf] { return InviaACups(destinazione, pdf, kAttesaServizio); }, kAttesaMassima);
        return inviata ? *inviata : NonHaRisposto(destinazione.Nome());
    }
#endif
    return StampaConQt(pagina);
}

EsitoSalvataggio StampaDiSistema::SalvaPdf(const PaginaReport& pagina, const QString& percorso,
                                           OpzioniScrittura opzioni)
{
    const QByteArray pdf = PdfDellaPagina(pagina);
    if (pdf.isEmpty()) {
        return Fallito(Errore{kNonComposta});
    }
    return ScriviFileIntero(pdf, percorso, opzioni);
}

RisultatoStampa StampaDiSistema::VerificaServizio()
{
#ifdef FOLGO_CON_CUPS
    if (CupsDisponibile()) {
        const std::optional<RicercaCups> trovata = Ricerca();
        if (!trovata) {
            return NonHaRisposto(QString());
        }
        if (trovata->esito.esito == EsitoStampa::ServizioMuto) {
            return trovata->esito;
        }
    }
#endif
    return {EsitoStampa::Stampata, QString(), QString(), {}};
}
