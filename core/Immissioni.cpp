#include "core/Immissioni.h"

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
