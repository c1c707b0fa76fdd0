#include "ui/frmR1Linee.h"

#include "core/R1.h"
#include "core/TestiR1.h"
#include "ui/Bottoni.h"
#include "ui/Comportamenti.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"
#include "ui/SceltaModificabile.h"
#include "ui/Scritte.h"
#include "ui/VociR1.h"
#include "ui_frmR1Linee.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

frmR1Linee::frmR1Linee(Procedura& procedura) : Schermo(procedura), m_ui(std::make_unique<Ui::frmR1Linee>())
{
    m_ui->setupUi(this);
    TitoloConEdizione(this);
    ImpostaCarattere(this, 8.25);
    for (QGroupBox* cornice : {m_ui->FrameEnergia, m_ui->FrameTelecom}) {
        ImpostaCarattere(cornice, 8.25, true);
        for (QWidget* w : cornice->findChildren<QWidget*>()) {
            ImpostaCarattere(w, 8.25);
        }
    }

    m_energia = Trova(QStringLiteral("Energia"), QStringLiteral("di energia"));
    m_telecom = Trova(QStringLiteral("Telecom"), QStringLiteral("di telecomunicazione"));
    Prepara(m_energia);
    Prepara(m_telecom);

    PreparaBottone(m_ui->cmdIndietro, Bottone::Indietro);
    PreparaBottone(m_ui->cmdAvanti, Bottone::Avanti);
    connect(m_ui->cmdAvanti, &QPushButton::clicked, this, &frmR1Linee::cmdAvanti_Click);
    connect(m_ui->cmdIndietro, &QPushButton::clicked, this, &frmR1Linee::cmdIndietro_Click);

    const IngressiR1 ingressi = IngressiDelRecord(m_procedura.Record());
    Mostra(m_energia, ingressi.energia);
    Mostra(m_telecom, ingressi.telecom);
    const QSize dimensioni = Disponi();
    FissaDimensioni(dimensioni.width(), dimensioni.height());
}

QSize frmR1Linee::Disponi()
{
    // Every chooser shows its whole value while closed: both frames grow alike.
    AllargaPerLeScelte(m_ui->FrameEnergia);
    AllargaPerLeScelte(m_ui->FrameTelecom);
    constexpr int kBordo = 8;
    QGroupBox* energia = m_ui->FrameEnergia;
    QGroupBox* telecom = m_ui->FrameTelecom;
    // Side by side where the display has room, one under the other otherwise;
    // what does not fit scrolls.
    const int larghezzaMassima = Posto().width();
    const int altezzaMassima = Posto().height();
    const bool affiancate = 3 * kBordo + energia->width() + telecom->width() <= larghezzaMassima;
    auto* contenuto = new QWidget;
    contenuto->setObjectName(QStringLiteral("Linee"));
    energia->setParent(contenuto);
    telecom->setParent(contenuto);
    energia->move(kBordo, kBordo);
    telecom->move(affiancate ? energia->geometry().right() + 1 + kBordo : kBordo,
                  affiancate ? kBordo : energia->geometry().bottom() + 1 + kBordo);
    contenuto->resize(telecom->geometry().right() + 1 + kBordo, telecom->geometry().bottom() + 1);

    const int pulsanti = kBordo + m_ui->cmdAvanti->height() + kBordo;
    auto* scorrimento = new QScrollArea(this);
    scorrimento->setObjectName(QStringLiteral("scrLinee"));
    scorrimento->setFrameShape(QFrame::NoFrame);
    scorrimento->setFocusPolicy(Qt::NoFocus);
    scorrimento->setWidget(contenuto);
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int larghezza = contenuto->width();
    int altezza = contenuto->height();
    if (altezza + pulsanti > altezzaMassima) {
        altezza = altezzaMassima - pulsanti;
        larghezza += barra;
    }
    if (larghezza > larghezzaMassima) {
        larghezza = larghezzaMassima;
        altezza = qMin(altezza + barra, altezzaMassima - pulsanti);
    }
    scorrimento->setGeometry(0, 0, larghezza, altezza);
    scorrimento->lower();
    m_ui->cmdIndietro->move(kBordo, altezza + kBordo);
    m_ui->cmdAvanti->move(larghezza - kBordo - m_ui->cmdAvanti->width(), altezza + kBordo);
    // The field with the focus is always in view, whichever way it arrived.
    // The control with the focus is always in view, however it got there: its
    // left part where it is wider than the view (its text begins there).
    connect(qApp, &QApplication::focusChanged, scorrimento, [scorrimento, contenuto](QWidget*, QWidget* ora) {
        if (ora && contenuto->isAncestorOf(ora)) {
            MostraNellArea(scorrimento, ora);
        }
    });
    return {larghezza, altezza + pulsanti};
}

frmR1Linee::~frmR1Linee() = default;

