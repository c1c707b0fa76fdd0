/*
 * Composes the report page from the record and the text boxes, then prints it, previews it, or
 * writes it as a PDF or OpenDocument file. Those actions, and saving the assessment, start with
 * PaginaDelRecord, which stores the boxes in the record and yields nothing when the step refuses a
 * text, so the action ends there. A failed print goes on to the PDF save loop with the page
 * already composed. The signature fields exist only if the record held a 2024 assessment when the
 * screen was built; otherwise their pointers stay null.
 */
#include "ui/frmStampa.h"

#include "core/Controlli.h"
#include "core/Nomi.h"
#include "passi/Passi.h"
#include "report/DocumentoOdt.h"
#include "report/NomeFile.h"
#include "report/PaginaRischio.h"
#include "report/ServizioStampa.h"
#include "salvataggi/FileValutazione.h"
#include "salvataggi/Impronta.h"
#include "ui/Bottoni.h"
#include "ui/Comportamenti.h"
#include "ui/Conservazione.h"
#include "ui/InputSospeso.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"
#include "ui/Ricordi.h"
#include "ui/Scritte.h"
#include "ui_frmStampa.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTime>
#include <QUrl>

namespace {

const QString kTitoloStampa = QStringLiteral("Stampa non riuscita");
// Announces a file dialog, so it belongs only in a message that SalvaComePdf follows at once, as
// in OffriPdf.
const QString kOffertaPdf = QStringLiteral(
    "Nella finestra seguente si può salvare la stessa pagina come file PDF, oppure annullare.");

// An empty list gives an empty string; the names A and B give "A", "B" with the quotes included.
QString Virgolette(const QStringList& nomi)
{
    QStringList tra;
    for (const QString& n : nomi) {
        tra << QStringLiteral("\"%1\"").arg(n);
    }
    return tra.join(QStringLiteral(", "));
}

// The leading space is part of the result, so the sentences put their marker straight after a word
// and read correctly with or without a reason: "carta esaurita" becomes " (carta esaurita)", an
// empty reason adds nothing.
QString TraParentesi(const QString& motivo)
{
    return motivo.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(motivo);
}

// Why the page did not reach a printer, in one sentence per case.
QString PercheNonStampata(const RisultatoStampa& r)
{
    switch (r.esito) {
    // A successful print has no reason to give and ends at the empty return below; Stampa asks
    // only about the other outcomes.
    case EsitoStampa::Stampata:
        break;
    case EsitoStampa::NessunaStampante:
        return QStringLiteral("Nessuna stampante è installata: la pagina non è stata stampata.");
    case EsitoStampa::NessunaPredefinita: {
        constexpr qsizetype kMostrate = 5;
        QString elenco = Virgolette(r.installate.mid(0, kMostrate));
        // With seven printers, five are named and " e altre 2" follows; with exactly five nothing
        // is added. The arg call works on the literal alone, so a percent sign in a printer's name
        // is left as it is.
        if (r.installate.size() > kMostrate) {
            elenco += QStringLiteral(" e altre %1").arg(r.installate.size() - kMostrate);
        }
        // The singular or plural follows the full number installed, not the shortened list.
        const QString quali =
            r.installate.size() == 1
                ? QStringLiteral("È installata la stampante %1, ma non è quella predefinita")
                : QStringLiteral("Sono installate le stampanti %1, ma nessuna è quella "
                                 "predefinita");
        return quali.arg(elenco) +
               QStringLiteral(": la pagina non è stata stampata. Impostare la stampante predefinita nelle "
                              "impostazioni di stampa del sistema.");
    }
    case EsitoStampa::ServizioMuto:
        return QStringLiteral("Il servizio di stampa non risponde%1: la pagina non è stata stampata.")
            .arg(TraParentesi(r.motivo));
    case EsitoStampa::Rifiutata:
        // Both texts go into one arg call, which fills the markers in a single pass. Two chained
        // calls would also replace a "%2" that happened to stand in the printer's name.
        return QStringLiteral("La stampante \"%1\" non accetta lavori%2: la pagina non è stata stampata.")
            .arg(r.stampante, TraParentesi(r.motivo));
    case EsitoStampa::Fallita:
        // Without a printer name the sentence speaks of the print service, so no empty pair of
        // quotes appears.
        if (r.stampante.isEmpty()) {
            return QStringLiteral("Il servizio di stampa ha segnalato un errore%1: la pagina non è stata "
                                  "stampata.")
                .arg(TraParentesi(r.motivo));
        }
        return QStringLiteral(
                   "La stampante predefinita \"%1\" ha segnalato un errore%2: la pagina non è stata "
                   "stampata.")
            .arg(r.stampante, TraParentesi(r.motivo));
    }
    return {};
}

// The document's title in its properties: what and where.
QString TitoloDocumento(const Valutazione& v)
{
    // Without a municipality the general title stands alone, with no dash left hanging.
    const QString titolo = QStringLiteral("Protezione contro i fulmini");
    return v.Comune.isEmpty() ? titolo : titolo + QStringLiteral(" - ") + NomeLeggibile(v.Comune);
}

// Written by PaginaDelRecord after the step accepts the texts, and read by the constructor when
// the record names no technician.
const QString kChiaveTecnico = QStringLiteral("stampa/tecnico");

// "tecnici/Ing.%20Anna%20Bianchi/iscrizione": one group per technician.
QString ChiaveDelTecnico(const QString& tecnico, const char* dato)
{
    // Encoding turns a slash in the name into "%2F", so it can't open a further level in the key.
    // That also makes the single two-argument arg call necessary: chained calls would take the
    // "%2" of "%2F" for the second marker. The encoded name is plain ASCII, so fromLatin1 loses
    // nothing.
    return QStringLiteral("tecnici/%1/%2")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(tecnico)), QLatin1String(dato));
}

} // namespace

