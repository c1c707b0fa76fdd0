#include "serie/ValutaRiga.h"

#include "core/Calcolo.h"
#include "core/Controlli.h"
#include "core/Numeri.h"
#include "core/R1.h"
#include "core/Tabelle.h"
#include "report/Pagina.h"
#include "serie/DensitaArchivio.h"

namespace {

const QString kDatoErrato = QStringLiteral("Dato errato");
const QString kOpzioneErrata = QStringLiteral("Opzione errata");

// One step of the row: passed, or the row's refusal.
using Passo = Esito<void, RifiutoRiga>;

Colonna ColonnaDelCampo(Campo campo)
{
    switch (campo) {
    case Campo::H:
        return Colonna::H;
    case Campo::L:
        return Colonna::L;
    case Campo::W:
        return Colonna::W;
    case Campo::Stato:
        return Colonna::Stato;
    case Campo::Provincia:
        return Colonna::Prov;
    case Campo::Comune:
        return Colonna::Citta;
    case Campo::Indice:
        return Colonna::Indice;
    }
    return Colonna::H;
}

RifiutoRiga DaRegola(const RegolaFallita& regola)
{
    return {{regola.icona, regola.titolo, regola.testo}, ColonnaDelCampo(regola.campo)};
}

// A screen field takes no more than its length; a longer text could never
// have been typed there. The refusal of one over `massimo`.
RifiutoRiga TroppoLungo(Colonna colonna, int massimo)
{
    return {{Icona::Esclamazione, kDatoErrato,
             QStringLiteral("Il testo della colonna %1 supera i %2 caratteri ammessi")
                 .arg(QString::fromLatin1(ColonneIngresso()[static_cast<std::size_t>(colonna)].nome))
                 .arg(massimo)},
            colonna};
}

std::optional<Posizione> LeggiPosizione(const QString& testo)
{
    // "1" to "4", in the order of step 2's options.
    for (std::size_t i = 0; i < OpzioniPosizione().size(); ++i) {
        if (testo.size() == 1 && testo.front() == QChar(char16_t(u'1' + i))) {
            return OpzioniPosizione()[i].id;
        }
    }
    return std::nullopt;
}

std::optional<OpzioneMetallica> LeggiMetallica(const QString& testo)
{
    return MetallicaDaLettera(testo);
}

Passo Passo1(const RigaSerie& riga, Valutazione& v)
{
    for (Colonna c : {Colonna::H, Colonna::L, Colonna::W}) {
        if (riga[c].size() > Lunghezza::Dimensione) {
            return Fallito(TroppoLungo(c, Lunghezza::Dimensione));
        }
    }
    if (const ControlloDimensioni controllo =
            ControllaDimensioni(riga[Colonna::H], riga[Colonna::L], riga[Colonna::W]);
        !controllo) {
        return Fallito(DaRegola(controllo.ErroreAvuto()));
    }
    CalcolaAreaEquivalente(v, riga[Colonna::H], riga[Colonna::L], riga[Colonna::W]);
    return {};
}

Passo Passo2(const RigaSerie& riga, Valutazione& v)
{
    const auto posizione = LeggiPosizione(riga[Colonna::Posizione]);
    if (!posizione) {
        return Fallito(RifiutoRiga{
            {Icona::Stop, kOpzioneErrata,
             QStringLiteral("Indicare nella colonna POSIZIONE il numero da 1 a 4 della posizione, "
                            "nell'ordine delle opzioni del passo 2")},
            Colonna::Posizione});
    }
    ImpostaPosizione(v, *posizione);
    return {};
}

Passo Passo3(const RigaSerie& riga, Valutazione& v, DensitaArchivio& archivio)
{
    const Luogo luogo{riga[Colonna::Stato], riga[Colonna::Prov], riga[Colonna::Citta]};
    if (riga[Colonna::Indice].isEmpty()) {
        if (const Esito<void, Avviso> passo = archivio.Passo3(v, luogo); !passo) {
            return Fallito(RifiutoRiga{passo.ErroreAvuto(), Colonna::Citta});
        }
        return {};
    }
    // A density of one's own: the custom location screen.
    for (Colonna c : {Colonna::Stato, Colonna::Prov, Colonna::Citta}) {
        if (riga[c].size() > Lunghezza::Luogo) {
            return Fallito(TroppoLungo(c, Lunghezza::Luogo));
        }
    }
    const ControlloIndice controllo =
        ControllaComunePersonalizzato(luogo.stato, luogo.provincia, luogo.comune, riga[Colonna::Indice]);
    if (!controllo) {
        return Fallito(DaRegola(controllo.ErroreAvuto()));
    }
    ImpostaComune(v, luogo, *controllo, FonteIndice::Digitata);
    return {};
}

Passo Passo4(const RigaSerie& riga, Valutazione& v)
{
    const QString& testo = riga[Colonna::Metallica];
    const auto metallica = LeggiMetallica(testo);
    // The screen always has one metal option selected; the type and the fire
    // risk are checked first, as there.
    const EsitoTipo esito = ValutaTipo(v, riga[Colonna::Tipo], riga[Colonna::Rischio],
                                       metallica.value_or(OpzioneMetallica::OptA));
    if (esito == EsitoTipo::TipoInesistente || esito == EsitoTipo::RischioInesistente) {
        return Fallito(RifiutoRiga{AvvisoTipo(esito),
                                   esito == EsitoTipo::TipoInesistente ? Colonna::Tipo : Colonna::Rischio});
    }
    const bool metallico = riga[Colonna::Tipo] == TipoMetallico();
    if (metallico && !metallica) {
        return Fallito(RifiutoRiga{
            {Icona::Stop, kOpzioneErrata,
             QStringLiteral("Per le strutture metalliche all'aperto indicare nella colonna METALLICA "
                            "una lettera da A a E, nell'ordine delle opzioni del passo 4")},
            Colonna::Metallica});
    }
    if (!metallico && !testo.isEmpty()) {
        return Fallito(RifiutoRiga{{Icona::Stop, kOpzioneErrata,
                                    QStringLiteral("La colonna METALLICA va lasciata vuota per le strutture "
                                                   "diverse da \"%1\"")
                                        .arg(TipoMetallico())},
                                   Colonna::Metallica});
    }
    return {};
}

Passo Intestazione(const RigaSerie& riga, Valutazione& v)
{
    for (Colonna c : {Colonna::Cliente, Colonna::Tecnico}) {
        if (riga[c].size() > Lunghezza::Intestato) {
            return Fallito(TroppoLungo(c, Lunghezza::Intestato));
        }
    }
    v.Cliente = riga[Colonna::Cliente];
    v.Tecnico = riga[Colonna::Tecnico];
    return {};
}

Passo RischioR1(const RigaSerie& riga, const Valutazione& v, std::optional<RisultatoR1>& r1)
{
    if (v.Tipo == TipoMetallico()) {
        return {};
    }
    const auto ingressi = LeggiColonneR1(riga.r1);
    if (!ingressi) {
        return Fallito(RifiutoRiga{{Icona::Esclamazione, kDatoErrato, ingressi.Motivo()}, std::nullopt});
    }
    if (!*ingressi) {
        return {};
    }
    auto calcolato = CalcolaR1(v, **ingressi);
    if (!calcolato) {
        return Fallito(RifiutoRiga{{Icona::Esclamazione, kDatoErrato, calcolato.Motivo()}, std::nullopt});
    }
    r1 = std::move(*calcolato);
    return {};
}

} // namespace

