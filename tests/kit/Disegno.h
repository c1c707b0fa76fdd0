#pragma once

#include <QObject>
#include <QSet>
#include <chrono>

class QWidget;

// Notes which top-level windows have received their first paint.
class OsservatoreDisegno final : public QObject
{
public:
    OsservatoreDisegno();
    ~OsservatoreDisegno() override;

    // Runs the event loop until `finestra` has been painted since the last
    // call (or the time runs out); then the rest of that frame is delivered.
    bool Attendi(QWidget* finestra, std::chrono::milliseconds limite = std::chrono::seconds(5));
    // Runs the event loop until any window has been painted.
    bool AttendiQualsiasi(std::chrono::milliseconds limite = std::chrono::seconds(5));

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QSet<QWidget*> m_dipinte;
};

// QT_QPA_PLATFORM=offscreen unless the caller chose a platform.
void PiattaformaFuoriSchermo();
