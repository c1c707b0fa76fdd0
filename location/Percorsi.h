#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps things: the municipality archives (apart from
// reading them, ArchivioComuni): the file name, the list shipped beside the
// program or in ../share/folgo10/ of an installed layout, which the program
// always reads, and the user's own densities over it in the data folder
// QStandardPaths gives (location/DensitaDellUtente.h); the history of
// assessments; the settings file (read and written by Impostazioni,
// location/Impostazioni.h, which also keeps the last folders).
// main hands them to the screens in `Ambiente`; nothing else asks.

// "Comuni.flg", the one name of every archive file.
QString NomeArchivio();

// The user's own densities, the file "folgo10 --importa-densita" writes:
//   Linux:   $XDG_DATA_HOME/folgo10/DensitaUtente.csv, by default ~/.local/share/folgo10/
//   Windows: %APPDATA%\folgo10\DensitaUtente.csv (the roaming application data)
QString PercorsoDensitaUtente();
// The full copy of the list that earlier versions kept there as the user's
// archive (folgo10/Comuni.flg): only read, once, to carry its densities over.
QString PercorsoArchivioUtentePrecedente();

// The shipped choice for a given program folder: beside it when the file is
// there, else ../share/folgo10/ when it is there, else beside it (for the message).
QString PercorsoArchivioDistribuitoPer(const QString& cartellaProgramma);
// The same for this program's folder.
QString PercorsoArchivioDistribuito();
// The places the shipped list is looked for, in order, whether the files exist or not.
QStringList PercorsiArchivioCercati();

// The history of assessments, one file each:
//   Linux:   $XDG_DATA_HOME/Folgo10/valutazioni, by default ~/.local/share/Folgo10/valutazioni
//   Windows: %APPDATA%\Folgo10\valutazioni
QString CartellaCronologia();

// The settings file (INI on both systems):
//   Linux:   $XDG_CONFIG_HOME/Folgo10/Folgo10.ini, by default ~/.config/Folgo10/Folgo10.ini
//   Windows: %APPDATA%\Folgo10\Folgo10.ini
QString PercorsoImpostazioni();
