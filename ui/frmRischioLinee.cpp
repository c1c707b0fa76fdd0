#include "ui/frmRischioLinee.h"

#include "core/TestiR1.h"
#include "ui/Bottoni.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"
#include "ui/Scritte.h"
#include "ui/VociRischio.h"
#include "ui_frmRischioLinee.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The choices "as the structure" or "as its systems" stand for no value.
constexpr double kNessuno = -1;

QString Riassunto(const LineaRischio& l)
{
    double ll = 0;
    for (const TrattaLinea& t : l.tratte) {
        ll += t.LL;
    }
    return QStringLiteral("%1: %2 tratt%3, %4 m%5")
        .arg(l.nome)
        .arg(l.tratte.size())
        .arg(l.tratte.size() == 1 ? QStringLiteral("a") : QStringLiteral("e"))
        .arg(TestoFattore(ll))
        .arg(l.adiacente ? QStringLiteral(", struttura adiacente") : QString());
}

QString RiassuntoTratta(std::size_t i, const TrattaLinea& t)
{
    return QStringLiteral("Tratta %1: LL = %2 m, CI = %3, CE = %4, CT = %5")
        .arg(i + 1)
        .arg(TestoFattore(t.LL), TestoFattore(t.CI), TestoFattore(t.CE), TestoFattore(t.CT));
}

} // namespace

