/*
 * Edits the zones of the 2024 risk and their internal systems through two nested lists, each with
 * an editor for its selected entry. The constructor takes the risk inputs from the record into
 * m_rischio; the Mostra methods carry them from there to the widgets, and LeggiZona and
 * LeggiImpianto carry the widgets back. m_zona and m_impianto say which entries the editors hold,
 * so fields worth keeping must be read before either index moves. Going forward computes the risk
 * and stores the inputs only if that succeeds, while going back stores them without computing.
 */
#include "ui/frmRischioZone.h"

#include "core/CalcoloRischio.h"
#include "core/TestiR1.h"
#include "ui/Bottoni.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"
#include "ui/Scritte.h"
#include "ui/VociRischio.h"
#include "ui_frmRischioZone.h"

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

// "No line" among an internal system's lines.
const QString kSenzaLinea = QStringLiteral("Nessuna linea esterna (impianto senza linea metallica)");

// A zone's row in the list. The last two places handle the Italian plural: one system gives "1
// impianto", none gives "0 impianti", two give "2 impianti".
QString Riassunto(const ZonaRischio& z)
{
    return QStringLiteral("%1: %2, tz = %3 h, %4 impiant%5")
        .arg(z.nome, z.esterna ? QStringLiteral("esterna") : QStringLiteral("interna"), TestoFattore(z.tz))
        .arg(z.impianti.size())
        .arg(z.impianti.size() == 1 ? QStringLiteral("o") : QStringLiteral("i"));
}

// An internal system's row in the list. The line's name is put into its own small text first, then
// all four places are filled in one pass, so a percent sign in that name is not taken for a place
// to fill.
QString RiassuntoImpianto(const ImpiantoInterno& i)
{
    return QStringLiteral("%1: UW = %2 kV, KS3 = %3, PSPD = %4")
        .arg(i.linea ? QStringLiteral("linea \"%1\"").arg(*i.linea) : QStringLiteral("senza linea"),
             TestoFattore(i.UW), TestoFattore(i.KS3), TestoFattore(i.PSPD));
}

// Table B.1's measures whose product is `pam`: the first such set.
QList<bool> MisurePam(double pam, int n, const TabellaSchermoRischio& tabella)
{
    // Each value of `insieme` is a set of measures, bit i standing for row i: with n = 3, insieme
    // = 5 (binary 101) takes rows 0 and 2. The search starts from the empty set, whose product is
    // 1, so a `pam` of 1 comes back with nothing ticked.
    for (int insieme = 0; insieme < (1 << n); ++insieme) {
        double prodotto = 1;
        for (int i = 0; i < n; ++i) {
            if (insieme & (1 << i)) {
                prodotto *= tabella.righe[i].valore;
            }
        }
        // Products of decimals are seldom exact in binary, hence a tolerance instead of equality.
        // For a `pam` up to 1 it is a plain 1e-12; above 1 it grows with `pam`.
        if (qAbs(prodotto - pam) <= 1e-12 * qMax(1.0, pam)) {
            QList<bool> prese;
            for (int i = 0; i < n; ++i) {
                prese << bool(insieme & (1 << i));
            }
            return prese;
        }
    }
    // No set gives this product: no measure is shown as taken.
    return QList<bool>(n, false);
}

} // namespace

