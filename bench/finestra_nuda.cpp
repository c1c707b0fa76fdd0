// A bare Qt window started the way the program starts: QApplication, one
// top-level widget shown. Writes one line on stdout at its first paint, then
// quits at once (the parent has taken its time by then). Links Qt Widgets
// only, as a minimal program would. With the argument "etichetta" the window
// holds one label, so that its first paint also starts the font system.

#include "tests/kit/Disegno.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    PiattaformaFuoriSchermo();
    QApplication app(argc, argv);
    OsservatoreDisegno disegni;
    QWidget finestra;
    finestra.resize(480, 400);
    if (argc > 1 && std::strcmp(argv[1], "etichetta") == 0) {
        auto* etichetta = new QLabel(QStringLiteral("Folgo10"), &finestra);
        etichetta->move(20, 20);
    }
    finestra.show();
    if (!disegni.Attendi(&finestra)) {
        return 1;
    }
    std::puts("disegnata");
    std::fflush(stdout);
    _exit(0);
}
