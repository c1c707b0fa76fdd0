#include "serie/DensitaArchivio.h"

#include "location/ArchivioComuni.h"
#include "location/CatalogoTerritorio.h"

namespace {

QString Chiave(const QString& a, const QString& b)
{
    return a + QLatin1Char('\n') + b;
}

} // namespace

DensitaArchivio::DensitaArchivio(QString percorso) : m_percorso(std::move(percorso))
{
    for (const VoceProvincia& voce : TutteLeProvince()) {
        m_regioni.insert(Chiave(voce.stato, voce.provincia), voce.regione);
    }
}

DensitaArchivio::~DensitaArchivio() = default;

DensitaArchivio::Densita DensitaArchivio::Leggi(const QString& stato, const QString& provincia,
                                                const QString& comune)
{
    Densita d;
    const auto regione = m_regioni.constFind(Chiave(stato, provincia));
    if (regione == m_regioni.constEnd()) {
        d.rifiuto = Avviso{Icona::Esclamazione, QStringLiteral("Dato errato"),
                           QStringLiteral("La provincia \"%1\" non è tra quelle dello Stato \"%2\": scrivere "
                                          "Stato e provincia come negli elenchi del passo 3, oppure indicare "
                                          "la densità di fulmini nella colonna INDICE.")
                               .arg(provincia, stato)};
        return d;
    }

    if (!m_archivio && !m_erroreApertura) {
        m_archivio = std::make_unique<ArchivioComuni>(m_percorso);
        m_erroreApertura = m_archivio->Apri();
        m_fonte =
            ArchivioComuni::DellUtente(m_percorso) ? FonteIndice::ArchivioUtente : FonteIndice::Archivio;
    }
    if (m_erroreApertura) {
        d.rifiuto = AvvisoArchivioNonDisponibile(*m_erroreApertura, AltraDensita::ColonnaIndice);
        return d;
    }

    // The record of that state, region, province and name: the row the
    // location screen lists for it.
    const ArchivioComuni::Densita letta = m_archivio->LeggiIndice(stato, *regione, provincia, comune);
    switch (letta.esito) {
    case ArchivioComuni::Densita::Esito::Errore:
        d.rifiuto = AvvisoDensitaIllegibile(letta.errore);
        return d;
    case ArchivioComuni::Densita::Esito::NonTrovato:
        d.rifiuto = AvvisoComuneNonInArchivio(comune, AltraDensita::ColonnaIndice);
        return d;
    case ArchivioComuni::Densita::Esito::Mancante:
        d.rifiuto = AvvisoDensitaMancante(AltraDensita::ColonnaIndice);
        return d;
    case ArchivioComuni::Densita::Esito::Trovata:
        break;
    }
    if (letta.valore == 0.0) {
        d.rifiuto = AvvisoDensitaMancante(AltraDensita::ColonnaIndice);
        return d;
    }
    d.valore = letta.valore;
    d.fonte = m_fonte;
    return d;
}