// The order matters: setupUi creates the widgets, the two texts are filled in next, and
// PreparaFirma comes last because it looks up the remembered details by the name then in the
// technician's box.
frmStampa::frmStampa(Procedura& procedura) : Schermo(procedura), m_ui(std::make_unique<Ui::frmStampa>())
{
    m_ui->setupUi(this);

    for (QWidget* w : {static_cast<QWidget*>(m_ui->Label1), static_cast<QWidget*>(m_ui->txtIndirizzo),
                       static_cast<QWidget*>(m_ui->Label2), static_cast<QWidget*>(m_ui->txtTecnico)}) {
        ImpostaCarattere(w, 9.75);
    }
    // QLineEdit applies this limit to setText as well as to typing and pasting, so the texts
    // filled in further down are held to it too.
    m_ui->txtIndirizzo->setMaxLength(Lunghezza::Intestato);
    m_ui->txtTecnico->setMaxLength(Lunghezza::Intestato);
    ImpostaCarattere(m_ui->lblEsito, 8.25, true);
    // Must follow the font change above, since the size is worked out from the font in force at
    // the time of the call.
    m_ui->Label1->adjustSize();
    m_ui->Label2->adjustSize();

    PreparaBottone(m_ui->cmdStampa, Bottone::StampaDati);
    PreparaBottone(m_ui->cmdIndietro, Bottone::Indietro);
    PreparaBottone(m_ui->cmdFine, Bottone::Uscita);
    PreparaBottone(m_ui->cmdSalvaPdf, Bottone::SalvaPdf);
    PreparaBottone(m_ui->cmdAnteprima, Bottone::Anteprima);
    PreparaBottone(m_ui->cmdEsportaOdt, Bottone::EsportaOdt);
    PreparaBottone(m_ui->cmdSalvaValutazione, Bottone::SalvaValutazione);
    connect(m_ui->cmdEsportaOdt, &QPushButton::clicked, this, &frmStampa::cmdEsportaOdt_Click);
    connect(m_ui->cmdSalvaValutazione, &QPushButton::clicked, this, &frmStampa::cmdSalvaValutazione_Click);

    new CatenaInvio({m_ui->txtIndirizzo, m_ui->txtTecnico, m_ui->cmdStampa}, this);

    connect(m_ui->cmdStampa, &QPushButton::clicked, this, &frmStampa::cmdStampa_Click);
    connect(m_ui->cmdSalvaPdf, &QPushButton::clicked, this, &frmStampa::cmdSalvaPdf_Click);
    connect(m_ui->cmdAnteprima, &QPushButton::clicked, this, &frmStampa::cmdAnteprima_Click);
    connect(m_ui->cmdIndietro, &QPushButton::clicked, this, &frmStampa::cmdIndietro_Click);
    connect(m_ui->cmdFine, &QPushButton::clicked, this, &frmStampa::cmdFine_Click);

    // As the last print took them through the step (or a reopened file).
    const Valutazione& v = m_procedura.Record();
    m_ui->txtTecnico->setText(v.Tecnico);
    m_ui->txtIndirizzo->setText(v.Cliente);
    // A run that has no technician yet gets the one last printed or saved.
    if (v.Tecnico.isEmpty()) {
        // Fills the box only; the record gets the name when PaginaDelRecord next stores the boxes.
        m_ui->txtTecnico->setText(Ricordato(m_procedura, kChiaveTecnico));
    }

    // PreparaFirma moves the widgets and returns the extra height, 0 without a 2024 assessment. If
    // its frame is 150 high it returns 158, and the window becomes 470 high.
    FissaDimensioni(518, 312 + PreparaFirma());
}

