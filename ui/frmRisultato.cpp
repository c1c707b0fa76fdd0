/*
 * Shows the outcome of an assessment: its data, the verdict and, when a risk assessment exists,
 * its conclusion. The constructor works in a fixed order: ComponiTesti fills the labels, FaiSpazio
 * moves the frames and buttons to fit them, and the window is sized by the extra height before the
 * assessment goes into the history. The handlers then lead to the other screens, the print, saving
 * or the exit.
 */
#include "ui/frmRisultato.h"

#include "core/Calcolo.h"
#include "core/Conclusione.h"
#include "core/Nomi.h"
#include "core/Numeri.h"
#include "core/R1.h"
#include "ui/Bottoni.h"
#include "ui/Comportamenti.h"
#include "ui/Conservazione.h"
#include "ui/Procedura.h"
#include "ui/Scritte.h"
#include "ui/VociR1.h"
#include "ui_frmRisultato.h"

namespace {

// Na and Nd may be missing; a missing one is written as empty text and the label keeps its unit.
QString Oppure(const std::optional<QString>& testo)
{
    return testo.value_or(QString());
}

} // namespace

frmRisultato::frmRisultato(Procedura& procedura)
    : Schermo(procedura), m_ui(std::make_unique<Ui::frmRisultato>())
{
    m_ui->setupUi(this);

    using Gruppo = std::initializer_list<QWidget*>;
    // The list's type is spelled out because the widgets are of different classes, and a plain
    // braced list of them would have no common type.
    for (QWidget* w :
         Gruppo{m_ui->Frame2, m_ui->Frame4, m_ui->lblStruttura, m_ui->lblAltezza, m_ui->lblLunghezza,
                m_ui->lblLarghezza, m_ui->lblStato, m_ui->lblPosizione, m_ui->lblRischio, m_ui->Label2}) {
        ImpostaCarattere(w, 8.25);
    }
    for (QWidget* w : Gruppo{m_ui->Frame3, m_ui->Label3, m_ui->lbl1, m_ui->lblNa, m_ui->lblN, m_ui->lblNd}) {
        ImpostaCarattere(w, 8.25, true);
    }
    ImpostaCarattere(m_ui->Frame1, 9.75, true);
    ImpostaCarattere(m_ui->Label1, 9.75, true);
    ImpostaCarattere(m_ui->FrameConclusione, 9.75, true);
    ImpostaCarattere(m_ui->lblConclusione, 9.75, true);
    ImpostaCarattere(m_ui->lblDettagliConclusione, 8.25);
    ImpostaCarattere(m_ui->lblNotaConclusione, 8.25);

    PreparaBottone(m_ui->cmdHome, Bottone::Home);
    PreparaBottone(m_ui->cmdStampa, Bottone::StampaRiepilogo);
    PreparaBottone(m_ui->cmdIndietro, Bottone::Indietro);
    PreparaBottone(m_ui->cmdAvanti, Bottone::Uscita);
    PreparaBottone(m_ui->cmdSalvaValutazione, Bottone::SalvaValutazione);
    connect(m_ui->cmdSalvaValutazione, &QPushButton::clicked, this, &frmRisultato::cmdSalvaValutazione_Click);
    PreparaBottone(m_ui->cmdR1, Bottone::RischioR1);
    // R1 only where it can be computed: never for the metal type.
    m_ui->cmdR1->setVisible(
        CalcolaR1(m_procedura.Record(), IngressiDelRecord(m_procedura.Record())).Riuscito());

    connect(m_ui->cmdHome, &QPushButton::clicked, this, &frmRisultato::cmdHome_Click);
    connect(m_ui->cmdIndietro, &QPushButton::clicked, this, &frmRisultato::cmdIndietro_Click);
    connect(m_ui->cmdStampa, &QPushButton::clicked, this, &frmRisultato::cmdStampa_Click);
    connect(m_ui->cmdAvanti, &QPushButton::clicked, this, &frmRisultato::cmdAvanti_Click);
    connect(m_ui->cmdR1, &QPushButton::clicked, this, &frmRisultato::cmdR1_Click);
    // The window is not on screen yet, so isVisible would be false for all its buttons;
    // isVisibleTo tells whether cmdR1 will show once the window does.
    PreparaBottone(m_ui->cmdRischio2024, Bottone::Rischio2024);
    // Like R1, the 2024 risk needs the steps' dimensions and density.
    m_ui->cmdRischio2024->setVisible(m_ui->cmdR1->isVisibleTo(this));
    connect(m_ui->cmdRischio2024, &QPushButton::clicked, this, &frmRisultato::cmdRischio2024_Click);

    // The texts come first because FaiSpazio measures them and needs to know whether the
    // conclusion is shown. Its answer is added to the base height of 415.
    ComponiTesti();
    FissaDimensioni(552, 415 + FaiSpazio());
    ConservaInCronologia(m_procedura, this);
}

frmRisultato::~frmRisultato() = default;

