#pragma once

#include "location/FileDensita.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Puts a technician's densities into the user's own archive: the records of
// `base` (the user's archive when there is one, else the shipped file), in
// their order, with the new values; values of records the file does not name
// are kept. The destination is written whole or not at all (a temporary file
// in its folder, then a rename); `base` is only read.
struct EsitoImportazione
{
    enum class Stato
    {
        Riuscita,
        Rifiutata, // refused lines: nothing written
        Fallita    // the files could not be read or written: nothing written
    };
    Stato stato = Stato::Fallita;
    QList<RigaRifiutata> rifiutate; // with Rifiutata
    QString errore;                 // Italian, with Fallita
    int memorizzati = 0;            // values written
    int sostituiti = 0;             // of those, records that held another value
};

EsitoImportazione ImportaDensita(const QByteArray& contenuto, const QString& base,
                                 const QString& destinazione);

// The same from a file on disk.
EsitoImportazione ImportaFileDensita(const QString& file, const QString& base, const QString& destinazione);