frmR1Linee::Controlli frmR1Linee::Trova(const QString& linea, const QString& nome) const
{
    const auto c = [&](const char* tipo, const char* parte) {
        return QString::fromLatin1(tipo) + linea + QString::fromLatin1(parte);
    };
    const auto scelta = [&](const char* parte) { return findChild<QComboBox*>(c("cmb", parte)); };
    const auto casella = [&](const char* parte) { return findChild<QCheckBox*>(c("chk", parte)); };
    const auto testo = [&](const char* parte) { return findChild<QLineEdit*>(c("txt", parte)); };
    return Controlli{nome,
                     casella(""),
                     testo("LL"),
                     scelta("CI"),
                     scelta("CE"),
                     scelta("CT"),
                     scelta("Schermo"),
                     scelta("UW"),
                     scelta("CLD"),
                     scelta("SPD"),
                     casella("PtuAvvisi"),
                     casella("PtuIsolamento"),
                     casella("PtuRestrizioni"),
                     casella("Adj"),
                     testo("AdjL"),
                     testo("AdjW"),
                     testo("AdjH"),
                     scelta("AdjCD")};
}

void frmR1Linee::Prepara(const Controlli& c)
{
    RiempiScelta(c.ci, TabellaCi(), "CI");
    RiempiScelta(c.ce, TabellaCe(), "CE");
    RiempiScelta(c.ct, TabellaCt(), "CT");
    RiempiScelta(c.schermo, TabellaPld());
    RiempiScelta(c.uw, TensioniTenuta());
    RiempiScelta(c.cld, TabellaCld(), "CLD");
    RiempiScelta(c.spd, TabellaPeb(), "PEB");
    RiempiPosizioni(c.adjCd);
    for (QComboBox* s : {c.ci, c.ce, c.ct, c.schermo, c.uw, c.cld, c.spd, c.adjCd}) {
        PreparaSceltaFissa(s);
        MostraIntere(s);
    }
    DidascalieMisure(TabellaPtu(), {c.avvisi, c.isolamento, c.restrizioni});
    const QString linea = c.presente->objectName().mid(3);
    for (const char* parte : {"CI", "CE", "CT", "Schermo", "UW", "CLD", "SPD"}) {
        if (auto* etichetta = findChild<QLabel*>(QStringLiteral("lbl") + linea + QLatin1String(parte))) {
            const char* fattore = qstrcmp(parte, "Schermo") == 0 || qstrcmp(parte, "UW") == 0 ? "PLD"
                                  : qstrcmp(parte, "SPD") == 0                                ? "PEB"
                                                                                              : parte;
            AggiungiFattore(etichetta, fattore);
        }
    }
    if (auto* cornice = findChild<QGroupBox*>(QStringLiteral("Frame") + linea + QStringLiteral("Ptu"))) {
        AggiungiFattore(cornice, "PTU");
    }
    if (auto* etichetta = findChild<QLabel*>(QStringLiteral("lbl") + linea + QStringLiteral("AdjCD"))) {
        etichetta->setText(etichetta->text() + QStringLiteral(" (CDJ)"));
    }
    for (QLineEdit* t : {c.adjL, c.adjW, c.adjH}) {
        t->setMaxLength(Lunghezza::Dimensione);
    }
    c.lunghezza->setMaxLength(7);
    // Empty is "not known", and typing into a known length replaces it.
    c.lunghezza->setPlaceholderText(QStringLiteral("non nota"));
    new SelezioneAlFuoco(c.lunghezza);
    connect(c.presente, &QCheckBox::toggled, this, [this, c] { Abilita(c); });
    connect(c.adiacente, &QCheckBox::toggled, this, [this, c] { Abilita(c); });
    new CatenaInvio({c.lunghezza, c.ci}, this);
    new CatenaInvio({c.adjL, c.adjW, c.adjH, c.adjCd}, this);
}

void frmR1Linee::Abilita(const Controlli& c)
{
    const bool presente = c.presente->isChecked();
    const QString linea = c.presente->objectName().mid(3);
    for (QWidget* w : findChild<QGroupBox*>(QStringLiteral("Frame") + linea)->findChildren<QWidget*>()) {
        if (w != c.presente) {
            w->setEnabled(presente);
        }
    }
    const bool adiacente = presente && c.adiacente->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{c.adjL, c.adjW, c.adjH, c.adjCd}) {
        w->setEnabled(adiacente);
    }
    for (const char* parte : {"AdjL", "AdjW", "AdjH", "AdjCD"}) {
        if (auto* etichetta = findChild<QLabel*>(QStringLiteral("lbl") + linea + QLatin1String(parte))) {
            etichetta->setEnabled(adiacente);
        }
    }
}

