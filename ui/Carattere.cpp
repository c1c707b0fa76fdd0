/*
 * Sets a control's designed font and shrinks it until a text fits. Shrinking starts from the
 * control's current font and size, so both must be set beforehand.
 */
#include "Carattere.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

void ImpostaCarattere(QWidget* controllo, qreal punti, bool grassetto)
{
    QFont carattere(QStringLiteral("MS Sans Serif"));
    carattere.setPointSizeF(punti);
    carattere.setBold(grassetto);
    carattere.setItalic(false);
    controllo->setFont(carattere);
}

void AdattaCarattere(QWidget* controllo, const QString& testo, int rientro)
{
    constexpr qreal kMinimo = 7.0;
    QFont carattere = controllo->font();
    const QRect area(0, 0, controllo->width() - rientro, 100000);
    // From 8.25 points it tries 8.25, 8.0 and so on; 7.0 is applied unmeasured, even if the text
    // still overflows.
    while (carattere.pointSizeF() > kMinimo) {
        const QFontMetrics misure(carattere);
        if (misure.boundingRect(area, Qt::TextWordWrap, testo).height() <= controllo->height()) {
            break;
        }
        carattere.setPointSizeF(carattere.pointSizeF() - 0.25);
    }
    controllo->setFont(carattere);
}
