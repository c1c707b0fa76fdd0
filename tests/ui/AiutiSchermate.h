#pragma once

// Small helpers shared by the GUI tests of the wizard screens.

#include "ArchivioDiProva.h"
#include "Procedura.h"
#include "RegistratoreMessaggi.h"
#include "Valutazione.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <memory>

// One run of the shell with a recorder in place of the message boxes.
struct Banco
{
    explicit Banco(const QString& archivio = QString()) : procedura(record, messaggi, Ambiente{archivio})
    {
        QObject::connect(&procedura, &Procedura::schermataAperta, [this](Schermata s) {
            // A switch of the kind open-then-close still shows the old screen here.
            aperture.append({s, precedente && precedente->isVisible()});
            precedente = procedura.Aperta();
        });
    }

    // Opens a screen as the only one, as if the wizard had arrived there.
    QWidget* Apri(Schermata s)
    {
        procedura.Passa(s, Ordine::ChiudiPoiApri);
        Smaltisci();
        QWidget* schermo = procedura.Aperta();
        if (schermo && !QTest::qWaitForWindowActive(schermo)) {
            qWarning("screen not active");
        }
        return schermo;
    }

    // Destroys the screens closed by a switch.
    static void Smaltisci() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    template <class T> T* Controllo(const char* nome) const
    {
        QWidget* schermo = procedura.Aperta();
        return schermo ? schermo->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
    }

    struct Apertura
    {
        Schermata schermata;
        bool vecchiaAncoraVisibile;
    };

    Valutazione record;
    RegistratoreMessaggi messaggi;
    Procedura procedura;
    QList<Apertura> aperture;
    QPointer<QWidget> precedente;
};

Q_DECLARE_METATYPE(Valutazione)

// The user picks an item from a chooser's list with the arrow keys (the way
// a pick reaches the screen as QComboBox::activated). Setting the neighbour
// first is code, which runs nothing.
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

// Types over a chooser's or a box's text, then moves the focus away.
inline void Digita(QWidget* campo, const QString& testo, QWidget* poi)
{
    campo->setFocus(Qt::OtherFocusReason);
    QLineEdit* riga = qobject_cast<QLineEdit*>(campo);
    if (auto* scelta = qobject_cast<QComboBox*>(campo)) {
        riga = scelta->lineEdit();
    }
    if (riga) {
        riga->selectAll();
        QTest::keyClick(riga, Qt::Key_Delete);
        QTest::keyClicks(riga, testo);
    }
    if (poi) {
        poi->setFocus(Qt::TabFocusReason);
    }
}