frmRischioLinee::frmRischioLinee(Procedura& procedura)
    : Schermo(procedura), m_ui(std::make_unique<Ui::frmRischioLinee>()),
      m_rischio(RischioDelRecord(procedura.Record()))
{
    m_ui->setupUi(this);
    ImpostaCarattere(this, 8.25);
    m_ui->Scorrimento->setFocusPolicy(Qt::NoFocus);
    auto* colonna = new QVBoxLayout(m_ui->Contenuto);
    const ElencoRischio linee = CreaElenco(colonna, QStringLiteral("Linee entranti nella struttura"),
                                           QStringLiteral("lstLinee"), QStringLiteral("Linea"));
    m_elenco = linee.elenco;
    m_aggiungi = linee.aggiungi;
    m_duplica = linee.duplica;
    m_rimuovi = linee.rimuovi;

    m_editore = new QWidget;
    m_editore->setObjectName(QStringLiteral("FrameLinea"));
    auto* editore = new QVBoxLayout(m_editore);
    editore->setContentsMargins(0, 0, 0, 0);
    auto* modulo = new QFormLayout;
    modulo->setRowWrapPolicy(QFormLayout::WrapLongRows);
    editore->addLayout(modulo);
    ModuloRischio f(modulo);
    m_nome = f.Campo(QStringLiteral("Nome della linea"), QStringLiteral("txtNomeLinea"), 30);
    m_nome->setToolTip(QString());
    m_nome->setMaxLength(40);

    const ElencoRischio tratte =
        CreaElenco(editore, QStringLiteral("Tratte, dall'estremo lontano verso la struttura"),
                   QStringLiteral("lstTratte"), QStringLiteral("Tratta"), false);
    m_tratte = tratte.elenco;
    m_aggiungiTratta = tratte.aggiungi;
    m_rimuoviTratta = tratte.rimuovi;
    auto* moduloTratta = new QFormLayout;
    moduloTratta->setRowWrapPolicy(QFormLayout::WrapLongRows);
    editore->addLayout(moduloTratta);
    ModuloRischio t(moduloTratta);
    m_ll = t.Campo(QStringLiteral("Lunghezza della tratta LL [m] (1000 se non nota)"),
                   QStringLiteral("txtLL"), 8);
    m_ci = t.Scelta(QStringLiteral("Posa"), QStringLiteral("cmbCI"), TabellaSchermoCI());
    m_ce = t.Scelta(QStringLiteral("Ambiente"), QStringLiteral("cmbCE"), TabellaSchermoCE());
    m_ct = t.Scelta(QStringLiteral("Tipo di linea"), QStringLiteral("cmbCT"), TabellaSchermoCT());

    auto* moduloLinea = new QFormLayout;
    moduloLinea->setRowWrapPolicy(QFormLayout::WrapLongRows);
    editore->addLayout(moduloLinea);
    ModuloRischio l(moduloLinea);
    l.Titolo(QStringLiteral("Collegamento e protezione della linea"));
    m_cld = l.Scelta(QStringLiteral("Linea e suo schermo"), QStringLiteral("cmbCLD"), TabellaSchermoCLD());
    m_schermo = l.Scelta(QStringLiteral("Resistenza dello schermo collegato"), QStringLiteral("cmbSchermo"),
                         TabellaSchermoSchermo());
    m_uw = l.Elenco(EtichettaTabella(QStringLiteral("Tensione di tenuta per PLD e NI"), TabellaSchermoUW()),
                    QStringLiteral("cmbUWLinea"));
    RiempiTabella(m_uw, TabellaSchermoUW());
    m_uw->insertItem(0, QStringLiteral("La più bassa degli impianti che alimenta (altrimenti 2,5 kV)"));
    m_uw->setItemData(0, kNessuno, Qt::UserRole);
    m_peb =
        l.Elenco(EtichettaTabella(QStringLiteral("SPD all'ingresso di questa linea"), TabellaSchermoPEB()),
                 QStringLiteral("cmbPEBLinea"));
    RiempiTabella(m_peb, TabellaSchermoPEB());
    m_peb->insertItem(0, QStringLiteral("Come per la struttura"));
    m_peb->setItemData(0, kNessuno, Qt::UserRole);
    m_adiacente = l.Casella(QStringLiteral("Struttura adiacente all'estremo lontano della linea"),
                            QStringLiteral("chkAdiacente"));
    m_adjL = l.Campo(QStringLiteral("L della struttura adiacente [m]"), QStringLiteral("txtAdjL"), 8);
    m_adjW = l.Campo(QStringLiteral("W della struttura adiacente [m]"), QStringLiteral("txtAdjW"), 8);
    m_adjH = l.Campo(QStringLiteral("H della struttura adiacente [m]"), QStringLiteral("txtAdjH"), 8);
    m_adjCd = l.Scelta(QStringLiteral("Posizione della struttura adiacente"), QStringLiteral("cmbAdjCD"),
                       TabellaSchermoCD());
    colonna->addWidget(m_editore);
    colonna->addStretch();

    PreparaBottone(m_ui->cmdIndietro, Bottone::Indietro);
    PreparaBottone(m_ui->cmdAvanti, Bottone::Avanti);
    connect(m_ui->cmdAvanti, &QPushButton::clicked, this, &frmRischioLinee::cmdAvanti_Click);
    connect(m_ui->cmdIndietro, &QPushButton::clicked, this, &frmRischioLinee::cmdIndietro_Click);
    connect(m_aggiungi, &QPushButton::clicked, this, &frmRischioLinee::cmdAggiungiLinea_Click);
    connect(m_duplica, &QPushButton::clicked, this, &frmRischioLinee::cmdDuplicaLinea_Click);
    connect(m_rimuovi, &QPushButton::clicked, this, &frmRischioLinee::cmdRimuoviLinea_Click);
    connect(m_aggiungiTratta, &QPushButton::clicked, this, &frmRischioLinee::cmdAggiungiTratta_Click);
    connect(m_rimuoviTratta, &QPushButton::clicked, this, &frmRischioLinee::cmdRimuoviTratta_Click);
    connect(m_elenco, &QListWidget::currentRowChanged, this, &frmRischioLinee::lstLinee_Click);
    connect(m_tratte, &QListWidget::currentRowChanged, this, &frmRischioLinee::lstTratte_Click);
    connect(m_adiacente, &QCheckBox::toggled, this, &frmRischioLinee::Abilita);
    connect(m_cld, &QComboBox::currentIndexChanged, this, &frmRischioLinee::Abilita);

    SegueLeModifiche(m_editore, this, [this] { (void)LeggiLinea(false); });

    m_linea = m_rischio.linee.empty() ? -1 : 0;
    MostraElenco();
    MostraLinea();
    OrdinaTab(m_ui->Contenuto, {m_ui->cmdAvanti, m_ui->cmdIndietro});
    FissaDimensioniEntro(680, 720);
}