// Builds the form in code inside the scroll area, connects it, then shows the first zone.
// m_rischio is this screen's own copy of the inputs, so edits reach the record only through
// ConservaRischio, when the user leaves by one of the two buttons.
frmRischioZone::frmRischioZone(Procedura& procedura)
    : Schermo(procedura), m_ui(std::make_unique<Ui::frmRischioZone>()),
      m_rischio(RischioDelRecord(procedura.Record()))
{
    m_ui->setupUi(this);
    ImpostaCarattere(this, 8.25);
    // The scroll area itself takes no keyboard focus, so Tab does not stop on it between the
    // fields.
    m_ui->Scorrimento->setFocusPolicy(Qt::NoFocus);
    auto* colonna = new QVBoxLayout(m_ui->Contenuto);
    const ElencoRischio zone = CreaElenco(colonna, QStringLiteral("Zone della struttura"),
                                          QStringLiteral("lstZone"), QStringLiteral("Zona"));
    m_elenco = zone.elenco;
    m_aggiungi = zone.aggiungi;
    m_duplica = zone.duplica;
    m_rimuovi = zone.rimuovi;

    m_editore = new QWidget;
    m_editore->setObjectName(QStringLiteral("FrameZona"));
    auto* editore = new QVBoxLayout(m_editore);
    editore->setContentsMargins(0, 0, 0, 0);
    auto* modulo = new QFormLayout;
    modulo->setRowWrapPolicy(QFormLayout::WrapLongRows);
    editore->addLayout(modulo);
    ModuloRischio f(modulo);
    m_nome = f.Campo(QStringLiteral("Nome della zona"), QStringLiteral("txtNomeZona"), 30);
    // Leaves the name without a tooltip, whatever Campo gave it.
    m_nome->setToolTip(QString());
    m_nome->setMaxLength(40);
    m_esterna = f.Casella(QStringLiteral("Zona all'esterno dell'edificio (solo RAT e RAD)"),
                          QStringLiteral("chkEsterna"));
    m_tz = f.Campo(QStringLiteral("Presenza delle persone tz [ore/anno]"), QStringLiteral("txtTz"), 6);
    m_te = f.Campo(QStringLiteral("Esposizione degli impianti te [ore/anno]"), QStringLiteral("txtTe"), 6);
    m_rt = f.Scelta(QStringLiteral("Tipo di suolo o pavimento"), QStringLiteral("cmbRt"), TabellaSchermoRt());
    const TabellaSchermoRischio pam = TabellaSchermoPam();
    f.Titolo(EtichettaTabella(QStringLiteral("Misure contro le tensioni di contatto e di passo"), pam));
    // One box for each row of the table, in the table's order. MostraZona and LeggiZona match box
    // i with row i, so m_pam must keep this order and this length.
    for (int i = 0; i < pam.righe.size(); ++i) {
        m_pam << f.Casella(
            QStringLiteral("Pam = %1: %2").arg(TestoFattore(pam.righe[i].valore), pam.righe[i].didascalia),
            QStringLiteral("chkPam%1").arg(i + 1));
    }
    m_po = f.Casella(QStringLiteral("Persone esposte alla fulminazione diretta sulla struttura (PO = 1)"),
                     QStringLiteral("chkPO"));
    m_rf = f.Scelta(QStringLiteral("Rischio di incendio o di esplosione"), QStringLiteral("cmbRf"),
                    TabellaSchermoRf());
    m_rp = f.Scelta(QStringLiteral("Provvedimenti antincendio"), QStringLiteral("cmbRp"), TabellaSchermoRp());
    m_esplosione =
        f.Casella(QStringLiteral("Rischio di esplosione nella zona"), QStringLiteral("chkEsplosione"));
    m_litio = f.Casella(QStringLiteral("Batterie agli ioni di litio nella zona"), QStringLiteral("chkLitio"));
    m_classe =
        f.Scelta(QStringLiteral("Classe di perdita"), QStringLiteral("cmbClasse"), TabellaSchermoClasse());
    f.Nota(QStringLiteral("Perdite della Tabella C.2: vuote, il valore predefinito della classe (il massimo "
                          "dell'intervallo)."));
    const QString dallaClasse = QStringLiteral("dalla classe");
    m_lt = f.Campo(QStringLiteral("LT, tensioni di contatto e di passo"), QStringLiteral("txtLT"), 8);
    m_ld = f.Campo(QStringLiteral("LD, fulminazione diretta delle persone"), QStringLiteral("txtLD"), 8);
    m_lf1 = f.Campo(QStringLiteral("LF1, danno materiale (vite umane)"), QStringLiteral("txtLF1"), 8);
    m_lf2 = f.Campo(QStringLiteral("LF2, danno materiale (la struttura)"), QStringLiteral("txtLF2"), 8);
    m_lo1 = f.Campo(QStringLiteral("LO1, guasto degli impianti interni (vite umane)"),
                    QStringLiteral("txtLO1"), 8);
    m_lo2 = f.Campo(QStringLiteral("LO2, guasto degli impianti interni (la struttura)"),
                    QStringLiteral("txtLO2"), 8);
    // These six losses are optional: the placeholder tells that an empty field leaves the value to
    // the loss class.
    for (QLineEdit* perdita : {m_lt, m_ld, m_lf1, m_lf2, m_lo1, m_lo2}) {
        perdita->setPlaceholderText(dallaClasse);
    }
    m_vita = f.Casella(QStringLiteral("Un guasto degli impianti interni mette in pericolo la vita"),
                       QStringLiteral("chkVita"));
    m_critici =
        f.Casella(QStringLiteral("Impianti interni critici (FT predefinita 0,1 invece di 1 all'anno)"),
                  QStringLiteral("chkCritici"));
    m_ft = f.Campo(QStringLiteral("Frequenza di danno tollerabile FT [1/anno] (vuota: predefinita)"),
                   QStringLiteral("txtFT"), 8);
    m_tutteLeLinee =
        f.Casella(QStringLiteral("Tutte le linee servono la zona"), QStringLiteral("chkTutteLeLinee"));
    m_lineeZona = new QListWidget;
    m_lineeZona->setObjectName(QStringLiteral("lstLineeZona"));
    m_lineeZona->setAccessibleName(QStringLiteral("Linee che servono la zona"));
    // Room for about four lines of text; a longer list scrolls.
    m_lineeZona->setMaximumHeight(m_lineeZona->fontMetrics().height() * 4 + 8);
    modulo->addRow(QStringLiteral("Linee che servono la zona"), m_lineeZona);

    // The systems' list and editor live inside the zone's editor, so disabling m_editore disables
    // them too.
    const ElencoRischio impianti = CreaElenco(editore, QStringLiteral("Impianti interni della zona"),
                                              QStringLiteral("lstImpianti"), QStringLiteral("Impianto"));
    m_impianti = impianti.elenco;
    m_aggiungiImpianto = impianti.aggiungi;
    m_duplicaImpianto = impianti.duplica;
    m_rimuoviImpianto = impianti.rimuovi;
    m_editoreImpianto = new QWidget;
    m_editoreImpianto->setObjectName(QStringLiteral("FrameImpianto"));
    auto* moduloImpianto = new QFormLayout(m_editoreImpianto);
    moduloImpianto->setContentsMargins(0, 0, 0, 0);
    moduloImpianto->setRowWrapPolicy(QFormLayout::WrapLongRows);
    ModuloRischio i(moduloImpianto);
    m_lineaImpianto =
        i.Elenco(QStringLiteral("Linea che alimenta l'impianto"), QStringLiteral("cmbLineaImpianto"));
    m_uw = i.Scelta(QStringLiteral("Tensione di tenuta degli apparati"), QStringLiteral("cmbUW"),
                    TabellaSchermoUW());
    m_ks2 = i.Campo(QStringLiteral("Schermo spaziale interno KS2 (1 senza schermo)"),
                    QStringLiteral("txtKS2"), 8);
    m_ks3 = i.Scelta(QStringLiteral("Cablaggio interno"), QStringLiteral("cmbKS3"), TabellaSchermoKS3());
    m_pspd = i.Scelta(QStringLiteral("SPD coordinati"), QStringLiteral("cmbPSPD"), TabellaSchermoPSPD());
    m_schermato = i.Casella(QStringLiteral("Cablaggio schermato (impianto senza linea: CLD = 0)"),
                            QStringLiteral("chkSchermato"));
    editore->addWidget(m_editoreImpianto);
    colonna->addWidget(m_editore);
    colonna->addStretch();

    PreparaBottone(m_ui->cmdIndietro, Bottone::Indietro);
    PreparaBottone(m_ui->cmdAvanti, Bottone::Avanti);
    connect(m_ui->cmdAvanti, &QPushButton::clicked, this, &frmRischioZone::cmdAvanti_Click);
    connect(m_ui->cmdIndietro, &QPushButton::clicked, this, &frmRischioZone::cmdIndietro_Click);
    connect(m_aggiungi, &QPushButton::clicked, this, &frmRischioZone::cmdAggiungiZona_Click);
    connect(m_duplica, &QPushButton::clicked, this, &frmRischioZone::cmdDuplicaZona_Click);
    connect(m_rimuovi, &QPushButton::clicked, this, &frmRischioZone::cmdRimuoviZona_Click);
    connect(m_aggiungiImpianto, &QPushButton::clicked, this, &frmRischioZone::cmdAggiungiImpianto_Click);
    connect(m_duplicaImpianto, &QPushButton::clicked, this, &frmRischioZone::cmdDuplicaImpianto_Click);
    connect(m_rimuoviImpianto, &QPushButton::clicked, this, &frmRischioZone::cmdRimuoviImpianto_Click);
    connect(m_elenco, &QListWidget::currentRowChanged, this, &frmRischioZone::lstZone_Click);
    connect(m_impianti, &QListWidget::currentRowChanged, this, &frmRischioZone::lstImpianti_Click);
    connect(m_tutteLeLinee, &QCheckBox::toggled, this, &frmRischioZone::Abilita);
    connect(m_esterna, &QCheckBox::toggled, this, &frmRischioZone::Abilita);
    connect(m_lineaImpianto, &QComboBox::currentIndexChanged, this, &frmRischioZone::Abilita);

    // The callback reads with `avvisa` false, because a name still being typed may be empty or a
    // duplicate for a moment and must not raise a message. Reading also renews the rows' summaries
    // in both lists.
    SegueLeModifiche(m_editore, this, [this] { (void)LeggiZona(false); });

    // The index is set before the two calls below, which both depend on it. MostraElenco silences
    // the list while filling it, so the editor is not filled by a signal and MostraZona has to be
    // called as well.
    m_zona = m_rischio.zone.empty() ? -1 : 0;
    MostraElenco();
    MostraZona();
    OrdinaTab(m_ui->Contenuto, {m_ui->cmdAvanti, m_ui->cmdIndietro});
    FissaDimensioniEntro(700, 760);
}

