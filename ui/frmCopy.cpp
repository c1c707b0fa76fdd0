#include "ui/frmCopy.h"

#include "ui/Figure.h"
#include "ui/Procedura.h"
#include "ui/Scritte.h"
#include "ui_frmCopy.h"

namespace {

const QString Times = QStringLiteral("Times New Roman");

} // namespace

frmCopy::frmCopy(Procedura& procedura) : Schermo(procedura), m_ui(std::make_unique<Ui::frmCopy>())
{
    m_ui->setupUi(this);

    const Stile nome{Times, 12, true, true};
    ApplicaStile(m_ui->Label1, {Times, 15.75, true, true});
    ApplicaStile(m_ui->Label2, {Times, 12, true});
    // Where the title's face is wider than the one it was sized for, the
    // whole title still shows, a little smaller.
    AdattaCarattere(m_ui->Label2, m_ui->Label2->text());
    ApplicaStile(m_ui->Label3, {Times, 14.25, true, true});
    for (QLabel* etichetta : {m_ui->Label7, m_ui->Label14, m_ui->Label4}) {
        ApplicaStile(etichetta, nome);
    }
    for (QLabel* etichetta : {m_ui->Label1, m_ui->Label7, m_ui->Label14, m_ui->Label4}) {
        ApplicaColore(etichetta, QColor(255, 0, 0));
    }
    ApplicaColore(m_ui->Label3, QColor(0, 0, 255));
    for (QLabel* etichetta : {m_ui->Label1, m_ui->Label3, m_ui->Label7, m_ui->Label14, m_ui->Label4}) {
        etichetta->adjustSize();
    }

    // The sentence lines share one size: the designed 12 points, or less
    // where the font at hand is wider than the lines were drawn for.
    const QList<QLabel*> righe{m_ui->Label6,  m_ui->Label11, m_ui->Label10, m_ui->Label13,
                               m_ui->Label12, m_ui->Label17, m_ui->Label21};
    const Stile testo{Times, 12};
    const qreal punti = PuntiPerUnaRiga(righe, testo);
    for (QLabel* etichetta : righe) {
        ApplicaStile(etichetta, {Times, punti});
    }

    PreparaFigura(m_ui->Picture1, Figura::Fulmini);

    ImpostaCarattere(m_ui->Command1, 8.25);
    m_ui->Command1->setAutoDefault(false);
    m_ui->Command1->setDefault(false);
    m_ui->Command1->raise();
    connect(m_ui->Command1, &QPushButton::clicked, this, &frmCopy::Command1_Click);

    FissaDimensioni(518, 439);
}

frmCopy::~frmCopy() = default;

void frmCopy::Command1_Click()
{
    m_procedura.Passa(Schermata::Info, Ordine::ChiudiPoiApri);
}
