#include "ui/frmCronologia.h"

#include "core/Nomi.h"
#include "ui/Conservazione.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr int kPercorso = Qt::UserRole;

} // namespace

frmCronologia::frmCronologia(Procedura& procedura, QWidget* genitore)
    : QDialog(genitore), m_procedura(procedura)
{
    setObjectName(QStringLiteral("frmCronologia"));
    setWindowTitle(QStringLiteral("Valutazioni precedenti"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* etichetta = new QLabel(QStringLiteral("&Cerca:"), this);
    etichetta->setGeometry(16, 16, 48, 21);
    m_cerca = new QLineEdit(this);
    m_cerca->setObjectName(QStringLiteral("txtCerca"));
    m_cerca->setGeometry(64, 16, 560, 21);
    m_cerca->setClearButtonEnabled(true);
    etichetta->setBuddy(m_cerca);

    m_elenco = new QTreeWidget(this);
    m_elenco->setObjectName(QStringLiteral("LstValutazioni"));
    m_elenco->setGeometry(16, 48, 608, 296);
    m_elenco->setRootIsDecorated(false);
    m_elenco->setSelectionMode(QAbstractItemView::SingleSelection);
    m_elenco->setHeaderLabels({QStringLiteral("Data"), QStringLiteral("Cliente"), QStringLiteral("Comune"),
                               QStringLiteral("H × L × W [m]"), QStringLiteral("Norma"),
                               QStringLiteral("Esito")});
    m_elenco->setAccessibleName(QStringLiteral("Valutazioni precedenti"));
    // The date and time whole; the verdict takes the rest, its full text in the tooltip.
    for (const auto& [colonna, larghezza] : {std::pair{0, 118}, {1, 120}, {2, 100}, {3, 90}, {4, 110}}) {
        m_elenco->setColumnWidth(colonna, larghezza);
    }

    m_apri = new QPushButton(QStringLiteral("&Apri"), this);
    m_apri->setObjectName(QStringLiteral("cmdApri"));
    m_apri->setGeometry(376, 356, 80, 27);
    m_elimina = new QPushButton(QStringLiteral("&Elimina"), this);
    m_elimina->setObjectName(QStringLiteral("cmdElimina"));
    m_elimina->setGeometry(460, 356, 80, 27);
    auto* chiudi = new QPushButton(QStringLiteral("C&hiudi"), this);
    chiudi->setObjectName(QStringLiteral("cmdChiudi"));
    chiudi->setGeometry(544, 356, 80, 27);
    for (QPushButton* b : {m_apri, m_elimina, chiudi}) {
        b->setAutoDefault(false);
    }

    connect(m_cerca, &QLineEdit::textChanged, this, &frmCronologia::txtCerca_Change);
    connect(m_apri, &QPushButton::clicked, this, &frmCronologia::cmdApri_Click);
    connect(m_elimina, &QPushButton::clicked, this, &frmCronologia::cmdElimina_Click);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_elenco, &QTreeWidget::itemActivated, this, &frmCronologia::cmdApri_Click);
    connect(m_elenco, &QTreeWidget::itemSelectionChanged, this, [this] {
        m_apri->setEnabled(!Scelta().isEmpty());
        m_elimina->setEnabled(!Scelta().isEmpty());
    });

    m_voci = ElencaCronologia(m_procedura.Contesto().cartellaCronologia);
    Riempi();
    setFixedSize(640, 396);
}

void frmCronologia::Riempi()
{
    m_elenco->clear();
    for (const VoceCronologia& voce : m_voci) {
        if (!CorrispondeA(voce, m_cerca->text())) {
            continue;
        }
        // Names as every list shows them ("L'AQUILA").
        auto* riga = new QTreeWidgetItem(m_elenco, {voce.Data(), voce.cliente, NomeLeggibile(voce.comune),
                                                    voce.dimensioni, voce.norma, voce.esito});
        riga->setData(0, kPercorso, voce.percorso);
        riga->setToolTip(5, voce.esito);
    }
    if (m_elenco->topLevelItemCount() > 0) {
        m_elenco->setCurrentItem(m_elenco->topLevelItem(0));
    }
    m_apri->setEnabled(!Scelta().isEmpty());
    m_elimina->setEnabled(!Scelta().isEmpty());
}

QString frmCronologia::Scelta() const
{
    const QList<QTreeWidgetItem*> scelte = m_elenco->selectedItems();
    return scelte.isEmpty() ? QString() : scelte.first()->data(0, kPercorso).toString();
}

void frmCronologia::txtCerca_Change()
{
    Riempi();
}

void frmCronologia::cmdApri_Click()
{
    const QString percorso = Scelta();
    if (percorso.isEmpty()) {
        return;
    }
    Procedura& procedura = m_procedura;
    // Opening switches screens; this window goes with its screen. The entry
    // opened is the run's own: reaching the results again updates it rather
    // than keeping a copy.
    hide();
    const QString prima = procedura.VoceCronologia();
    procedura.ImpostaVoceCronologia(percorso);
    if (!ApriValutazione(procedura, percorso, parentWidget())) {
        procedura.ImpostaVoceCronologia(prima);
        show();
        return;
    }
    accept();
}

void frmCronologia::cmdElimina_Click()
{
    const QString percorso = Scelta();
    if (percorso.isEmpty()) {
        return;
    }
    if (const Esito<> eliminata = EliminaDallaCronologia(percorso); !eliminata) {
        m_procedura.Avvisi().Mostra(this, Icona::Esclamazione, QStringLiteral("Eliminazione non riuscita"),
                                    eliminata.Motivo());
        return;
    }
    m_voci.removeIf([&percorso](const VoceCronologia& v) { return v.percorso == percorso; });
    Riempi();
}

void ApriCronologia(Procedura& procedura, QWidget* genitore)
{
    auto* finestra = new frmCronologia(procedura, genitore);
    finestra->setWindowModality(Qt::WindowModal);
    finestra->show();
}
