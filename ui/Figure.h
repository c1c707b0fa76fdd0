#pragma once

class QLabel;

// The pictures the screens show (not buttons): each with a name and a
// description for screen readers.
enum class Figura
{
    Casa,    // step 1's drawing of the structure and its measures
    Fulmini, // the intro photograph
};

void PreparaFigura(QLabel* quadro, Figura figura);
