#include "frmPosiz.h"

#include "Calcolo.h"
#include "Comportamenti.h"
#include "Procedura.h"
#include "Scritte.h"
#include "ui_frmPosiz.h"

#include <array>
#include <utility>

frmPosiz::frmPosiz(Procedura& procedura) : Schermo(procedura), m_ui(std::make_unique<Ui::frmPosiz>())
{
    m_ui->setupUi(this);
    for (QRadioButton* opzione : {m_ui->Option1, m_ui->Option2, m_ui->Option3, m_ui->Option4}) {
        ImpostaCarattere(opzione, 9.75);
    }
    // The option that gets the focus (at the opening: Option1) is the chosen one.
    new SceltaAlFuoco({m_ui->Option1, m_ui->Option2, m_ui->Option3, m_ui->Option4}, this);

    PreparaBottone(m_ui->cmdAvanti, QStringLiteral(":/folgo10/avanti.png"), QStringLiteral("Avanti"));
    PreparaBottone(m_ui->cmdIndietro, QStringLiteral(":/folgo10/indietro.png"), QStringLiteral("Indietro"));
    connect(m_ui->cmdAvanti, &QPushButton::clicked, this, &frmPosiz::cmdAvanti_Click);
    connect(m_ui->cmdIndietro, &QPushButton::clicked, this, &frmPosiz::cmdIndietro_Click);

    FissaDimensioni(485, 304);
}

frmPosiz::~frmPosiz() = default;

void frmPosiz::cmdAvanti_Click()
{
    const std::array<std::pair<QRadioButton*, Posizione>, 4> opzioni{{{m_ui->Option1, Posizione::Option1},
                                                                      {m_ui->Option2, Posizione::Option2},
                                                                      {m_ui->Option3, Posizione::Option3},
                                                                      {m_ui->Option4, Posizione::Option4}}};
    for (const auto& [opzione, posizione] : opzioni) {
        if (opzione->isChecked()) {
            ImpostaPosizione(m_procedura.Record(), posizione);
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
