/*
 * Gives a picture's label its accessible name and description, looked up in a fixed table. A value
 * without an entry would leave the label as it was.
 */
#include "ui/Figure.h"

#include <QLabel>
#include <QString>

namespace {

struct VoceFigura
{
    Figura figura;
    // UTF-16 literals let the table be built at compile time; the QString copies are made only
    // when a label is prepared.
    const char16_t* nome;
    const char16_t* descrizione;
};

constexpr VoceFigura kFigure[] = {
    {Figura::Casa, u"Disegno della struttura",
     u"Una casa vista di tre quarti con le frecce delle misure: L lungo il lato lungo della pianta, W "
     u"lungo il lato corto, H dal suolo al colmo del tetto."},
    {Figura::Fulmini, u"Fotografia di fulmini",
     u"Fulmini ramificati, bianchi e violetti, che scendono in un cielo notturno."},
};

} // namespace

void PreparaFigura(QLabel* quadro, Figura figura)
{
    for (const VoceFigura& voce : kFigure) {
        if (voce.figura == figura) {
            quadro->setAccessibleName(QString::fromUtf16(voce.nome));
            quadro->setAccessibleDescription(QString::fromUtf16(voce.descrizione));
            return;
        }
    }
}
