#pragma once

#include "Disegno.h"
#include "Messaggi.h"
#include "ServizioStampa.h"

#include <QString>

class QWidget;

// Message boxes answered at once: a benchmark measures the program, not a
// user reading its boxes.
class MessaggiMuti final : public Messaggi
{
public:
    void Mostra(QWidget*, Icona, const QString& titolo, const QString& testo) override;
    QString ChiediFilePdf(QWidget*, const QString&) override { return {}; }

    int mostrati = 0;
    QString ultimo; // title and text of the last box
};

// The report goes to a PDF file, drawn by the program's own page painter, so
// a pass can be timed without a print system.
class StampaSuPdf final : public ServizioStampa
{
public:
    explicit StampaSuPdf(QString percorso) : m_percorso(std::move(percorso)) {}
    RisultatoStampa StampaSullaPredefinita(const PaginaReport& pagina) override;
    bool SalvaPdf(const PaginaReport& pagina, const QString& percorso) override;

    int pagine = 0;

private:
    QString m_percorso;
};

// A copy of the shipped database in `cartella` in which every missing
// density is set to a fictitious 2.5, so that a pass through the database
// screen can go on; same rows, same order, same size. Empty on failure.
QString ArchivioConDensita(const QString& archivio, const QString& cartella);

// One whole assessment through the real screens, intro to the printed page
// and "Uscita dal programma": 10 x 10 x 10 m, isolated, the preselected
// municipality of L^AQUILA, the default structure type. Every screen is
// painted before its button is pressed. Empty on success, else what went wrong.
QString PercorsoCompleto(const QString& archivio, StampaSuPdf& stampa, OsservatoreDisegno& disegni);
