#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QWidget;

// Busy pointer on one screen for the life of the object.
class CursoreOccupato final
{
public:
    explicit CursoreOccupato(QWidget* schermo);
    ~CursoreOccupato();
    CursoreOccupato(const CursoreOccupato&) = delete;
    CursoreOccupato& operator=(const CursoreOccupato&) = delete;

private:
    QPointer<QWidget> m_schermo;
};

// Enter (or keypad Enter) in a field of the chain moves the focus to the next
// control and does nothing else.
class CatenaInvio final : public QObject
{
    Q_OBJECT

public:
    CatenaInvio(std::vector<QWidget*> catena, QObject* parent);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    std::vector<QWidget*> m_catena;
};

// Enter (or keypad Enter) on a focused push button presses it, as on Windows:
// the key is handed to the button as Space, so it acts on release, repeats
// nothing, and meets the double-action guard like Space does. Installed on
// the application by the shell, before the guard.
class InvioPremeIlBottone final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

// Each option button of a group becomes the selected one when it receives
// the focus (by Tab, click or at the opening of its screen).
class SceltaAlFuoco final : public QObject
{
    Q_OBJECT

public:
    SceltaAlFuoco(std::vector<QAbstractButton*> opzioni, QObject* parent);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

// A text box whose whole text is selected whenever the focus arrives (Tab,
// Enter chain or click), so that typing replaces what it showed.
class SelezioneAlFuoco final : public QObject
{
    Q_OBJECT

public:
    explicit SelezioneAlFuoco(QLineEdit* campo);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

// Qt selects a text box's whole text when Tab brings the focus in; the
// program selects only where it says so, so the focus arrives plainly.
class NessunaSelezioneAlTab final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

// Focus to a field after a refused value, optionally with its whole text
// selected and the insertion point at its start.
void RiportaFuoco(QWidget* campo, bool seleziona);
