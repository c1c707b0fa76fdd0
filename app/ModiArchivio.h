#pragma once

#include <QStringList>

// The command-line modes about the municipality archive.

// --importa-densita FILE: the technician's densities into the user's archive.
int ImportaDensitaDaRiga(const QStringList& argomenti, int& argc, char** argv);

// --archivio: which Comuni.flg the wizard would open.
int MostraArchivio(const QStringList& argomenti, int& argc, char** argv);
