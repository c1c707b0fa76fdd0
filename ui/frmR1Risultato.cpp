#include "ui/frmR1Risultato.h"

#include "core/Edizioni.h"
#include "core/Numeri.h"
#include "core/R1.h"
#include "core/TestiR1.h"
#include "ui/Bottoni.h"
#include "ui/Conservazione.h"
#include "ui/Procedura.h"
#include "ui/Scritte.h"
#include "ui/VociR1.h"
#include "ui_frmR1Risultato.h"

#include <QGroupBox>

namespace {

// A two-column table of names and values, as rich text for a label.
QString Tabella(const QList<std::pair<QString, QString>>& righe)
{
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">");
    for (const auto& [nome, valore] : righe) {
        html += QStringLiteral("<tr><td valign=\"middle\">%1</td><td valign=\"middle\">&nbsp;=&nbsp;</td><td "
                               "valign=\"middle\">%2</td></tr>")
                    .arg(nome.toHtmlEscaped(), valore.toHtmlEscaped());
    }
    return html + QStringLiteral("</table>");
}

QString F(double valore)
{
    return TestoFattore(valore);
}

QString R(double valore)
{
    return TestoRischio(valore);
}

QString Linea(const std::optional<FattoriLinea>& linea, const std::optional<LineaR1>& scelta)
{
    if (!linea || !scelta) {
        return QStringLiteral("Linea assente");
    }
    const FattoriLinea& l = *linea;
    QList<std::pair<QString, QString>> righe{
        {QStringLiteral("LL"), TestoLunghezzaLinea(*scelta)},
        {QStringLiteral("AL"), F(l.AL) + QStringLiteral(" m²")},
        {QStringLiteral("CI"), F(l.CI)},
        {QStringLiteral("CE"), F(l.CE)},
        {QStringLiteral("CT"), F(l.CT)},
        {QStringLiteral("NL"), R(l.NL)},
    };
    if (l.adiacente) {
        righe.append({QStringLiteral("ADJ"), TestoArea(l.ADJ) + QStringLiteral(" m²")});
        righe.append({QStringLiteral("CDJ"), F(l.CDJ)});
        righe.append({QStringLiteral("NDJ"), R(l.NDJ)});
    }
    righe.append({{QStringLiteral("PTU"), F(l.PTU)},
                  {QStringLiteral("PEB"), F(l.PEB)},
                  {QStringLiteral("PLD"), F(l.PLD)},
                  {QStringLiteral("CLD"), F(l.CLD)},
                  {QStringLiteral("PU"), F(l.PU)},
                  {QStringLiteral("PV"), F(l.PV)},
                  {QStringLiteral("RU"), R(l.RU)},
                  {QStringLiteral("RV"), R(l.RV)}});
    return Tabella(righe);
}

