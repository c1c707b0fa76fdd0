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

const DensitaArchivio::Elenco& DensitaArchivio::ComuniDi(const QString& stato, const QString& regione,
                                                         const QString& provincia)
{
    const QString chiave = Chiave(Chiave(stato, regione), provincia);
    auto trovato = m_elenchi.find(chiave);
    if (trovato == m_elenchi.end()) {
        const ArchivioComuni::Elenco elenco = m_archivio->ElencaComuni(stato, regione, provincia);
        Elenco e;
        e.errore = elenco.errore;
        for (const QString& comune : elenco.comuni) {
            e.comuni.insert(comune);
        }
        trovato = m_elenchi.insert(chiave, std::move(e));
    }
    return *trovato;
}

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
    }
    if (m_erroreApertura) {
        d.rifiuto = AvvisoArchivioNonDisponibile(*m_erroreApertura, AltraDensita::ColonnaIndice);
        return d;
    }

    const Elenco& elenco = ComuniDi(stato, *regione, provincia);
    if (elenco.errore) {
        d.rifiuto = AvvisoArchivioNonDisponibile(*elenco.errore, AltraDensita::ColonnaIndice);
        return d;
    }
    if (!elenco.comuni.contains(comune)) {
        d.rifiuto = AvvisoComuneNonInArchivio(comune, AltraDensita::ColonnaIndice);
        return d;
    }

    const ArchivioComuni::Densita letta = m_archivio->LeggiIndice(comune);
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
    d.fonte = FonteIndice::Archivio;
    return d;
}
