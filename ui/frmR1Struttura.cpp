#include "ui/frmR1Struttura.h"

#include "core/R1.h"
#include "core/TestiR1.h"
#include "ui/Bottoni.h"
#include "ui/Comportamenti.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"
#include "ui/SceltaModificabile.h"
#include "ui/Scritte.h"
#include "ui/VociR1.h"
#include "ui_frmR1Struttura.h"

#include <QCheckBox>

frmR1Struttura::frmR1Struttura(Procedura& procedura)
    : Schermo(procedura), m_ui(std::make_unique<Ui::frmR1Struttura>())
{
    m_ui->setupUi(this);
    TitoloConEdizione(this);
    ImpostaCarattere(this, 8.25);
    ImpostaCarattere(m_ui->Frame1, 8.25, true);
    for (QWidget* w : m_ui->Frame1->findChildren<QWidget*>()) {
        ImpostaCarattere(w, 8.25);
    }

    // Each label names its factor and table; every list holds its table's rows.
    AggiungiFattore(m_ui->Label1, "PB");
    AggiungiFattore(m_ui->Frame1, "PTA");
    AggiungiFattore(m_ui->Label2, "rt");
    AggiungiFattore(m_ui->Label3, "rp");
    AggiungiFattore(m_ui->Label4, "hz");
    AggiungiFattore(m_ui->Label5, "LF");
    RiempiScelta(m_ui->cmbLps, TabellaPb(), "PB");
    RiempiScelta(m_ui->cmbSuolo, TabellaRt(), "rt");
    RiempiScelta(m_ui->cmbAntincendio, TabellaRp(), "rp");
    RiempiScelta(m_ui->cmbPericolo, TabellaHz(), "hz");
    RiempiScelta(m_ui->cmbLf, TabellaLf(), "LF");
    for (QComboBox* scelta :
         {m_ui->cmbLps, m_ui->cmbSuolo, m_ui->cmbAntincendio, m_ui->cmbPericolo, m_ui->cmbLf}) {
        PreparaSceltaFissa(scelta);
        MostraIntere(scelta);
    }
    DidascalieMisure(TabellaPta(), {m_ui->chkPtaAvvisi, m_ui->chkPtaIsolamento, m_ui->chkPtaEquipotenziale,
                                    m_ui->chkPtaRestrizioni});

    const Valutazione& v = m_procedura.Record();
    m_ui->lblTipo->setText(DescriviTipoR1(v));
    m_ui->lblLfPredefinito->setText(TestoLfPredefinito(v));
    m_ui->txtOre->setMaxLength(7);

    PreparaBottone(m_ui->cmdIndietro, Bottone::Indietro);
    PreparaBottone(m_ui->cmdAvanti, Bottone::Avanti);
    new CatenaInvio({m_ui->txtOre, m_ui->cmdAvanti}, this);
    connect(m_ui->cmdAvanti, &QPushButton::clicked, this, &frmR1Struttura::cmdAvanti_Click);
    connect(m_ui->cmdIndietro, &QPushButton::clicked, this, &frmR1Struttura::cmdIndietro_Click);

    Mostra(IngressiDelRecord(v));
    // Every chooser shows its whole value while closed; the screen scrolls
    // where the display is too small for it.
    const int piu = AllargaPerLeScelte(this);
    m_ui->cmdAvanti->move(m_ui->cmdAvanti->x() + piu, m_ui->cmdAvanti->y());
    const QSize dimensioni = ScorriSeNonEntra(QSize(600 + piu, 493), {m_ui->cmdIndietro, m_ui->cmdAvanti});
    FissaDimensioni(dimensioni.width(), dimensioni.height());
}

frmR1Struttura::~frmR1Struttura() = default;

void frmR1Struttura::Mostra(const IngressiR1& i)
{
    MostraScelta(m_ui->cmbLps, i.lps);
    MostraScelta(m_ui->cmbSuolo, i.suolo);
    MostraScelta(m_ui->cmbAntincendio, i.antincendio);
    MostraScelta(m_ui->cmbPericolo, i.pericolo);
    MostraScelta(m_ui->cmbLf, i.uso.value_or(UsoDelTipo(m_procedura.Record())));
    m_ui->chkPtaAvvisi->setChecked(i.misure.avvisi);
    m_ui->chkPtaIsolamento->setChecked(i.misure.isolamento);
    m_ui->chkPtaEquipotenziale->setChecked(i.misure.equipotenzializzazione);
    m_ui->chkPtaRestrizioni->setChecked(i.misure.restrizioni);
    m_ui->txtOre->setText(TestoFattore(i.ore));
}

bool frmR1Struttura::Leggi(IngressiR1& i, bool avvisa)
{
    i.lps = SceltaDi<ClasseLps>(m_ui->cmbLps);
    i.suolo = SceltaDi<Suolo>(m_ui->cmbSuolo);
    i.antincendio = SceltaDi<Antincendio>(m_ui->cmbAntincendio);
    i.pericolo = SceltaDi<Pericolo>(m_ui->cmbPericolo);
    // The type's own default stays "the default": it follows a later change of type.
    const UsoStruttura uso = SceltaDi<UsoStruttura>(m_ui->cmbLf);
    i.uso = uso == UsoDelTipo(m_procedura.Record()) ? std::nullopt : std::optional(uso);
    i.misure.avvisi = m_ui->chkPtaAvvisi->isChecked();
    i.misure.isolamento = m_ui->chkPtaIsolamento->isChecked();
    i.misure.equipotenzializzazione = m_ui->chkPtaEquipotenziale->isChecked();
    i.misure.restrizioni = m_ui->chkPtaRestrizioni->isChecked();
    const Esito<double> ore = LeggiCampoR1(m_ui->txtOre->text(), QStringLiteral("le ore di presenza"));
    if (!ore) {
        if (avvisa) {
            m_procedura.Avvisi().Mostra(this, Icona::Stop, QStringLiteral("Errore"), ore.Motivo());
            RiportaFuoco(m_ui->txtOre, true);
        }
        return false;
    }
    i.ore = *ore;
    return true;
}

void frmR1Struttura::cmdAvanti_Click()
{
    Valutazione& v = m_procedura.Record();
    IngressiR1 ingressi = IngressiDelRecord(v);
    if (!Leggi(ingressi, true)) {
        return;
    }
    // The calculation's own checks (the range of the hours).
    if (const Esito<RisultatoR1> prova = CalcolaR1(v, ingressi); !prova) {
        m_procedura.Avvisi().Mostra(this, Icona::Stop, QStringLiteral("Errore"), prova.Motivo());
        RiportaFuoco(m_ui->txtOre, true);
        return;
    }
    ConservaIngressi(v, ingressi);
    m_procedura.Passa(Schermata::R1Linee, Ordine::ChiudiPoiApri);
}

void frmR1Struttura::cmdIndietro_Click()
{
    // Going back never refuses: the choices are kept for the next visit, and
    // hours that are not a number leave the last good ones.
    Valutazione& v = m_procedura.Record();
    IngressiR1 ingressi = IngressiDelRecord(v);
    const double ore = ingressi.ore;
    if (!Leggi(ingressi, false)) {
        ingressi.ore = ore;
    }
    ConservaIngressi(v, ingressi);
    m_procedura.Passa(Schermata::Risultato, Ordine::ChiudiPoiApri);
}