QString Ipotesi(const RisultatoR1& r)
{
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\"><tr><td></td>");
    for (const LivelloSpd spd : kSpdSeNoi) {
        for (const auto& riga : TabellaPeb()) {
            if (riga.id == spd) {
                html += QStringLiteral("<td align=\"right\">&nbsp;&nbsp;%1</td>")
                            .arg(riga.didascalia.toHtmlEscaped());
            }
        }
    }
    html += QStringLiteral("</tr>");
    for (std::size_t i = 0; i < kLpsSeNoi.size(); ++i) {
        for (const auto& riga : TabellaPb()) {
            if (riga.id == kLpsSeNoi[i]) {
                html += QStringLiteral("<tr><td>%1</td>").arg(riga.didascalia.toHtmlEscaped());
            }
        }
        for (std::size_t j = 0; j < kSpdSeNoi.size(); ++j) {
            const double valore = r.seNoi[i][j];
            // Within RT in bold: where the table answers the question.
            const QString testo = R(valore).toHtmlEscaped();
            html += valore <= r.RT ? QStringLiteral("<td align=\"right\"><b>%1</b></td>").arg(testo)
                                   : QStringLiteral("<td align=\"right\">%1</td>").arg(testo);
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

frmR1Risultato::frmR1Risultato(Procedura& procedura)
    : Schermo(procedura), m_ui(std::make_unique<Ui::frmR1Risultato>())
{
    m_ui->setupUi(this);
    TitoloConEdizione(this);
    ImpostaCarattere(this, 8.25);
    for (QGroupBox* cornice : findChildren<QGroupBox*>()) {
        ImpostaCarattere(cornice, 8.25, true);
        for (QWidget* w : cornice->findChildren<QWidget*>()) {
            ImpostaCarattere(w, 8.25);
        }
    }
    ImpostaCarattere(m_ui->lblR1, 8.25, true);
    ImpostaCarattere(m_ui->lblEsito, 8.25, true);

    PreparaBottone(m_ui->cmdIndietro, Bottone::Indietro);
    PreparaBottone(m_ui->cmdStampa, Bottone::StampaRiepilogo);
    PreparaBottone(m_ui->cmdAvanti, Bottone::Uscita);
    connect(m_ui->cmdIndietro, &QPushButton::clicked, this, &frmR1Risultato::cmdIndietro_Click);
    connect(m_ui->cmdStampa, &QPushButton::clicked, this, &frmR1Risultato::cmdStampa_Click);
    connect(m_ui->cmdAvanti, &QPushButton::clicked, this, &frmR1Risultato::cmdAvanti_Click);

    const Valutazione& v = m_procedura.Record();
    const Esito<RisultatoR1> r1 = CalcolaR1(v, IngressiDelRecord(v));
    if (r1) {
        ComponiTesti(*r1);
    } else {
        m_ui->lblR1->setText(r1.Motivo());
    }
    FissaDimensioni(720, 665);
}

frmR1Risultato::~frmR1Risultato() = default;

void frmR1Risultato::ComponiTesti(const RisultatoR1& r)
{
    m_ui->lblStruttura->setText(Tabella({
        {QStringLiteral("NG"), TestoGenerale(r.NG) + QStringLiteral(" fulmini/km² anno")},
        {QStringLiteral("AD"), TestoArea(r.AD) + QStringLiteral(" m²")},
        {QStringLiteral("CD"), F(r.CD)},
        {QStringLiteral("ND"), R(r.ND)},
        {QStringLiteral("PB"), F(r.PB)},
        {QStringLiteral("PTA"), F(r.PTA)},
        {QStringLiteral("PA"), F(r.PA)},
        {QStringLiteral("rt"), F(r.rt)},
        {QStringLiteral("LT"), F(r.LT)},
        {QStringLiteral("rp"), F(r.rp)},
        {QStringLiteral("rf"), F(r.rf)},
        {QStringLiteral("hz"), F(r.hz)},
        {QStringLiteral("LF"), F(r.LF)},
        {QStringLiteral("tz"), TestoFattore(r.tz) + QStringLiteral(" ore/anno")},
        {QStringLiteral("LA = LU"), R(r.LA)},
        {QStringLiteral("LB = LV"), R(r.LB)},
    }));
    const IngressiR1 scelte = IngressiDelRecord(m_procedura.Record());
    m_ui->lblEnergia->setText(Linea(r.energia, scelte.energia));
    m_ui->lblTelecom->setText(Linea(r.telecom, scelte.telecom));
    m_ui->lblComponenti->setText(Tabella({
        {QStringLiteral("RA = ND · PA · LA"), R(r.RA)},
        {QStringLiteral("RB = ND · PB · LB"), R(r.RB)},
        {QStringLiteral("RU = Σ (NL + NDJ) · PU · LU"), R(r.RU)},
        {QStringLiteral("RV = Σ (NL + NDJ) · PV · LV"), R(r.RV)},
    }));
    // The edition this R1 follows, and whether it may still be applied today.
    m_ui->FrameComponenti->setTitle(QStringLiteral("Componenti del rischio secondo ") +
                                    TestoEdizione(Edizione::Iec2010, m_procedura.Contesto().Oggi()));
    m_ui->lblR1->setText(
        QStringLiteral("R1 = RA + RB + RU + RV = %1 %2 RT = %3")
            .arg(R(r.R1), r.tollerabile ? QStringLiteral("≤") : QStringLiteral(">"), R(r.RT)));
    m_ui->lblEsito->setText(r.esito);
    ApplicaColore(m_ui->lblEsito, r.tollerabile ? QColor(0, 128, 0) : QColor(255, 0, 0));
    m_ui->lblDominante->setText(QStringLiteral("Componente dominante: %1").arg(r.dominante));
    m_ui->lblIpotesi->setText(Ipotesi(r));
    m_ui->lblLpsMinimo->setText(
        QStringLiteral("Classe minima dell'LPS che da sola porta R1 entro RT: %1").arg(r.lpsMinimo));
    m_ui->lblNota->setText(QStringLiteral(
        "Una sola zona, senza rischio di esplosione. Nessun tipo di struttura del programma è un "
        "ospedale: non si considerano impianti interni il cui guasto metta in pericolo la vita."));
}

void frmR1Risultato::cmdIndietro_Click()
{
    m_procedura.Passa(Schermata::R1Linee, Ordine::ChiudiPoiApri);
}

void frmR1Risultato::cmdStampa_Click()
{
    m_procedura.Passa(Schermata::Stampa, Ordine::ApriPoiChiudi);
}

void frmR1Risultato::cmdAvanti_Click()
{
    EsciDalProgramma(m_procedura, this);
}
