#include "ui/AntiRimbalzo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

namespace {

bool TastoDiAttivazione(int tasto)
{
    return tasto == Qt::Key_Space || tasto == Qt::Key_Select;
}

} // namespace

AntiRimbalzo::AntiRimbalzo(QObject* parent) : QObject(parent) {}

void AntiRimbalzo::Aperta(QWidget* schermo)
{
    m_schermo = schermo;
    m_tempoApertura = m_ultimoTempo;
    // Connected after the screen's own handlers, so clicked() reaches this
    // object once the button's action is over.
    for (QAbstractButton* bottone : schermo->findChildren<QAbstractButton*>()) {
        connect(bottone, &QAbstractButton::released, this, &AntiRimbalzo::InizioAzione);
        connect(bottone, &QAbstractButton::clicked, this, &AntiRimbalzo::FineAzione);
    }
}

void AntiRimbalzo::InizioAzione()
{
    // released() also comes when the pointer leaves a pressed button; only the
    // one emitted while a release is being delivered leads to clicked().
    if (sender() && sender() == m_staPerAgire) {
        m_inAzione = m_staPerAgire;
    }
    m_staPerAgire = nullptr;
}

void AntiRimbalzo::FineAzione()
{
    if (sender() == m_inAzione) {
        m_inAzione = nullptr;
    }
}

QWidget* AntiRimbalzo::Bersaglio(QObject* oggetto, QEvent* evento) const
{
    const bool topo = evento->type() == QEvent::MouseButtonPress ||
                      evento->type() == QEvent::MouseButtonDblClick ||
                      evento->type() == QEvent::MouseButtonRelease;
    QWidget* controllo = nullptr;
    if (auto* finestra = qobject_cast<QWindow*>(oggetto)) {
        // Judged before the window hands the event on, so a dropped press does
        // not even move the focus. Keys go on to the focus widget unchanged.
        if (!topo) {
            return nullptr;
        }
        for (QWidget* alto : QApplication::topLevelWidgets()) {
            if (alto->windowHandle() == finestra) {
                controllo = alto->childAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
                break;
            }
        }
    } else {
        controllo = qobject_cast<QWidget*>(oggetto);
    }
    if (!controllo) {
        return nullptr;
    }
    if (auto* bottone = qobject_cast<QAbstractButton*>(controllo)) {
        if (topo || TastoDiAttivazione(static_cast<QKeyEvent*>(evento)->key())) {
            return bottone;
        }
        return nullptr;
    }
    // A list's rows and scroll bars: the second click must neither pick a row
    // nor scroll the list away from the preselected one.
    if (topo) {
        for (QWidget* w = controllo; w && !w->isWindow(); w = w->parentWidget()) {
            if (qobject_cast<QAbstractItemView*>(w)) {
                return controllo;
            }
        }
    }
    return nullptr;
}

bool AntiRimbalzo::DaScartare(QWidget* bersaglio, const QInputEvent* evento) const
{
    QWidget* finestra = bersaglio->window();
    if (m_inAzione && (finestra == m_schermo || finestra == m_inAzione->window())) {
        return true;
    }
    if (!m_schermo || finestra != m_schermo || m_tempoApertura == 0 || evento->timestamp() == 0) {
        return false;
    }
    const qint64 dopo = qint64(evento->timestamp()) - qint64(m_tempoApertura);
    return dopo >= 0 && dopo < QApplication::doubleClickInterval();
}

bool AntiRimbalzo::eventFilter(QObject* oggetto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    const bool rilascio = tipo == QEvent::MouseButtonRelease || tipo == QEvent::KeyRelease;
    const bool pressione =
        tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick || tipo == QEvent::KeyPress;
    if (!rilascio && !pressione) {
        return false;
    }
    auto* ingresso = static_cast<QInputEvent*>(evento);
    if (ingresso->timestamp() != 0) {
        m_ultimoTempo = ingresso->timestamp();
    }
    QWidget* bersaglio = Bersaglio(oggetto, evento);
    auto* bottone = qobject_cast<QAbstractButton*>(bersaglio);
    if (rilascio) {
        m_staPerAgire = bottone && bottone->isDown() ? bottone : nullptr;
        return false;
    }
    m_staPerAgire = nullptr;
    // The release of a dropped press finds nothing pressed and does nothing.
    return bersaglio && DaScartare(bersaglio, ingresso);
}
