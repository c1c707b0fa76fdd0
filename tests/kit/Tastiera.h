#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

// The user's keyboard on the screens' controls.

// Picks an item from a chooser's list with the arrow keys (the way a pick
// reaches the screen as QComboBox::activated). Setting the neighbour first is
// code, which runs nothing.
inline bool Scegli(QComboBox* scelta, const QString& voce)
{
    const int indice = scelta->findText(voce, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (indice < 0 || scelta->count() < 2) {
        return false;
    }
    scelta->setFocus(Qt::OtherFocusReason);
    if (indice > 0) {
        scelta->setCurrentIndex(indice - 1);
        QTest::keyClick(scelta, Qt::Key_Down);
    } else {
        scelta->setCurrentIndex(1);
        QTest::keyClick(scelta, Qt::Key_Up);
    }
    return scelta->currentText() == voce;
}

// The line edit of a text box or of an editable chooser.
inline QLineEdit* RigaDi(QWidget* campo)
{
    if (auto* scelta = qobject_cast<QComboBox*>(campo)) {
        return scelta->lineEdit();
    }
    return qobject_cast<QLineEdit*>(campo);
}

// Types over a chooser's or a box's text, then moves the focus away.
inline void Digita(QWidget* campo, const QString& testo, QWidget* poi)
{
    campo->setFocus(Qt::OtherFocusReason);
    if (QLineEdit* riga = RigaDi(campo)) {
        riga->selectAll();
        QTest::keyClick(riga, Qt::Key_Delete);
        QTest::keyClicks(riga, testo);
    }
    if (poi) {
        poi->setFocus(Qt::TabFocusReason);
    }
}