// Defined here, where the Ui class is complete: the unique_ptr needs the whole type to delete it,
// and the header only declares it.
frmRischioZone::~frmRischioZone() = default;

// Rebuilds the rows from m_rischio and selects m_zona. Without the blocker, clearing and refilling
// the list would emit row changes, and lstZone_Click would read the fields and move m_zona halfway
// through. Callers that changed the selection follow with MostraZona.
void frmRischioZone::MostraElenco()
{
    const QSignalBlocker blocco(m_elenco);
    m_elenco->clear();
    for (const ZonaRischio& z : m_rischio.zone) {
        m_elenco->addItem(Riassunto(z));
    }
    m_elenco->setCurrentRow(m_zona);
}

// Fills the editor from the selected zone, then selects that zone's first system and shows it.
// With no valid zone the editor is disabled and shows the values of a default ZonaRischio.
void frmRischioZone::MostraZona()
{
    const bool c = m_zona >= 0 && m_zona < int(m_rischio.zone.size());
    m_editore->setEnabled(c);
    m_duplica->setEnabled(c);
    // A structure has one zone at least.
    m_rimuovi->setEnabled(c && m_rischio.zone.size() > 1);
    // A copy, not a reference, so the fields are filled from one unchanging set of values even if
    // m_rischio is written in the meantime.
    const ZonaRischio z = c ? m_rischio.zone[std::size_t(m_zona)] : ZonaRischio{};
    m_nome->setText(z.nome);
    m_esterna->setChecked(z.esterna);
    m_tz->setText(TestoCampo(z.tz));
    m_te->setText(TestoCampo(z.te));
    MostraValore(m_rt, z.rt);
    // The zone keeps only the product of the measures, so the ticks are worked out again from it.
    // If two sets share a product, the first one found is shown, and reading it back gives the
    // same Pam.
    const QList<bool> prese = MisurePam(z.Pam, int(m_pam.size()), TabellaSchermoPam());
    for (qsizetype i = 0; i < m_pam.size(); ++i) {
        m_pam[i]->setChecked(prese.value(i));
    }
    m_po->setChecked(z.PO == 1);
    MostraValore(m_rf, z.rf, z.esplosione ? 1 : 0);
    MostraValore(m_rp, z.rp);
    m_esplosione->setChecked(z.esplosione);
    m_litio->setChecked(z.litio);
    // The choice holds numbers, so the class travels as its numeric value; LeggiZona casts it
    // back.
    MostraValore(m_classe, double(static_cast<int>(z.classe)));
    m_lt->setText(TestoCampo(z.LT));
    m_ld->setText(TestoCampo(z.LD));
    m_lf1->setText(TestoCampo(z.LF1));
    m_lf2->setText(TestoCampo(z.LF2));
    m_lo1->setText(TestoCampo(z.LO1));
    m_lo2->setText(TestoCampo(z.LO2));
    m_vita->setChecked(z.vita);
    m_critici->setChecked(z.critici);
    m_ft->setText(TestoCampo(z.FT));
    // An absent `linee` means that all the lines serve the zone, which is not the same as an empty
    // list, meaning none.
    m_tutteLeLinee->setChecked(!z.linee);
    m_lineeZona->clear();
    for (const LineaRischio& l : m_rischio.linee) {
        auto* voce = new QListWidgetItem(l.nome, m_lineeZona);
        voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
        // With `linee` absent each line shows ticked, so whoever unticks "all the lines" starts
        // from the full set and takes lines away.
        voce->setCheckState(!z.linee || z.linee->contains(l.nome) ? Qt::Checked : Qt::Unchecked);
    }
    // The old index belonged to the zone shown before. It restarts from the first system, or from
    // -1 when the zone has none, before the systems are shown.
    m_impianto = z.impianti.empty() ? -1 : 0;
    MostraElencoImpianti();
    MostraImpianto();
    Abilita();
}

