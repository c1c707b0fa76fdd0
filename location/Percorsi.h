#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps things: the municipality archives (apart from
// reading them, ArchivioComuni): the file name, the user's own archive in the
// data folder QStandardPaths gives, the archive shipped beside the program or
// in ../share/folgo10/ of an installed layout, and which one the program
// opens; the history of assessments; the settings file (read and written by
// Impostazioni, location/Impostazioni.h, which also keeps the last folders).
// main hands them to the screens in `Ambiente`; nothing else asks.

// "Comuni.flg", the one name of every archive file.
QString NomeArchivio();

// The user's own density archive, the one "folgo10 --importa-densita" writes:
//   Linux:   $XDG_DATA_HOME/folgo10/Comuni.flg, by default ~/.local/share/folgo10/Comuni.flg
//   Windows: %APPDATA%\folgo10\Comuni.flg (the roaming application data)
QString PercorsoArchivioUtente();

// The shipped choice for a given program folder: beside it when the file is
// there, else ../share/folgo10/ when it is there, else beside it (for the message).
QString PercorsoArchivioDistribuitoPer(const QString& cartellaProgramma);
// The same for this program's folder.
QString PercorsoArchivioDistribuito();

// The file the program opens: the user's own archive when there is one, else
// the shipped one.
QString PercorsoArchivioPredefinito();
// Those places in that order, whether the files exist or not.
QStringList PercorsiArchivioCercati();

// True when the path names the user's own archive.
bool ArchivioDellUtente(const QString& percorso);

// The history of assessments, one file each:
//   Linux:   $XDG_DATA_HOME/Folgo10/valutazioni, by default ~/.local/share/Folgo10/valutazioni
//   Windows: %APPDATA%\Folgo10\valutazioni
QString CartellaCronologia();

// The settings file (INI on both systems):
//   Linux:   $XDG_CONFIG_HOME/Folgo10/Folgo10.ini, by default ~/.config/Folgo10/Folgo10.ini
//   Windows: %APPDATA%\Folgo10\Folgo10.ini
QString PercorsoImpostazioni();