frmRischioLinee::~frmRischioLinee() = default;

void frmRischioLinee::MostraElenco()
{
    const QSignalBlocker blocco(m_elenco);
    m_elenco->clear();
    for (const LineaRischio& l : m_rischio.linee) {
        m_elenco->addItem(Riassunto(l));
    }
    m_elenco->setCurrentRow(m_linea);
}

void frmRischioLinee::MostraLinea()
{
    const bool c = m_linea >= 0 && m_linea < int(m_rischio.linee.size());
    m_editore->setEnabled(c);
    m_duplica->setEnabled(c);
    m_rimuovi->setEnabled(c);
    const LineaRischio l = c ? m_rischio.linee[std::size_t(m_linea)] : LineaRischio{};
    m_nome->setText(l.nome);
    MostraValore(m_cld, l.CLD, l.CLI);
    MostraValore(m_schermo, double(static_cast<int>(l.schermo)));
    MostraValore(m_uw, l.UW.value_or(kNessuno));
    MostraValore(m_peb, l.PEB.value_or(kNessuno));
    m_adiacente->setChecked(l.adiacente.has_value());
    const AdiacenteLinea a = l.adiacente.value_or(AdiacenteLinea{});
    m_adjL->setText(l.adiacente ? TestoCampo(a.L) : QString());
    m_adjW->setText(l.adiacente ? TestoCampo(a.W) : QString());
    m_adjH->setText(l.adiacente ? TestoCampo(a.H) : QString());
    MostraValore(m_adjCd, a.CDJ);
    {
        const QSignalBlocker blocco(m_tratte);
        m_tratte->clear();
        for (std::size_t i = 0; i < l.tratte.size(); ++i) {
            m_tratte->addItem(RiassuntoTratta(i, l.tratte[i]));
        }
        m_tratta = l.tratte.empty() ? -1 : 0;
        m_tratte->setCurrentRow(m_tratta);
    }
    MostraTratta();
    Abilita();
}

void frmRischioLinee::MostraTratta()
{
    const bool c =
        m_linea >= 0 && m_tratta >= 0 && m_tratta < int(m_rischio.linee[std::size_t(m_linea)].tratte.size());
    const TrattaLinea t =
        c ? m_rischio.linee[std::size_t(m_linea)].tratte[std::size_t(m_tratta)] : TrattaLinea{};
    m_ll->setText(TestoCampo(t.LL));
    MostraValore(m_ci, t.CI);
    MostraValore(m_ce, t.CE);
    MostraValore(m_ct, t.CT);
    for (QWidget* w : std::initializer_list<QWidget*>{m_ll, m_ci, m_ce, m_ct}) {
        w->setEnabled(c);
    }
    // A line has one section at least.
    m_rimuoviTratta->setEnabled(c && m_tratte->count() > 1);
}

void frmRischioLinee::Abilita()
{
    const bool adiacente = m_adiacente->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_adjL, m_adjW, m_adjH, m_adjCd}) {
        w->setEnabled(adiacente);
    }
}

