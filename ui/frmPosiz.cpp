#include "ui/frmPosiz.h"

#include "core/Calcolo.h"
#include "passi/Passi.h"
#include "ui/Bottoni.h"
#include "ui/Comportamenti.h"
#include "ui/Procedura.h"
#include "ui/Scritte.h"
#include "ui_frmPosiz.h"

#include <QRadioButton>

frmPosiz::frmPosiz(Procedura& procedura) : Schermo(procedura), m_ui(std::make_unique<Ui::frmPosiz>())
{
    m_ui->setupUi(this);
    // Captions and coefficients come from the core's table.
    for (const OpzionePosizione& voce : OpzioniPosizione()) {
        QRadioButton* opzione = Opzione(voce);
        opzione->setText(voce.didascalia);
        ImpostaCarattere(opzione, 9.75);
    }
    // The option that gets the focus (at the opening: Option1) is the chosen one.
    new SceltaAlFuoco({m_ui->Option1, m_ui->Option2, m_ui->Option3, m_ui->Option4}, this);

    PreparaBottone(m_ui->cmdAvanti, Bottone::Avanti);
    PreparaBottone(m_ui->cmdIndietro, Bottone::Indietro);
    connect(m_ui->cmdAvanti, &QPushButton::clicked, this, &frmPosiz::cmdAvanti_Click);
    connect(m_ui->cmdIndietro, &QPushButton::clicked, this, &frmPosiz::cmdIndietro_Click);

    if (m_procedura.Riaperta()) {
        for (std::size_t i = 0; i < OpzioniPosizione().size(); ++i) {
            if (m_procedura.Immesse().posizione == QString::number(i + 1)) {
                // The option with the focus is the chosen one.
                m_riaperta = Opzione(OpzioniPosizione()[i]);
                m_riaperta->setChecked(true);
            }
        }
    }

    FissaDimensioni(485, 304);
}

frmPosiz::~frmPosiz() = default;

void frmPosiz::showEvent(QShowEvent* e)
{
    // The first show focuses the first option, which chooses it: the opened
    // assessment's option takes the focus back.
    Schermo::showEvent(e);
    if (m_riaperta) {
        m_riaperta->setFocus(Qt::OtherFocusReason);
        m_riaperta = nullptr;
    }
}

QRadioButton* frmPosiz::Opzione(const OpzionePosizione& voce) const
{
    // The option buttons' objectNames are the screen's own; the core knows the enum only.
    switch (voce.id) {
    case Posizione::Option1:
        return m_ui->Option1;
    case Posizione::Option2:
        return m_ui->Option2;
    case Posizione::Option3:
        return m_ui->Option3;
    case Posizione::Option4:
        break;
    }
    return m_ui->Option4;
}

void frmPosiz::cmdAvanti_Click()
{
    for (std::size_t i = 0; i < OpzioniPosizione().size(); ++i) {
        const OpzionePosizione& voce = OpzioniPosizione()[i];
        if (Opzione(voce)->isChecked()) {
            // "1" to "4", in the order of the options; always one of them.
            Immissioni& im = m_procedura.Immesse();
            im.posizione = QString::number(i + 1);
            if (const EsitoPasso passo = PassoPosizione(im, m_procedura.Record()); !passo) {
                return;
            }
            break;
        }
    }
    // The next screen's opening queries the database. This screen goes away
    // with the switch, so its pointer is never set back.
    setCursor(Qt::WaitCursor);
    m_procedura.Passa(Schermata::Comuni, Ordine::ChiudiPoiApri);
}

void frmPosiz::cmdIndietro_Click()
{
    m_procedura.Passa(Schermata::Dimensioni, Ordine::ChiudiPoiApri);
}
