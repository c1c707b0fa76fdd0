#pragma once

#include <QString>

class Procedura;
class QWidget;

// What the screens remember for later runs, through the shell's Impostazioni
// (Ambiente::impostazioni; none in a run that remembers nothing).

// The value kept under `chiave` ("stampa/tecnico"); empty when none.
QString Ricordato(const Procedura& procedura, const QString& chiave);

// Keeps `valore` under `chiave`. A failure is said once a run, in a message
// over `schermo`; the work on screen goes on either way.
void Ricorda(Procedura& procedura, QWidget* schermo, const QString& chiave, const QString& valore);
