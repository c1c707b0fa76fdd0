#include "ui/Comportamenti.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

CursoreOccupato::CursoreOccupato(QWidget* schermo) : m_schermo(schermo)
{
    if (m_schermo) {
        m_schermo->setCursor(Qt::WaitCursor);
    }
}

CursoreOccupato::~CursoreOccupato()
{
    if (m_schermo) {
        m_schermo->unsetCursor();
    }
}

CatenaInvio::CatenaInvio(std::vector<QWidget*> catena, QObject* parent)
    : QObject(parent), m_catena(std::move(catena))
{
    for (std::size_t i = 0; i + 1 < m_catena.size(); ++i) {
        m_catena[i]->installEventFilter(this);
        // An editable combo box gets its keys in its line edit.
        if (auto* combo = qobject_cast<QComboBox*>(m_catena[i]); combo && combo->lineEdit()) {
            combo->lineEdit()->installEventFilter(this);
        }
    }
}

bool CatenaInvio::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress) {
        return false;
    }
    auto* tasto = static_cast<QKeyEvent*>(evento);
    if (tasto->key() != Qt::Key_Return && tasto->key() != Qt::Key_Enter) {
        return false;
    }
    for (std::size_t i = 0; i + 1 < m_catena.size(); ++i) {
        QWidget* campo = m_catena[i];
        auto* combo = qobject_cast<QComboBox*>(campo);
        if (oggetto == campo || (combo && oggetto == combo->lineEdit())) {
            m_catena[i + 1]->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

bool InvioPremeIlBottone::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease) {
        return false;
    }
    auto* tasto = static_cast<QKeyEvent*>(evento);
    if (tasto->key() != Qt::Key_Return && tasto->key() != Qt::Key_Enter) {
        return false;
    }
    // With Ctrl, Alt or Shift the key keeps its own meaning.
    if ((tasto->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    auto* bottone = qobject_cast<QPushButton*>(oggetto);
    if (!bottone || !bottone->isEnabled()) {
        return false;
    }
    QKeyEvent spazio(tasto->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                     tasto->isAutoRepeat());
    spazio.setTimestamp(tasto->timestamp());
    QCoreApplication::sendEvent(bottone, &spazio);
    return true;
}

SceltaAlFuoco::SceltaAlFuoco(std::vector<QAbstractButton*> opzioni, QObject* parent) : QObject(parent)
{
    for (QAbstractButton* opzione : opzioni) {
        opzione->installEventFilter(this);
    }
}

bool SceltaAlFuoco::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (auto* opzione = qobject_cast<QAbstractButton*>(oggetto); opzione && opzione->isCheckable()) {
            opzione->setChecked(true);
        }
    }
    return false;
}

SelezioneAlFuoco::SelezioneAlFuoco(QLineEdit* campo) : QObject(campo)
{
    campo->installEventFilter(this);
}

bool SelezioneAlFuoco::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        auto* campo = static_cast<QLineEdit*>(oggetto);
        campo->selectAll();
        // A click places the cursor after the focus arrives: select again
        // once it has been handled.
        QTimer::singleShot(0, campo, [campo] {
            if (campo->hasFocus()) {
                campo->selectAll();
            }
        });
    }
    return false;
}

bool NessunaSelezioneAlTab::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() != QEvent::FocusIn) {
        return false;
    }
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    if (motivo != Qt::TabFocusReason && motivo != Qt::BacktabFocusReason) {
        return false;
    }
    QFocusEvent semplice(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(oggetto, &semplice);
    return true;
}

void RiportaFuoco(QWidget* campo, bool seleziona)
{
    campo->setFocus(Qt::OtherFocusReason);
    QLineEdit* testo = qobject_cast<QLineEdit*>(campo);
    if (auto* combo = qobject_cast<QComboBox*>(campo)) {
        testo = combo->lineEdit();
    }
    if (testo && seleziona) {
        // Selected backwards, so the insertion point ends at the start.
        const int lunghezza = static_cast<int>(testo->text().size());
        testo->setSelection(lunghezza, -lunghezza);
    }
}
