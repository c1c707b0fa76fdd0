#pragma once

#include <QObject>

// While it lives the application takes no input from the user: clicks, keys,
// the wheel and close boxes are dropped, not kept for later. A handler that
// waits for the print service keeps its windows painting meanwhile, and
// nothing else can start or close a screen under it.
class InputSospeso final : public QObject
{
    Q_OBJECT

public:
    InputSospeso();
    ~InputSospeso() override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};
