#include "ui/VociRischio.h"

#include "core/Numeri.h"
#include "core/TabelleRischio.h"
#include "core/TestiR1.h"
#include "ui/Comportamenti.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kValore = Qt::UserRole;
constexpr int kSecondo = Qt::UserRole + 1;

} // namespace

namespace {

TabellaSchermoRischio DaTabella(const TabellaRischio& t, bool senzaNessuna = false)
{
    TabellaSchermoRischio s{QString::fromLatin1(t.fattore), QString::fromLatin1(t.numero), {}};
    for (const VoceRischio& riga : t.righe) {
        // A product table's "none" row is the absence of every measure.
        if (senzaNessuna && riga.valore == 1.0) {
            continue;
        }
        s.righe.append({riga.didascalia, riga.valore});
    }
    return s;
}

} // namespace

TabellaSchermoRischio TabellaSchermoCD()
{
    return DaTabella(TabellaA1());
}
TabellaSchermoRischio TabellaSchermoCI()
{
    return DaTabella(TabellaA2());
}
TabellaSchermoRischio TabellaSchermoCE()
{
    return DaTabella(TabellaA4());
}
TabellaSchermoRischio TabellaSchermoCT()
{
    return DaTabella(TabellaA3());
}
TabellaSchermoRischio TabellaSchermoPS()
{
    return DaTabella(TabellaB4());
}
TabellaSchermoRischio TabellaSchermoPLPS()
{
    return DaTabella(TabellaB3());
}
TabellaSchermoRischio TabellaSchermoPEB()
{
    return DaTabella(TabellaB13());
}
TabellaSchermoRischio TabellaSchermoCLD()
{
    TabellaSchermoRischio s{QStringLiteral("CLD/CLI"), QStringLiteral("B.9"), {}};
    for (const VoceCondizioneLinea& riga : TabellaB9()) {
        s.righe.append({riga.didascalia, riga.CLD, riga.CLI});
    }
    return s;
}
TabellaSchermoRischio TabellaSchermoSchermo()
{
    // The value is the engine's enum, not a factor.
    TabellaSchermoRischio s{QStringLiteral("RS"), QString::fromLatin1(TabellaB11().numero), {}};
    s.righe.append({DidascaliaSchermoNonCollegato(), double(static_cast<int>(SchermoCollegato::Nessuno))});
    for (const TabellaPld2024::Riga& riga : TabellaB11().righe) {
        s.righe.append({riga.didascalia, double(static_cast<int>(riga.schermo))});
    }
    return s;
}
TabellaSchermoRischio TabellaSchermoRt()
{
    return DaTabella(TabellaB2());
}
TabellaSchermoRischio TabellaSchermoRf()
{
    // The second value tells the explosion rows from the fire rows of one rf.
    TabellaSchermoRischio s = DaTabella(TabellaB6());
    for (VoceSchermoRischio& riga : s.righe) {
        riga.secondo = riga.didascalia.startsWith(QStringLiteral("Esplosione")) ? 1 : 0;
    }
    return s;
}
TabellaSchermoRischio TabellaSchermoRp()
{
    return DaTabella(TabellaB5());
}
TabellaSchermoRischio TabellaSchermoKS3()
{
    return DaTabella(TabellaB10());
}
TabellaSchermoRischio TabellaSchermoPSPD()
{
    // Tables B.7 and B.8 hold the same rows.
    TabellaSchermoRischio s = DaTabella(TabellaB7());
    s.tabella =
        QStringLiteral("%1/%2").arg(QLatin1String(TabellaB7().numero), QLatin1String(TabellaB8().numero));
    return s;
}
TabellaSchermoRischio TabellaSchermoClasse()
{
    // The value is the engine's enum.
    TabellaSchermoRischio s{QStringLiteral("classe"), QStringLiteral("C.2"), {}};
    for (const VocePerdita& riga : TabellaC2()) {
        s.righe.append({QStringLiteral("%1 (%2)").arg(riga.didascalia, riga.esempi),
                        double(static_cast<int>(riga.classe))});
    }
    return s;
}
TabellaSchermoRischio TabellaSchermoPam()
{
    return DaTabella(TabellaB1(), true);
}
TabellaSchermoRischio TabellaSchermoUW()
{
    TabellaSchermoRischio s{QStringLiteral("UW"), QString::fromLatin1(TabellaB11().numero), {}};
    for (const TabellaPld2024* t : {&TabellaB11(), &TabellaB12()}) {
        for (const double uw : t->UW) {
            s.righe.append({TestoFattore(uw) + QStringLiteral(" kV"), uw});
        }
    }
    return s;
}

