#pragma once

#include "ui/Procedura.h"

class QWidget;

// The program's screens, created from their designs: the factory that main
// (and the tests of the whole wizard) hand to the shell.
QWidget* CreaSchermata(Schermata s, Procedura& procedura);