// Defined here because the header only declares Ui::frmStampa, and unique_ptr needs the complete
// type to delete it.
frmStampa::~frmStampa() = default;

// Puts the frame directly below the technician's box and pushes down what stood there. It sets all
// four field pointers or none, which lets PaginaDelRecord test just one of them. Meant for a
// single call from the constructor: a second would add another frame and shift the widgets again.
int frmStampa::PreparaFirma()
{
    const Valutazione& v = m_procedura.Record();
    if (!HaRischio2024(v)) {
        return 0;
    }
    // The signature block's details, each on its own line of the 2024
    // report; the address and registration are remembered per technician.
    auto* cornice = new QGroupBox(QStringLiteral("Dati per la firma della relazione"), this);
    cornice->setObjectName(QStringLiteral("FrameFirma"));
    auto* modulo = new QFormLayout(cornice);
    // The new box has no parent until addRow hands it to the frame's layout; from then on the
    // frame owns it, so the members are plain pointers that must not be deleted.
    const auto campo = [&](const QString& etichetta, const char* nome, const QString& testo) {
        auto* t = new QLineEdit(testo);
        t->setObjectName(QString::fromLatin1(nome));
        t->setMaxLength(Lunghezza::Intestato);
        modulo->addRow(etichetta, t);
        return t;
    };
    m_indirizzoCliente =
        campo(QStringLiteral("Indirizzo del cliente"), "txtIndirizzoCliente", v.IndirizzoCliente);
    m_commessa = campo(QStringLiteral("Commessa n."), "txtCommessa", v.Commessa);
    m_indirizzoTecnico =
        campo(QStringLiteral("Indirizzo del tecnico"), "txtIndirizzoTecnico", v.IndirizzoTecnico);
    m_iscrizione = campo(QStringLiteral("Iscrizione all'albo n."), "txtIscrizione", v.Iscrizione);
    // Fills empty boxes only, so what was typed or came from the record is kept. After a change of
    // technician, a box has to be cleared before the new name's remembered value can appear in it.
    // The lambda captures nothing but this, because it stays connected after the function has
    // returned.
    const auto proponi = [this] {
        const QString tecnico = m_ui->txtTecnico->text().trimmed();
        if (tecnico.isEmpty()) {
            return;
        }
        if (m_indirizzoTecnico->text().isEmpty()) {
            m_indirizzoTecnico->setText(Ricordato(m_procedura, ChiaveDelTecnico(tecnico, "indirizzo")));
        }
        if (m_iscrizione->text().isEmpty()) {
            m_iscrizione->setText(Ricordato(m_procedura, ChiaveDelTecnico(tecnico, "iscrizione")));
        }
    };
    // editingFinished comes with Enter or the loss of focus, so the lookup sees a whole name and
    // not each keystroke. Text set by the program doesn't emit it, hence the direct call that
    // follows for the name already in the box.
    connect(m_ui->txtTecnico, &QLineEdit::editingFinished, this, proponi);
    proponi();

    // In Qt bottom() is y + height - 1: a box at 40 that is 24 high has its bottom at 63, and the
    // frame starts at 71.
    const int y = m_ui->txtTecnico->geometry().bottom() + 8;
    cornice->setGeometry(16, y, 489, cornice->sizeHint().height());
    const int altezza = cornice->height() + 8;
    // Only direct children are moved, since anything nested travels with its parent. The frame is
    // itself a direct child and must be left out. With a frame 150 high, a button at y 100 below
    // the boxes goes to 258, while a widget that starts above the frame stays put.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != cornice && w->y() >= y) {
            w->move(w->x(), w->y() + altezza);
        }
    }
    // The fields were created after the form's own widgets and would otherwise come last in the
    // Tab order. Each call places its second widget after its first, so the chain has to be built
    // from top to bottom.
    QWidget::setTabOrder(m_ui->txtTecnico, m_indirizzoCliente);
    QWidget::setTabOrder(m_indirizzoCliente, m_commessa);
    QWidget::setTabOrder(m_commessa, m_indirizzoTecnico);
    QWidget::setTabOrder(m_indirizzoTecnico, m_iscrizione);
    QWidget::setTabOrder(m_iscrizione, m_ui->cmdStampa);
    return altezza;
}

