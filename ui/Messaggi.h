#pragma once

#include "core/Controlli.h"

#include <QString>
#include <optional>

class QWidget;
struct PaginaReport;

// Every message of the program goes through here: a modal box with a title,
// one icon and a single OK button; and the two standard windows of the print
// screen, the save dialog and the print preview. Tests put a recorder in its place.
// A density typed in answer to a missing one, as text: the import checks it.
struct DensitaDigitata
{
    QString valore;
    QString fonte; // optional
};

// Leaving with unsaved changes: what the user answers.
enum class RispostaUscita
{
    Salva,
    NonSalvare,
    Resta,
};

class Messaggi
{
public:
    virtual ~Messaggi() = default;
    virtual void Mostra(QWidget* finestra, Icona icona, const QString& titolo, const QString& testo) = 0;
    // Save dialog for the report as PDF, proposing the file name `nome` in a
    // folder that exists and can be written: the one chosen last in this run,
    // else the documents folder, else the home folder. The chosen path, or an
    // empty text when the user cancels. After a failed save the screen asks
    // again with the same name, so the dialog reopens where it failed.
    virtual QString ChiediFilePdf(QWidget* finestra, const QString& nome) = 0;
    // The print preview of the page, modal, drawn on the PDF paper without
    // asking any print service, the whole page in view. True when the user
    // asked to print from it: the screen then prints through its own checked
    // path, as "Stampa dati" does.
    virtual bool MostraAnteprima(QWidget* finestra, const PaginaReport& pagina) = 0;
    // Save dialog of a kind (ODT document, assessment file): like ChiediFilePdf,
    // with the dialog's title, the filter's description and the extension.
    virtual QString ChiediFileDaSalvare(QWidget* finestra, const QString& nome, const QString& titolo,
                                        const QString& filtro) = 0;
    // The save dialogs never ask about an existing file themselves: the
    // screen asks here, once, through DecidiSostituzione. True: replace it.
    virtual bool ChiediSeSostituire(QWidget* finestra, const QString& file) = 0;
    // Open dialog for an assessment file; empty when the user cancels.
    virtual QString ChiediValutazioneDaAprire(QWidget* finestra) = 0;
    // Open dialog for a CSV file of densities; empty when the user cancels.
    virtual QString ChiediFileDensita(QWidget* finestra) = 0;
    // The message of a missing density with a place to type it now and its
    // source; nothing when the user declines.
    virtual std::optional<DensitaDigitata> ChiediDensita(QWidget* finestra, Icona icona,
                                                         const QString& titolo, const QString& testo) = 0;
    // The question before leaving with unsaved changes; `file` the file they
    // belong to (empty for a new assessment).
    virtual RispostaUscita ChiediSeSalvare(QWidget* finestra, const QString& file) = 0;
};

class MessaggiQt final : public Messaggi
{
public:
    void Mostra(QWidget* finestra, Icona icona, const QString& titolo, const QString& testo) override;
    QString ChiediFilePdf(QWidget* finestra, const QString& nome) override;
    bool MostraAnteprima(QWidget* finestra, const PaginaReport& pagina) override;
    QString ChiediFileDaSalvare(QWidget* finestra, const QString& nome, const QString& titolo,
                                const QString& filtro) override;
    bool ChiediSeSostituire(QWidget* finestra, const QString& file) override;
    QString ChiediValutazioneDaAprire(QWidget* finestra) override;
    QString ChiediFileDensita(QWidget* finestra) override;
    std::optional<DensitaDigitata> ChiediDensita(QWidget* finestra, Icona icona, const QString& titolo,
                                                 const QString& testo) override;
    RispostaUscita ChiediSeSalvare(QWidget* finestra, const QString& file) override;

private:
    // An open dialog for one existing file, in the last folder chosen.
    QString ChiediFileDaAprire(QWidget* finestra, const QString& titolo, const QString& filtro);

    QString m_ultimaCartella; // of the last file chosen in the save dialog
};

// A file chosen in a save dialog, before it is written: one the writer would
// refuse to replace is refused now, in a message naming it and the reason;
// another existing file is confirmed once. True when the screen may write;
// false when it asks for another file.
bool DecidiSostituzione(Messaggi& avvisi, QWidget* finestra, const QString& percorso);
