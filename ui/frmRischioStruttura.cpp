/*
 * Shows the structure's risk inputs in a form and carries them back to the record when either
 * button is pressed. RischioDelRecord gives a working set, Mostra spreads it over the widgets, and
 * on leaving Leggi copies the widgets into a newly fetched set that ConservaRischio stores.
 * Starting again from the record keeps the inputs this form does not show. Going forward demands
 * that all fields read correctly; going back does not.
 */
#include "ui/frmRischioStruttura.h"

#include "core/Numeri.h"
#include "core/TestiR1.h"
#include "ui/Bottoni.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"
#include "ui/Scritte.h"
#include "ui/VociRischio.h"
#include "ui_frmRischioStruttura.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

// Rows appear in the order they are added, whether through f or directly on the layout. Mostra
// writes to nearly all the widgets, so it can run only after they exist.
frmRischioStruttura::frmRischioStruttura(Procedura& procedura)
    : Schermo(procedura), m_ui(std::make_unique<Ui::frmRischioStruttura>())
{
    m_ui->setupUi(this);
    ImpostaCarattere(this, 8.25);
    m_ui->Scorrimento->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QFormLayout(m_ui->Contenuto);
    layout->setRowWrapPolicy(QFormLayout::WrapLongRows);
    ModuloRischio f(layout);

    f.Nota(
        QStringLiteral("Valutazione del rischio secondo CEI EN IEC 62305-2 (edizione 2024): rischio R "
                       "(perdita di vite umane e della struttura) e frequenza di danno F, zona per zona."));
    f.Titolo(QStringLiteral("Struttura"));
    // A label and not a field: the dimensions belong to step 1 and are only shown here.
    m_dimensioni = new QLabel;
    m_dimensioni->setObjectName(QStringLiteral("lblDimensioni"));
    layout->addRow(QStringLiteral("Dimensioni (dal passo 1)"), m_dimensioni);
    m_cd = f.Scelta(QStringLiteral("Posizione rispetto agli oggetti circostanti"), QStringLiteral("cmbCD"),
                    TabellaSchermoCD());

    f.Titolo(QStringLiteral("Densità dei fulmini"));
    // Created without text because its wording depends on whether step 3 has given an NG; Mostra
    // sets it.
    m_daPasso3 = new QRadioButton;
    m_daPasso3->setObjectName(QStringLiteral("OptNG"));
    layout->addRow(m_daPasso3);
    m_k = f.Campo(QStringLiteral("k = NSG / NG (2 se il fornitore dei dati non ne dà un altro)"),
                  QStringLiteral("txtK"), 6);
    m_nsgDigitata = new QRadioButton(QStringLiteral("Densità dei punti di impatto NSG digitata"));
    m_nsgDigitata->setObjectName(QStringLiteral("OptNSG"));
    layout->addRow(m_nsgDigitata);
    // Makes the two buttons exclusive whatever parent the layout gives them.
    auto* gruppo = new QButtonGroup(this);
    gruppo->addButton(m_daPasso3);
    gruppo->addButton(m_nsgDigitata);
    m_nsg = f.Campo(QStringLiteral("NSG [punti di impatto/km² anno]"), QStringLiteral("txtNSG"), 8);
    m_riferimento =
        f.Campo(QStringLiteral("Fonte: certificato o riferimento"), QStringLiteral("txtRiferimento"), 40);
    m_riferimento->setToolTip(QString());
    m_data = f.Campo(QStringLiteral("Data del certificato"), QStringLiteral("txtDataFonte"), 12);
    m_data->setToolTip(QString());
    m_lat = f.Campo(QStringLiteral("Latitudine del sito (WGS84, gradi)"), QStringLiteral("txtLat"), 12);
    m_lon = f.Campo(QStringLiteral("Longitudine del sito (WGS84, gradi)"), QStringLiteral("txtLon"), 12);

    f.Titolo(QStringLiteral("Costruzione e protezione"));
    m_ps = f.Scelta(QStringLiteral("Costruzione"), QStringLiteral("cmbPS"), TabellaSchermoPS());
    m_plps = f.Scelta(QStringLiteral("Impianto di protezione contro i fulmini"), QStringLiteral("cmbPLPS"),
                      TabellaSchermoPLPS());
    m_peb = f.Scelta(QStringLiteral("SPD all'ingresso delle linee (collegamento equipotenziale)"),
                     QStringLiteral("cmbPEB"), TabellaSchermoPEB());
    m_ptws = f.Campo(QStringLiteral("Sistema di allerta temporali PTWS (1 senza sistema)"),
                     QStringLiteral("txtPTWS"), 8);
    m_ks1 = f.Campo(QStringLiteral("Schermo spaziale della struttura KS1 (1 senza schermo)"),
                    QStringLiteral("txtKS1"), 8);
    m_rt = f.Campo(QStringLiteral("Rischio tollerabile RT [1/anno]"), QStringLiteral("txtRT"), 10);
    m_oltre = f.Casella(QStringLiteral("Proporre anche SPD coordinati migliori di LPL I (PSPD = 0,002)"),
                        QStringLiteral("chkOltreLplI"));

    PreparaBottone(m_ui->cmdIndietro, Bottone::Indietro);
    PreparaBottone(m_ui->cmdAvanti, Bottone::Avanti);
    connect(m_ui->cmdAvanti, &QPushButton::clicked, this, &frmRischioStruttura::cmdAvanti_Click);
    connect(m_ui->cmdIndietro, &QPushButton::clicked, this, &frmRischioStruttura::cmdIndietro_Click);
    // One connection covers both buttons: in an exclusive pair, choosing either one toggles this
    // one as well.
    connect(m_daPasso3, &QRadioButton::toggled, this, &frmRischioStruttura::Abilita);

    Mostra(RischioDelRecord(m_procedura.Record()));
    OrdinaTab(m_ui->Contenuto, {m_ui->cmdAvanti, m_ui->cmdIndietro});
    FissaDimensioniEntro(680, 640);
}

