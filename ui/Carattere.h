#pragma once

#include <QtGlobal>

class QWidget;

// The screens' designed font, "MS Sans Serif" at a fractional point size.
// Set on each control so a frame's caption font does not leak to its contents.
void ImpostaCarattere(QWidget* controllo, qreal punti, bool grassetto = false);
