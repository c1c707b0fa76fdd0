#include "ui/frmComuni2.h"

#include "core/Controlli.h"
#include "passi/Passi.h"
#include "ui/Bottoni.h"
#include "ui/Comportamenti.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"
#include "ui/SceltaModificabile.h"
#include "ui/Scritte.h"
#include "ui_frmComuni2.h"

#include <QEvent>
#include <QTimer>

frmComuni2::frmComuni2(Procedura& procedura) : Schermo(procedura), m_ui(std::make_unique<Ui::frmComuni2>())
{
    m_ui->setupUi(this);

    ImpostaCarattere(m_ui->Label2, 9.75);
    for (QWidget* w : {m_ui->Label7, m_ui->Label4, m_ui->Label6, m_ui->Label8}) {
        ImpostaCarattere(w, 8.25, true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->txtStatoPers, m_ui->txtProvinciaPers,
                                                      m_ui->txtComunePers, m_ui->txtIndicePers}) {
        ImpostaCarattere(w, 8.25);
    }

    for (QLineEdit* testo : {m_ui->txtStatoPers, m_ui->txtProvinciaPers, m_ui->txtComunePers}) {
        testo->setMaxLength(Lunghezza::Luogo);
    }
    PreparaScelta(m_ui->txtIndicePers);
    MostraTesto(m_ui->txtIndicePers, QStringLiteral("2,5"));

    PreparaBottone(m_ui->cmdIndietro, Bottone::Indietro);
    PreparaBottone(m_ui->cmdAvanti, Bottone::Avanti);

    new CatenaInvio({m_ui->txtStatoPers, m_ui->txtProvinciaPers, m_ui->txtComunePers, m_ui->txtIndicePers,
                     m_ui->cmdAvanti},
                    this);
    m_ui->txtStatoPers->installEventFilter(this);

    connect(m_ui->cmdAvanti, &QPushButton::clicked, this, &frmComuni2::cmdAvanti_Click);
    connect(m_ui->cmdIndietro, &QPushButton::clicked, this, &frmComuni2::cmdIndietro_Click);

    const Immissioni& im = m_procedura.Immesse();
    // A reopened assessment's own custom entries come first; otherwise the
    // municipality selected on the location screen, as it showed it.
    const auto proposto = m_procedura.PrendiLuogoProposto();
    if (m_procedura.Riaperta() && im.luogoPersonalizzato) {
        m_ui->txtStatoPers->setText(im.stato);
        m_ui->txtProvinciaPers->setText(im.provincia);
        m_ui->txtComunePers->setText(im.comune);
        MostraTesto(m_ui->txtIndicePers, im.densita);
    } else if (proposto) {
        m_ui->txtStatoPers->setText(proposto->stato);
        m_ui->txtProvinciaPers->setText(proposto->provincia);
        m_ui->txtComunePers->setText(proposto->comune);
    }

    FissaDimensioni(474, 285);
}

frmComuni2::~frmComuni2() = default;

// Only watches the event and then hands it to the base class, so the field still does its own
// focus handling.
bool frmComuni2::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Every focus-in counts, also the one that arrives when the screen first
    // becomes active.
    if (oggetto == m_ui->txtStatoPers && evento->type() == QEvent::FocusIn) {
        txtStatoPers_GotFocus();
    }
    return Schermo::eventFilter(oggetto, evento);
}

void frmComuni2::txtStatoPers_GotFocus()
{
    m_ui->txtStatoPers->selectAll();
    // A mouse click places the cursor after the focus arrives; select again
    // once the click has been handled.
    QTimer::singleShot(0, m_ui->txtStatoPers, [campo = m_ui->txtStatoPers] {
        if (campo->hasFocus()) {
            campo->selectAll();
        }
    });
}

void frmComuni2::cmdAvanti_Click()
{
    // The record takes the texts once the step has accepted them.
    Immissioni im = m_procedura.Immesse();
    im.luogoPersonalizzato = true;
    im.stato = m_ui->txtStatoPers->text();
    im.regione.clear();
    im.provincia = m_ui->txtProvinciaPers->text();
    im.comune = m_ui->txtComunePers->text();
    im.densita = m_ui->txtIndicePers->currentText();
    if (const EsitoPasso passo = PassoLuogoPersonalizzato(im, m_procedura.Record()); !passo) {
        const RifiutoPasso& rifiuto = passo.ErroreAvuto();
        m_procedura.Avvisi().Mostra(this, rifiuto.avviso.icona, rifiuto.avviso.titolo, rifiuto.avviso.testo);
        QWidget* campo = m_ui->txtIndicePers;
        if (rifiuto.campo == CampoImmesso::Stato) {
            campo = m_ui->txtStatoPers;
        } else if (rifiuto.campo == CampoImmesso::Provincia) {
            campo = m_ui->txtProvinciaPers;
        } else if (rifiuto.campo == CampoImmesso::Comune) {
            campo = m_ui->txtComunePers;
        }
        RiportaFuoco(campo, rifiuto.seleziona);
        return;
    }
    m_procedura.Immesse() = std::move(im);
    m_procedura.Passa(Schermata::Tipo, Ordine::ChiudiPoiApri);
}

void frmComuni2::cmdIndietro_Click()
{
    m_procedura.Passa(Schermata::Comuni, Ordine::ChiudiPoiApri);
}
