#include "core/Controlli.h"

#include "core/Calcolo.h"
#include "core/Numeri.h"

#include <cfloat>

namespace {

const QString TitoloErrore = QStringLiteral("Errore");

RegolaFallita Rifiuto(const QString& messaggio, Campo campo)
{
    return {messaggio, TitoloErrore, Icona::Stop, campo, true};
}

// Point and number rules shared by the three dimensions.
Esito<double, RegolaFallita> Leggi(QStringView testo, Campo campo)
{
    if (testo.contains(u'.')) {
        return Fallito(Rifiuto(MessaggioVirgola(), campo));
    }
    const auto letto = LeggiNumero(testo);
    if (!letto) {
        return Fallito(
            Rifiuto(QStringLiteral("Attenzione: immettere valori numerici per le dimensioni"), campo));
    }
    return *letto;
}

// L and W have no upper limit of their own, but they are stored as floats:
// a value typed in exponent notation beyond that range is refused here.
ControlloDimensioni LatoDiBase(QStringView testo, Campo campo, const QString& nome)
{
    const Esito<double, RegolaFallita> letto = Leggi(testo, campo);
    if (!letto) {
        return Fallito(letto.ErroreAvuto());
    }
    const double valore = *letto;
    if (valore < 0) {
        return Fallito(
            Rifiuto(QStringLiteral("Attenzione: %1 non può assumere valori negativi!").arg(nome), campo));
    }
    if (valore > static_cast<double>(FLT_MAX)) {
        return Fallito(
            Rifiuto(QStringLiteral("Attenzione: %1 supera il valore massimo ammesso").arg(nome), campo));
    }
    return {};
}

} // namespace

QString MessaggioVirgola()
{
    return QStringLiteral("Attenzione: separare i decimali con il carattere 'virgola'");
}

ControlloDimensioni ControllaDimensioni(QStringView h, QStringView l, QStringView w)
{
    const Esito<double, RegolaFallita> letta = Leggi(h, Campo::H);
    if (!letta) {
        return Fallito(letta.ErroreAvuto());
    }
    const double altezza = *letta;
    if (altezza > Limite::Altezza) {
        return Fallito(
            Rifiuto(QStringLiteral("Attenzione: H deve essere inferiore o uguale a %1 metri con questa "
                                   "procedura di calcolo")
                        .arg(Limite::Altezza),
                    Campo::H));
    }
    if (altezza < 0) {
        return Fallito(Rifiuto(QStringLiteral("Attenzione: H non può assumere valori negativi!"), Campo::H));
    }
    if (ControlloDimensioni lato = LatoDiBase(l, Campo::L, QStringLiteral("L")); !lato) {
        return lato;
    }
    if (ControlloDimensioni lato = LatoDiBase(w, Campo::W, QStringLiteral("W")); !lato) {
        return lato;
    }
    // A structure with no collection area (H = 0 with L or W = 0) would give
    // Nd = 0 and a printable "no protection needed" from a slip. A mast
    // (L = W = 0, H > 0) has an area and passes. Judged on the area the step
    // stores, so a value that rounds to a float 0 counts as 0.
    Valutazione prova;
    CalcolaAreaEquivalente(prova, h, l, w);
    if (!(prova.AreaEquivalente > 0)) {
        return Fallito(Rifiuto(MessaggioAreaNulla(), Campo::H));
    }
    return {};
}

QString MessaggioAreaNulla()
{
    return QStringLiteral("Attenzione: con questi valori di H, L e W la struttura non ha area di raccolta. "
                          "Indicare H maggiore di 0, oppure L e W entrambi maggiori di 0");
}

ControlloIndice ControllaIndice(QStringView testo)
{
    if (testo.contains(u'.')) {
        return Fallito(Rifiuto(MessaggioVirgola(), Campo::Indice));
    }
    const auto valore = LeggiNumero(testo);
    if (!valore) {
        return Fallito(RegolaFallita{QStringLiteral("Digitare un valore numerico"),
                                     QStringLiteral("Dato mancante"), Icona::Esclamazione, Campo::Indice,
                                     true});
    }
    if (*valore > Limite::Indice) {
        return Fallito(RegolaFallita{
            QStringLiteral("Valore elevato. Indicare un valore non superiore a %1").arg(Limite::Indice),
            QStringLiteral("Dato errato"), Icona::Esclamazione, Campo::Indice, false});
    }
    if (*valore < 0) {
        return Fallito(RegolaFallita{
            QStringLiteral("E' stato immesso un valore negativo. Digitare un valore non superiore a %1")
                .arg(Limite::Indice),
            QStringLiteral("Dato errato"), Icona::Esclamazione, Campo::Indice, false});
    }
    // No place is without lightning: a density of 0 (also one so small that
    // its stored float is 0) would give Nd = 0 and a verdict from a slip.
    if (static_cast<float>(*valore) == 0.0f) {
        return Fallito(RegolaFallita{QStringLiteral("Digitare un valore maggiore di 0"),
                                     QStringLiteral("Dato errato"), Icona::Esclamazione, Campo::Indice,
                                     false});
    }
    return *valore;
}

ControlloIndice ControllaComunePersonalizzato(QStringView stato, QStringView provincia, QStringView comune,
                                              QStringView indice)
{
    struct Obbligatorio
    {
        QStringView testo;
        Campo campo;
        const char16_t* messaggio;
    };
    const Obbligatorio obbligatori[] = {
        {stato, Campo::Stato, u"Indicare lo Stato in cui si trova il comune scelto"},
        {provincia, Campo::Provincia, u"Indicare la provincia in cui si trova il comune scelto"},
        {comune, Campo::Comune, u"Indicare il comune in cui è ubicata la struttura"},
        {indice, Campo::Indice, u"Indicare il coefficiente relativo al comune scelto"},
    };
    for (const Obbligatorio& voce : obbligatori) {
        // Only a text with no characters at all is empty.
        if (voce.testo.isEmpty()) {
            return Fallito(RegolaFallita{QString::fromUtf16(voce.messaggio), QStringLiteral("Dato mancante"),
                                         Icona::Esclamazione, voce.campo, false});
        }
    }
    return ControllaIndice(indice);
}

std::optional<QString> CarattereNonAmmesso(QStringView testo)
{
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        if (u == 0) {
            return QStringLiteral("il carattere nullo (U+0000)");
        }
        const bool direzione = (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E ||
                               u == 0x200F || u == 0x061C;
        if (direzione) {
            return QStringLiteral("il carattere U+%1, che cambia la direzione del testo")
                .arg(QString::number(u, 16).toUpper().rightJustified(4, u'0'));
        }
    }
    return std::nullopt;
}
