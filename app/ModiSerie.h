#pragma once

#include "app/ModoRiga.h"

// --valuta FILE.csv|FILE.folgo10... [--uscita RISULTATI.csv|-] [--pdf CARTELLA [--sovrascrivi]]
// [--salva CARTELLA]: many buildings at once.
int ValutaDaRiga(const ModoRiga& modo, const QStringList& argomenti, int& argc, char** argv);
// `folgo10 --rischio FILE.folgo10... [--uscita RISULTATI.json|-]`.
int RischioDaRiga(const ModoRiga& modo, const QStringList& argomenti, int& argc, char** argv);