// The context owns the access to the service; its pointer is followed without a test, so it must
// be set before the first print or PDF.
ServizioStampa& frmStampa::Servizio()
{
    return *m_procedura.Contesto().stampa;
}

// Has lasting effects besides its result: the record, the remembered values and the history are
// updated even if the user then cancels the file dialog or only looks at the preview.
std::optional<PaginaReport> frmStampa::PaginaDelRecord()
{
    Valutazione& v = m_procedura.Record();
    Immissioni& im = m_procedura.Immesse();
    // im refers to the procedure's own input, so these two texts stay there even when the step
    // refuses them. The early return below does leave the signature data, the remembered values
    // and the history untouched.
    im.tecnico = m_ui->txtTecnico->text();
    im.cliente = m_ui->txtIndirizzo->text();
    // The fields take no more than the step allows; a pasted character that
    // would print other than it reads is refused.
    if (const EsitoPasso passo = PassoIntestazione(im, v); !passo) {
        m_procedura.Avvisi().Mostra(this, passo.ErroreAvuto().avviso.icona, passo.ErroreAvuto().avviso.titolo,
                                    passo.ErroreAvuto().avviso.testo);
        return std::nullopt;
    }
    Ricorda(m_procedura, this, kChiaveTecnico, v.Tecnico);
    // Stands for all four fields, which PreparaFirma creates together.
    if (m_iscrizione) {
        v.IndirizzoCliente = m_indirizzoCliente->text();
        v.Commessa = m_commessa->text();
        v.IndirizzoTecnico = m_indirizzoTecnico->text();
        v.Iscrizione = m_iscrizione->text();
        // A blank name would give a key that belongs to no technician. Trimming matches the lookup
        // in PreparaFirma, so " Anna " and "Anna" share one entry.
        if (!v.Tecnico.trimmed().isEmpty()) {
            Ricorda(m_procedura, this, ChiaveDelTecnico(v.Tecnico.trimmed(), "indirizzo"),
                    v.IndirizzoTecnico);
            Ricorda(m_procedura, this, ChiaveDelTecnico(v.Tecnico.trimmed(), "iscrizione"), v.Iscrizione);
        }
    }
    // The history entry gets the client and technician too.
    ConservaInCronologia(m_procedura, this);
    // Read once, so that the page, the signature and the footer carry the same date even if
    // midnight passes in between.
    const QString oggi = DataDiOggi();
    PaginaReport pagina = ComponiPagina(v, oggi);
    // A 2024 report ends with the block for the signature, and every page
    // says which it is of how many, the program, the date and the inputs.
    if (HaRischio2024(v)) {
        FirmaReport firma;
        firma.clienteNome = v.Cliente;
        firma.clienteIndirizzo = v.IndirizzoCliente;
        firma.tecnicoNome = v.Tecnico;
        firma.tecnicoIndirizzo = v.IndirizzoTecnico;
        firma.iscrizione = v.Iscrizione;
        firma.commessa = v.Commessa;
        firma.data = oggi;
        // The signature sheet must be appended before the footers are added, or it would have none
        // and the page count would be one short: a first page with two following sheets makes four
        // with the signature.
        pagina.seguenti.append(FoglioFirma(firma));
        AggiungiPiedi(pagina, PiedeReport{NomeProgramma(), oggi,
                                          ImprontaValutazione(ValutazioneDellaProcedura(m_procedura))});
    }
    return pagina;
}

