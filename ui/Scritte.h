#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QtGlobal>

class QLabel;
class QWidget;

// Font and colour helpers for the information screens' labels.

struct Stile
{
    QString famiglia;
    qreal punti;
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;
};

void ApplicaStile(QWidget* controllo, const Stile& stile);
void ApplicaColore(QLabel* etichetta, const QColor& colore);

// Largest size not above `punti`, in quarter points, at which every label's
// text fits in one line of its designed width.
qreal PuntiPerUnaRiga(const QList<QLabel*>& etichette, const Stile& stile);

// A one-line label that does not take its text: grow it to the right.
void AllargaSeServe(QLabel* etichetta);

// Centres `nome` on the run of blanks that starts at `inizio` in the wrapped
// text of `testo`, as the label draws it.
void PosaNelVuoto(QLabel* nome, const QLabel* testo, qsizetype inizio);
