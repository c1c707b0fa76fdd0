#pragma once

#include "core/Esito.h"
#include "salvataggi/FileValutazione.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The history: every assessment that reached the results, one assessment file
// each in the user's data folder, the newest kept up to kMassimoCronologia.

inline constexpr int kMassimoCronologia = 500;

struct VoceCronologia
{
    QString percorso;
    QDateTime data;       // when it was kept (UTC)
    QString Data() const; // as listed, local time "dd/MM/yyyy HH:mm"
    QString cliente;
    QString comune;
    QString dimensioni; // "10 × 12,5 × 8" as typed
    QString esito;      // the verdict as the results screen showed it
    // The standard the assessment went as far as: "CEI 81-1" alone, or the
    // edition of the risk assessment made with it.
    QString norma;
};

// What keeping an assessment did: the file written, and when older entries
// past the limit could not be removed, why (a sentence; else empty).
struct VoceConservata
{
    QString percorso;
    QString avviso;
};

// Writes the assessment as a new file of the folder (created when missing),
// or over `sostituisci` when given and still there; then, past the limit,
// removes the oldest entries by the date the list sorts by (never the one
// just written, whatever its date: a clock once ahead, a folder copied
// from another computer).
Esito<VoceConservata> ConservaNellaCronologia(const QString& cartella, const FileValutazione& f,
                                              const QString& sostituisci = {});

// The history, newest first; files that cannot be read are left out.
QList<VoceCronologia> ElencaCronologia(const QString& cartella);

// True when the client, municipality, dimensions, verdict or date (as listed,
// "dd/MM/yyyy HH:mm") hold `testo`, whatever its case; an empty text matches all.
bool CorrispondeA(const VoceCronologia& voce, const QString& testo);

Esito<> EliminaDallaCronologia(const QString& percorso);
