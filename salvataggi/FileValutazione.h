#pragma once

#include "core/Esito.h"
#include "core/Immissioni.h"
#include "core/Valutazione.h"
#include "file/ScritturaIntera.h"
#include "salvataggi/Risultati.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <optional>

// The assessment file (".folgo10"): UTF-8 JSON, documented in
// docs/formato-folgo10.md.

inline constexpr char kFormatoValutazione[] = "folgo10-valutazione";
// Version 1 until the 2024 risk: a file is written as version 2 once it has
// a "rischio", so a program that reads only version 1 refuses it rather
// than dropping the risk; this program reads both.
inline constexpr int kVersioneValutazione = 2;
inline constexpr int kVersioneSenzaRischio = 1;
inline constexpr char kEstensioneValutazione[] = ".folgo10";

struct FileValutazione
{
    Immissioni immissioni;                     // with the R1 inputs ("r1"), in either documented form
    std::optional<RisultatiSalvati> risultati; // none for inputs the rules refused
    QString programma;                         // name and version of the program that wrote it
    QDateTime data;                            // when it was written (UTC)

    friend bool operator==(const FileValutazione&, const FileValutazione&) = default;
};

// A file that could not be read: why, and whether it has an R1 object (a
// batch of files shows its R1 columns then, as for a file that was read).
struct FileNonLetto
{
    QString testo;
    bool conR1 = false;
};

// The file's bytes: indented JSON, keys in a fixed order, UTF-8.
QByteArray ComponiFileValutazione(const FileValutazione& f);

// Reads the bytes of a file. A damaged, truncated, empty, foreign or newer
// file, or a field of the wrong kind, gets an Italian sentence naming the
// problem and the field ("il campo immissioni.h ..."); so do R1 choices
// SceltaR1DaJson refuses, a name in "r1" that is no R1 column, a column that
// is not a text, and choices beside columns.
Esito<FileValutazione, FileNonLetto> LeggiFileValutazione(QByteArrayView dati);

// Reads a file from disk (at most kMassimoFile bytes), then as above; the
// message names the file.
inline constexpr qint64 kMassimoFile = 1 << 20;
Esito<FileValutazione, FileNonLetto> ApriFileValutazione(const QString& percorso);

// Writes the file whole or not at all, through the program's one writer.
// Answers the path written.
Esito<QString> SalvaFileValutazione(const FileValutazione& f, const QString& percorso,
                                    OpzioniScrittura opzioni = {});

// The field of the file that holds a field of the record
// ("immissioni.luogo.comune").
QString ChiaveDelCampo(CampoImmesso campo);

// A value of a file the steps refused, as the user reads it: the field (or
// "r1" when R1 refused its inputs), then the rule's words.
QString RifiutoDelFile(std::optional<CampoImmesso> campo, QString testo);

// "Folgo10 1.0.0".
QString NomeProgramma();