void frmStampa::cmdStampa_Click()
{
    if (const std::optional<PaginaReport> pagina = PaginaDelRecord()) {
        Stampa(*pagina);
    }
}

void frmStampa::Stampa(const PaginaReport& pagina)
{
    // The block ends the life of both guards before the outcome is shown and OffriPdf opens
    // windows that the user has to answer.
    RisultatoStampa esito;
    {
        CursoreOccupato occupato(this);
        InputSospeso sospeso;
        esito = Servizio().StampaSullaPredefinita(pagina);
    }
    // Comes before the PDF offer, so the screen already states the failure while the dialogs are
    // open.
    MostraEsito(esito);
    if (esito.esito != EsitoStampa::Stampata) {
        OffriPdf(pagina, kTitoloStampa, PercheNonStampata(esito));
    }
}

void frmStampa::MostraEsito(const RisultatoStampa& esito)
{
    // Said on the screen, not in a box in the way of the next action; the
    // time tells one print from the next.
    if (esito.esito != EsitoStampa::Stampata) {
        m_ui->lblEsito->setText(
            QStringLiteral("Ultima stampa non riuscita: la pagina non è stata stampata."));
        return;
    }
    // The name and the job number appear only when the result has them, as in: Pagina inviata alla
    // stampante "Ufficio" (lavoro n. 12) alle 09:05:00.
    QString testo = esito.stampante.isEmpty()
                        ? QStringLiteral("Pagina inviata alla stampante predefinita")
                        : QStringLiteral("Pagina inviata alla stampante \"%1\"").arg(esito.stampante);
    if (esito.lavoro > 0) {
        testo += QStringLiteral(" (lavoro n. %1)").arg(esito.lavoro);
    }
    testo += QStringLiteral(" alle %1.").arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    m_ui->lblEsito->setText(testo);
}

void frmStampa::cmdSalvaPdf_Click()
{
    if (const std::optional<PaginaReport> pagina = PaginaDelRecord()) {
        SalvaComePdf(*pagina);
    }
}

void frmStampa::cmdAnteprima_Click()
{
    // The preview asks no print service; printing from it takes the same
    // checked way as "Stampa dati", to the same destination and options.
    const std::optional<PaginaReport> pagina = PaginaDelRecord();
    // A refused text stops the test before the preview opens. Printing then uses the page that was
    // previewed, without reading the boxes again.
    if (pagina && m_procedura.Avvisi().MostraAnteprima(this, *pagina)) {
        Stampa(*pagina);
    }
}

// The dialog follows the message in every case; the user declines by cancelling it.
void frmStampa::OffriPdf(const PaginaReport& pagina, const QString& titolo, const QString& motivo)
{
    m_procedura.Avvisi().Mostra(this, Icona::Esclamazione, titolo, motivo + u'\n' + kOffertaPdf);
    SalvaComePdf(pagina);
}

