#pragma once

#include <QProxyStyle>

// The platform's style with a keyboard-focus mark that can always be seen:
// a dark ring with a light inner line along the edge of a focused button (on
// a picture button it lies over the picture's rim), whatever gave the focus.
// Other controls draw their usual focus frame also when the focus came from
// the program or the mouse rather than from Tab.
class StileConFuoco final : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement elemento, const QStyleOption* opzione, QPainter* pittore,
                     const QWidget* controllo = nullptr) const override;
    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opzione, QPainter* pittore,
                       const QWidget* controllo = nullptr) const override;
};
