#include "ui/frmDimensioni.h"

#include "core/Controlli.h"
#include "passi/Passi.h"
#include "ui/Bottoni.h"
#include "ui/Comportamenti.h"
#include "ui/Conservazione.h"
#include "ui/Figure.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"
#include "ui/Scritte.h"
#include "ui/frmCronologia.h"
#include "ui_frmDimensioni.h"

frmDimensioni::frmDimensioni(Procedura& procedura)
    : Schermo(procedura), m_ui(std::make_unique<Ui::frmDimensioni>())
{
    m_ui->setupUi(this);
    // The design's default font.
    ImpostaCarattere(this, 8.25);
    for (QLabel* etichetta : {m_ui->label1, m_ui->Label2, m_ui->Label3}) {
        AllargaSeServe(etichetta);
    }

    // The drawing is shown at its own size inside its frame.
    const QPixmap disegno = m_ui->Picture1->pixmap();
    if (!disegno.isNull()) {
        const int bordo = 2 * m_ui->Picture1->frameWidth();
        m_ui->Picture1->resize(disegno.size() + QSize(bordo, bordo));
    }
    PreparaFigura(m_ui->Picture1, Figura::Casa);

    for (QLineEdit* campo : {m_ui->txtAlt, m_ui->txtLun, m_ui->txtLar}) {
        campo->setMaxLength(Lunghezza::Dimensione);
    }

    PreparaBottone(m_ui->cmdAvanti, Bottone::Avanti);
    new CatenaInvio({m_ui->txtAlt, m_ui->txtLun, m_ui->txtLar, m_ui->cmdAvanti}, this);
    connect(m_ui->cmdAvanti, &QPushButton::clicked, this, &frmDimensioni::cmdAvanti_Click);
    PreparaBottone(m_ui->cmdApriValutazione, Bottone::ApriValutazione);
    PreparaBottone(m_ui->cmdValutazioniPrecedenti, Bottone::ValutazioniPrecedenti);
    connect(m_ui->cmdApriValutazione, &QPushButton::clicked, this, &frmDimensioni::cmdApriValutazione_Click);
    connect(m_ui->cmdValutazioniPrecedenti, &QPushButton::clicked, this,
            &frmDimensioni::cmdValutazioniPrecedenti_Click);

    if (m_procedura.Riaperta()) {
        const Immissioni& im = m_procedura.Immesse();
        m_ui->txtAlt->setText(im.h);
        m_ui->txtLun->setText(im.l);
        m_ui->txtLar->setText(im.w);
    }

    FissaDimensioni(570, 390);
}

frmDimensioni::~frmDimensioni() = default;

void frmDimensioni::cmdAvanti_Click()
{
    // The record takes the texts once the step has accepted them.
    Immissioni im = m_procedura.Immesse();
    im.h = m_ui->txtAlt->text();
    im.l = m_ui->txtLun->text();
    im.w = m_ui->txtLar->text();
    if (const EsitoPasso passo = PassoDimensioni(im, m_procedura.Record()); !passo) {
        const RifiutoPasso& rifiuto = passo.ErroreAvuto();
        m_procedura.Avvisi().Mostra(this, rifiuto.avviso.icona, rifiuto.avviso.titolo, rifiuto.avviso.testo);
        QLineEdit* campo = m_ui->txtAlt;
        if (rifiuto.campo == CampoImmesso::L) {
            campo = m_ui->txtLun;
        } else if (rifiuto.campo == CampoImmesso::W) {
            campo = m_ui->txtLar;
        }
        RiportaFuoco(campo, rifiuto.seleziona);
        return;
    }
    m_procedura.Immesse() = std::move(im);
    m_procedura.Passa(Schermata::Posiz, Ordine::ChiudiPoiApri);
}

void frmDimensioni::cmdApriValutazione_Click()
{
    const QString percorso = m_procedura.Avvisi().ChiediValutazioneDaAprire(this);
    if (!percorso.isEmpty()) {
        ApriValutazione(m_procedura, percorso, this);
    }
}

void frmDimensioni::cmdValutazioniPrecedenti_Click()
{
    ApriCronologia(m_procedura, this);
}
