#pragma once

#include <QtGlobal>

class QWidget;

// The screens' designed font, "MS Sans Serif" at a fractional point size.
// Set on each control so a frame's caption font does not leak to its contents.
void ImpostaCarattere(QWidget* controllo, qreal punti, bool grassetto = false);

// Shrinks the control's font, a quarter point at a time down to a floor, until
// the text wrapped in the control's width (less a leading indent, such as an
// option's indicator) fits its height. The designs were sized for a narrower
// font than the ones available here.
void AdattaCarattere(QWidget* controllo, const QString& testo, int rientro = 0);
