#pragma once

#include "app/ModoRiga.h"

// The command-line modes about the municipality archive.

// --importa-densita FILE: the technician's densities into the user's archive.
int ImportaDensitaDaRiga(const ModoRiga& modo, const QStringList& argomenti, int& argc, char** argv);

// --archivio: which Comuni.flg the wizard would open, and the user's densities over it.
int MostraArchivio(const ModoRiga& modo, const QStringList& argomenti, int& argc, char** argv);

// Once, an earlier version's user archive carried over into the user's
// densities (RiportaArchivioDellUtente): its line, or why not, on standard
// error. Needs the application object (the program's folder).
void RiportaDensitaPrecedentiSullaConsole();
