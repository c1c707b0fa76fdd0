#include "ui/VociR1.h"

#include "core/Edizioni.h"
#include "core/TestiR1.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDate>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

QString TestoVoceR1(const QString& didascalia, const char* fattore, double valore)
{
    return QStringLiteral("%1 (%2 = %3)").arg(didascalia, QLatin1String(fattore), TestoFattore(valore));
}

void MostraIntere(QComboBox* scelta)
{
    const QFontMetrics misure(scelta->view()->font());
    int larghezza = 0;
    for (int i = 0; i < scelta->count(); ++i) {
        larghezza = qMax(larghezza, misure.horizontalAdvance(scelta->itemText(i)));
    }
    scelta->view()->setMinimumWidth(larghezza + 2 * misure.averageCharWidth() + 8);
    const auto suggerisci = [scelta] { scelta->setToolTip(scelta->currentText()); };
    QObject::connect(scelta, &QComboBox::currentIndexChanged, scelta, suggerisci);
    suggerisci();
}

int AllargaPerLeScelte(QWidget* contenitore)
{
    constexpr int kMargine = 16; // a control this close to its parent's right edge spans it
    const QList<QWidget*> tutti = contenitore->findChildren<QWidget*>();
    QList<QWidget*> estesi;
    for (QWidget* w : tutti) {
        const QWidget* sopra = w->parentWidget();
        if (!w->isWindow() && sopra && w->width() >= sopra->width() / 2 &&
            sopra->width() - w->geometry().right() - 1 <= kMargine) {
            estesi.append(w);
        }
    }
    int crescita = 0;
    for (QComboBox* scelta : contenitore->findChildren<QComboBox*>()) {
        const QComboBox::SizeAdjustPolicy prima = scelta->sizeAdjustPolicy();
        scelta->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        const int serve = scelta->sizeHint().width() - scelta->width();
        scelta->setSizeAdjustPolicy(prima);
        if (serve <= 0) {
            continue;
        }
        if (estesi.contains(scelta)) {
            crescita = qMax(crescita, serve);
        } else {
            scelta->resize(scelta->width() + serve, scelta->height());
        }
    }
    if (crescita > 0) {
        for (QWidget* w : estesi) {
            w->resize(w->width() + crescita, w->height());
        }
        contenitore->resize(contenitore->width() + crescita, contenitore->height());
    }
    return crescita;
}

void RiempiPosizioni(QComboBox* scelta)
{
    scelta->clear();
    for (const OpzionePosizione& opzione : OpzioniPosizione()) {
        scelta->addItem(TestoVoceR1(opzione.didascalia, "CDJ", opzione.coeff), static_cast<int>(opzione.id));
    }
}

void AggiungiFattore(QWidget* etichetta, const char* fattore)
{
    const QString coda =
        QStringLiteral(" (%1, %2)").arg(QLatin1String(fattore), TabellaDi(QString::fromLatin1(fattore)));
    if (auto* testo = qobject_cast<QLabel*>(etichetta)) {
        testo->setText(testo->text() + coda);
    } else if (auto* cornice = qobject_cast<QGroupBox*>(etichetta)) {
        cornice->setTitle(cornice->title() + coda);
    }
}

void DidascaliaMisura(QAbstractButton* casella, const VoceMisura& voce)
{
    casella->setText(QStringLiteral("%1 (%2)").arg(voce.didascalia, TestoFattore(voce.valore)));
}

QString DescriviTipoR1(const Valutazione& v)
{
    QString rf;
    for (const VoceRf& voce : TabellaRf()) {
        if (voce.rischio == v.RischioIncendio) {
            rf = QStringLiteral(": rf = %1 (%2)").arg(TestoFattore(voce.valore), TabellaDi(u"rf"));
        }
    }
    return QStringLiteral("Tipo di struttura: %1. Rischio d'incendio %2%3.")
        .arg(v.Tipo, v.RischioIncendio, rf);
}

UsoStruttura UsoDelTipo(const Valutazione& v)
{
    return UsoDaTipo(v.Tipo).value_or(UsoStruttura::Altro);
}

QString TestoLfPredefinito(const Valutazione& v)
{
    const UsoStruttura uso = UsoDelTipo(v);
    for (const auto& riga : TabellaLf()) {
        if (riga.id == uso) {
            return QStringLiteral("predefinita per il tipo: %1").arg(TestoFattore(riga.valore));
        }
    }
    return {};
}

IngressiR1 IngressiDelRecord(const Valutazione& v)
{
    return v.R1.value_or(IngressiR1{});
}

void ConservaIngressi(Valutazione& v, const IngressiR1& ingressi)
{
    v.R1 = ingressi;
}

void SegnaCalcolato(Valutazione& v)
{
    v.R1Calcolato = true;
}

void TitoloConEdizione(QWidget* schermo)
{
    schermo->setWindowTitle(QStringLiteral("%1 (%2)").arg(
        schermo->windowTitle(), TestoEdizione(Edizione::Iec2010, QDate::currentDate())));
}