void frmStampa::SalvaComePdf(const PaginaReport& pagina)
{
    Messaggi& avvisi = m_procedura.Avvisi();
    QString nome = NomeFilePdf(m_procedura.Record(), QDate::currentDate());
    for (;;) {
        // An empty path means cancelled, the one way out of the loop without a saved file.
        const QString percorso = avvisi.ChiediFilePdf(this, nome);
        if (percorso.isEmpty()) {
            return;
        }
        // Declining to replace an existing file isn't a cancel: the dialog returns with the name
        // just chosen, so it can be altered.
        if (!DecidiSostituzione(avvisi, this, percorso)) {
            nome = QFileInfo(percorso).fileName();
            continue;
        }
        // A placeholder failure, needed because the result must outlive the block that holds the
        // busy cursor. SalvaPdf's answer replaces it.
        EsitoSalvataggio salvataggio = Fallito(Errore{});
        {
            CursoreOccupato occupato(this);
            salvataggio = Servizio().SalvaPdf(pagina, percorso);
        }
        const QString file = QDir::toNativeSeparators(percorso);
        if (salvataggio) {
            avvisi.Mostra(this, Icona::Informazione, QStringLiteral("Pagina salvata"),
                          QStringLiteral("La pagina è stata salvata nel file \"%1\".").arg(file));
            return;
        }
        avvisi.Mostra(this, Icona::Esclamazione, QStringLiteral("Salvataggio non riuscito"),
                      QStringLiteral("Impossibile scrivere il file \"%1\"%2: la pagina non è stata salvata.\n"
                                     "Nella finestra seguente si può scegliere un'altra cartella o un altro "
                                     "nome, oppure annullare.")
                          .arg(file, TraParentesi(salvataggio.Motivo())));
        // Only the file name is proposed again, without its folder: "/relazioni/Rossi.pdf" comes
        // back as "Rossi.pdf".
        nome = QFileInfo(percorso).fileName();
    }
}

void frmStampa::cmdSalvaValutazione_Click()
{
    // Called for what it stores: the boxes reach the record before it is saved, and the composed
    // page is discarded.
    if (PaginaDelRecord()) {
        SalvaValutazione(m_procedura, this, SalvaConNome());
    }
}

void frmStampa::cmdEsportaOdt_Click()
{
    const std::optional<PaginaReport> letta = PaginaDelRecord();
    if (!letta) {
        return;
    }
    const PaginaReport& pagina = *letta;
    Messaggi& avvisi = m_procedura.Avvisi();
    // completeBaseName drops only the last extension, so a name such as "Rossi.12.pdf" becomes
    // "Rossi.12.odt".
    QString nome = QFileInfo(NomeFilePdf(m_procedura.Record(), QDate::currentDate())).completeBaseName() +
                   QStringLiteral(".odt");
    for (;;) {
        QString percorso =
            avvisi.ChiediFileDaSalvare(this, nome, QStringLiteral("Esporta per Writer/Word"),
                                       QStringLiteral("Documenti di testo OpenDocument (*.odt)"));
        if (percorso.isEmpty()) {
            return;
        }
        // The extension is added before the question about replacing, so that the question
        // concerns the file that will really be written. "Relazione.ODT" stays as it is, while
        // "Relazione.pdf" becomes "Relazione.pdf.odt".
        if (!percorso.endsWith(QLatin1String(".odt"), Qt::CaseInsensitive)) {
            percorso += QStringLiteral(".odt");
        }
        if (!DecidiSostituzione(avvisi, this, percorso)) {
            nome = QFileInfo(percorso).fileName();
            continue;
        }
        Esito<QString> scritto = Fallito(Errore{});
        {
            CursoreOccupato occupato(this);
            // The whole report, its R1 sheets included, as on paper.
            scritto = EsportaOdt(
                pagina, DatiDocumento{TitoloDocumento(m_procedura.Record()), NomeProgramma()}, percorso);
        }
        if (scritto) {
            avvisi.Mostra(this, Icona::Informazione, QStringLiteral("Documento esportato"),
                          QStringLiteral("La pagina è stata esportata nel file \"%1\".")
                              .arg(QDir::toNativeSeparators(*scritto)));
            return;
        }
        // The reason opens this message as a sentence of its own, where the PDF message puts it in
        // brackets.
        avvisi.Mostra(this, Icona::Esclamazione, QStringLiteral("Esportazione non riuscita"),
                      scritto.Motivo() +
                          QStringLiteral("\nNella finestra seguente si può scegliere un'altra cartella o un "
                                         "altro nome, oppure annullare."));
        nome = QFileInfo(percorso).fileName();
    }
}

void frmStampa::cmdIndietro_Click()
{
    // Goes back without calling PaginaDelRecord, so texts typed since the last action that did are
    // not stored here.
    m_procedura.Passa(Schermata::Risultato, Ordine::ApriPoiChiudi);
}

void frmStampa::cmdFine_Click()
{
    EsciDalProgramma(m_procedura, this);
}