bool frmRischioLinee::LeggiTratta(bool avvisa)
{
    if (m_linea < 0 || m_tratta < 0) {
        return true;
    }
    LineaRischio& l = m_rischio.linee[std::size_t(m_linea)];
    if (m_tratta >= int(l.tratte.size())) {
        return true;
    }
    TrattaLinea& t = l.tratte[std::size_t(m_tratta)];
    const QString cosa =
        QStringLiteral("la lunghezza della tratta %1 della linea \"%2\"").arg(m_tratta + 1).arg(l.nome);
    if (!LeggiCampoRischio(m_procedura, this, m_ll, cosa, avvisa, t.LL)) {
        return false;
    }
    t.CI = ValoreDi(m_ci);
    t.CE = ValoreDi(m_ce);
    t.CT = ValoreDi(m_ct);
    if (QListWidgetItem* voce = m_tratte->item(m_tratta)) {
        voce->setText(RiassuntoTratta(std::size_t(m_tratta), t));
    }
    return true;
}

bool frmRischioLinee::LeggiLinea(bool avvisa)
{
    if (m_linea < 0 || m_linea >= int(m_rischio.linee.size())) {
        return true;
    }
    if (!LeggiTratta(avvisa)) {
        return false;
    }
    LineaRischio& l = m_rischio.linee[std::size_t(m_linea)];
    const QString nome = m_nome->text().trimmed();
    bool doppio = false;
    for (std::size_t i = 0; i < m_rischio.linee.size(); ++i) {
        doppio = doppio || (int(i) != m_linea && m_rischio.linee[i].nome == nome);
    }
    if (nome.isEmpty() || doppio) {
        if (avvisa) {
            m_procedura.Avvisi().Mostra(
                this, Icona::Esclamazione, QStringLiteral("Dato mancante"),
                nome.isEmpty() ? QStringLiteral("Attenzione: dare un nome alla linea")
                               : QStringLiteral("Attenzione: c'è già una linea di nome \"%1\"").arg(nome));
            m_nome->setFocus(Qt::OtherFocusReason);
            return false;
        }
    } else if (nome != l.nome) {
        const QString prima = l.nome;
        l.nome = nome;
        Rinomina(prima, nome);
    }
    l.CLD = ValoreDi(m_cld);
    l.CLI = SecondoDi(m_cld);
    l.schermo = static_cast<SchermoCollegato>(int(ValoreDi(m_schermo)));
    l.UW = ValoreDi(m_uw) == kNessuno ? std::nullopt : std::optional<double>(ValoreDi(m_uw));
    l.PEB = ValoreDi(m_peb) == kNessuno ? std::nullopt : std::optional<double>(ValoreDi(m_peb));
    if (!m_adiacente->isChecked()) {
        l.adiacente.reset();
    } else {
        AdiacenteLinea a = l.adiacente.value_or(AdiacenteLinea{});
        const QString di = QStringLiteral(" della struttura adiacente alla linea \"%1\"").arg(l.nome);
        if (!LeggiCampoRischio(m_procedura, this, m_adjL, QStringLiteral("la lunghezza L") + di, avvisa,
                               a.L) ||
            !LeggiCampoRischio(m_procedura, this, m_adjW, QStringLiteral("la larghezza W") + di, avvisa,
                               a.W) ||
            !LeggiCampoRischio(m_procedura, this, m_adjH, QStringLiteral("l'altezza H") + di, avvisa, a.H)) {
            return false;
        }
        a.CDJ = ValoreDi(m_adjCd);
        l.adiacente = a;
    }
    if (QListWidgetItem* voce = m_elenco->item(m_linea)) {
        voce->setText(Riassunto(l));
    }
    return true;
}

void frmRischioLinee::Rinomina(const QString& prima, const std::optional<QString>& dopo)
{
    for (ZonaRischio& z : m_rischio.zone) {
        for (ImpiantoInterno& i : z.impianti) {
            if (i.linea == prima) {
                i.linea = dopo;
            }
        }
        if (z.linee) {
            z.linee->removeAll(prima);
            if (dopo) {
                z.linee->append(*dopo);
            }
        }
    }
}

void frmRischioLinee::lstLinee_Click(int riga)
{
    if (riga == m_linea) {
        return;
    }
    if (!LeggiLinea(true)) {
        const QSignalBlocker blocco(m_elenco);
        m_elenco->setCurrentRow(m_linea);
        return;
    }
    m_linea = riga;
    MostraLinea();
}

