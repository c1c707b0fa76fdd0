#pragma once

#include "core/Esito.h"

#include <QString>

class QFile;

// The one way the program opens a file to read it (an assessment, a density
// or batch table, an archive, the settings): never waiting on it. The file is
// opened with O_NONBLOCK and its type read on the open descriptor (fstat), so
// a FIFO, a socket or a device is refused at once; on Windows the type is
// looked at before opening. The Errore is a phrase to quote after a colon:
// "è una cartella", "non è un file ordinario", or the system's reason.
//
//     QFile file(percorso);
//     if (const Esito<> aperto = ApriPerLeggere(file); !aperto)
//         return Fallito(Errore{QStringLiteral("Il file \"%1\" non può essere aperto: %2.")
//                                   .arg(nome, aperto.Motivo())});
Esito<> ApriPerLeggere(QFile& file);

// The same refusals for a file another library opens by name (SQLite): the
// file is opened without blocking, looked at and closed again.
Esito<> ControllaDaLeggere(const QString& percorso);
