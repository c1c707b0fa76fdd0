#pragma once

#include <QProcessEnvironment>
#include <QString>

// Where the user's own density archive lives: the Comuni.flg that
// "folgo10 --importa-densita" writes and the program opens first.
//   Linux:   $XDG_DATA_HOME/folgo10/Comuni.flg, by default ~/.local/share/folgo10/Comuni.flg
//   Windows: %APPDATA%\folgo10\Comuni.flg (the roaming application data)
QString PercorsoArchivioUtente();

enum class SistemaOperativo
{
    Linux,
    Windows
};
// The same rule for a given environment, home folder and system.
QString PercorsoArchivioUtente(const QProcessEnvironment& ambiente, const QString& home,
                               SistemaOperativo sistema);
