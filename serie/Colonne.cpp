#include "serie/Colonne.h"

#include <algorithm>

namespace {

// Each column's field and member, in the columns' order.
struct VoceCampo
{
    Colonna colonna;
    CampoImmesso campo;
    QString Immissioni::*testo;
};
constexpr VoceCampo kCampi[kNumeroColonne] = {
    {Colonna::H, CampoImmesso::H, &Immissioni::h},
    {Colonna::L, CampoImmesso::L, &Immissioni::l},
    {Colonna::W, CampoImmesso::W, &Immissioni::w},
    {Colonna::Posizione, CampoImmesso::Posizione, &Immissioni::posizione},
    {Colonna::Stato, CampoImmesso::Stato, &Immissioni::stato},
    {Colonna::Prov, CampoImmesso::Provincia, &Immissioni::provincia},
    {Colonna::Citta, CampoImmesso::Comune, &Immissioni::comune},
    {Colonna::Indice, CampoImmesso::Densita, &Immissioni::densita},
    {Colonna::Tipo, CampoImmesso::Tipo, &Immissioni::tipo},
    {Colonna::Rischio, CampoImmesso::Rischio, &Immissioni::rischio},
    {Colonna::Metallica, CampoImmesso::Metallica, &Immissioni::metallica},
    {Colonna::Cliente, CampoImmesso::Cliente, &Immissioni::cliente},
    {Colonna::Tecnico, CampoImmesso::Tecnico, &Immissioni::tecnico},
};

} // namespace

const QString& TestoDi(const Immissioni& im, Colonna c)
{
    return im.*kCampi[static_cast<std::size_t>(c)].testo;
}

QString& TestoDi(Immissioni& im, Colonna c)
{
    return im.*kCampi[static_cast<std::size_t>(c)].testo;
}

Colonna ColonnaDi(CampoImmesso campo)
{
    for (const VoceCampo& voce : kCampi) {
        if (voce.campo == campo) {
            return voce.colonna;
        }
    }
    return Colonna::H;
}

void CompletaImmissioni(Immissioni& im, const TestiR1& r1)
{
    // An empty INDICE is what sends a row to the archive.
    im.luogoPersonalizzato = !im.densita.isEmpty();
    im.sceltaR1.reset();
    im.colonneR1.reset();
    if (std::any_of(r1.begin(), r1.end(), [](const QString& t) { return !t.isEmpty(); })) {
        im.colonneR1 = r1;
    }
}

TestiR1 ColonneR1Di(const Immissioni& im)
{
    if (im.sceltaR1) {
        return ColonneDaIngressiR1(*im.sceltaR1);
    }
    return im.colonneR1.value_or(TestiR1{});
}

const std::array<VoceColonna, kNumeroColonne>& ColonneIngresso()
{
    static const std::array<VoceColonna, kNumeroColonne> colonne{{
        {Colonna::H, ColonnaDelCampo(CampoImmesso::H), true},
        {Colonna::L, ColonnaDelCampo(CampoImmesso::L), true},
        {Colonna::W, ColonnaDelCampo(CampoImmesso::W), true},
        {Colonna::Posizione, ColonnaDelCampo(CampoImmesso::Posizione), true},
        {Colonna::Stato, ColonnaDelCampo(CampoImmesso::Stato), true},
        {Colonna::Prov, ColonnaDelCampo(CampoImmesso::Provincia), true},
        {Colonna::Citta, ColonnaDelCampo(CampoImmesso::Comune), true},
        {Colonna::Indice, ColonnaDelCampo(CampoImmesso::Densita), true},
        {Colonna::Tipo, ColonnaDelCampo(CampoImmesso::Tipo), true},
        {Colonna::Rischio, ColonnaDelCampo(CampoImmesso::Rischio), true},
        {Colonna::Metallica, ColonnaDelCampo(CampoImmesso::Metallica), true},
        {Colonna::Cliente, ColonnaDelCampo(CampoImmesso::Cliente), false},
        {Colonna::Tecnico, ColonnaDelCampo(CampoImmesso::Tecnico), false},
    }};
    return colonne;
}

const QStringList& ColonneRisultato()
{
    static const QStringList colonne = {
        QStringLiteral("AE"), QStringLiteral("CD"),    QStringLiteral("NG"),    QStringLiteral("ND"),
        QStringLiteral("NA"), QStringLiteral("ESITO"), QStringLiteral("ERRORE")};
    return colonne;
}
