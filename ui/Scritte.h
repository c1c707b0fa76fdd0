#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QtGlobal>

class QGroupBox;
class QLabel;
class QWidget;

// Font and colour helpers for the screens' controls.

struct Stile
{
    QString famiglia;
    qreal punti;
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;
};

void ApplicaStile(QWidget* controllo, const Stile& stile);

// The screens' designed font, "MS Sans Serif" at a fractional point size.
// Set on each control so a frame's caption font does not leak to its contents.
void ImpostaCarattere(QWidget* controllo, qreal punti, bool grassetto = false);

// Shrinks the control's font, a quarter point at a time down to a floor, until
// the text wrapped in the control's width (less a leading indent, such as an
// option's indicator) fits its height. The designs were sized for a narrower
// font than the ones available here.
void AdattaCarattere(QWidget* controllo, const QString& testo, int rientro = 0);
// The same for a group that must look alike: one size for all, the largest
// at which every control's own text fits.
void AdattaCaratteri(const QList<QWidget*>& controlli, int rientro = 0);
void ApplicaColore(QLabel* etichetta, const QColor& colore);

// Largest size not above `punti`, in quarter points, at which every label's
// text fits in one line of its designed width.
qreal PuntiPerUnaRiga(const QList<QLabel*>& etichette, const Stile& stile);

// A one-line label that does not take its text: grow it to the right.
void AllargaSeServe(QLabel* etichetta);

// Makes room for every label of a frame to show its whole text. A label
// whose text does not fit its width wraps onto as many lines as it needs, at
// the width it has up to the next label of its row or the frame's right
// margin (as wide as the left one); the rows below move down by the height
// it took and the frame grows by the same. Returns the growth in pixels.
int ACapoNellaCornice(QGroupBox* cornice);

// Centres `nome` on the run of blanks that starts at `inizio` in the wrapped
// text of `testo`, as the label draws it.
void PosaNelVuoto(QLabel* nome, const QLabel* testo, qsizetype inizio);
