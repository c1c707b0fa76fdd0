#pragma once

#include <QObject>
#include <QSet>
#include <chrono>

class QWidget;

// Notes which top-level windows, and which widgets, have been painted.
class OsservatoreDisegno final : public QObject
{
public:
    OsservatoreDisegno();
    ~OsservatoreDisegno() override;

    // Runs the event loop until `finestra` has been painted since the last
    // call (or the time runs out); then the rest of that frame is delivered
    // and, on a display server, the window system has received it.
    bool Attendi(QWidget* finestra, std::chrono::milliseconds limite = std::chrono::seconds(5));
    // The same for one widget of a window (a list's viewport, say) rather
    // than any part of its window.
    bool AttendiControllo(QWidget* controllo, std::chrono::milliseconds limite = std::chrono::seconds(5));
    // Runs the event loop until any window has been painted.
    bool AttendiQualsiasi(std::chrono::milliseconds limite = std::chrono::seconds(5));
    // Forgets the paints seen so far: a window created after this at the
    // address of a destroyed one is not taken as painted.
    void Azzera();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    bool AttendiChe(bool (*condizione)(const OsservatoreDisegno&, QWidget*), QWidget* w,
                    std::chrono::milliseconds limite);
    QSet<QWidget*> m_dipinte;   // windows
    QSet<QWidget*> m_controlli; // every painted widget
};

// QT_QPA_PLATFORM=offscreen unless the caller chose a platform.
void PiattaformaFuoriSchermo();
