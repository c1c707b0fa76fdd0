#include "passi/Passi.h"

#include "core/Calcolo.h"
#include "core/ColonneR1.h"
#include "core/Controlli.h"
#include "core/Tabelle.h"
#include "passi/DensitaArchivio.h"

#include <initializer_list>

namespace {

const QString kDatoErrato = QStringLiteral("Dato errato");
const QString kOpzioneErrata = QStringLiteral("Opzione errata");

CampoImmesso CampoDellaRegola(Campo campo)
{
    switch (campo) {
    case Campo::H:
        return CampoImmesso::H;
    case Campo::L:
        return CampoImmesso::L;
    case Campo::W:
        return CampoImmesso::W;
    case Campo::Stato:
        return CampoImmesso::Stato;
    case Campo::Provincia:
        return CampoImmesso::Provincia;
    case Campo::Comune:
        return CampoImmesso::Comune;
    case Campo::Indice:
        return CampoImmesso::Densita;
    }
    return CampoImmesso::H;
}

RifiutoPasso DaRegola(const RegolaFallita& regola)
{
    return {{regola.icona, regola.titolo, regola.testo}, CampoDellaRegola(regola.campo), regola.seleziona};
}

// A screen field takes no more than its length; a longer text could never
// have been typed there (a batch row's or a file's). Nor a character that
// would print other than it reads.
std::optional<RifiutoPasso>
TestoRifiutato(std::initializer_list<std::pair<CampoImmesso, const QString*>> testi, int massimo)
{
    for (const auto& [campo, testo] : testi) {
        if (testo->size() > massimo) {
            return RifiutoPasso{{Icona::Esclamazione, kDatoErrato,
                                 QStringLiteral("Il testo della colonna %1 supera i %2 caratteri ammessi")
                                     .arg(QLatin1String(ColonnaDelCampo(campo)))
                                     .arg(massimo)},
                                campo};
        }
        // Pasted on a screen, or in a row or a file: it would print other than it reads.
        if (const std::optional<QString> carattere = CarattereNonAmmesso(*testo)) {
            return RifiutoPasso{{Icona::Esclamazione, kDatoErrato,
                                 QStringLiteral("Il testo della colonna %1 contiene %2: toglierlo, perché la "
                                                "pagina stampata non lo mostrerebbe come è scritto")
                                     .arg(QLatin1String(ColonnaDelCampo(campo)), *carattere)},
                                campo};
        }
    }
    return std::nullopt;
}

std::optional<Posizione> LeggiPosizione(const QString& testo)
{
    for (std::size_t i = 0; i < OpzioniPosizione().size(); ++i) {
        if (testo.size() == 1 && testo.front() == QChar(char16_t(u'1' + i))) {
            return OpzioniPosizione()[i].id;
        }
    }
    return std::nullopt;
}

Luogo LuogoDi(const Immissioni& im)
{
    return {im.stato, im.provincia, im.comune};
}

} // namespace

EsitoPasso PassoDimensioni(const Immissioni& im, Valutazione& v)
{
    if (auto lungo =
            TestoRifiutato({{CampoImmesso::H, &im.h}, {CampoImmesso::L, &im.l}, {CampoImmesso::W, &im.w}},
                           Lunghezza::Dimensione)) {
        return Fallito(std::move(*lungo));
    }
    if (const ControlloDimensioni controllo = ControllaDimensioni(im.h, im.l, im.w); !controllo) {
        return Fallito(DaRegola(controllo.ErroreAvuto()));
    }
    CalcolaAreaEquivalente(v, im.h, im.l, im.w);
    return {};
}

EsitoPasso PassoPosizione(const Immissioni& im, Valutazione& v)
{
    const auto posizione = LeggiPosizione(im.posizione);
    if (!posizione) {
        return Fallito(RifiutoPasso{
            {Icona::Stop, kOpzioneErrata,
             QStringLiteral("Indicare nella colonna POSIZIONE il numero da 1 a 4 della posizione, "
                            "nell'ordine delle opzioni del passo 2")},
            CampoImmesso::Posizione});
    }
    ImpostaPosizione(v, *posizione);
    return {};
}

EsitoPasso PassoLuogoPersonalizzato(const Immissioni& im, Valutazione& v)
{
    if (auto lungo = TestoRifiutato({{CampoImmesso::Stato, &im.stato},
                                     {CampoImmesso::Provincia, &im.provincia},
                                     {CampoImmesso::Comune, &im.comune}},
                                    Lunghezza::Luogo)) {
        return Fallito(std::move(*lungo));
    }
    const ControlloIndice controllo =
        ControllaComunePersonalizzato(im.stato, im.provincia, im.comune, im.densita);
    if (!controllo) {
        return Fallito(DaRegola(controllo.ErroreAvuto()));
    }
    ImpostaComune(v, LuogoDi(im), *controllo, FonteIndice::Digitata);
    return {};
}

Esito<Conferma, Avviso> PassoLuogoArchiviato(const Immissioni& im, Valutazione& v,
                                             const Esito<DensitaArchiviata>& letta, AltraDensita altra)
{
    return PassoComune(v, LuogoDi(im), letta, altra);
}