Esito<RigaValutata, RifiutoRiga> ValutaRiga(const RigaSerie& riga, DensitaArchivio& archivio)
{
    // Filled in place and returned as it is, so the record is never copied.
    Esito<RigaValutata, RifiutoRiga> esito = RigaValutata{};
    Valutazione& v = esito->valutazione;
    // The steps in the screens' order; the first refusal ends the row.
    Passo passo = Passo1(riga, v);
    if (passo) {
        passo = Passo2(riga, v);
    }
    if (passo) {
        passo = Passo3(riga, v, archivio);
    }
    if (passo) {
        passo = Passo4(riga, v);
    }
    if (passo) {
        passo = Intestazione(riga, v);
    }
    if (passo) {
        passo = RischioR1(riga, v, esito->r1);
    }
    if (!passo) {
        esito = Fallito(passo.ErroreAvuto());
    }
    return esito;
}

QStringList RisultatiRiga(const Valutazione& v)
{
    return {TestoGenerale(v.AreaEquivalente),
            v.CoeffPosizione ? TestoGenerale(*v.CoeffPosizione) : QString(),
            TestoIndice(v),
            v.Nd.value_or(QString()),
            v.Na.value_or(QString()),
            TestoEsito(v)};
}

QStringList RisultatiR1Riga(const Esito<RigaValutata, RifiutoRiga>& esito)
{
    if (!esito || !esito->r1) {
        QStringList vuoti;
        for (qsizetype i = 0; i < ColonneRisultatoR1().size(); ++i) {
            vuoti << QString();
        }
        return vuoti;
    }
    return TestiRisultatoR1(*esito->r1);
}
