#pragma once

#include "file/FormatoTabella.h"

#include <QString>
#include <QStringList>
#include <optional>

class QTextStream;

// `folgo10 --valuta FILE.csv|FILE.folgo10... [--uscita RISULTATI.csv|-] [--pdf CARTELLA]
// [--salva CARTELLA] [--sovrascrivi]`, as app/ModiSerie.cpp reads it from the command line.
struct ArgomentiValuta
{
    QString ingresso;            // the CSV table, or empty with assessment files
    QStringList valutazioni;     // the assessment files, each one row
    QString cartellaValutazioni; // --salva: one assessment file per row; empty: none
    QString uscita;              // empty or "-": the table goes to standard output
    QString cartellaPdf;         // empty: no pages
    bool sovrascrivi = false;    // pages and assessment files replace files of the same name
    // --formato-uscita excel|unix; none: as the input came (FormatoPerIngresso)
    std::optional<FormatoUscita> formato = {};
};

// Runs the batch: reads the file, writes the table to the result file
// (whole, or not at all) or to standard output, and the pages into their
// folder (created when missing); tells refusals, failures and a summary on
// `errori`. Returns the exit status (StatoUscita in serie/Serie.h; 2 also when a
// file cannot be opened or written). Needs a QCoreApplication, and a
// QGuiApplication for the pages.
// `archivio` is the municipality list, `densitaUtente` the user's densities over it.
int Valuta(const ArgomentiValuta& argomenti, const QString& archivio, const QString& densitaUtente,
           QTextStream& errori);
