#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QInputEvent;

// Keeps the second half of a double action from acting on the next screen.
// Installed on the application by the shell, it drops, on the buttons and
// lists of the open screen:
// - a mouse press, a double-click or an activation key (Space) stamped less
//   than the system's double-click interval after the input that opened the
//   screen;
// - any such press while a button's action is still running (a nested event
//   loop, such as a message box or a print in progress).
// Typing in text boxes and choosers is never touched. Times are the input events' own timestamps, as
// the window system stamps them; an event without one (sent by code) is
// judged only by the running action.
class AntiRimbalzo final : public QObject
{
    Q_OBJECT

public:
    explicit AntiRimbalzo(QObject* parent = nullptr);

    // Called by the shell once a screen is shown.
    void Aperta(QWidget* schermo);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // The control of the open screen an event is meant for, if it is one the
    // guard covers (a button, a list); null otherwise.
    QWidget* Bersaglio(QObject* oggetto, QEvent* evento) const;
    bool DaScartare(QWidget* bersaglio, const QInputEvent* evento) const;
    void InizioAzione();
    void FineAzione();

    QPointer<QWidget> m_schermo;
    ulong m_ultimoTempo = 0;   // timestamp of the latest input event seen
    ulong m_tempoApertura = 0; // timestamp of the input that opened m_schermo
    // A release on a pressed button is about to click it; its released()
    // signal then confirms that the action starts.
    QPointer<QAbstractButton> m_staPerAgire;
    QPointer<QAbstractButton> m_inAzione;
};
