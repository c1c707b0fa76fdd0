#include "ui/frmComuni.h"

#include "core/Avvisi.h"
#include "core/Calcolo.h"
#include "core/Nomi.h"
#include "core/PassoComune.h"
#include "location/ArchivioComuni.h"
#include "location/CatalogoTerritorio.h"
#include "location/ImportaDensita.h"
#include "passi/Passi.h"
#include "ui/Bottoni.h"
#include "ui/Comportamenti.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"
#include "ui/SceltaModificabile.h"
#include "ui/Scritte.h"
#include "ui_frmComuni.h"

#include <QDir>
#include <QTimer>

namespace {

// Each row keeps its CITTA as stored: its bytes for the density lookup, its
// text for the record. The row itself shows the name as it is read.
constexpr int kNomeMemorizzato = Qt::UserRole;
constexpr int kTestoMemorizzato = Qt::UserRole + 1;

void Riempi(QComboBox* scelta, const SceltaTerritorio& contenuto)
{
    scelta->clear();
    for (const QString& voce : contenuto.voci) {
        AggiungiOrdinato(scelta, NomeLeggibile(voce));
    }
    MostraTesto(scelta, NomeLeggibile(contenuto.mostrata));
}

// A chooser's text, as shown or typed, in the form the catalogue and the archive store.
QString Memorizzato(const QComboBox* scelta)
{
    return NomeMemorizzato(scelta->currentText());
}

} // namespace

frmComuni::frmComuni(Procedura& procedura) : Schermo(procedura), m_ui(std::make_unique<Ui::frmComuni>())
{
    m_ui->setupUi(this);

    ImpostaCarattere(m_ui->Frame2, 8.25, true);
    m_ui->Frame2->setStyleSheet(QStringLiteral("QGroupBox::title { color: #ff0000; }"));
    ImpostaCarattere(m_ui->Frame1, 8.25, true);
    for (QWidget* w : {m_ui->Label9, m_ui->Label3}) {
        ImpostaCarattere(w, 9.75);
    }
    for (QWidget* w : {m_ui->Label2, m_ui->Label1, m_ui->Label5}) {
        ImpostaCarattere(w, 8.25, true);
    }
    ImpostaCarattere(m_ui->Label10, 9.75, true);
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->cmbStato, m_ui->cmbRegione, m_ui->cmbComuni,
                                                      m_ui->LstComuni}) {
        ImpostaCarattere(w, 8.25);
    }

    // The designed contents: the states in catalogue order, then what choosing
    // "ITALIA" shows.
    for (QComboBox* scelta : {m_ui->cmbStato, m_ui->cmbRegione, m_ui->cmbComuni}) {
        PreparaScelta(scelta);
    }
    for (const QString& stato : StatiCatalogo()) {
        m_ui->cmbStato->addItem(NomeLeggibile(stato));
    }
    MostraTesto(m_ui->cmbStato, QStringLiteral("ITALIA"));
    if (const auto italia = RegioniDelloStato(QStringLiteral("ITALIA"))) {
        Riempi(m_ui->cmbRegione, italia->regioni);
        Riempi(m_ui->cmbComuni, italia->province);
    }

    m_ui->LstComuni->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->LstComuni->setSortingEnabled(false);
    // One line per municipality: without this, selecting a row lays out and
    // measures every row of a province of hundreds.
    m_ui->LstComuni->setUniformItemSizes(true);
    // Scrolled by pixels, so a refilled list centres its preselected row exactly.
    m_ui->LstComuni->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    PreparaBottone(m_ui->cmdOption, Bottone::ComuneNonInArchivio);
    PreparaBottone(m_ui->cmdImportaDensita, Bottone::ImportaDensita);
    PreparaBottone(m_ui->cmdIndietro, Bottone::Indietro);
    PreparaBottone(m_ui->cmdAvanti, Bottone::Avanti);

    connect(m_ui->cmbStato, &QComboBox::activated, this, &frmComuni::cmbStato_Click);
    connect(m_ui->cmbRegione, &QComboBox::activated, this, &frmComuni::cmbRegione_Click);
    connect(m_ui->cmbComuni, &QComboBox::activated, this, &frmComuni::cmbComuni_Click);
    connect(m_ui->cmdAvanti, &QPushButton::clicked, this, &frmComuni::cmdAvanti_Click);
    connect(m_ui->cmdIndietro, &QPushButton::clicked, this, &frmComuni::cmdIndietro_Click);
    connect(m_ui->cmdOption, &QPushButton::clicked, this, &frmComuni::cmdOption_Click);
    connect(m_ui->cmdImportaDensita, &QPushButton::clicked, this, &frmComuni::cmdImportaDensita_Click);

    FissaDimensioni(471, 399);
    const bool riaperta = m_procedura.Riaperta() && !m_procedura.Immesse().luogoPersonalizzato;
    if (riaperta) {
        MostraLuogoRiaperto();
    }
    Form_Load();
    if (riaperta) {
        // The row of the stored name (the list shows it as it is read).
        for (int i = 0; i < m_ui->LstComuni->count(); ++i) {
            QListWidgetItem* voce = m_ui->LstComuni->item(i);
            if (voce->data(kTestoMemorizzato).toString() == m_procedura.Immesse().comune) {
                m_ui->LstComuni->setCurrentItem(voce);
                m_ui->LstComuni->scrollToItem(voce, QAbstractItemView::PositionAtCenter);
                break;
            }
        }
    }
}

