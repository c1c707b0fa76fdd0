#include "ui/Conservazione.h"

#include "core/Nomi.h"
#include "passi/DensitaArchivio.h"
#include "passi/Passi.h"
#include "report/NomeFile.h"
#include "salvataggi/Cronologia.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QVariant>
#include <QWidget>

namespace {

const QString kTitoloApertura = QStringLiteral("Apertura non riuscita");

// The saved figures that differ from the recomputed ones, one line each.
QStringList Differenze(const RisultatiSalvati& salvati, const RisultatiSalvati& nuovi)
{
    struct Voce
    {
        const char* nome;
        QString RisultatiSalvati::*campo;
    };
    static const Voce kVoci[] = {
        {"Area equivalente", &RisultatiSalvati::ae},
        {"Coefficiente di posizione", &RisultatiSalvati::cd},
        {"Densità di fulmini", &RisultatiSalvati::ng},
        {"Nd", &RisultatiSalvati::nd},
        {"Na", &RisultatiSalvati::na},
        {"Suggerimento", &RisultatiSalvati::esito},
    };
    QStringList righe;
    for (const Voce& v : kVoci) {
        if (salvati.*v.campo != nuovi.*v.campo) {
            righe << QStringLiteral("%1: ora %2 (nel file %3)")
                         .arg(QString::fromUtf8(v.nome), nuovi.*v.campo, salvati.*v.campo);
        }
    }
    return righe;
}

} // namespace

FileValutazione ValutazioneDellaProcedura(Procedura& procedura)
{
    const Valutazione& v = procedura.Record();
    FileValutazione f;
    f.immissioni = procedura.Immesse();
    RicordaDensitaUsata(f.immissioni, v);
    f.risultati = RisultatiDi(v);
    // The R1 inputs once R1 has been shown, as the screens chose them.
    f.immissioni.sceltaR1.reset();
    f.immissioni.colonneR1.reset();
    if (v.R1Calcolato && v.R1) {
        f.immissioni.sceltaR1 = *v.R1;
    }
    // The 2024 inputs once their result has been shown, as the screens hold them.
    f.immissioni.rischio2024.reset();
    if (v.RischioCalcolato && v.Rischio) {
        f.immissioni.rischio2024 = *v.Rischio;
    }
    f.programma = NomeProgramma();
    f.data = QDateTime::currentDateTimeUtc();
    return f;
}

QString NomeProposto(Procedura& procedura)
{
    // The page's rule, so the PDF and the assessment of one building are named alike.
    return NomeFileProposto(procedura.Record(), QDate::currentDate(),
                            QString::fromLatin1(kEstensioneValutazione));
}

namespace {

// After a save or an opening: the file is the run's, with nothing unsaved.
void DiventaCorrente(Procedura& procedura, const QString& percorso)
{
    procedura.ImpostaFileCorrente(percorso);
    procedura.SegnaSalvate(ValutazioneDellaProcedura(procedura).immissioni);
    if (QWidget* aperta = procedura.Aperta()) {
        AggiornaTitolo(procedura, aperta);
    }
}

} // namespace

