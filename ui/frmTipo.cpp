/*
 * Lets the user choose the structure type, the fire risk and, for the metal type, one of five
 * options, and passes them to PassoTipo. Accepted choices become the procedure's input and lead to
 * the results; a refusal shows its warning and puts a default back. The options' frame has to
 * agree with the type shown, so code that sets the type itself must also call AbilitaMetallo.
 */
#include "ui/frmTipo.h"

#include "core/Avvisi.h"
#include "core/Calcolo.h"
#include "passi/Passi.h"
#include "ui/Bottoni.h"
#include "ui/Comportamenti.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"
#include "ui/SceltaModificabile.h"
#include "ui/Scritte.h"
#include "ui_frmTipo.h"

#include <QStyle>

frmTipo::frmTipo(Procedura& procedura) : Schermo(procedura), m_ui(std::make_unique<Ui::frmTipo>())
{
    m_ui->setupUi(this);

    PreparaScelta(m_ui->cmbRischioInc);
    m_ui->cmbRischioInc->addItems(RischiIncendio());
    MostraTesto(m_ui->cmbRischioInc, RischioPredefinito());

    PreparaScelta(m_ui->cmbTipo);
    for (const VoceTipo& voce : TipiStruttura()) {
        m_ui->cmbTipo->addItem(voce.testo);
    }
    MostraTesto(m_ui->cmbTipo, TipoPredefinito());

    // The default font of the design; the warning frame's caption alone is bold and red.
    ImpostaCarattere(this, 8.25);
    ImpostaCarattere(m_ui->Frame1, 8.25, true);
    m_ui->Frame1->setStyleSheet(QStringLiteral("QGroupBox::title { color: #ff0000; }"));
    ImpostaCarattere(m_ui->Label1, 8.25);
    AdattaCarattere(m_ui->Label1, m_ui->Label1->text());
    // The five options share one size: the largest at which each caption fits its box.
    QList<QWidget*> opzioni;
    for (const VoceMetallica& voce : OpzioniMetalliche()) {
        QRadioButton* opzione = Opzione(voce);
        opzione->setText(voce.didascalia);
        opzioni.append(opzione);
    }
    // The radio button's circle and the gap beside it take width from the caption. With 13 and 6
    // pixels, a box 200 wide leaves 181 for the text.
    const int indicatore =
        m_ui->OptA->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, m_ui->OptA) +
        m_ui->OptA->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, m_ui->OptA);
    AdattaCaratteri(opzioni, indicatore);

    PreparaBottone(m_ui->cmdIndietro, Bottone::Indietro);
    PreparaBottone(m_ui->cmdAvanti, Bottone::Avanti);

    AbilitaMetallo(false);

    // activated is emitted for the user's picks and not when the program changes the text. The
    // reopening code below therefore has to switch the metal frame itself.
    connect(m_ui->cmbTipo, &QComboBox::activated, this, &frmTipo::cmbTipo_Click);
    connect(m_ui->cmdAvanti, &QPushButton::clicked, this, &frmTipo::cmdAvanti_Click);
    connect(m_ui->cmdIndietro, &QPushButton::clicked, this, &frmTipo::cmdIndietro_Click);

    if (m_procedura.Riaperta()) {
        const Immissioni& im = m_procedura.Immesse();
        MostraTesto(m_ui->cmbTipo, im.tipo);
        MostraTesto(m_ui->cmbRischioInc, im.rischio);
        AbilitaMetallo(im.tipo == TipoMetallico());
        for (const VoceMetallica& voce : OpzioniMetalliche()) {
            // At most the option matching the stored letter is checked; if none matches, the
            // form's initial state remains.
            if (MetallicaDaLettera(im.metallica) == voce.id) {
                Opzione(voce)->setChecked(true);
            }
        }
    }

    FissaDimensioni(445, 386);
}

frmTipo::~frmTipo() = default;

