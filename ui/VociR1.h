#pragma once

#include "core/R1.h"

#include <QComboBox>
#include <QString>
#include <QVariant>
#include <initializer_list>

class QAbstractButton;
class QWidget;

// What the R1 screens share: their lists filled from the core's tables (so
// they offer only the tables' rows), and the R1 part of the record.

// One item per row: its caption and, with a factor name, " (PB = 0,1)".
template <typename Riga, std::size_t N>
void RiempiScelta(QComboBox* scelta, const std::array<Riga, N>& tabella, const char* fattore = nullptr);
template <typename T> void MostraScelta(QComboBox* scelta, T id)
{
    scelta->setCurrentIndex(qMax(0, scelta->findData(static_cast<int>(id))));
}
template <typename T> T SceltaDi(const QComboBox* scelta)
{
    return static_cast<T>(scelta->currentData().toInt());
}
// A caption longer than its box: the open list is as wide as its longest
// item, and the box's tooltip says the chosen one whole.
void MostraIntere(QComboBox* scelta);
// Widens the choosers inside `contenitore` so that each shows its longest
// item whole while closed: the controls that reach its right edge grow by the
// same amount, and so does the container. Answers the growth in pixels.
int AllargaPerLeScelte(QWidget* contenitore);
// The position rows of step 2, for an adjacent structure (CDJ).
void RiempiPosizioni(QComboBox* scelta);

// " (PB, Tabella B.2)" after a label's text or a frame's title.
void AggiungiFattore(QWidget* etichetta, const char* fattore);

// The measures' captions with their factors on their boxes, in the table's order.
template <std::size_t N>
void DidascalieMisure(const std::array<VoceMisura, N>& tabella,
                      std::initializer_list<QAbstractButton*> caselle);
void DidascaliaMisura(QAbstractButton* casella, const VoceMisura& voce);

// The step-4 type and fire risk the structure screen starts from, with rf.
QString DescriviTipoR1(const Valutazione& v);
// The use whose LF the step-4 type gives by default, and the screen's note on it.
UsoStruttura UsoDelTipo(const Valutazione& v);
QString TestoLfPredefinito(const Valutazione& v);

// The R1 choices kept in the record for this run (the defaults before the
// first visit), and storing them back.
IngressiR1 IngressiDelRecord(const Valutazione& v);
void ConservaIngressi(Valutazione& v, const IngressiR1& ingressi);
// R1 has been computed and shown in this run: the report gets its R1 page.
void SegnaCalcolato(Valutazione& v);

// ----------------------------------------------------------------------------

QString TestoVoceR1(const QString& didascalia, const char* fattore, double valore);

template <typename Riga, std::size_t N>
void RiempiScelta(QComboBox* scelta, const std::array<Riga, N>& tabella, const char* fattore)
{
    scelta->clear();
    for (const Riga& riga : tabella) {
        QString testo = riga.didascalia;
        if constexpr (requires { riga.valore; }) {
            if (fattore) {
                testo = TestoVoceR1(riga.didascalia, fattore, riga.valore);
            }
        }
        scelta->addItem(testo, static_cast<int>(riga.id));
    }
}

template <std::size_t N>
void DidascalieMisure(const std::array<VoceMisura, N>& tabella,
                      std::initializer_list<QAbstractButton*> caselle)
{
    std::size_t i = 0;
    for (QAbstractButton* casella : caselle) {
        if (i < N) {
            DidascaliaMisura(casella, tabella[i++]);
        }
    }
}

// The window title of an R1 screen with the edition R1 follows and until
// when it applies (the computer's date).
void TitoloConEdizione(QWidget* schermo);