void RiempiTabella(QComboBox* scelta, const TabellaSchermoRischio& tabella)
{
    scelta->clear();
    const bool fattore = tabella.fattore != QLatin1String("RS") &&
                         tabella.fattore != QLatin1String("classe") && tabella.fattore != QLatin1String("UW");
    for (const VoceSchermoRischio& riga : tabella.righe) {
        // The value first, where a closed box too narrow for the caption
        // never cuts it: "CI = 0,3: Linea interrata".
        QString testo = riga.didascalia;
        if (fattore) {
            testo = (tabella.fattore.contains(u'/')
                         ? QStringLiteral("CLD = %1, CLI = %2: ")
                               .arg(TestoFattore(riga.valore), TestoFattore(riga.secondo))
                         : QStringLiteral("%1 = %2: ").arg(tabella.fattore, TestoFattore(riga.valore))) +
                    riga.didascalia;
        }
        scelta->addItem(testo);
        scelta->setItemData(scelta->count() - 1, riga.valore, kValore);
        scelta->setItemData(scelta->count() - 1, riga.secondo, kSecondo);
    }
    // The chosen row whole in the tooltip, whatever the box's width.
    const auto suggerisci = [scelta] { scelta->setToolTip(scelta->currentText()); };
    QObject::connect(scelta, &QComboBox::currentIndexChanged, scelta, suggerisci);
    suggerisci();
}

void MostraValore(QComboBox* scelta, double valore, double secondo)
{
    int primo = -1;
    for (int i = 0; i < scelta->count(); ++i) {
        if (scelta->itemData(i, kValore).toDouble() == valore) {
            if (primo < 0) {
                primo = i;
            }
            if (scelta->itemData(i, kSecondo).toDouble() == secondo) {
                scelta->setCurrentIndex(i);
                return;
            }
        }
    }
    scelta->setCurrentIndex(qMax(0, primo));
}

double ValoreDi(const QComboBox* scelta)
{
    return scelta->currentData(kValore).toDouble();
}

double SecondoDi(const QComboBox* scelta)
{
    return scelta->currentData(kSecondo).toDouble();
}

QString EtichettaTabella(const QString& testo, const TabellaSchermoRischio& tabella)
{
    return QStringLiteral("%1 (%2, Tabella %3)").arg(testo, tabella.fattore, tabella.tabella);
}

QLineEdit* ModuloRischio::Campo(const QString& etichetta, const QString& nome, int caratteri)
{
    auto* campo = new QLineEdit;
    campo->setObjectName(nome);
    campo->setToolTip(QStringLiteral("Separare gli eventuali decimali con la virgola"));
    campo->setMaximumWidth(campo->fontMetrics().averageCharWidth() * (caratteri + 3));
    m_modulo->addRow(etichetta, campo);
    return campo;
}

QComboBox* ModuloRischio::Scelta(const QString& etichetta, const QString& nome,
                                 const TabellaSchermoRischio& tabella)
{
    QComboBox* scelta = Elenco(EtichettaTabella(etichetta, tabella), nome);
    RiempiTabella(scelta, tabella);
    return scelta;
}

QComboBox* ModuloRischio::Elenco(const QString& etichetta, const QString& nome)
{
    auto* scelta = new QComboBox;
    scelta->setObjectName(nome);
    // The closed box shows as much of the row as the form's width allows; the
    // open list is as wide as its longest row.
    scelta->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    scelta->setMinimumContentsLength(24);
    scelta->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_modulo->addRow(etichetta, scelta);
    return scelta;
}

QCheckBox* ModuloRischio::Casella(const QString& testo, const QString& nome)
{
    auto* casella = new QCheckBox(testo);
    casella->setObjectName(nome);
    m_modulo->addRow(casella);
    return casella;
}

void ModuloRischio::Titolo(const QString& testo)
{
    auto* titolo = new QLabel(testo);
    QFont f = titolo->font();
    f.setBold(true);
    titolo->setFont(f);
    m_modulo->addRow(titolo);
}

void ModuloRischio::Nota(const QString& testo)
{
    auto* nota = new QLabel(testo);
    nota->setWordWrap(true);
    m_modulo->addRow(nota);
}

