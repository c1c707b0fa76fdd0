#pragma once

#include "core/Esito.h"

#include <QString>
#include <QStringList>

class QIODevice;
class QTextStream;
class ServizioStampa;

struct OpzioniSerie
{
    QString archivio;    // the municipality archive for the rows without INDICE
    QString cartellaPdf; // where each assessed row's page goes; empty for none
    QString data;        // the date printed on the pages
    // A page whose name is taken: false, it gets " (2)", " (3)"... and the
    // console says so; true, a regular file there is replaced (never a link).
    bool sostituisciPdf = false;
    // Where the pages are saved; none: the system's (which never asks a printer).
    ServizioStampa* pagine = nullptr;
    QString cartellaValutazioni = {}; // where each row's assessment file goes; empty for none
    // The same for an assessment file whose name is taken.
    bool sostituisciValutazioni = false;
    // The run's own inputs: an assessment file is never written over one.
    QStringList ingressi = {};
    QString densitaUtente = {}; // the user's densities over the archive; empty for none
};

// What a run did with its rows.
struct ConteggiSerie
{
    qint64 valutate = 0;
    qint64 rifiutate = 0;
    qint64 pdfNonScritti = 0;         // assessed rows whose page could not be written
    qint64 valutazioniNonScritte = 0; // rows whose assessment file could not be written
};

// The table could not be read, or its results written, to the end.
struct ErroreSerie
{
    // The reason (a fault of the table starts with its line, "riga 7: ...").
    QString testo;
    // The rows dealt with before it.
    ConteggiSerie finora;
};

// The exit status of a run: 0 every row assessed (and its files written),
// 1 some refused or a file not written, 2 the run did not get to the end.
int StatoUscita(const Esito<ConteggiSerie, ErroreSerie>& esito);

// Reads a batch table from `ingresso` one row at a time and writes the
// result table to `uscita` as it goes: the input columns, then AE, CD, NG,
// ND, NA, ESITO and ERRORE. A refused row carries the screen's message in
// ERRORE and the batch goes on; each refusal and each page not written is
// also told on `avvisi`, one line each.
Esito<ConteggiSerie, ErroreSerie> EseguiSerie(QIODevice& ingresso, QIODevice& uscita,
                                              const OpzioniSerie& opzioni, QTextStream& avvisi);

// The same for assessment files: each file is one row, with every input
// column (in the documented order) before the results. A file that cannot
// be read is a refused row: its columns empty, ERRORE naming the file and the
// problem. Pages and assessment files are numbered by the file's place.
Esito<ConteggiSerie, ErroreSerie> EseguiSerieDaFile(const QStringList& file, QIODevice& uscita,
                                                    const OpzioniSerie& opzioni, QTextStream& avvisi);
