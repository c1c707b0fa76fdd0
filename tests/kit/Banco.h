#pragma once

// One run of the wizard shell for a GUI test: the real screens, a recorder in
// place of the message boxes, a fake printer, and the driver of a whole pass.

#include "core/Valutazione.h"
#include "tests/kit/ArchivioDiProva.h"
#include "tests/kit/Percorso.h"
#include "tests/kit/RegistratoreMessaggi.h"
#include "tests/kit/StampaFinta.h"
#include "tests/kit/Tastiera.h"
#include "ui/Procedura.h"
#include "ui/Schermate.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

struct Banco
{
    // `pdf`: where the fake printer draws the printed pages (none: it only keeps them).
    // `cronologia`: the history folder (none: no history is kept).
    // `oggi`: the day the screens take as the computer's date (invalid: the real one).
    explicit Banco(const QString& archivio = QString(), const QString& pdf = QString(),
                   const QString& cronologia = QString(), QDate oggi = QDate())
        : stampa(pdf),
          procedura(record, messaggi, AmbienteDelBanco(archivio, cronologia, oggi), CreaSchermata)
    {
        QObject::connect(&procedura, &Procedura::schermataAperta, [this](Schermata s) {
            // A switch of the kind open-then-close still shows the old screen here.
            aperture.append({s, precedente && precedente->isVisible()});
            precedente = procedura.Aperta();
        });
    }

    Ambiente AmbienteDelBanco(const QString& archivio, const QString& cronologia, QDate oggi)
    {
        Ambiente a{archivio, &stampa, cronologia};
        a.oggi = oggi;
        return a;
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
    StampaFinta stampa;
    Procedura procedura;
    Percorso percorso{procedura, messaggi};
    QList<Apertura> aperture;
    QPointer<QWidget> precedente;
};

Q_DECLARE_METATYPE(Valutazione)
