#include "passi/DensitaArchivio.h"

#include "core/PassoComune.h"
#include "location/ArchivioComuni.h"
#include "location/CatalogoTerritorio.h"

#include <QStringBuilder>

namespace {

QString Chiave(const QString& a, const QString& b)
{
    return a % u'\n' % b;
}

} // namespace

DensitaArchivio::DensitaArchivio(QString percorso, QString densitaUtente, AltraDensita altra)
    : m_percorso(std::move(percorso)), m_densitaUtente(std::move(densitaUtente)), m_altra(altra)
{
    for (const VoceProvincia& voce : TutteLeProvince()) {
        m_regioni.insert(Chiave(voce.stato, voce.provincia), voce.regione);
    }
}

DensitaArchivio::~DensitaArchivio() = default;

Esito<void, Avviso> DensitaArchivio::Passo3(Valutazione& v, const Luogo& luogo)
{
    const auto regione = m_regioni.constFind(Chiave(luogo.stato, luogo.provincia));
    if (regione == m_regioni.constEnd()) {
        return Fallito(AvvisoProvinciaSconosciuta(luogo.provincia, luogo.stato, m_altra));
    }

    if (!m_archivio && !m_erroreApertura) {
        m_archivio = std::make_unique<ArchivioComuni>(m_percorso, m_densitaUtente);
        // A batch looks at the file at most once a second, not at every row.
        m_archivio->ControllaCambiamentiOgni(1000);
        if (const Esito<> aperto = m_archivio->Apri(); !aperto) {
            m_erroreApertura = aperto.ErroreAvuto();
        }
    }
    if (m_erroreApertura) {
        return Fallito(AvvisoArchivioNonDisponibile(m_erroreApertura->testo, m_altra));
    }

    // The record of that state, region, province and name: the row the
    // location screen lists for it.
    const Esito<Conferma, Avviso> passo = PassoComune(
        v, luogo, m_archivio->LeggiIndice(luogo.stato, *regione, luogo.provincia, luogo.comune), m_altra);
    if (!passo) {
        return Fallito(passo.ErroreAvuto());
    }
    return {};
}