// As for the zones, the list is silenced while it is rebuilt, so lstImpianti_Click does not run on
// half-filled rows. With no valid zone it stays empty.
void frmRischioZone::MostraElencoImpianti()
{
    const QSignalBlocker blocco(m_impianti);
    m_impianti->clear();
    if (m_zona >= 0 && m_zona < int(m_rischio.zone.size())) {
        for (const ImpiantoInterno& i : m_rischio.zone[std::size_t(m_zona)].impianti) {
            m_impianti->addItem(RiassuntoImpianto(i));
        }
    }
    m_impianti->setCurrentRow(m_impianto);
}

// Fills the system's editor from the selected one. With m_impianto at -1 the editor, Duplicate and
// Remove are disabled and the fields show a default ImpiantoInterno.
void frmRischioZone::MostraImpianto()
{
    const bool c = m_zona >= 0 && m_impianto >= 0 &&
                   m_impianto < int(m_rischio.zone[std::size_t(m_zona)].impianti.size());
    m_editoreImpianto->setEnabled(c);
    m_duplicaImpianto->setEnabled(c);
    m_rimuoviImpianto->setEnabled(c);
    const ImpiantoInterno i =
        c ? m_rischio.zone[std::size_t(m_zona)].impianti[std::size_t(m_impianto)] : ImpiantoInterno{};
    {
        // Clearing and refilling the combo changes its current index more than once; the blocker
        // keeps those passing states from being taken as the user's choice.
        const QSignalBlocker blocco(m_lineaImpianto);
        m_lineaImpianto->clear();
        // This first entry carries no data, and LeggiImpianto recognises "no line" by that and not
        // by the text.
        m_lineaImpianto->addItem(kSenzaLinea);
        for (const LineaRischio& l : m_rischio.linee) {
            m_lineaImpianto->addItem(l.nome, l.nome);
        }
        // A system may name a line that is not among the current ones: findData then answers -1
        // and qMax turns it into 0, so the system shows as having no line.
        m_lineaImpianto->setCurrentIndex(i.linea ? qMax(0, m_lineaImpianto->findData(*i.linea)) : 0);
        m_lineaImpianto->setToolTip(m_lineaImpianto->currentText());
    }
    MostraValore(m_uw, i.UW);
    m_ks2->setText(TestoCampo(i.KS2));
    MostraValore(m_ks3, i.KS3);
    MostraValore(m_pspd, i.PSPD);
    m_schermato->setChecked(i.schermato);
    Abilita();
}

