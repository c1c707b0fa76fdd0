/*
 * Runs the risk calculation once, while the screen is being built, and renders the outcome as rich
 * text in five labels stacked from top to bottom. The free functions each turn one piece of the
 * result, such as a zone or the grid of alternatives, into an HTML string; ComponiTesti joins the
 * pieces and fills the labels. The result is not kept, so a later change to the record shows only
 * when the screen is built again. If the calculation gives no result, the first label carries the
 * reason and the other four stay empty.
 */
#include "ui/frmRischioRisultato.h"

#include "core/CalcoloRischio.h"
#include "core/ConclusioneRischio.h"
#include "core/TabelleRischio.h"
#include "core/TestiR1.h"
#include "ui/Bottoni.h"
#include "ui/Conservazione.h"
#include "ui/Procedura.h"
#include "ui/Scritte.h"
#include "ui/VociRischio.h"
#include "ui_frmRischioRisultato.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Takes plain text, not markup: a tag passed in testo would appear literally, which is why Griglia
// writes its two-line cells by hand.
QString Cella(const QString& testo, bool grassetto = false, const char* allinea = "right")
{
    // Escaped before the bold tags are added, or they would be escaped too. Both texts then go
    // through a single arg call, which substitutes in one pass, so a "%1" inside a name is left
    // alone; chained calls would fill it.
    const QString t = testo.toHtmlEscaped();
    return QStringLiteral("<td align=\"%1\">%2</td>")
        .arg(QLatin1String(allinea), grassetto ? QStringLiteral("<b>%1</b>").arg(t) : t);
}

// The zone name does not pass through Cella, so it is escaped here.
QString Zona(const RisultatoZona& z)
{
    QString html = QStringLiteral("<p><b>%1</b></p><table cellspacing=\"0\" cellpadding=\"1\">")
                       .arg(z.nome.toHtmlEscaped());
    // Appends to html by reference, so the order of the calls below is the order of the rows. Bold
    // reaches the name and the value, not the equals sign between them.
    const auto riga = [&](const QString& nome, const QString& valore, bool grassetto = false) {
        html += QStringLiteral("<tr>") + Cella(nome, grassetto, "left") + Cella(QStringLiteral(" = ")) +
                Cella(valore, grassetto) + QStringLiteral("</tr>");
    };
    riga(QStringLiteral("RAT (contatto, fulmine sulla struttura)"), TestoR2024(z.RAT));
    riga(QStringLiteral("RAD (fulmine diretto sulle persone)"), TestoR2024(z.RAD));
    riga(QStringLiteral("RB (danno materiale)"), TestoR2024(z.RB));
    riga(QStringLiteral("RC (guasto impianti, fulmine sulla struttura)"), TestoR2024(z.RC));
    riga(QStringLiteral("RM (guasto impianti, fulmine vicino)"), TestoR2024(z.RM));
    riga(QStringLiteral("RU (contatto, fulmine sulle linee)"), TestoR2024(z.RU));
    riga(QStringLiteral("RV (danno materiale, fulmine sulle linee)"), TestoR2024(z.RV));
    riga(QStringLiteral("RW (guasto impianti, fulmine sulle linee)"), TestoR2024(z.RW));
    riga(QStringLiteral("RZ (guasto impianti, fulmine vicino alle linee)"), TestoR2024(z.RZ));
    riga(QStringLiteral("RL1 (vite umane) + RL2 (la struttura)"),
         QStringLiteral("%1 + %2").arg(TestoR2024(z.RL1), TestoR2024(z.RL2)));
    // The bold rows are the two totals; their text is made from the whole zone, not from a single
    // number.
    riga(QStringLiteral("Rischio R"), ConfrontoR(z), true);
    riga(QStringLiteral("FC, FM"), QStringLiteral("%1, %2").arg(TestoF2024(z.FC), TestoF2024(z.FM)));
    riga(QStringLiteral("FW, FZ"), QStringLiteral("%1, %2").arg(TestoF2024(z.FW), TestoF2024(z.FZ)));
    riga(QStringLiteral("Frequenza di danno F [1/anno]"), ConfrontoF(z), true);
    return html + QStringLiteral("</table>");
}