void frmRischioLinee::lstTratte_Click(int riga)
{
    if (riga == m_tratta) {
        return;
    }
    if (!LeggiTratta(true)) {
        const QSignalBlocker blocco(m_tratte);
        m_tratte->setCurrentRow(m_tratta);
        return;
    }
    m_tratta = riga;
    MostraTratta();
}

void frmRischioLinee::cmdAggiungiLinea_Click()
{
    if (!LeggiLinea(true)) {
        return;
    }
    m_rischio.linee.push_back(LineaPredefinita(m_rischio.linee));
    m_linea = int(m_rischio.linee.size()) - 1;
    MostraElenco();
    MostraLinea();
    m_nome->setFocus(Qt::OtherFocusReason);
    m_nome->selectAll();
}

void frmRischioLinee::cmdDuplicaLinea_Click()
{
    if (m_linea < 0 || !LeggiLinea(true)) {
        return;
    }
    LineaRischio copia = m_rischio.linee[std::size_t(m_linea)];
    QStringList usati;
    for (const LineaRischio& l : m_rischio.linee) {
        usati << l.nome;
    }
    copia.nome = NomeLibero(copia.nome, usati);
    m_rischio.linee.insert(m_rischio.linee.begin() + m_linea + 1, copia);
    ++m_linea;
    MostraElenco();
    MostraLinea();
}

void frmRischioLinee::cmdRimuoviLinea_Click()
{
    if (m_linea < 0 || m_linea >= int(m_rischio.linee.size())) {
        return;
    }
    const QString nome = m_rischio.linee[std::size_t(m_linea)].nome;
    m_rischio.linee.erase(m_rischio.linee.begin() + m_linea);
    Rinomina(nome, std::nullopt);
    m_linea = qMin(m_linea, int(m_rischio.linee.size()) - 1);
    MostraElenco();
    MostraLinea();
}

void frmRischioLinee::cmdAggiungiTratta_Click()
{
    if (m_linea < 0 || !LeggiTratta(true)) {
        return;
    }
    std::vector<TrattaLinea>& tratte = m_rischio.linee[std::size_t(m_linea)].tratte;
    tratte.push_back(TrattaLinea{});
    m_tratte->addItem(RiassuntoTratta(tratte.size() - 1, tratte.back()));
    m_tratta = -1;
    m_tratte->setCurrentRow(int(tratte.size()) - 1);
    m_ll->setFocus(Qt::OtherFocusReason);
}

void frmRischioLinee::cmdRimuoviTratta_Click()
{
    if (m_linea < 0 || m_tratta < 0) {
        return;
    }
    std::vector<TrattaLinea>& tratte = m_rischio.linee[std::size_t(m_linea)].tratte;
    if (tratte.size() <= 1 || m_tratta >= int(tratte.size())) {
        return;
    }
    tratte.erase(tratte.begin() + m_tratta);
    const int dopo = qMin(m_tratta, int(tratte.size()) - 1);
    {
        const QSignalBlocker blocco(m_tratte);
        m_tratte->clear();
        for (std::size_t i = 0; i < tratte.size(); ++i) {
            m_tratte->addItem(RiassuntoTratta(i, tratte[i]));
        }
        m_tratta = dopo;
        m_tratte->setCurrentRow(dopo);
    }
    MostraTratta();
}

void frmRischioLinee::cmdAvanti_Click()
{
    if (!LeggiLinea(true)) {
        return;
    }
    ConservaRischio(m_procedura.Record(), m_rischio);
    m_procedura.Passa(Schermata::RischioZone, Ordine::ChiudiPoiApri);
}

void frmRischioLinee::cmdIndietro_Click()
{
    (void)LeggiLinea(false);
    ConservaRischio(m_procedura.Record(), m_rischio);
    m_procedura.Passa(Schermata::RischioStruttura, Ordine::ChiudiPoiApri);
}