void frmRischioZone::Abilita()
{
    // The single ticks count only when "all the lines" is off; while it is on the list is greyed
    // but keeps its ticks.
    m_lineeZona->setEnabled(!m_tutteLeLinee->isChecked());
    // Shielded wiring is asked only of a system without a line, the combo's entry 0. Testing the
    // editor too keeps the box disabled when no system is selected.
    m_schermato->setEnabled(m_editoreImpianto->isEnabled() && m_lineaImpianto->currentIndex() == 0);
}

// Writes the system's fields into m_rischio and renews its row. Having no system selected is not
// an error: the answer is true, so that LeggiZona can go on with a zone that has none.
bool frmRischioZone::LeggiImpianto(bool avvisa)
{
    if (m_zona < 0 || m_impianto < 0) {
        return true;
    }
    ZonaRischio& z = m_rischio.zone[std::size_t(m_zona)];
    if (m_impianto >= int(z.impianti.size())) {
        return true;
    }
    ImpiantoInterno& i = z.impianti[std::size_t(m_impianto)];
    // KS2 is the only typed field and is read first: when it fails, the line, the choices and the
    // shield keep what they had in m_rischio. The message counts systems from 1, so index 0 is
    // called 1.
    if (!LeggiCampoRischio(m_procedura, this, m_ks2,
                           QStringLiteral("il fattore KS2 dell'impianto %1 della zona \"%2\"")
                               .arg(m_impianto + 1)
                               .arg(z.nome),
                           avvisa, i.KS2)) {
        return false;
    }
    const QVariant linea = m_lineaImpianto->currentData();
    // The entry without data becomes nullopt; any other gives the line's name, by which systems
    // refer to lines.
    i.linea = linea.isValid() ? std::optional<QString>(linea.toString()) : std::nullopt;
    i.UW = ValoreDi(m_uw);
    i.KS3 = ValoreDi(m_ks3);
    i.PSPD = ValoreDi(m_pspd);
    // The box may still be ticked while disabled, so the tick counts only without a line; with a
    // line the value stored is false.
    i.schermato = !i.linea && m_schermato->isChecked();
    if (QListWidgetItem* voce = m_impianti->item(m_impianto)) {
        voce->setText(RiassuntoImpianto(i));
    }
    return true;
}