frmComuni::~frmComuni() = default;

void frmComuni::MostraLuogoRiaperto()
{
    const Immissioni& im = m_procedura.Immesse();
    MostraTesto(m_ui->cmbStato, NomeLeggibile(im.stato));
    if (const auto cambio = RegioniDelloStato(im.stato)) {
        Riempi(m_ui->cmbRegione, cambio->regioni);
        Riempi(m_ui->cmbComuni, cambio->province);
    }
    // A batch row names no region: the province's own, from the catalogue.
    QString regione = im.regione;
    if (regione.isEmpty()) {
        for (const VoceProvincia& voce : TutteLeProvince()) {
            if (voce.stato == im.stato && voce.provincia == im.provincia) {
                regione = voce.regione;
                break;
            }
        }
    }
    if (!regione.isEmpty()) {
        MostraTesto(m_ui->cmbRegione, NomeLeggibile(regione));
        if (const auto province = ProvinceDellaRegione(regione)) {
            Riempi(m_ui->cmbComuni, *province);
        }
    }
    MostraTesto(m_ui->cmbComuni, NomeLeggibile(im.provincia));
}

void frmComuni::Form_Load()
{
    CursoreOccupato occupato(this);
    m_archivio = std::make_unique<ArchivioComuni>(m_procedura.Contesto().percorsoArchivio,
                                                  m_procedura.Contesto().percorsoDensitaUtente);
    if (const Esito<> aperto = m_archivio->Apri(); !aperto) {
        m_erroreApertura = aperto.ErroreAvuto();
        return;
    }
    if (const Esito<> riempito = RiempiElencoComuni(); !riempito) {
        m_erroreApertura = riempito.ErroreAvuto();
    }
}

void frmComuni::showEvent(QShowEvent* e)
{
    Schermo::showEvent(e);
    // A message box needs the screen on display behind it: a failure met while
    // opening is reported once the opening work and the show are over.
    if (m_erroreApertura) {
        QTimer::singleShot(0, this, [this] {
            if (!m_erroreApertura || !isVisible()) {
                return;
            }
            const QString errore = m_erroreApertura->testo;
            m_erroreApertura.reset();
            MostraErroreArchivio(errore);
        });
    }
}

void frmComuni::MostraErroreArchivio(const QString& errore)
{
    Mostra(AvvisoArchivioNonDisponibile(errore, AltraDensita::ComuneNonInArchivio));
}

Esito<> frmComuni::RiempiElencoComuni()
{
    CursoreOccupato occupato(this);
    QListWidget* elenco = m_ui->LstComuni;
    elenco->clear();
    // A file that failed is tried again only once it has changed (replaced,
    // mended): otherwise its failure has been reported already.
    if (!m_archivio || (!m_archivio->Aperto() && !m_archivio->Cambiato())) {
        return {};
    }
    m_territorio = {
        Memorizzato(m_ui->cmbStato), Memorizzato(m_ui->cmbRegione), Memorizzato(m_ui->cmbComuni), {}};
    const Esito<ArchivioComuni::Elenco> elencati =
        m_archivio->ElencaComuni(m_territorio.stato, m_territorio.regione, m_territorio.prov);
    if (!elencati) {
        return Fallito(elencati.ErroreAvuto());
    }
    const ArchivioComuni::Elenco& risultato = *elencati;
    for (qsizetype i = 0; i < risultato.comuni.size(); ++i) {
        auto* voce = new QListWidgetItem(NomeLeggibile(risultato.comuni[i]));
        voce->setData(kNomeMemorizzato, risultato.nomiMemorizzati.value(i));
        voce->setData(kTestoMemorizzato, risultato.comuni[i]);
        elenco->addItem(voce);
    }
    if (const std::optional<int> riga = RigaDaSelezionare(m_territorio.prov, risultato.comuni)) {
        elenco->setCurrentRow(*riga);
        elenco->scrollToItem(elenco->item(*riga), QAbstractItemView::PositionAtCenter);
    }
    return {};
}