bool SalvaValutazione(Procedura& procedura, QWidget* schermo, bool conNome)
{
    Messaggi& avvisi = procedura.Avvisi();
    const FileValutazione file = ValutazioneDellaProcedura(procedura);
    const auto salvata = [&](const QString& scritto) {
        avvisi.Mostra(schermo, Icona::Informazione, QStringLiteral("Valutazione salvata"),
                      QStringLiteral("La valutazione è stata salvata nel file \"%1\".")
                          .arg(QDir::toNativeSeparators(scritto)));
        DiventaCorrente(procedura, scritto);
        return true;
    };
    const QString dopo = QStringLiteral("\nNella finestra seguente si può scegliere un'altra cartella o un "
                                        "altro nome, oppure annullare.");
    QString nome = NomeProposto(procedura);
    if (!conNome && !procedura.FileCorrente().isEmpty()) {
        const Esito<QString> scritto = SalvaFileValutazione(file, procedura.FileCorrente());
        if (scritto) {
            return salvata(*scritto);
        }
        avvisi.Mostra(schermo, Icona::Esclamazione, QStringLiteral("Salvataggio non riuscito"),
                      scritto.Motivo() + dopo);
        nome = QFileInfo(procedura.FileCorrente()).fileName();
    }
    for (;;) {
        QString percorso = avvisi.ChiediFileDaSalvare(schermo, nome, QStringLiteral("Salva valutazione"),
                                                      QStringLiteral("Valutazioni di Folgo10 (*.folgo10)"));
        if (percorso.isEmpty()) {
            return false;
        }
        if (!percorso.endsWith(QLatin1String(kEstensioneValutazione), Qt::CaseInsensitive)) {
            percorso += QLatin1String(kEstensioneValutazione);
        }
        if (!DecidiSostituzione(avvisi, schermo, percorso)) {
            nome = QFileInfo(percorso).fileName();
            continue;
        }
        const Esito<QString> scritto = SalvaFileValutazione(file, percorso);
        if (scritto) {
            return salvata(*scritto);
        }
        avvisi.Mostra(schermo, Icona::Esclamazione, QStringLiteral("Salvataggio non riuscito"),
                      scritto.Motivo() + dopo);
        nome = QFileInfo(percorso).fileName();
    }
}

bool ModificheNonSalvate(Procedura& procedura)
{
    Immissioni adesso = ValutazioneDellaProcedura(procedura).immissioni;
    const Immissioni salvate = procedura.ImmesseSalvate().value_or(Immissioni{});
    // The density used follows from what was typed: no change of the user's.
    adesso.densitaUsata = salvate.densitaUsata;
    adesso.fonte = salvate.fonte;
    adesso.riferimento = salvate.riferimento;
    return adesso != salvate;
}

void AggiornaTitolo(Procedura& procedura, QWidget* schermo)
{
    // The design's title, kept the first time.
    QVariant base = schermo->property("folgo_titolo");
    if (!base.isValid()) {
        base = schermo->windowTitle();
        schermo->setProperty("folgo_titolo", base);
    }
    QString titolo = base.toString();
    if (!procedura.FileCorrente().isEmpty()) {
        titolo += QStringLiteral(" - ") + QFileInfo(procedura.FileCorrente()).fileName();
    }
    if (ModificheNonSalvate(procedura)) {
        titolo += QStringLiteral(" *");
    }
    schermo->setWindowTitle(titolo);
}

bool EsciDalProgramma(Procedura& procedura, QWidget* schermo)
{
    if (ModificheNonSalvate(procedura)) {
        const QString nome = procedura.FileCorrente().isEmpty()
                                 ? QString()
                                 : QDir::toNativeSeparators(procedura.FileCorrente());
        switch (procedura.Avvisi().ChiediSeSalvare(schermo, nome)) {
        case RispostaUscita::Salva:
            if (!SalvaValutazione(procedura, schermo)) {
                return false;
            }
            break;
        case RispostaUscita::NonSalvare:
            break;
        case RispostaUscita::Resta:
            return false;
        }
    }
    procedura.Termina();
    return true;
}