// Completes the labels from the record. Most values are appended to the captions already in the
// form, so this must run only once for each screen: a second run would add them twice.
void frmRisultato::ComponiTesti()
{
    const Valutazione& v = m_procedura.Record();
    auto aggiungi = [](QLabel* etichetta, const QString& coda) {
        etichetta->setText(etichetta->text() + coda);
    };

    aggiungi(m_ui->lblStruttura, v.Tipo);
    aggiungi(m_ui->lblAltezza, TestoBreve(v.H) + QStringLiteral(" m"));
    aggiungi(m_ui->lblLunghezza, TestoBreve(v.L) + QStringLiteral(" m"));
    aggiungi(m_ui->lblLarghezza, TestoBreve(v.W) + QStringLiteral(" m"));
    aggiungi(m_ui->lblStato,
             NomeLeggibile(v.Comune) + QStringLiteral(" della provincia di ") + NomeLeggibile(v.Provincia));
    aggiungi(m_ui->lblPosizione, v.DescrPosizione);
    aggiungi(m_ui->lblRischio, v.RischioIncendio);
    aggiungi(m_ui->lblNa, Oppure(v.Na) + QStringLiteral(" fulmini/anno"));
    aggiungi(m_ui->lblNd, Oppure(v.Nd) + QStringLiteral(" fulmini/anno"));
    m_ui->Label1->setText(TestoEsito(v));

    // The risk assessment made, when there is one: its conclusion below the
    // old verdict, which it makes indicative.
    const std::optional<Conclusione> conclusione = ConclusioneDelRischio(v);
    // Without a conclusion the frame stays hidden, and FaiSpazio then leaves no room for it.
    m_ui->FrameConclusione->setVisible(conclusione.has_value());
    if (conclusione) {
        m_ui->lblConclusione->setText(conclusione->esito);
        ApplicaColore(m_ui->lblConclusione, conclusione->tollerabile ? QColor(0, 128, 0) : QColor(255, 0, 0));
        // Two details "a" and "b" become "a; b.".
        m_ui->lblDettagliConclusione->setText(conclusione->dettagli.join(QStringLiteral("; ")) + u'.');
        m_ui->lblNotaConclusione->setText(NotaConclusione(*conclusione));
    }

    // These grow to the right with their text.
    for (QLabel* etichetta : {m_ui->lblAltezza, m_ui->lblLunghezza, m_ui->lblLarghezza, m_ui->lbl1,
                              m_ui->lblNa, m_ui->lblN, m_ui->lblNd}) {
        etichetta->adjustSize();
    }
}

int frmRisultato::FaiSpazio()
{
    // No text is ever cut: a line too long for its frame wraps within it, and
    // what lies below moves down to make room.
    int spostamento = 0;
    // The frames go from top to bottom, and each moves by what those before it have grown, then
    // adds its own growth. If Frame2 grows by 13 and Frame4 by 13, Frame4 moves by 13 and Frame3
    // by 26.
    for (QGroupBox* cornice :
         {m_ui->Frame2, m_ui->Frame4, m_ui->Frame3, m_ui->Frame1, m_ui->FrameConclusione}) {
        cornice->move(cornice->x(), cornice->y() + spostamento);
        spostamento += ACapoNellaCornice(cornice);
    }
    // The conclusion's frame takes the buttons' place; they go below it.
    if (!m_ui->FrameConclusione->isHidden()) {
        // The frame's whole height plus a gap of 7: with a height of 100 and 26 already gathered,
        // the buttons go down by 133. The test above uses isHidden because the window is not shown
        // yet and isVisible would be false.
        spostamento += m_ui->FrameConclusione->height() + 7;
    }
    for (QWidget* bottone :
         std::initializer_list<QWidget*>{m_ui->cmdHome, m_ui->cmdStampa, m_ui->cmdIndietro, m_ui->cmdAvanti,
                                         m_ui->cmdSalvaValutazione, m_ui->cmdR1, m_ui->cmdRischio2024}) {
        bottone->move(bottone->x(), bottone->y() + spostamento);
    }
    // The total also tells the constructor how much taller the window must be.
    return spostamento;
}

// The record is reset before the move, so the first screen opens on the new assessment.
void frmRisultato::cmdHome_Click()
{
    // A new assessment starts from the defaults everywhere.
    m_procedura.NuovaValutazione();
    m_procedura.Passa(Schermata::Dimensioni, Ordine::ChiudiPoiApri);
}

void frmRisultato::cmdIndietro_Click()
{
    m_procedura.Passa(Schermata::Tipo, Ordine::ChiudiPoiApri);
}

// Here the next screen opens before this one closes, the reverse of the other moves.
void frmRisultato::cmdStampa_Click()
{
    m_procedura.Passa(Schermata::Stampa, Ordine::ApriPoiChiudi);
}

void frmRisultato::cmdR1_Click()
{
    m_procedura.Passa(Schermata::R1Struttura, Ordine::ChiudiPoiApri);
}

void frmRisultato::cmdRischio2024_Click()
{
    m_procedura.Passa(Schermata::RischioStruttura, Ordine::ChiudiPoiApri);
}

// This button is dressed as Exit in the constructor, so it leaves the program instead of going on
// to a screen.
void frmRisultato::cmdAvanti_Click()
{
    EsciDalProgramma(m_procedura, this);
}

void frmRisultato::cmdSalvaValutazione_Click()
{
    SalvaValutazione(m_procedura, this, SalvaConNome());
}