frmRischioStruttura::~frmRischioStruttura() = default;

// Fills the form from r, except for the dimensions and the NG of step 3, which come straight from
// the record.
void frmRischioStruttura::Mostra(const IngressiRischio& r)
{
    const Valutazione& v = m_procedura.Record();
    const StrutturaRischio& s = r.struttura;
    m_dimensioni->setText(QStringLiteral("L = %1 m, W = %2 m, H = %3 m")
                              .arg(TestoBreve(v.L), TestoBreve(v.W), TestoBreve(v.H)));
    MostraValore(m_cd, s.CD);
    m_daPasso3->setText(v.Indice ? QStringLiteral("NG dal passo 3: %1 fulmini/km² anno, NSG = k · NG")
                                       .arg(TestoGenerale(*v.Indice))
                                 : QStringLiteral("NG dal passo 3 (non ancora scelta)"));
    // No separate flag records the source of the density: an NSG that is present means it was
    // typed. With NSG empty the step 3 button is checked; with NSG = 4 the other one is.
    m_daPasso3->setChecked(!s.NSG);
    m_nsgDigitata->setChecked(s.NSG.has_value());
    m_k->setText(TestoCampo(s.k));
    m_nsg->setText(TestoCampo(s.NSG));
    m_riferimento->setText(s.fonte_densita.riferimento);
    m_data->setText(s.fonte_densita.data);
    m_lat->setText(TestoCampo(s.fonte_densita.lat));
    m_lon->setText(TestoCampo(s.fonte_densita.lon));
    MostraValore(m_ps, s.PS);
    MostraValore(m_plps, s.PLPS);
    MostraValore(m_peb, s.PEB);
    m_ptws->setText(TestoCampo(s.PTWS));
    m_ks1->setText(TestoCampo(s.KS1));
    m_rt->setText(TestoCampo(s.RT));
    m_oltre->setChecked(s.oltre_LPL_I);
    // Called explicitly because toggled fires only on a change: with a stored NSG the step 3
    // button stays unchecked and emits nothing.
    Abilita();
}