QString TestoCampo(double valore)
{
    // "0,00001", never "1E-05", as the tables write their values; twelve
    // decimals keep a small RT or a site's coordinates whole.
    QString testo = QString::number(valore, 'f', 12);
    while (testo.endsWith(u'0')) {
        testo.chop(1);
    }
    if (testo.endsWith(u'.')) {
        testo.chop(1);
    }
    return testo.replace(u'.', u',');
}

QString TestoCampo(const std::optional<double>& valore)
{
    return valore ? TestoCampo(*valore) : QString();
}

namespace {

// Step 4's fire risk as Table B.6's fire rows.
double RfDelRecord(const Valutazione& v)
{
    if (v.RischioIncendio.contains(QStringLiteral("levato"), Qt::CaseInsensitive)) {
        return 0.1;
    }
    if (v.RischioIncendio.contains(QStringLiteral("idotto"), Qt::CaseInsensitive)) {
        return 1e-3;
    }
    return 1e-2;
}

void DalleFasi(const Valutazione& v, IngressiRischio& r)
{
    r.struttura.L = v.L;
    r.struttura.W = v.W;
    r.struttura.H = v.H;
    if (!r.struttura.NSG) {
        r.struttura.NG = v.Indice;
    }
}

} // namespace

IngressiRischio RischioPredefinito(const Valutazione& v)
{
    IngressiRischio r;
    r.struttura.CD = v.CoeffPosizione.value_or(1);
    r.struttura.fonte_densita.riferimento = v.FonteDensita;
    DalleFasi(v, r);
    LineaRischio energia;
    energia.nome = QStringLiteral("Energia");
    energia.tratte = {TrattaLinea{}};
    LineaRischio telecom;
    telecom.nome = QStringLiteral("Telecomunicazioni");
    telecom.tratte = {TrattaLinea{}};
    r.linee = {energia, telecom};
    r.zone = {ZonaPredefinita(v, r)};
    return r;
}

IngressiRischio RischioDelRecord(const Valutazione& v)
{
    IngressiRischio r = v.Rischio ? *v.Rischio : RischioPredefinito(v);
    DalleFasi(v, r);
    return r;
}

void ConservaRischio(Valutazione& v, const IngressiRischio& rischio)
{
    v.Rischio = rischio;
}

LineaRischio LineaPredefinita(const std::vector<LineaRischio>& linee)
{
    QStringList usati;
    for (const LineaRischio& l : linee) {
        usati << l.nome;
    }
    LineaRischio l;
    l.nome = NomeLibero(QStringLiteral("Linea"), usati);
    l.tratte = {TrattaLinea{}};
    return l;
}

ZonaRischio ZonaPredefinita(const Valutazione& v, const IngressiRischio& rischio)
{
    QStringList usati;
    for (const ZonaRischio& z : rischio.zone) {
        usati << z.nome;
    }
    ZonaRischio z;
    z.nome = NomeLibero(QStringLiteral("Zona"), usati);
    z.tz = 8760;
    z.rt = 1e-2;
    z.rf = RfDelRecord(v);
    z.classe = v.Tipo.contains(QStringLiteral("uso civile")) ? ClassePerdita::Bassa : ClassePerdita::Normale;
    for (const LineaRischio& l : rischio.linee) {
        ImpiantoInterno i;
        i.linea = l.nome;
        z.impianti.push_back(i);
    }
    return z;
}

ImpiantoInterno ImpiantoPredefinito(const IngressiRischio& rischio)
{
    ImpiantoInterno i;
    if (!rischio.linee.empty()) {
        i.linea = rischio.linee.front().nome;
    }
    return i;
}

QString NomeLibero(const QString& radice, const QStringList& usati)
{
    for (int n = 1;; ++n) {
        const QString nome = QStringLiteral("%1 %2").arg(radice).arg(n);
        if (!usati.contains(nome)) {
            return nome;
        }
    }
}

namespace {

class InvioAlSeguente final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            auto* tasto = static_cast<QKeyEvent*>(evento);
            if ((tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) &&
                (tasto->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                if (auto* w = qobject_cast<QWidget*>(oggetto)) {
                    QWidget* prossimo = w->nextInFocusChain();
                    while (prossimo && prossimo != w &&
                           !(prossimo->isEnabled() && prossimo->isVisible() &&
                             (prossimo->focusPolicy() & Qt::TabFocus))) {
                        prossimo = prossimo->nextInFocusChain();
                    }
                    if (prossimo) {
                        prossimo->setFocus(Qt::TabFocusReason);
                    }
                    return true;
                }
            }
        }
        return false;
    }
};

} // namespace