// Disabling doesn't clear the checked option, so OpzioneScelta still returns one; cmdAvanti_Click
// looks at the type before using it.
void frmTipo::AbilitaMetallo(bool abilita)
{
    m_ui->Frame2->setEnabled(abilita);
    for (QRadioButton* opzione : {m_ui->OptA, m_ui->OptB, m_ui->OptC, m_ui->OptD, m_ui->OptE}) {
        opzione->setEnabled(abilita);
    }
}

QRadioButton* frmTipo::Opzione(const VoceMetallica& voce) const
{
    // The option buttons' objectNames are the screen's own; the core knows the enum only.
    switch (voce.id) {
    case OpzioneMetallica::OptA:
        return m_ui->OptA;
    case OpzioneMetallica::OptB:
        return m_ui->OptB;
    case OpzioneMetallica::OptC:
        return m_ui->OptC;
    case OpzioneMetallica::OptD:
        return m_ui->OptD;
    case OpzioneMetallica::OptE:
        // Leaves the switch so that the final return serves OptE and every path yields a button.
        break;
    }
    return m_ui->OptE;
}

OpzioneMetallica frmTipo::OpzioneScelta() const
{
    for (const VoceMetallica& voce : OpzioniMetalliche()) {
        if (Opzione(voce)->isChecked()) {
            return voce.id;
        }
    }
    // With no button checked the first option in the table counts as chosen, so the caller gets a
    // valid value in any case. The table must not be empty.
    return OpzioniMetalliche().front().id;
}

void frmTipo::cmbTipo_Click()
{
    // Only a pick from the list switches the metal frame; typed text does not.
    AbilitaMetallo(m_ui->cmbTipo->currentText() == TipoMetallico());
}

void frmTipo::cmdAvanti_Click()
{
    // The record takes the choices once the step has accepted them; the
    // metal option only for the metal type, as a batch row gives it.
    Immissioni im = m_procedura.Immesse();
    im.tipo = m_ui->cmbTipo->currentText();
    im.rischio = m_ui->cmbRischioInc->currentText();
    // For any other type the letter is left empty, even if an option is still checked in the
    // disabled frame.
    im.metallica = im.tipo == TipoMetallico() ? QString(LetteraMetallica(OpzioneScelta())) : QString();
    const Esito<EsitoTipo, RifiutoPasso> passo = PassoTipo(im, m_procedura.Record());
    if (!passo) {
        const RifiutoPasso& rifiuto = passo.ErroreAvuto();
        m_procedura.Avvisi().Mostra(this, rifiuto.avviso.icona, rifiuto.avviso.titolo, rifiuto.avviso.testo);
        // Only the refused box goes back to its default and the other keeps its choice. When that
        // is the type, the metal frame is switched off along with it.
        if (rifiuto.campo == CampoImmesso::Rischio) {
            MostraTesto(m_ui->cmbRischioInc, RischioPredefinito());
        } else {
            MostraTesto(m_ui->cmbTipo, TipoPredefinito());
            AbilitaMetallo(false);
        }
        return;
    }
    // im is moved from here and must not be read afterwards; the switch below needs only the
    // step's result.
    m_procedura.Immesse() = std::move(im);
    switch (*passo) {
    case EsitoTipo::TipoInesistente:
    case EsitoTipo::RischioInesistente:
        return;
    // An exemption and a normal acceptance both lead to the results. They differ in the order:
    // here the results open before this screen closes, below it closes first.
    case EsitoTipo::Esenzione:
        m_procedura.Passa(Schermata::Risultato, Ordine::ApriPoiChiudi);
        return;
    case EsitoTipo::Accettato:
        m_procedura.Passa(Schermata::Risultato, Ordine::ChiudiPoiApri);
        return;
    }
}

void frmTipo::cmdIndietro_Click()
{
    m_procedura.Passa(Schermata::Comuni, Ordine::ChiudiPoiApri);
}
