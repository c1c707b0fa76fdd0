#pragma once

#include "tests/kit/Disegno.h"
#include "ui/Procedura.h"

#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class RegistratoreMessaggi;
class QWidget;

// The objectName of a screen ("frmComuni2").
QString NomeSchermata(Schermata s);

// The location typed on the custom screen; empty texts keep the designed ones.
struct LuogoDigitato
{
    QString stato;
    QString provincia;
    QString comune;
    QString indice;
};

// The R1 screens as the user fills them: each pair names a control and what
// to do with it, in order: an item picked from a list (its text as shown),
// a text typed into a box, or "sì" / "no" for a box to tick or clear.
struct ScelteR1
{
    QList<std::pair<QString, QString>> struttura;
    QList<std::pair<QString, QString>> linee;
};

// The 2024 screens as the user fills them, as ScelteR1; besides, "premi"
// clicks a button ("cmdAggiungiZona") and a list's row is clicked by the
// start of its text ("lstZone", "Zona 2").
struct ScelteRischio
{
    QList<std::pair<QString, QString>> struttura;
    QList<std::pair<QString, QString>> linee;
    QList<std::pair<QString, QString>> zone;
    QList<std::pair<QString, QString>> firma; // on the print screen
};

// What the user gives on a whole pass. An empty text leaves the screen's
// designed text or choice as it is.
struct SceltePercorso
{
    QString altezza = QStringLiteral("10");
    QString lunghezza = QStringLiteral("10");
    QString larghezza = QStringLiteral("10");
    QString posizione = QStringLiteral("Option3"); // the option button clicked
    // Step 3's names as stored ("L^AQUILA"); picked as the screen shows them.
    QString regione;                       // picked from its chooser
    QString provincia;                     // picked from its chooser
    QString comune;                        // a row clicked; empty keeps the preselected one
    std::optional<LuogoDigitato> digitato; // step 3 through "Comune non in archivio"
    QString tipo;                          // picked from its chooser
    QString rischio;                       // picked from its chooser
    QString metallo;                       // OptA..OptE, clicked (the metal type only)
    QString cliente;
    QString tecnico;
    std::optional<ScelteR1> r1; // from the results through the R1 screens to the print screen
    // From the results through the 2024 screens to the print screen (unless r1).
    std::optional<ScelteRischio> rischio2024;
};

// One whole assessment through the real screens, the way a user walks it:
// text typed with keys, items picked with the arrow keys, buttons clicked
// with the mouse, each screen painted before anything is done on it. Every
// action answers with an empty text on success, otherwise with what went
// wrong and the last message box.
class Percorso final
{
public:
    Percorso(Procedura& procedura, RegistratoreMessaggi& messaggi);

    // Called on every screen once it is painted, before the pass acts on it,
    // and once it is filled in, just before the pass leaves it. A non-empty
    // answer stops the pass with that error.
    std::function<QString(Schermata, QWidget*)> allArrivo;
    std::function<QString(Schermata, QWidget*)> allaPartenza;

    // From the open screen (the shell is started when nothing is open yet) to
    // the printed page and "Uscita dal programma" on the print screen; with
    // `fermaA`, up to that screen, left open after its arrival hook.
    QString Esegui(const SceltePercorso& scelte, std::optional<Schermata> fermaA = std::nullopt);

    // Fills in the open screen as `scelte` say, pressing nothing.
    QString Compila(const SceltePercorso& scelte);
    // Clicks a button of the open screen. With `attesa`, that screen must be
    // open afterwards; a new screen is waited for until painted.
    QString Premi(const char* bottone, std::optional<Schermata> attesa);
    // Types over a text box or an editable chooser.
    QString Scrivi(const char* campo, const QString& testo);
    // Picks an item from a chooser's list.
    QString Scegli(const char* scelta, const QString& voce);
    // Ticks ("sì") or clears ("no") a box with a click, picks an item or types
    // a text; clicks a button ("premi") or a list's row by its text's start.
    QString Imposta(const QString& controllo, const QString& valore);
    // Waits until the open screen has been painted.
    QString Attendi();

    // Every switch made by Premi: from the click to the next screen painted.
    struct Cambio
    {
        Schermata da;
        Schermata a;
        QString bottone;
        std::chrono::nanoseconds durata;
    };
    QList<Cambio> cambi;

    OsservatoreDisegno& Disegni() { return m_disegni; }

private:
    QString Errore(const QString& testo) const;
    QWidget* Controllo(const char* nome) const;

    Procedura& m_procedura;
    RegistratoreMessaggi& m_messaggi;
    OsservatoreDisegno m_disegni;
};