void OrdinaTab(QWidget* contenuto, const QList<QWidget*>& bottoni)
{
    QList<QWidget*> ordine;
    for (QWidget* w : contenuto->findChildren<QWidget*>()) {
        // Not the lists that combo boxes open: windows of their own.
        if ((w->focusPolicy() & Qt::TabFocus) && w->window() == contenuto->window()) {
            ordine << w;
        }
    }
    ordine << bottoni;
    for (qsizetype i = 0; i + 1 < ordine.size(); ++i) {
        QWidget::setTabOrder(ordine[i], ordine[i + 1]);
    }
    auto* invio = new InvioAlSeguente(contenuto);
    for (QLineEdit* campo : contenuto->findChildren<QLineEdit*>()) {
        campo->installEventFilter(invio);
    }
}

bool LeggiCampoRischio(Procedura& procedura, QWidget* schermo, QLineEdit* campo, const QString& cosa,
                       bool avvisa, double& valore)
{
    const Esito<double> letto = LeggiCampoR1(campo->text().trimmed(), cosa);
    if (letto) {
        valore = *letto;
        return true;
    }
    if (!avvisa) {
        return true;
    }
    procedura.Avvisi().Mostra(schermo, Icona::Stop, QStringLiteral("Errore"), letto.Motivo());
    RiportaFuoco(campo, true);
    return false;
}

bool LeggiCampoFacoltativo(Procedura& procedura, QWidget* schermo, QLineEdit* campo, const QString& cosa,
                           bool avvisa, std::optional<double>& valore)
{
    if (campo->text().trimmed().isEmpty()) {
        valore.reset();
        return true;
    }
    double x = valore.value_or(0);
    if (!LeggiCampoRischio(procedura, schermo, campo, cosa, avvisa, x)) {
        return false;
    }
    if (LeggiCampoR1(campo->text().trimmed(), cosa)) {
        valore = x;
    }
    return true;
}

ElencoRischio CreaElenco(QVBoxLayout* layout, const QString& titolo, const QString& nomeElenco,
                         const QString& cosa, bool conDuplica)
{
    auto* etichetta = new QLabel(titolo);
    QFont f = etichetta->font();
    f.setBold(true);
    etichetta->setFont(f);
    layout->addWidget(etichetta);
    auto* riga = new QHBoxLayout;
    auto* elenco = new QListWidget;
    elenco->setObjectName(nomeElenco);
    elenco->setAccessibleName(titolo);
    etichetta->setBuddy(elenco);
    elenco->setMaximumHeight(elenco->fontMetrics().height() * 5 + 8);
    riga->addWidget(elenco, 1);
    auto* bottoni = new QVBoxLayout;
    const auto bottone = [&](const QString& testo, const QString& nome) {
        auto* b = new QPushButton(testo);
        b->setObjectName(nome + cosa);
        b->setAccessibleName(QStringLiteral("%1 (%2)").arg(testo, titolo));
        b->setAutoDefault(false);
        bottoni->addWidget(b);
        return b;
    };
    ElencoRischio e{elenco, bottone(QStringLiteral("Aggiungi"), QStringLiteral("cmdAggiungi")),
                    conDuplica ? bottone(QStringLiteral("Duplica"), QStringLiteral("cmdDuplica")) : nullptr,
                    bottone(QStringLiteral("Rimuovi"), QStringLiteral("cmdRimuovi"))};
    bottoni->addStretch();
    riga->addLayout(bottoni);
    layout->addLayout(riga);
    return e;
}

void SegueLeModifiche(QWidget* editore, QObject* contesto, const std::function<void()>& leggi)
{
    for (QLineEdit* campo : editore->findChildren<QLineEdit*>()) {
        QObject::connect(campo, &QLineEdit::textEdited, contesto, leggi);
    }
    for (QComboBox* scelta : editore->findChildren<QComboBox*>()) {
        QObject::connect(scelta, &QComboBox::activated, contesto, leggi);
    }
    for (QCheckBox* casella : editore->findChildren<QCheckBox*>()) {
        QObject::connect(casella, &QCheckBox::clicked, contesto, leggi);
    }
}
