#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QtGlobal>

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
void ApplicaColore(QLabel* etichetta, const QColor& colore);

// Largest size not above `punti`, in quarter points, at which every label's
// text fits in one line of its designed width.
qreal PuntiPerUnaRiga(const QList<QLabel*>& etichette, const Stile& stile);

// A one-line label that does not take its text: grow it to the right.
void AllargaSeServe(QLabel* etichetta);

// Centres `nome` on the run of blanks that starts at `inizio` in the wrapped
// text of `testo`, as the label draws it.
void PosaNelVuoto(QLabel* nome, const QLabel* testo, qsizetype inizio);