// Writes the whole zone editor into m_rischio, the selected system included, and renews the zone's
// row. It stops at the first field that fails, so what was read before it is already stored and
// what follows keeps its earlier values. With no valid zone it answers true.
bool frmRischioZone::LeggiZona(bool avvisa)
{
    if (m_zona < 0 || m_zona >= int(m_rischio.zone.size())) {
        return true;
    }
    if (!LeggiImpianto(avvisa)) {
        return false;
    }
    ZonaRischio& z = m_rischio.zone[std::size_t(m_zona)];
    const QString nome = m_nome->text().trimmed();
    bool doppio = false;
    // The zone being edited is left out of the comparison, or its own unchanged name would count
    // as a duplicate. The comparison is case-sensitive and made after trimming: "Uffici " clashes
    // with "Uffici", but "uffici" does not.
    for (std::size_t i = 0; i < m_rischio.zone.size(); ++i) {
        doppio = doppio || (int(i) != m_zona && m_rischio.zone[i].nome == nome);
    }
    // An empty or repeated name is never stored. With `avvisa` it is reported and reading stops;
    // without, the zone keeps its last good name and the other fields are still read. Typing "Zona
    // 12" when "Zona 1" exists passes through the duplicate unharmed.
    if (nome.isEmpty() || doppio) {
        if (avvisa) {
            m_procedura.Avvisi().Mostra(
                this, Icona::Esclamazione, QStringLiteral("Dato mancante"),
                nome.isEmpty() ? QStringLiteral("Attenzione: dare un nome alla zona")
                               : QStringLiteral("Attenzione: c'è già una zona di nome \"%1\"").arg(nome));
            m_nome->setFocus(Qt::OtherFocusReason);
            return false;
        }
    } else {
        z.nome = nome;
    }
    // Built after the name is settled, so the messages call the zone by the name now stored.
    const QString di = QStringLiteral(" della zona \"%1\"").arg(z.nome);
    const auto numero = [&](QLineEdit* campo, const QString& cosa, double& valore) {
        return LeggiCampoRischio(m_procedura, this, campo, cosa + di, avvisa, valore);
    };
    const auto facoltativo = [&](QLineEdit* campo, const QString& cosa, std::optional<double>& valore) {
        return LeggiCampoFacoltativo(m_procedura, this, campo, cosa + di, avvisa, valore);
    };
    z.esterna = m_esterna->isChecked();
    if (!numero(m_tz, QStringLiteral("le ore di presenza tz"), z.tz) ||
        !numero(m_te, QStringLiteral("le ore di esposizione te"), z.te)) {
        return false;
    }
    z.rt = ValoreDi(m_rt);
    const TabellaSchermoRischio pam = TabellaSchermoPam();
    // Pam starts from 1, the value with no measure, and is multiplied by each ticked row: two rows
    // of 0.1 and 0.01, say, would give 0.001, and MisurePam looks for that product when the zone
    // is shown again.
    z.Pam = 1;
    for (qsizetype i = 0; i < m_pam.size(); ++i) {
        if (m_pam[i]->isChecked()) {
            z.Pam *= pam.righe[i].valore;
        }
    }
    z.PO = m_po->isChecked() ? 1 : 0;
    z.rf = ValoreDi(m_rf);
    z.rp = ValoreDi(m_rp);
    z.esplosione = m_esplosione->isChecked();
    z.litio = m_litio->isChecked();
    z.classe = static_cast<ClassePerdita>(int(ValoreDi(m_classe)));
    if (!facoltativo(m_lt, QStringLiteral("la perdita LT"), z.LT) ||
        !facoltativo(m_ld, QStringLiteral("la perdita LD"), z.LD) ||
        !facoltativo(m_lf1, QStringLiteral("la perdita LF1"), z.LF1) ||
        !facoltativo(m_lf2, QStringLiteral("la perdita LF2"), z.LF2) ||
        !facoltativo(m_lo1, QStringLiteral("la perdita LO1"), z.LO1) ||
        !facoltativo(m_lo2, QStringLiteral("la perdita LO2"), z.LO2) ||
        !facoltativo(m_ft, QStringLiteral("la frequenza tollerabile FT"), z.FT)) {
        return false;
    }
    z.vita = m_vita->isChecked();
    z.critici = m_critici->isChecked();
    // Both cases are written explicitly: reset for "all the lines", otherwise the ticked names,
    // even when there are none. An empty list then comes back as a zone with no line ticked.
    if (m_tutteLeLinee->isChecked()) {
        z.linee.reset();
    } else {
        QStringList servite;
        for (int i = 0; i < m_lineeZona->count(); ++i) {
            if (m_lineeZona->item(i)->checkState() == Qt::Checked) {
                servite << m_lineeZona->item(i)->text();
            }
        }
        z.linee = servite;
    }
    if (QListWidgetItem* voce = m_elenco->item(m_zona)) {
        voce->setText(Riassunto(z));
    }
    return true;
}

