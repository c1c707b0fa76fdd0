#include "ui/StileConFuoco.h"

#include <QPainter>
#include <QStyleOption>

void StileConFuoco::drawControl(ControlElement elemento, const QStyleOption* opzione, QPainter* pittore,
                                const QWidget* controllo) const
{
    QProxyStyle::drawControl(elemento, opzione, pittore, controllo);
    if (elemento != CE_PushButton || !(opzione->state & State_HasFocus)) {
        return;
    }
    // Two pixels of dark and one of light: visible on the grey of a plain
    // button and on every picture, at any scale (the widths are logical).
    pittore->save();
    pittore->setRenderHint(QPainter::Antialiasing, false);
    pittore->setBrush(Qt::NoBrush);
    const QRectF bordo = QRectF(opzione->rect);
    pittore->setPen(QPen(QColor(0, 0, 0), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    pittore->drawRect(bordo.adjusted(1.0, 1.0, -1.0, -1.0));
    pittore->setPen(QPen(QColor(255, 255, 255), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    pittore->drawRect(bordo.adjusted(2.5, 2.5, -2.5, -2.5));
    pittore->restore();
}

void StileConFuoco::drawPrimitive(PrimitiveElement elemento, const QStyleOption* opzione, QPainter* pittore,
                                  const QWidget* controllo) const
{
    if (elemento == PE_FrameFocusRect && (opzione->state & State_HasFocus) &&
        !(opzione->state & State_KeyboardFocusChange)) {
        // Styles hide the focus frame until Tab has been used in the window.
        if (const auto* fuoco = qstyleoption_cast<const QStyleOptionFocusRect*>(opzione)) {
            QStyleOptionFocusRect visibile(*fuoco);
            visibile.state |= State_KeyboardFocusChange;
            QProxyStyle::drawPrimitive(elemento, &visibile, pittore, controllo);
            return;
        }
    }
    QProxyStyle::drawPrimitive(elemento, opzione, pittore, controllo);
}