// Only the NSG field follows the choice; k stays editable and Leggi reads it in both cases.
void frmRischioStruttura::Abilita()
{
    m_nsg->setEnabled(m_nsgDigitata->isChecked());
}

// Reads from top to bottom and stops at the first field that fails, so on false r is a mixture. If
// KS1 fails, everything up to PTWS is already new, while RT and oltre_LPL_I still hold what the
// caller passed in. The avvisa flag goes on to each field reader.
bool frmRischioStruttura::Leggi(IngressiRischio& r, bool avvisa)
{
    StrutturaRischio& s = r.struttura;
    const auto numero = [&](QLineEdit* campo, const QString& cosa, double& valore) {
        return LeggiCampoRischio(m_procedura, this, campo, cosa, avvisa, valore);
    };
    const auto facoltativo = [&](QLineEdit* campo, const QString& cosa, std::optional<double>& valore) {
        return LeggiCampoFacoltativo(m_procedura, this, campo, cosa, avvisa, valore);
    };
    s.CD = ValoreDi(m_cd);
    if (!numero(m_k, QStringLiteral("il rapporto k"), s.k)) {
        return false;
    }
    if (m_nsgDigitata->isChecked()) {
        // The reader needs a plain double, so a local stands in for the optional; s.NSG is
        // assigned only once the reading succeeds.
        double nsg = s.NSG.value_or(0);
        if (!numero(m_nsg, QStringLiteral("la densità NSG"), nsg)) {
            return false;
        }
        s.NSG = nsg;
        // NSG and NG exclude each other: each branch clears or replaces the other's value, so a
        // stale density cannot remain beside the chosen one.
        s.NG.reset();
    } else {
        s.NSG.reset();
        // May be empty if step 3 has no choice yet, and that does not make Leggi fail. The product
        // k · NG is not formed here; NG and k are stored separately.
        s.NG = m_procedura.Record().Indice;
    }
    // Free text: only the outer spaces are removed, and an empty source or date is accepted.
    s.fonte_densita.riferimento = m_riferimento->text().trimmed();
    s.fonte_densita.data = m_data->text().trimmed();
    // The || stops at the first failure, so a bad latitude leaves the longitude unread. The same
    // holds for the three numbers further down.
    if (!facoltativo(m_lat, QStringLiteral("la latitudine"), s.fonte_densita.lat) ||
        !facoltativo(m_lon, QStringLiteral("la longitudine"), s.fonte_densita.lon)) {
        return false;
    }
    s.PS = ValoreDi(m_ps);
    s.PLPS = ValoreDi(m_plps);
    s.PEB = ValoreDi(m_peb);
    if (!numero(m_ptws, QStringLiteral("la probabilità PTWS"), s.PTWS) ||
        !numero(m_ks1, QStringLiteral("il fattore KS1"), s.KS1) ||
        !numero(m_rt, QStringLiteral("il rischio tollerabile RT"), s.RT)) {
        return false;
    }
    s.oltre_LPL_I = m_oltre->isChecked();
    return true;
}

// Leggi works on r, not on the record, so a failed reading leaves the record untouched and the
// screen open.
void frmRischioStruttura::cmdAvanti_Click()
{
    Valutazione& v = m_procedura.Record();
    IngressiRischio r = RischioDelRecord(v);
    if (!Leggi(r, true)) {
        return;
    }
    ConservaRischio(v, r);
    m_procedura.Passa(Schermata::RischioLinee, Ordine::ChiudiPoiApri);
}

// Going back is never blocked by a bad field: the reading runs with avvisa false and its result is
// dropped. Whatever was read before the first failure is still stored; with a bad k, for example,
// the new CD is kept and the later fields keep their recorded values.
void frmRischioStruttura::cmdIndietro_Click()
{
    Valutazione& v = m_procedura.Record();
    IngressiRischio r = RischioDelRecord(v);
    (void)Leggi(r, false);
    ConservaRischio(v, r);
    m_procedura.Passa(Schermata::Risultato, Ordine::ChiudiPoiApri);
}