// Moves the editor to another zone. The fields are read while m_zona still points to the zone they
// belong to; changing the index first would write them over the zone just chosen.
void frmRischioZone::lstZone_Click(int riga)
{
    if (riga == m_zona) {
        return;
    }
    if (!LeggiZona(true)) {
        // The zone cannot be left with a field in error, so the selection goes back to it and the
        // user can correct what was typed.
        const QSignalBlocker blocco(m_elenco);
        m_elenco->setCurrentRow(m_zona);
        return;
    }
    m_zona = riga;
    MostraZona();
}

// The same exchange for the systems, but only the system's own fields have to be readable: the
// zone's stay on screen and are not checked here.
void frmRischioZone::lstImpianti_Click(int riga)
{
    if (riga == m_impianto) {
        return;
    }
    if (!LeggiImpianto(true)) {
        const QSignalBlocker blocco(m_impianti);
        m_impianti->setCurrentRow(m_impianto);
        return;
    }
    m_impianto = riga;
    MostraImpianto();
}

// Appends a default zone and selects it. The current zone must be readable first, because
// MostraZona replaces its fields. The name is left selected, so that typing replaces it.
void frmRischioZone::cmdAggiungiZona_Click()
{
    if (!LeggiZona(true)) {
        return;
    }
    m_rischio.zone.push_back(ZonaPredefinita(m_procedura.Record(), m_rischio));
    m_zona = int(m_rischio.zone.size()) - 1;
    MostraElenco();
    MostraZona();
    m_nome->setFocus(Qt::OtherFocusReason);
    m_nome->selectAll();
}