void frmR1Linee::Mostra(const Controlli& c, const std::optional<LineaR1>& linea)
{
    const LineaR1 l = linea.value_or(LineaR1{});
    c.presente->setChecked(linea.has_value());
    c.lunghezza->setText(l.lunghezzaNota ? TestoFattore(l.lunghezza) : QString());
    MostraScelta(c.ci, l.installazione);
    MostraScelta(c.ce, l.ambiente);
    MostraScelta(c.ct, l.tipo);
    MostraScelta(c.schermo, l.schermo);
    MostraScelta(c.uw, l.tenuta);
    MostraScelta(c.cld, l.condizione);
    MostraScelta(c.spd, l.spd);
    c.avvisi->setChecked(l.misure.avvisi);
    c.isolamento->setChecked(l.misure.isolamento);
    c.restrizioni->setChecked(l.misure.restrizioni);
    c.adiacente->setChecked(l.adiacente.has_value());
    const StrutturaAdiacente a = l.adiacente.value_or(StrutturaAdiacente{});
    const auto misura = [](double x) { return x > 0 ? TestoFattore(x) : QString(); };
    c.adjL->setText(misura(a.L));
    c.adjW->setText(misura(a.W));
    c.adjH->setText(l.adiacente ? TestoFattore(a.H) : QString());
    MostraScelta(c.adjCd, a.posizione);
    Abilita(c);
}

bool frmR1Linee::Leggi(const Controlli& c, const std::optional<LineaR1>& prima, bool avvisa,
                       std::optional<LineaR1>& linea)
{
    if (!c.presente->isChecked()) {
        linea.reset();
        return true;
    }
    const LineaR1 vecchia = prima.value_or(LineaR1{});
    LineaR1 l = vecchia;
    // A number from a field; on a refusal the old value, or false after the message.
    const auto numero = [&](QLineEdit* campo, const QString& cosa, double vecchio, double& valore) {
        const Esito<double> letto = LeggiCampoR1(campo->text(), cosa);
        if (letto) {
            valore = *letto;
            return true;
        }
        if (avvisa) {
            m_procedura.Avvisi().Mostra(this, Icona::Stop, QStringLiteral("Errore"), letto.Motivo());
            RiportaFuoco(campo, true);
            return false;
        }
        valore = vecchio;
        return true;
    };
    if (c.lunghezza->text().trimmed().isEmpty()) {
        l.lunghezza = kLunghezzaLineaIgnota;
        l.lunghezzaNota = false;
    } else if (!numero(c.lunghezza, QStringLiteral("la lunghezza della linea ") + c.nome, vecchia.lunghezza,
                       l.lunghezza)) {
        return false;
    } else {
        // A text that cannot be read (going back) keeps what was known.
        l.lunghezzaNota = LeggiCampoR1(c.lunghezza->text(), QString()).Riuscito() || vecchia.lunghezzaNota;
    }
    l.installazione = SceltaDi<Installazione>(c.ci);
    l.ambiente = SceltaDi<AmbienteLinea>(c.ce);
    l.tipo = SceltaDi<TipoLinea>(c.ct);
    l.schermo = SceltaDi<SchermoLinea>(c.schermo);
    l.tenuta = SceltaDi<TensioneTenuta>(c.uw);
    l.condizione = SceltaDi<CondizioneLinea>(c.cld);
    l.spd = SceltaDi<LivelloSpd>(c.spd);
    l.misure.avvisi = c.avvisi->isChecked();
    l.misure.isolamento = c.isolamento->isChecked();
    l.misure.restrizioni = c.restrizioni->isChecked();
    if (!c.adiacente->isChecked()) {
        l.adiacente.reset();
    } else {
        const StrutturaAdiacente a0 = vecchia.adiacente.value_or(StrutturaAdiacente{});
        StrutturaAdiacente a = a0;
        const QString di = QStringLiteral(" della struttura adiacente alla linea ") + c.nome;
        if (!numero(c.adjL, QStringLiteral("la lunghezza L") + di, a0.L, a.L) ||
            !numero(c.adjW, QStringLiteral("la larghezza W") + di, a0.W, a.W) ||
            !numero(c.adjH, QStringLiteral("l'altezza H") + di, a0.H, a.H)) {
            return false;
        }
        a.posizione = SceltaDi<Posizione>(c.adjCd);
        l.adiacente = a;
    }
    linea = l;
    return true;
}

bool frmR1Linee::LeggiTutto(IngressiR1& ingressi, bool avvisa)
{
    const IngressiR1 prima = ingressi;
    return Leggi(m_energia, prima.energia, avvisa, ingressi.energia) &&
           Leggi(m_telecom, prima.telecom, avvisa, ingressi.telecom);
}

void frmR1Linee::cmdAvanti_Click()
{
    Valutazione& v = m_procedura.Record();
    IngressiR1 ingressi = IngressiDelRecord(v);
    if (!LeggiTutto(ingressi, true)) {
        return;
    }
    const Esito<RisultatoR1> r1 = CalcolaR1(v, ingressi);
    if (!r1) {
        m_procedura.Avvisi().Mostra(this, Icona::Stop, QStringLiteral("Errore"), r1.Motivo());
        return;
    }
    ConservaIngressi(v, ingressi);
    SegnaCalcolato(v);
    m_procedura.Passa(Schermata::R1Risultato, Ordine::ChiudiPoiApri);
}

void frmR1Linee::cmdIndietro_Click()
{
    Valutazione& v = m_procedura.Record();
    IngressiR1 ingressi = IngressiDelRecord(v);
    (void)LeggiTutto(ingressi, false);
    ConservaIngressi(v, ingressi);
    m_procedura.Passa(Schermata::R1Struttura, Ordine::ChiudiPoiApri);
}