void frmComuni::Mostra(const Avviso& avviso)
{
    m_procedura.Avvisi().Mostra(this, avviso.icona, avviso.titolo, avviso.testo);
}

void frmComuni::cmbStato_Click()
{
    if (const auto cambio = RegioniDelloStato(Memorizzato(m_ui->cmbStato))) {
        Riempi(m_ui->cmbRegione, cambio->regioni);
        Riempi(m_ui->cmbComuni, cambio->province);
    }
    if (const Esito<> riempito = RiempiElencoComuni(); !riempito) {
        MostraErroreArchivio(riempito.Motivo());
    }
}

void frmComuni::cmbRegione_Click()
{
    if (const auto province = ProvinceDellaRegione(Memorizzato(m_ui->cmbRegione))) {
        Riempi(m_ui->cmbComuni, *province);
    }
    if (const Esito<> riempito = RiempiElencoComuni(); !riempito) {
        MostraErroreArchivio(riempito.Motivo());
    }
}

void frmComuni::cmbComuni_Click()
{
    if (const Esito<> riempito = RiempiElencoComuni(); !riempito) {
        MostraErroreArchivio(riempito.Motivo());
    }
}

void frmComuni::cmdAvanti_Click()
{
    Avanti(true);
}

void frmComuni::Avanti(bool chiediDensita)
{
    const QList<QListWidgetItem*> scelti = m_ui->LstComuni->selectedItems();
    if (scelti.isEmpty()) {
        Mostra(AvvisoNessunComune());
        return;
    }
    Esito<DensitaArchiviata> letta =
        Fallito(Errore{QStringLiteral("L'archivio dei comuni non è disponibile.")});
    Esito<Conferma, Avviso> passo = Fallito(Avviso{});
    // As stored, the forms of a batch row: "L^AQUILA". The record takes them
    // once the step has accepted them.
    Immissioni im = m_procedura.Immesse();
    im.luogoPersonalizzato = false;
    im.stato = Memorizzato(m_ui->cmbStato);
    im.regione = Memorizzato(m_ui->cmbRegione);
    im.provincia = Memorizzato(m_ui->cmbComuni);
    im.comune = scelti.first()->data(kTestoMemorizzato).toString();
    im.densita.clear();
    {
        CursoreOccupato occupato(this);
        if (m_archivio && (m_archivio->Aperto() || m_archivio->Cambiato())) {
            // The row's own record: the territory it was listed under and its stored name.
            ArchivioComuni::Chiave chiave = m_territorio;
            chiave.citta = scelti.first()->data(kNomeMemorizzato).toByteArray();
            letta = m_archivio->LeggiIndice(chiave);
        }
        passo = PassoLuogoArchiviato(im, m_procedura.Record(), letta, AltraDensita::ComuneNonInArchivio);
        if (passo) {
            // The confirmation is shown while the screen is still busy.
            Mostra(passo->Messaggio());
        }
        m_ui->cmdAvanti->setFocus(Qt::OtherFocusReason);
    }
    if (!passo) {
        const Avviso& avviso = passo.ErroreAvuto();
        if (!chiediDensita || !letta || letta->stato != DensitaArchiviata::Stato::Mancante) {
            Mostra(avviso);
            return;
        }
        // The value may be typed now: stored through the import, then step 3
        // reads it as any other.
        const QByteArray nome = scelti.first()->data(kNomeMemorizzato).toByteArray();
        const std::optional<DensitaDigitata> digitata =
            m_procedura.Avvisi().ChiediDensita(this, avviso.icona, avviso.titolo, avviso.testo);
        if (digitata && MemorizzaDensitaDigitata(*digitata, nome)) {
            Avanti(false);
        }
        return;
    }
    m_procedura.Immesse() = std::move(im);
    m_procedura.Passa(Schermata::Tipo, Ordine::ChiudiPoiApri);
}

void frmComuni::cmdIndietro_Click()
{
    m_procedura.Passa(Schermata::Posiz, Ordine::ChiudiPoiApri);
}

EsitoImportazione frmComuni::ImportaNellArchivio(
    const std::function<EsitoImportazione(const QString&, const QString&)>& importa)
{
    // Into the user's densities over the list this screen shows.
    const Ambiente& contesto = m_procedura.Contesto();
    EsitoImportazione esito = [&] {
        CursoreOccupato occupato(this);
        return importa(contesto.percorsoArchivio, contesto.percorsoDensitaUtente);
    }();
    // The list goes on, with the choices made, with the new values over it.
    m_archivio = std::make_unique<ArchivioComuni>(contesto.percorsoArchivio, contesto.percorsoDensitaUtente);
    if (const Esito<> aperto = m_archivio->Apri(); !aperto) {
        MostraErroreArchivio(aperto.Motivo());
    } else if (const Esito<> riempito = RiempiElencoComuni(); !riempito) {
        MostraErroreArchivio(riempito.Motivo());
    }
    return esito;
}

