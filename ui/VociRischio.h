#pragma once

#include "core/Rischio.h"
#include "core/Valutazione.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

class QCheckBox;
class QObject;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QWidget;

// What the 2024 screens share: their lists filled from the engine's tables
// (each row its caption, its value and its table), the fields they are made
// of, and the risk's part of the record.

// One row of a table as a list offers it; `secondo` for the tables whose
// rows are pairs (Table B.9: C_LD and C_LI).
struct VoceSchermoRischio
{
    QString didascalia;
    double valore = 1;
    double secondo = 1;
};
struct TabellaSchermoRischio
{
    QString fattore; // "CD", or "CLD/CLI"
    QString tabella; // "A.1"
    QList<VoceSchermoRischio> righe;
};

// The tables of the engine, as the screens offer them.
TabellaSchermoRischio TabellaSchermoCD();
TabellaSchermoRischio TabellaSchermoCI();
TabellaSchermoRischio TabellaSchermoCE();
TabellaSchermoRischio TabellaSchermoCT();
TabellaSchermoRischio TabellaSchermoPS();
TabellaSchermoRischio TabellaSchermoPLPS();
TabellaSchermoRischio TabellaSchermoPEB();
TabellaSchermoRischio TabellaSchermoCLD();
TabellaSchermoRischio TabellaSchermoSchermo();
TabellaSchermoRischio TabellaSchermoRt();
TabellaSchermoRischio TabellaSchermoRf();
TabellaSchermoRischio TabellaSchermoRp();
TabellaSchermoRischio TabellaSchermoKS3();
TabellaSchermoRischio TabellaSchermoPSPD();
TabellaSchermoRischio TabellaSchermoClasse();
TabellaSchermoRischio TabellaSchermoPam(); // the measures of Table B.1, several multiply
TabellaSchermoRischio TabellaSchermoUW();  // the withstand voltages of Table B.11's columns

// "caption (CD = 0,5)", the value kept with each item.
void RiempiTabella(QComboBox* scelta, const TabellaSchermoRischio& tabella);
// The row whose value (and second value) it is; the first such row.
void MostraValore(QComboBox* scelta, double valore, double secondo = 1);
double ValoreDi(const QComboBox* scelta);
double SecondoDi(const QComboBox* scelta);
// The label of a choice: its words, then "(CD, Tabella A.1)".
QString EtichettaTabella(const QString& testo, const TabellaSchermoRischio& tabella);

// A form of the 2024 screens: each field with its label (the field's name
// for screen readers), in the order of tabs.
class ModuloRischio final
{
public:
    explicit ModuloRischio(QFormLayout* modulo) : m_modulo(modulo) {}
    QLineEdit* Campo(const QString& etichetta, const QString& nome, int caratteri = 10);
    QComboBox* Scelta(const QString& etichetta, const QString& nome, const TabellaSchermoRischio& tabella);
    QComboBox* Elenco(const QString& etichetta, const QString& nome);
    QCheckBox* Casella(const QString& testo, const QString& nome);
    void Titolo(const QString& testo);
    void Nota(const QString& testo);
    QFormLayout* Layout() const { return m_modulo; }

private:
    QFormLayout* m_modulo;
};

// A number as the fields write it ("0,5", "4380"), empty for none.
QString TestoCampo(double valore);
QString TestoCampo(const std::optional<double>& valore);

// The risk as the screens start from it: the record's own once visited, else
// the defaults of the steps (dimensions, position, density, fire risk and
// type). L, W and H, and NG from step 3 unless NSG was typed, always follow
// the steps.
IngressiRischio RischioDelRecord(const Valutazione& v);
void ConservaRischio(Valutazione& v, const IngressiRischio& rischio);
IngressiRischio RischioPredefinito(const Valutazione& v);
// A line or zone as "add" creates it, numbered after the others.
LineaRischio LineaPredefinita(const std::vector<LineaRischio>& linee);
ZonaRischio ZonaPredefinita(const Valutazione& v, const IngressiRischio& rischio);
ImpiantoInterno ImpiantoPredefinito(const IngressiRischio& rischio);
// A name not yet used among `usati`: "Zona 2", "Zona 3"...
QString NomeLibero(const QString& radice, const QStringList& usati);

// The order of tabs: the form's fields as they were added, then the buttons;
// Enter in a text field moves on to the next control.
void OrdinaTab(QWidget* contenuto, const QList<QWidget*>& bottoni);

class Procedura;
// A number from a field into `valore`. A text that is not a number is said
// in a box and its field gets the focus (`avvisa`), or is left aside, the
// value keeping what it had; false only after a message.
bool LeggiCampoRischio(Procedura& procedura, QWidget* schermo, QLineEdit* campo, const QString& cosa,
                       bool avvisa, double& valore);
// The same for a field that may stay empty (no value).
bool LeggiCampoFacoltativo(Procedura& procedura, QWidget* schermo, QLineEdit* campo, const QString& cosa,
                           bool avvisa, std::optional<double>& valore);

class QListWidget;
class QPushButton;
class QVBoxLayout;
// A list with its "Aggiungi", "Duplica", "Rimuovi" buttons beside it, as a
// row of `layout`; the buttons' names end with `cosa` ("cmdAggiungiLinea").
struct ElencoRischio
{
    QListWidget* elenco;
    QPushButton* aggiungi;
    QPushButton* duplica; // none when not asked for
    QPushButton* rimuovi;
};
ElencoRischio CreaElenco(QVBoxLayout* layout, const QString& titolo, const QString& nomeElenco,
                         const QString& cosa, bool conDuplica = true);

// `leggi` after every change the user makes in `editore` (typing, a pick, a
// click; never the screen's own filling in), so a list's rows follow.
void SegueLeModifiche(QWidget* editore, QObject* contesto, const std::function<void()>& leggi);