// Finds a caption by exact equality of doubles, so the value must be the very constant held in the
// table: a row of 0.3 would not match 0.1 + 0.2. With equal values the first row wins.
QString Riga(const TabellaRischio& t, double valore)
{
    for (const VoceRischio& v : t.righe) {
        if (v.valore == valore) {
            return v.didascalia;
        }
    }
    // A value outside the table still gets a heading, its own number.
    return TestoFattore(valore);
}

// Rows follow PLPS and columns PSPD: celle[i][j] must belong to PLPS[i] and PSPD[j]. The empty
// first cell leaves room for the column of row headings.
QString Griglia(const GrigliaSeNoi& g)
{
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" border=\"1\"><tr><td></td>");
    for (const double pspd : g.PSPD) {
        html += Cella(Riga(TabellaB7(), pspd), true, "center");
    }
    html += QStringLiteral("</tr>");
    // The rows are counted on celle, so PLPS needs at least as many entries. The headings come
    // from PSPD but the cells from each row's own length; the two must agree for columns to line
    // up.
    for (std::size_t i = 0; i < g.celle.size(); ++i) {
        html += QStringLiteral("<tr>") + Cella(Riga(TabellaB3(), g.PLPS.at(i)), true, "left");
        for (std::size_t j = 0; j < g.celle[i].size(); ++j) {
            const CellaSeNoi& c = g.celle[i][j];
            // Both indices must match: riga_attuale 1 and colonna_attuale 2 mark the third cell of
            // the second row. A negative index marks nothing.
            const bool attuale = g.riga_attuale == int(i) && g.colonna_attuale == int(j);
            QString testo =
                QStringLiteral("R %1<br>F %2")
                    .arg(TestoR2024(c.R_max).toHtmlEscaped(), TestoF2024(c.F_max).toHtmlEscaped());
            if (attuale) {
                testo = QStringLiteral("<b>► %1</b>").arg(testo);
            }
            // The first marker carries its own leading space, so an ordinary cell gets a plain td
            // tag.
            html += QStringLiteral("<td align=\"right\"%1>%2</td>")
                        .arg(attuale ? QStringLiteral(" bgcolor=\"#ffff99\"") : QString(), testo);
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

frmRischioRisultato::frmRischioRisultato(Procedura& procedura)
    : Schermo(procedura), m_ui(std::make_unique<Ui::frmRischioRisultato>())
{
    m_ui->setupUi(this);
    ImpostaCarattere(this, 8.25);
    m_ui->Scorrimento->setFocusPolicy(Qt::NoFocus);
    auto* colonna = new QVBoxLayout(m_ui->Contenuto);
    // The labels are created without a parent; adding them to the layout hands them to Contenuto,
    // which deletes them. The member pointers do not own them.
    const auto etichetta = [&](const char* nome) {
        auto* l = new QLabel;
        l->setObjectName(QString::fromLatin1(nome));
        l->setWordWrap(true);
        l->setTextFormat(Qt::RichText);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        colonna->addWidget(l);
        return l;
    };
    // These calls fix the order on screen.
    m_conclusione = etichetta("lblConclusione");
    m_eventi = etichetta("lblEventi");
    m_zone = etichetta("lblZone");
    m_griglia = etichetta("lblGriglia");
    m_letture = etichetta("lblLetture");
    // Takes up the spare height, so a short text such as a lone error stays at the top.
    colonna->addStretch();

    PreparaBottone(m_ui->cmdIndietro, Bottone::Indietro);
    PreparaBottone(m_ui->cmdStampa, Bottone::StampaRiepilogo);
    PreparaBottone(m_ui->cmdAvanti, Bottone::Uscita);
    connect(m_ui->cmdIndietro, &QPushButton::clicked, this, &frmRischioRisultato::cmdIndietro_Click);
    connect(m_ui->cmdStampa, &QPushButton::clicked, this, &frmRischioRisultato::cmdStampa_Click);
    connect(m_ui->cmdAvanti, &QPushButton::clicked, this, &frmRischioRisultato::cmdAvanti_Click);

    const Esito<RisultatoRischio> r = CalcolaRischio(RischioDelRecord(m_procedura.Record()));
    if (r) {
        ComponiTesti(*r);
    } else {
        // The label is set to rich text, so the reason is escaped like the rest.
        m_conclusione->setText(r.Motivo().toHtmlEscaped());
    }
    FissaDimensioniEntro(700, 760);
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares it.
frmRischioRisultato::~frmRischioRisultato() = default;

void frmRischioRisultato::ComponiTesti(const RisultatoRischio& r)
{
    // The list must hold at least one entry: the first is the verdict, coloured by r.conforme, and
    // the loop from 1 adds the others as plain paragraphs.
    const QStringList conclusione = ConclusioneRischio2024(r);
    QString html = QStringLiteral("<p><b><font color=\"%1\">%2</font></b></p>")
                       .arg(r.conforme ? QStringLiteral("#008000") : QStringLiteral("#d00000"),
                            conclusione.constFirst().toHtmlEscaped());
    for (qsizetype i = 1; i < conclusione.size(); ++i) {
        html += QStringLiteral("<p>%1</p>").arg(conclusione[i].toHtmlEscaped());
    }
    m_conclusione->setText(html);

    QString eventi =
        QStringLiteral("<p><b>Eventi pericolosi [1/anno]</b></p><p>NSG = %1 punti di impatto/km² "
                       "anno; AD = %2 m², ND = %3; AM = %4 m² (UW %5 kV), NM = %6</p>")
            .arg(TestoFattore(r.NSG), TestoArea(r.AD), TestoF2024(r.ND), TestoArea(r.AM),
                 TestoFattore(r.UW_M), TestoF2024(r.NM));
    for (const RisultatoLinea& l : r.linee) {
        eventi += QStringLiteral("<p>Linea \"%1\": NL = %2, NI = %3 (UW %4 kV), NDJ = %5</p>")
                      .arg(l.nome.toHtmlEscaped(), TestoF2024(l.NL), TestoF2024(l.NI), TestoFattore(l.UW),
                           TestoF2024(l.NDJ));
    }
    m_eventi->setText(eventi);

    QString zone = QStringLiteral("<p><b>Componenti del rischio per zona</b></p>");
    for (const RisultatoZona& z : r.zone) {
        zone += Zona(z);
    }
    m_zone->setText(zone);
    m_griglia->setText(QStringLiteral("<p><b>Alternative: LPS (righe) e SPD coordinati (colonne), R e F "
                                      "massimi fra le zone; ► il caso attuale</b></p>") +
                       Griglia(r.griglia));
    // This list takes nothing from r, so it reads the same for whatever result reaches this point.
    QString letture = QStringLiteral("<p><b>Letture adottate dove il metodo lascia una scelta</b></p><ul>");
    for (const SceltaDiLettura& s : ScelteDiLettura()) {
        letture += QStringLiteral("<li>%1</li>").arg(s.testo.toHtmlEscaped());
    }
    m_letture->setText(letture + QStringLiteral("</ul>"));
}

void frmRischioRisultato::cmdIndietro_Click()
{
    m_procedura.Passa(Schermata::RischioZone, Ordine::ChiudiPoiApri);
}

void frmRischioRisultato::cmdStampa_Click()
{
    m_procedura.Passa(Schermata::Stampa, Ordine::ApriPoiChiudi);
}

void frmRischioRisultato::cmdAvanti_Click()
{
    EsciDalProgramma(m_procedura, this);
}
