#include "serie/Colonne.h"

const std::array<VoceColonna, kNumeroColonne>& ColonneIngresso()
{
    static const std::array<VoceColonna, kNumeroColonne> colonne{{
        {Colonna::H, "H", true},
        {Colonna::L, "L", true},
        {Colonna::W, "W", true},
        {Colonna::Posizione, "POSIZIONE", true},
        {Colonna::Stato, "STATO", true},
        {Colonna::Prov, "PROV", true},
        {Colonna::Citta, "CITTA", true},
        {Colonna::Indice, "INDICE", true},
        {Colonna::Tipo, "TIPO", true},
        {Colonna::Rischio, "RISCHIO", true},
        {Colonna::Metallica, "METALLICA", true},
        {Colonna::Cliente, "CLIENTE", false},
        {Colonna::Tecnico, "TECNICO", false},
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
