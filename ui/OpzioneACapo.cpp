/*
 * Draws a radio button in separate pieces, indicator, caption and focus frame, so that the caption
 * can wrap. AreaTesto gives the caption's rectangle to both sizeHint and paintEvent, so the height
 * asked for and the text drawn use the same width.
 */
#include "ui/OpzioneACapo.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

OpzioneACapo::OpzioneACapo(QWidget* parent) : QRadioButton(parent) {}

QRect OpzioneACapo::AreaTesto() const
{
    QStyleOptionButton opzione;
    initStyleOption(&opzione);
    const int rientro = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &opzione, this) +
                        style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &opzione, this);
    return rect().adjusted(rientro, 0, 0, 0);
}

QSize OpzioneACapo::sizeHint() const
{
    const QRect area = AreaTesto();
    // The width is at least 1 even when the widget is narrower than the indent.
    const QRect testo =
        fontMetrics().boundingRect(QRect(0, 0, qMax(1, area.width()), 10000), Qt::TextWordWrap, text());
    // The hint keeps the present width and works out only the height, so set the width before
    // asking for it.
    return {width(), qMax(testo.height(), QRadioButton::sizeHint().height())};
}

QSize OpzioneACapo::minimumSizeHint() const
{
    return {0, 0};
}

void OpzioneACapo::paintEvent(QPaintEvent*)
{
    QStylePainter pittore(this);
    QStyleOptionButton opzione;
    initStyleOption(&opzione);
    const QString testo = opzione.text;
    opzione.text.clear();

    // The indicator sits level with the first line of the caption.
    const int riga = fontMetrics().height();
    QStyleOptionButton indicatore = opzione;
    const QRect spia = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opzione, this);
    // With a line of 20 pixels and an indicator of 14 the top is (20 - 14) / 2 = 3; an indicator
    // taller than the line starts at 0.
    indicatore.rect = QRect(spia.left(), qMax(0, (riga - spia.height()) / 2), spia.width(), spia.height());
    pittore.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicatore);

    const QRect area = AreaTesto();
    const int allineamento = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    style()->drawItemText(&pittore, area, allineamento, opzione.palette, isEnabled(), testo,
                          QPalette::WindowText);

    if (hasFocus()) {
        QStyleOptionFocusRect fuoco;
        fuoco.initFrom(this);
        // Clipped to the widget, because the one-pixel margin could reach past its edge.
        fuoco.rect = fontMetrics().boundingRect(area, allineamento, testo).adjusted(-1, 0, 1, 1) & rect();
        pittore.drawPrimitive(QStyle::PE_FrameFocusRect, fuoco);
    }
}

bool OpzioneACapo::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}
