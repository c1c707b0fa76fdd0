/*
 * Drops user input through an event filter on the application object, in place from construction
 * to destruction. The application must therefore exist before this object and outlive it.
 */
#include "ui/InputSospeso.h"

#include <QCoreApplication>
#include <QEvent>

InputSospeso::InputSospeso()
{
    QCoreApplication::instance()->installEventFilter(this);
}

InputSospeso::~InputSospeso()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool InputSospeso::eventFilter(QObject*, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    // A close() called by code is not spontaneous, so it gets through.
    case QEvent::Close:
        // The window system's close box; the program's own closing is not input.
        return evento->spontaneous();
    default:
        // Painting, timers and other events pass, so windows keep refreshing.
        return false;
    }
}
