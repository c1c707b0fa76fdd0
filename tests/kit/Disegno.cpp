#include "tests/kit/Disegno.h"

#include <QApplication>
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
        auto* w = static_cast<QWidget*>(oggetto);
        m_dipinte.insert(w->window());
        m_controlli.insert(w);
    }
    return false;
}

bool OsservatoreDisegno::AttendiChe(bool (*condizione)(const OsservatoreDisegno&, QWidget*), QWidget* w,
                                    std::chrono::milliseconds limite)
{
    QElapsedTimer t;
    t.start();
    while (!condizione(*this, w)) {
        if (t.elapsed() > limite.count()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // The paint ran inside the frame's repaint; what is left of the frame,
    // then a round trip, so an X server has the pixels (no-op offscreen).
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QGuiApplication::sync();
    Azzera();
    return true;
}

bool OsservatoreDisegno::Attendi(QWidget* finestra, std::chrono::milliseconds limite)
{
    return AttendiChe([](const OsservatoreDisegno& o, QWidget* f) { return o.m_dipinte.contains(f); },
                      finestra, limite);
}

bool OsservatoreDisegno::AttendiControllo(QWidget* controllo, std::chrono::milliseconds limite)
{
    return AttendiChe([](const OsservatoreDisegno& o, QWidget* c) { return o.m_controlli.contains(c); },
                      controllo, limite);
}

bool OsservatoreDisegno::AttendiQualsiasi(std::chrono::milliseconds limite)
{
    return AttendiChe([](const OsservatoreDisegno& o, QWidget*) { return !o.m_dipinte.isEmpty(); }, nullptr,
                      limite);
}

void OsservatoreDisegno::Azzera()
{
    m_dipinte.clear();
    m_controlli.clear();
}

void PiattaformaFuoriSchermo()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}
