#pragma once

#include "core/Immissioni.h"
#include "core/Valutazione.h"
#include "location/Percorsi.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class AntiRimbalzo;
class Impostazioni;
class Messaggi;
class ServizioStampa;
class QWidget;

enum class Schermata
{
    Copy,
    Info,
    Dimensioni,
    Posiz,
    Comuni,
    Comuni2,
    Tipo,
    Risultato,
    Stampa,
    R1Struttura,
    R1Linee,
    R1Risultato,
    RischioStruttura,
    RischioLinee,
    RischioZone,
    RischioRisultato
};

// Close the current screen first and then open the next, or the other way round.
enum class Ordine
{
    ChiudiPoiApri,
    ApriPoiChiudi
};

// What the screens need from outside the record, handed in by whoever starts
// the shell (the program's main, or a test).
struct Ambiente
{
    QString percorsoArchivio;         // full path of "Comuni.flg"
    ServizioStampa* stampa = nullptr; // where the report goes; outlives the shell
    // Where every assessment that reaches the results is kept; empty: nowhere.
    QString cartellaCronologia = {};
    // What later runs are given again (the technician last printed or saved);
    // none: nothing is remembered. Outlives the shell.
    Impostazioni* impostazioni = nullptr;
    // The user's own densities over the list, which the location screen's
    // import writes.
    QString percorsoDensitaUtente = PercorsoDensitaUtente();
    // The day the screens judge an edition's applicability by; invalid: the
    // computer's date (tests choose another).
    QDate oggi = {};

    QDate Oggi() const { return oggi.isValid() ? oggi : QDate::currentDate(); }
};

class Procedura;
// Builds a screen from its design; the shell owns it afterwards.
using FabbricaSchermate = std::function<QWidget*(Schermata, Procedura&)>;

// The wizard shell: owns which screen is open and switches between them.
// Exactly one screen is open outside a switch; the program ends only through
// Termina (exit buttons, or the close box of the open screen).
class Procedura final : public QObject
{
    Q_OBJECT

public:
    Procedura(Valutazione& record, Messaggi& messaggi, Ambiente ambiente, FabbricaSchermate fabbrica,
              QObject* parent = nullptr);
    ~Procedura() override;

    void Avvia();
    void Passa(Schermata prossima, Ordine ordine);
    void Termina();

    Valutazione& Record() { return m_record; }
    Messaggi& Avvisi() { return m_messaggi; }
    const Ambiente& Contesto() const { return m_ambiente; }

    // What the user typed and chose, each step's part stored as it goes forward.
    Immissioni& Immesse() { return m_immesse; }
    // An assessment was opened from a file: the screens show its inputs, not
    // their designed defaults. A fresh run never sets it.
    bool Riaperta() const { return m_riaperta; }
    void ImpostaRiaperta(bool riaperta) { m_riaperta = riaperta; }
    // A new assessment: everything from the defaults, as at the start of a
    // run (the record, what was typed, the file, the history entry); only
    // the archive in use stays.
    void NuovaValutazione();
    // The file the assessment was opened from or last saved to: "Salva"
    // writes back to it. Empty for a new one, or one from the history.
    const QString& FileCorrente() const { return m_fileCorrente; }
    void ImpostaFileCorrente(const QString& percorso) { m_fileCorrente = percorso; }
    // What was typed as the file last saved or opened holds it; none for a
    // new assessment. Unsaved changes are the difference from it.
    const std::optional<Immissioni>& ImmesseSalvate() const { return m_salvate; }
    void SegnaSalvate(std::optional<Immissioni> immesse) { m_salvate = std::move(immesse); }
    // The history file of the run's assessment, once kept.
    const QString& VoceCronologia() const { return m_voceCronologia; }
    void ImpostaVoceCronologia(const QString& percorso) { m_voceCronologia = percorso; }

    // The municipality selected on the location screen when the user asks
    // for "Comune non in archivio": the custom screen opens with it, once.
    struct LuogoProposto
    {
        QString stato;
        QString provincia;
        QString comune;
    };
    void ProponiLuogo(LuogoProposto luogo) { m_luogoProposto = std::move(luogo); }
    std::optional<LuogoProposto> PrendiLuogoProposto()
    {
        return std::exchange(m_luogoProposto, std::nullopt);
    }

    QWidget* Aperta() const { return m_aperta; }
    std::optional<Schermata> Corrente() const { return m_corrente; }
    bool Terminata() const { return m_terminata; }

    // Called by a screen whose close box was used.
    void ChiusuraDallUtente(QWidget* schermo);

signals:
    void terminata();
    void schermataAperta(Schermata);

private:
    void Apri(Schermata s);
    void Chiudi(QWidget* schermo);

    Valutazione& m_record;
    Messaggi& m_messaggi;
    Ambiente m_ambiente;
    FabbricaSchermate m_fabbrica;
    AntiRimbalzo* m_antiRimbalzo = nullptr; // child; guards every screen against double actions
    QPointer<QWidget> m_aperta;
    std::vector<QPointer<QWidget>> m_inChiusura; // hidden, waiting for deletion
    std::optional<Schermata> m_corrente;
    std::optional<LuogoProposto> m_luogoProposto;
    bool m_terminata = false;
    Immissioni m_immesse;
    std::optional<Immissioni> m_salvate;
    QString m_fileCorrente;
    bool m_riaperta = false;
    QString m_voceCronologia;
};