void frmRischioZone::cmdDuplicaZona_Click()
{
    if (m_zona < 0 || !LeggiZona(true)) {
        return;
    }
    // Copied after LeggiZona, so the duplicate has what is on screen, systems included. It must be
    // a separate object: its name changes, and the original's must not.
    ZonaRischio copia = m_rischio.zone[std::size_t(m_zona)];
    QStringList usati;
    for (const ZonaRischio& z : m_rischio.zone) {
        usati << z.nome;
    }
    // Zone names have to stay distinct, as LeggiZona requires, so the copy gets one not among
    // those in use. It goes right after the original and becomes the selected zone.
    copia.nome = NomeLibero(copia.nome, usati);
    m_rischio.zone.insert(m_rischio.zone.begin() + m_zona + 1, copia);
    ++m_zona;
    MostraElenco();
    MostraZona();
}

// Removes the selected zone without reading its fields, since they go with it. The last zone is
// refused here as well as by the disabled button.
void frmRischioZone::cmdRimuoviZona_Click()
{
    if (m_zona < 0 || m_rischio.zone.size() <= 1) {
        return;
    }
    m_rischio.zone.erase(m_rischio.zone.begin() + m_zona);
    // The index stays put and so falls on the zone that followed, or steps back if the last was
    // removed: with three zones, removing index 2 gives min(2, 1) = 1, removing index 0 leaves 0.
    m_zona = qMin(m_zona, int(m_rischio.zone.size()) - 1);
    MostraElenco();
    MostraZona();
}

// Appends a default system to the zone and selects it. Only the current system's fields are read,
// because only they are about to be replaced.
void frmRischioZone::cmdAggiungiImpianto_Click()
{
    if (m_zona < 0 || !LeggiImpianto(true)) {
        return;
    }
    std::vector<ImpiantoInterno>& impianti = m_rischio.zone[std::size_t(m_zona)].impianti;
    impianti.push_back(ImpiantoPredefinito(m_rischio));
    m_impianto = int(impianti.size()) - 1;
    MostraElencoImpianti();
    MostraImpianto();
    m_lineaImpianto->setFocus(Qt::OtherFocusReason);
}

void frmRischioZone::cmdDuplicaImpianto_Click()
{
    if (m_zona < 0 || m_impianto < 0 || !LeggiImpianto(true)) {
        return;
    }
    std::vector<ImpiantoInterno>& impianti = m_rischio.zone[std::size_t(m_zona)].impianti;
    // The vector allows an element of its own as the argument of insert, so no separate copy is
    // needed. Systems have no name to keep distinct.
    impianti.insert(impianti.begin() + m_impianto + 1, impianti[std::size_t(m_impianto)]);
    ++m_impianto;
    MostraElencoImpianti();
    MostraImpianto();
}

// Unlike a zone, the last system can go too: with one left, min(0, -1) gives -1, and
// MostraImpianto then disables the editor.
void frmRischioZone::cmdRimuoviImpianto_Click()
{
    if (m_zona < 0 || m_impianto < 0) {
        return;
    }
    std::vector<ImpiantoInterno>& impianti = m_rischio.zone[std::size_t(m_zona)].impianti;
    if (m_impianto >= int(impianti.size())) {
        return;
    }
    impianti.erase(impianti.begin() + m_impianto);
    m_impianto = qMin(m_impianto, int(impianti.size()) - 1);
    MostraElencoImpianti();
    MostraImpianto();
}

// Reads everything with warnings, then computes on m_rischio. The result is used here only to know
// whether the inputs can be computed.
void frmRischioZone::cmdAvanti_Click()
{
    if (!LeggiZona(true)) {
        return;
    }
    Valutazione& v = m_procedura.Record();
    const Esito<RisultatoRischio> r = CalcolaRischio(m_rischio);
    // On failure the reason is shown and the screen stays: the record has neither the new inputs
    // nor the mark of a computed risk.
    if (!r) {
        m_procedura.Avvisi().Mostra(this, Icona::Stop, QStringLiteral("Errore"), r.Motivo());
        return;
    }
    ConservaRischio(v, m_rischio);
    v.RischioCalcolato = true;
    m_procedura.Passa(Schermata::RischioRisultato, Ordine::ChiudiPoiApri);
}

// Going back is never refused: the zone is read without warnings, its answer is ignored, and what
// could be read is stored for the next visit.
void frmRischioZone::cmdIndietro_Click()
{
    (void)LeggiZona(false);
    ConservaRischio(m_procedura.Record(), m_rischio);
    m_procedura.Passa(Schermata::RischioLinee, Ordine::ChiudiPoiApri);
}
