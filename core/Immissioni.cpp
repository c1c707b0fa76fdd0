#include "core/Immissioni.h"

#include "core/Valutazione.h"

const char* ColonnaDelCampo(CampoImmesso campo)
{
    switch (campo) {
    case CampoImmesso::H:
        return "H";
    case CampoImmesso::L:
        return "L";
    case CampoImmesso::W:
        return "W";
    case CampoImmesso::Posizione:
        return "POSIZIONE";
    case CampoImmesso::Stato:
        return "STATO";
    case CampoImmesso::Provincia:
        return "PROV";
    case CampoImmesso::Comune:
        return "CITTA";
    case CampoImmesso::Densita:
        return "INDICE";
    case CampoImmesso::Tipo:
        return "TIPO";
    case CampoImmesso::Rischio:
        return "RISCHIO";
    case CampoImmesso::Metallica:
        return "METALLICA";
    case CampoImmesso::Cliente:
        return "CLIENTE";
    case CampoImmesso::Tecnico:
        return "TECNICO";
    }
    return "";
}

QString TestoFonteIndice(FonteIndice fonte)
{
    switch (fonte) {
    case FonteIndice::Archivio:
        return QStringLiteral("archivio");
    case FonteIndice::ArchivioUtente:
        return QStringLiteral("archivio-utente");
    case FonteIndice::Digitata:
        break;
    }
    return QStringLiteral("digitata");
}

std::optional<FonteIndice> FonteIndiceDaTesto(const QString& testo)
{
    for (const FonteIndice f : {FonteIndice::Archivio, FonteIndice::ArchivioUtente, FonteIndice::Digitata}) {
        if (testo == TestoFonteIndice(f)) {
            return f;
        }
    }
    return std::nullopt;
}

void RicordaDensitaUsata(Immissioni& im, const Valutazione& v)
{
    im.densitaUsata.reset();
    im.fonte.clear();
    im.riferimento.clear();
    if (v.Indice && v.Fonte) {
        im.densitaUsata = *v.Indice;
        im.fonte = TestoFonteIndice(*v.Fonte);
        im.riferimento = v.FonteDensita;
    }
}
