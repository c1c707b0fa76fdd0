#include "Procedura.h"

#include "Schermate.h"

#include <QApplication>
#include <QWidget>

Procedura::Procedura(Valutazione& record, Messaggi& messaggi, Ambiente ambiente, QObject* parent)
    : QObject(parent), m_record(record), m_messaggi(messaggi), m_ambiente(std::move(ambiente))
{
}

Procedura::~Procedura()
{
    delete m_aperta.data();
}

void Procedura::Avvia()
{
    Apri(Schermata::Copy);
}

void Procedura::Passa(Schermata prossima, Ordine ordine)
{
    if (m_terminata) {
        return;
    }
    QWidget* vecchia = m_aperta;
    if (ordine == Ordine::ChiudiPoiApri) {
        Chiudi(vecchia);
        Apri(prossima);
    } else {
        Apri(prossima);
        Chiudi(vecchia);
    }
}

void Procedura::Termina()
{
    if (m_terminata) {
        return;
    }
    m_terminata = true;
    Chiudi(m_aperta);
    m_aperta = nullptr;
    m_corrente.reset();
    emit terminata();
}

void Procedura::ChiusuraDallUtente(QWidget* schermo)
{
    // The close box of the open screen: nothing else is open, so the run ends.
    if (schermo == m_aperta) {
        Termina();
    }
}

void Procedura::Apri(Schermata s)
{
    QWidget* nuova = CreaSchermata(s, *this);
    m_aperta = nuova;
    m_corrente = s;
    nuova->show();
    nuova->activateWindow();
    emit schermataAperta(s);
}

void Procedura::Chiudi(QWidget* schermo)
{
    if (!schermo) {
        return;
    }
    // The screen may be inside one of its own handlers: hide now, destroy
    // once that handler has returned.
    schermo->setProperty("folgo_chiusa", true);
    schermo->hide();
    schermo->deleteLater();
}
