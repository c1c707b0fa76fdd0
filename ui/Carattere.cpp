#include "Carattere.h"

#include <QFont>
#include <QWidget>

void ImpostaCarattere(QWidget* controllo, qreal punti, bool grassetto)
{
    QFont carattere(QStringLiteral("MS Sans Serif"));
    carattere.setPointSizeF(punti);
    carattere.setBold(grassetto);
    carattere.setItalic(false);
    controllo->setFont(carattere);
}