namespace {

// One field of the one-line file, quoted so that any text stays one field.
QByteArray CampoCsv(const QString& testo)
{
    QString t = testo;
    t.replace(u'"', QStringLiteral("\"\""));
    return '"' + t.toUtf8() + '"';
}

} // namespace

bool frmComuni::MemorizzaDensitaDigitata(const DensitaDigitata& digitata, const QByteArray& nome)
{
    // The record's own province and stored name, so the import's every check
    // (the value's rules, the lock, the one writer) applies to it.
    const QByteArray riga = CampoCsv(m_territorio.prov) + ';' + CampoCsv(QString::fromUtf8(nome)) + ';' +
                            CampoCsv(digitata.valore.trimmed()) + ';' + CampoCsv(digitata.fonte.simplified());
    const QByteArray file = QByteArrayLiteral("PROV;CITTA;INDICE;FONTE\n") + riga + '\n';
    const EsitoImportazione esito =
        ImportaNellArchivio([&file](const QString& base, const QString& destinazione) {
            return ImportaDensita(file, base, destinazione);
        });
    // The list was filled again: the same municipality stays chosen.
    for (int i = 0; i < m_ui->LstComuni->count(); ++i) {
        if (m_ui->LstComuni->item(i)->data(kNomeMemorizzato).toByteArray() == nome) {
            m_ui->LstComuni->setCurrentRow(i);
            break;
        }
    }
    if (esito) {
        return true;
    }
    const ImportazioneNonRiuscita& non = esito.ErroreAvuto();
    if (non.tipo == ImportazioneNonRiuscita::Tipo::Rifiutata) {
        QStringList motivi;
        for (const RigaRifiutata& r : non.rifiutate) {
            motivi << r.motivo;
        }
        m_procedura.Avvisi().Mostra(this, Icona::Esclamazione, QStringLiteral("Densità non memorizzata"),
                                    QStringLiteral("La densità digitata non è valida: ") +
                                        motivi.join(QStringLiteral("; ")) +
                                        QStringLiteral(".\nL'archivio non è stato modificato."));
    } else {
        m_procedura.Avvisi().Mostra(this, Icona::Stop, QStringLiteral("Densità non memorizzata"), non.testo);
    }
    return false;
}

void frmComuni::cmdImportaDensita_Click()
{
    const QString file = m_procedura.Avvisi().ChiediFileDensita(this);
    if (file.isEmpty()) {
        return;
    }
    const EsitoImportazione esito =
        ImportaNellArchivio([&file](const QString& base, const QString& destinazione) {
            return ImportaFileDensita(file, base, destinazione);
        });
    if (esito) {
        m_procedura.Avvisi().Mostra(
            this, Icona::Informazione, QStringLiteral("Densità importate"),
            QStringLiteral("Memorizzate %1 densità (%2 sostituite) nell'archivio dell'utente \"%3\".")
                .arg(esito->memorizzati)
                .arg(esito->sostituiti)
                .arg(QDir::toNativeSeparators(esito->archivio)));
        return;
    }
    const ImportazioneNonRiuscita& non = esito.ErroreAvuto();
    if (non.tipo == ImportazioneNonRiuscita::Tipo::Rifiutata) {
        QStringList righe;
        for (const RigaRifiutata& r : non.rifiutate) {
            righe << TestoRigaRifiutata(r);
        }
        if (non.altreRifiutate > 0) {
            righe << QStringLiteral("e altre %1 righe").arg(non.altreRifiutate);
        }
        m_procedura.Avvisi().Mostra(this, Icona::Esclamazione, QStringLiteral("Densità non importate"),
                                    QStringLiteral("Il file contiene righe non valide; nessuna densità è "
                                                   "stata importata.\n") +
                                        righe.join(u'\n'));
        return;
    }
    m_procedura.Avvisi().Mostra(this, Icona::Stop, QStringLiteral("Densità non importate"), non.testo);
}

void frmComuni::cmdOption_Click()
{
    // A selected municipality goes along, so only its density is left to type.
    const QList<QListWidgetItem*> scelti = m_ui->LstComuni->selectedItems();
    if (!scelti.isEmpty()) {
        m_procedura.ProponiLuogo(
            {m_ui->cmbStato->currentText(), m_ui->cmbComuni->currentText(), scelti.first()->text()});
    }
    m_procedura.Passa(Schermata::Comuni2, Ordine::ChiudiPoiApri);
}
