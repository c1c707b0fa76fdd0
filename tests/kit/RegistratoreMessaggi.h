#pragma once

#include "report/Pagina.h"
#include "ui/Messaggi.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Records every message box, save dialog and preview instead of showing it;
// an optional hook runs at each message (while the box would be open).
class RegistratoreMessaggi final : public Messaggi
{
public:
    struct Voce
    {
        Icona icona;
        QString titolo;
        QString testo;
        QString finestra; // objectName of the screen that showed it
    };

    void Mostra(QWidget* finestra, Icona icona, const QString& titolo, const QString& testo) override;
    QString ChiediFilePdf(QWidget* finestra, const QString& nome) override;
    bool MostraAnteprima(QWidget* finestra, const PaginaReport& pagina) override;
    // Answered like ChiediFilePdf, from the same queue.
    QString ChiediFileDaSalvare(QWidget* finestra, const QString& nome, const QString& titolo,
                                const QString& filtro) override;
    // Each replace question's file, answered with `rispostaSostituzione`.
    bool ChiediSeSostituire(QWidget* finestra, const QString& file) override;
    QStringList domandeSostituzione;
    bool rispostaSostituzione = true;
    QString ChiediValutazioneDaAprire(QWidget* finestra) override;
    // The densities file the open dialog answers (empty: cancelled).
    QString ChiediFileDensita(QWidget* finestra) override;
    QString fileDensita;
    // Recorded as a message (in `voci`, the hook runs); answered with
    // `densitaDigitata` (nothing: declined).
    std::optional<DensitaDigitata> ChiediDensita(QWidget* finestra, Icona icona, const QString& titolo,
                                                 const QString& testo) override;
    std::optional<DensitaDigitata> densitaDigitata;

    // Leaving with unsaved changes: each question's file (empty for a new
    // assessment), answered with `rispostaUscita`.
    RispostaUscita ChiediSeSalvare(QWidget* finestra, const QString& file) override;
    QStringList domandeUscita;
    RispostaUscita rispostaUscita = RispostaUscita::NonSalvare;

    QList<Voce> voci;
    // "title: text" of the last box, or an empty text.
    QString Ultimo() const;
    std::function<void(const Voce&)> allaChiamata;

    // Save dialogs asked for (the proposed names), and the answers they give:
    // first those queued in `prossimiFile`, then `filePdf`. Empty means the
    // user cancelled.
    QStringList fileChiesti;
    QStringList prossimiFile;
    QString filePdf;

    // Pages shown in the preview, and whether the user prints from it.
    QList<PaginaReport> anteprime;
    bool stampaDallAnteprima = false;
};
