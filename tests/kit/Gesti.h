#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPoint>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

// The user's mouse and keyboard with a clock of their own: every event carries
// a timestamp, as the window system stamps it, so double clicks and quick key
// presses can be timed exactly. Mouse events enter through the window under
// the pointer, so a second click lands on whatever that window shows by then.
// The clock starts after QTest's and is handed back to it at the end, so
// QTest's later events still come after these.
class Gesti final
{
public:
    Gesti() : m_ora(ulong(QTest::lastMouseTimestamp) + 10000) {}
    ~Gesti() { QTest::lastMouseTimestamp = int(m_ora + 10000); }
    Gesti(const Gesti&) = delete;
    Gesti& operator=(const Gesti&) = delete;

    void Aspetta(int ms) { m_ora += ulong(ms); }
    ulong Ora() const { return m_ora; }

    static QPoint Centro(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

    // False when no window lies under the point (the press goes to the desktop).
    bool Premi(QPoint globale) { return Topo(globale, Qt::LeftButton, QEvent::MouseButtonPress); }
    bool Rilascia(QPoint globale) { return Topo(globale, Qt::NoButton, QEvent::MouseButtonRelease); }
    bool Clic(QPoint globale)
    {
        const bool premuto = Premi(globale);
        Aspetta(40);
        return Rilascia(globale) && premuto;
    }
    // Two clicks `pausa` ms apart, press to press.
    void DoppioClic(QPoint globale, int pausa)
    {
        Clic(globale);
        Aspetta(pausa - 40);
        Clic(globale);
    }

    // Wheel turns (positive: away from the user) over whatever lies under the
    // point, delivered as the window hands it to that widget.
    bool Rotella(QPoint globale, int scatti)
    {
        QWidget* sotto = QApplication::widgetAt(globale);
        if (!sotto) {
            return false;
        }
        QWheelEvent evento(sotto->mapFromGlobal(globale), globale, QPoint(), QPoint(0, 120 * scatti),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        evento.setTimestamp(m_ora);
        QSpontaneKeyEvent::setSpontaneous(&evento);
        QApplication::instance()->notify(sotto, &evento);
        return true;
    }

    // A key pressed and released on the widget that has the keyboard focus.
    void Tasto(int tasto, const QString& testo = QString())
    {
        Chiave(QEvent::KeyPress, tasto, testo);
        Aspetta(30);
        Chiave(QEvent::KeyRelease, tasto, testo);
    }
    // Quick typing: a key every 10 ms.
    void Scrivi(const QString& testo)
    {
        for (const QChar c : testo) {
            const int tasto = c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode());
            Chiave(QEvent::KeyPress, tasto, QString(c));
            Aspetta(5);
            Chiave(QEvent::KeyRelease, tasto, QString(c));
            Aspetta(5);
        }
    }

private:
    bool Topo(QPoint globale, Qt::MouseButtons premuti, QEvent::Type tipo)
    {
        QWindow* finestra = QGuiApplication::topLevelAt(globale);
        if (!finestra) {
            return false;
        }
        qt_handleMouseEvent(finestra, finestra->mapFromGlobal(globale), globale, premuti, Qt::LeftButton,
                            tipo, Qt::NoModifier, int(m_ora));
        return true;
    }

    void Chiave(QEvent::Type tipo, int tasto, const QString& testo)
    {
        QWidget* fuoco = QApplication::focusWidget();
        if (!fuoco) {
            return;
        }
        QKeyEvent evento(tipo, tasto, Qt::NoModifier, testo);
        evento.setTimestamp(m_ora);
        QSpontaneKeyEvent::setSpontaneous(&evento);
        QApplication::instance()->notify(fuoco, &evento);
    }

    ulong m_ora;
};
