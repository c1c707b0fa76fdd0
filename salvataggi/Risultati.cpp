#include "salvataggi/Risultati.h"

#include "core/Calcolo.h"
#include "core/Numeri.h"

namespace {

QString TestoFonte(std::optional<FonteIndice> fonte)
{
    if (!fonte) {
        return {};
    }
    switch (*fonte) {
    case FonteIndice::Archivio:
        return QStringLiteral("archivio");
    case FonteIndice::ArchivioUtente:
        return QStringLiteral("archivio-utente");
    case FonteIndice::Digitata:
        return QStringLiteral("digitata");
    }
    return {};
}

} // namespace

RisultatiSalvati RisultatiDi(const Valutazione& v)
{
    return {TestoGenerale(v.AreaEquivalente),
            v.CoeffPosizione ? TestoGenerale(*v.CoeffPosizione) : QString(),
            TestoIndice(v),
            v.Nd.value_or(QString()),
            v.Na.value_or(QString()),
            TestoEsito(v),
            TestoFonte(v.Fonte)};
}
