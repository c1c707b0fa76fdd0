#include "ui/Procedura.h"

#include "ui/AntiRimbalzo.h"
#include "ui/Comportamenti.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>

Procedura::Procedura(Valutazione& record, Messaggi& messaggi, Ambiente ambiente, FabbricaSchermate fabbrica,
                     QObject* parent)
    : QObject(parent), m_record(record), m_messaggi(messaggi), m_ambiente(std::move(ambiente)),
      m_fabbrica(std::move(fabbrica))
{
    // A close-then-open switch, or a message box shown while the next screen
    // is still being built, briefly leaves no screen visible: the run must
    // not end there.
    if (qGuiApp) {
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // The guard, installed last, sees every key before the Enter
        // translation, and the Space that comes of it too.
        app->installEventFilter(new InvioPremeIlBottone(this));
        m_antiRimbalzo = new AntiRimbalzo(this);
        app->installEventFilter(m_antiRimbalzo);
    }
}

Procedura::~Procedura()
{
    for (const QPointer<QWidget>& vecchia : m_inChiusura) {
        delete vecchia.data();
    }
    delete m_aperta.data();
}

void Procedura::Avvia()
{
    if (m_aperta || m_terminata) {
        return;
    }
    Apri(Schermata::Copy);
}

void Procedura::NuovaValutazione()
{
    m_record = Valutazione{};
    m_immesse = Immissioni{};
    m_salvate.reset();
    m_fileCorrente.clear();
    m_riaperta = false;
    m_voceCronologia.clear();
    m_luogoProposto.reset();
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
        // Hiding the old window may hand the activation back to nobody.
        if (m_aperta) {
            m_aperta->activateWindow();
        }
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
    if (schermo && schermo == m_aperta) {
        Termina();
    }
}

void Procedura::Apri(Schermata s)
{
    QWidget* nuova = m_fabbrica(s, *this);
    // The opening work may have ended the run (or switched on) by itself.
    if (m_terminata) {
        delete nuova;
        return;
    }
    m_aperta = nuova;
    m_corrente = s;
    nuova->show();
    nuova->activateWindow();
    if (m_antiRimbalzo) {
        m_antiRimbalzo->Aperta(nuova);
    }
    emit schermataAperta(s);
}

void Procedura::Chiudi(QWidget* schermo)
{
    if (!schermo) {
        return;
    }
    if (schermo == m_aperta) {
        m_aperta = nullptr;
    }
    // The screen is usually inside one of its own handlers: hide it now and
    // destroy it once that handler has returned to the event loop.
    schermo->setProperty("folgo_chiusa", true);
    schermo->hide();
    schermo->deleteLater();
    std::erase_if(m_inChiusura, [](const QPointer<QWidget>& p) { return p.isNull(); });
    m_inChiusura.emplace_back(schermo);
}