bool ApriValutazione(Procedura& procedura, const QString& percorso, QWidget* schermo)
{
    Messaggi& avvisi = procedura.Avvisi();
    const Esito<FileValutazione, FileNonLetto> letto = ApriFileValutazione(percorso);
    if (!letto) {
        avvisi.Mostra(schermo, Icona::Esclamazione, kTitoloApertura, letto.Motivo());
        return false;
    }
    // The record through the steps, as a batch row goes through them.
    const Immissioni& im = letto->immissioni;
    // Its refusals in the screens' words: the way out is the screens' button.
    DensitaArchivio archivio(procedura.Contesto().percorsoArchivio,
                             procedura.Contesto().percorsoDensitaUtente, AltraDensita::ComuneNonInArchivio);
    const Esito<ValutazioneCalcolata, RifiutoPasso> esito = ValutaImmissioni(im, archivio);
    if (!esito) {
        const RifiutoPasso& rifiuto = esito.ErroreAvuto();
        avvisi.Mostra(schermo, Icona::Esclamazione, kTitoloApertura,
                      QStringLiteral("Il file \"%1\" non può essere aperto: %2.")
                          .arg(QDir::toNativeSeparators(percorso),
                               RifiutoDelFile(rifiuto.campo, rifiuto.avviso.testo)));
        return false;
    }
    procedura.Record() = esito->valutazione;
    // R1 as the screens chose it (their own rows, not the columns' first row
    // of a factor), or as the steps read a batch row's R1 columns; the run
    // then counts it as shown, and saves it as choices.
    std::optional<IngressiR1> r1 = im.sceltaR1;
    if (!r1 && esito->r1) {
        r1 = esito->valutazione.R1;
    }
    procedura.Record().R1 = r1;
    procedura.Record().R1Calcolato = r1.has_value();
    // The 2024 assessment as saved: the screens and the report show it again.
    procedura.Record().Rischio = im.rischio2024;
    procedura.Record().RischioCalcolato = im.rischio2024.has_value();
    procedura.Immesse() = im;
    procedura.Immesse().sceltaR1 = r1;
    procedura.Immesse().colonneR1.reset();
    procedura.ImpostaRiaperta(true);
    // A history entry is not the user's file: "Salva" asks where.
    const bool dallaCronologia = procedura.VoceCronologia() == percorso;
    procedura.ImpostaFileCorrente(dallaCronologia ? QString() : percorso);
    procedura.SegnaSalvate(ValutazioneDellaProcedura(procedura).immissioni);
    procedura.Passa(Schermata::Risultato, Ordine::ApriPoiChiudi);
    if (const std::optional<DensitaDelFile>& delFile = esito->densitaDelFile) {
        const Avviso a = AvvisoDensitaDelFile(NomeLeggibile(im.comune), delFile->valore,
                                              FonteIndiceDaTesto(im.fonte).value_or(FonteIndice::Archivio),
                                              im.riferimento, delFile->archivio);
        avvisi.Mostra(procedura.Aperta(), a.icona, a.titolo, a.testo);
    }
    if (letto->risultati) {
        const QStringList diverse = Differenze(*letto->risultati, RisultatiDi(esito->valutazione));
        if (!diverse.isEmpty()) {
            avvisi.Mostra(
                procedura.Aperta(), Icona::Esclamazione, QStringLiteral("Risultati diversi"),
                QStringLiteral("Ricalcolati con le regole e l'archivio di oggi, i risultati non sono "
                               "quelli salvati nel file:\n") +
                    diverse.join(u'\n'));
        }
    }
    return true;
}

void ConservaInCronologia(Procedura& procedura, QWidget* schermo)
{
    const QString cartella = procedura.Contesto().cartellaCronologia;
    if (cartella.isEmpty()) {
        return;
    }
    FileValutazione f = ValutazioneDellaProcedura(procedura);
    QString stessa;
    if (!procedura.VoceCronologia().isEmpty()) {
        const Esito<FileValutazione, FileNonLetto> prima = ApriFileValutazione(procedura.VoceCronologia());
        if (prima) {
            Immissioni a = prima->immissioni;
            Immissioni b = f.immissioni;
            a.cliente = b.cliente = QString();
            a.tecnico = b.tecnico = QString();
            // R1 is computed after the results: it changes the entry, not which one.
            a.sceltaR1 = b.sceltaR1 = std::nullopt;
            a.colonneR1 = b.colonneR1 = std::nullopt;
            a.rischio2024 = b.rischio2024 = std::nullopt;
            if (a == b) {
                stessa = procedura.VoceCronologia();
                f.data = prima->data; // kept when it first reached the results
            }
        }
    }
    const Esito<VoceConservata> scritto = ConservaNellaCronologia(cartella, f, stessa);
    if (!scritto) {
        procedura.Avvisi().Mostra(schermo, Icona::Esclamazione, QStringLiteral("Cronologia non aggiornata"),
                                  scritto.Motivo());
        return;
    }
    procedura.ImpostaVoceCronologia(scritto->percorso);
    if (!scritto->avviso.isEmpty()) {
        procedura.Avvisi().Mostra(schermo, Icona::Esclamazione, QStringLiteral("Cronologia piena"),
                                  scritto->avviso);
    }
}
