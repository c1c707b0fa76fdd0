#pragma once

#include "Procedura.h"

class QWidget;

// Creates a screen from its design; the shell owns it afterwards.
QWidget* CreaSchermata(Schermata s, Procedura& procedura);
