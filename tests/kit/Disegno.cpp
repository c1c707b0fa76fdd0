#include "tests/kit/Disegno.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

OsservatoreDisegno::OsservatoreDisegno()
{
    QCoreApplication::instance()->installEventFilter(this);
}

OsservatoreDisegno::~OsservatoreDisegno()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool OsservatoreDisegno::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::Paint && oggetto->isWidgetType()) {
        m_dipinte.insert(static_cast<QWidget*>(oggetto)->window());
    }
    return false;
}

bool OsservatoreDisegno::Attendi(QWidget* finestra, std::chrono::milliseconds limite)
{
    QElapsedTimer t;
    t.start();
    while (!m_dipinte.contains(finestra)) {
        if (t.elapsed() > limite.count()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_dipinte.clear();
    return true;
}

bool OsservatoreDisegno::AttendiQualsiasi(std::chrono::milliseconds limite)
{
    QElapsedTimer t;
    t.start();
    while (m_dipinte.isEmpty()) {
        if (t.elapsed() > limite.count()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_dipinte.clear();
    return true;
}

void PiattaformaFuoriSchermo()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}