EsitoPasso PassoLuogo(const Immissioni& im, Valutazione& v, DensitaArchivio& archivio,
                      std::optional<DensitaDelFile>* diverso)
{
    if (im.luogoPersonalizzato) {
        return PassoLuogoPersonalizzato(im, v);
    }
    const Esito<void, Avviso> passo = archivio.Passo3(v, LuogoDi(im));
    const std::optional<FonteIndice> origine = FonteIndiceDaTesto(im.fonte);
    if (im.densitaUsata && origine) {
        const std::optional<double> qui = passo ? v.Indice : std::nullopt;
        if (qui != im.densitaUsata) {
            ImpostaComune(v, LuogoDi(im), *im.densitaUsata, *origine);
            if (diverso) {
                *diverso = DensitaDelFile{*im.densitaUsata, qui};
            }
        }
        v.FonteDensita = im.riferimento;
        return {};
    }
    if (!passo) {
        return Fallito(RifiutoPasso{passo.ErroreAvuto(), CampoImmesso::Comune});
    }
    return {};
}

Esito<EsitoTipo, RifiutoPasso> PassoTipo(const Immissioni& im, Valutazione& v)
{
    const auto metallica = MetallicaDaLettera(im.metallica);
    const EsitoTipo esito =
        ValutaTipo(v, im.tipo, im.rischio, metallica.value_or(OpzioniMetalliche().front().id));
    if (esito == EsitoTipo::TipoInesistente || esito == EsitoTipo::RischioInesistente) {
        return Fallito(RifiutoPasso{AvvisoTipo(esito), esito == EsitoTipo::TipoInesistente
                                                           ? CampoImmesso::Tipo
                                                           : CampoImmesso::Rischio});
    }
    const bool metallico = im.tipo == TipoMetallico();
    if (metallico && !metallica) {
        return Fallito(RifiutoPasso{
            {Icona::Stop, kOpzioneErrata,
             QStringLiteral("Per le strutture metalliche all'aperto indicare nella colonna METALLICA "
                            "una lettera da A a E, nell'ordine delle opzioni del passo 4")},
            CampoImmesso::Metallica});
    }
    if (!metallico && !im.metallica.isEmpty()) {
        return Fallito(RifiutoPasso{{Icona::Stop, kOpzioneErrata,
                                     QStringLiteral("La colonna METALLICA va lasciata vuota per le strutture "
                                                    "diverse da \"%1\"")
                                         .arg(TipoMetallico())},
                                    CampoImmesso::Metallica});
    }
    return esito;
}

EsitoPasso PassoIntestazione(const Immissioni& im, Valutazione& v)
{
    if (auto lungo =
            TestoRifiutato({{CampoImmesso::Cliente, &im.cliente}, {CampoImmesso::Tecnico, &im.tecnico}},
                           Lunghezza::Intestato)) {
        return Fallito(std::move(*lungo));
    }
    v.Cliente = im.cliente;
    v.Tecnico = im.tecnico;
    return {};
}

Esito<std::optional<RisultatoR1>, RifiutoPasso> PassoRischio(const Immissioni& im, Valutazione& v)
{
    using Risposta = Esito<std::optional<RisultatoR1>, RifiutoPasso>;
    if (v.Tipo == TipoMetallico()) {
        return Risposta(std::optional<RisultatoR1>{});
    }
    const auto rifiuto = [](const QString& testo) {
        return Fallito(RifiutoPasso{{Icona::Esclamazione, kDatoErrato, testo}, std::nullopt});
    };
    std::optional<IngressiR1> ingressi = im.sceltaR1;
    if (!ingressi && im.colonneR1) {
        const Esito<std::optional<IngressiR1>> lette = LeggiColonneR1(*im.colonneR1);
        if (!lette) {
            return rifiuto(lette.Motivo());
        }
        ingressi = *lette;
    }
    if (!ingressi) {
        return Risposta(std::optional<RisultatoR1>{});
    }
    Esito<RisultatoR1> calcolato = CalcolaR1(v, *ingressi);
    if (!calcolato) {
        return rifiuto(calcolato.Motivo());
    }
    v.R1 = std::move(*ingressi);
    return Risposta(std::optional<RisultatoR1>(std::move(*calcolato)));
}

Esito<ValutazioneCalcolata, RifiutoPasso> ValutaImmissioni(const Immissioni& im, DensitaArchivio& archivio)
{
    // Filled in place and returned as it is, so the assessment is never copied.
    Esito<ValutazioneCalcolata, RifiutoPasso> esito = ValutazioneCalcolata{};
    Valutazione& v = esito->valutazione;
    EsitoPasso passo = PassoDimensioni(im, v);
    if (passo) {
        passo = PassoPosizione(im, v);
    }
    if (passo) {
        passo = PassoLuogo(im, v, archivio, &esito->densitaDelFile);
    }
    if (passo) {
        if (const auto tipo = PassoTipo(im, v); !tipo) {
            passo = Fallito(tipo.ErroreAvuto());
        }
    }
    if (passo) {
        passo = PassoIntestazione(im, v);
    }
    if (passo) {
        auto r1 = PassoRischio(im, v);
        if (!r1) {
            passo = Fallito(r1.ErroreAvuto());
        } else {
            esito->r1 = std::move(*r1);
        }
    }
    if (!passo) {
        esito = Fallito(passo.ErroreAvuto());
    }
    return esito;
}
