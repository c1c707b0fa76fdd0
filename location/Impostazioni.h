#pragma once

#include "core/Esito.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The user's settings (the technician last printed, the last folders): one
// INI file, at PercorsoImpostazioni() (location/Percorsi.h) in the program,
// read without blocking (file/LetturaFile.h) and written only whole through
// the one writer (file/ScritturaIntera.h): never through a link, never over
// a file it could not read first. Keys are "gruppo/chiave", as in the file's
// [gruppo] sections.
class Impostazioni final
{
public:
    explicit Impostazioni(QString percorso);

    const QString& Percorso() const { return m_percorso; }

    // The value kept under `chiave`; empty when there is none or the file
    // cannot be read. Read from the file each time, so another window of
    // the program is seen at once.
    QString Valore(const QString& chiave) const;
    QStringList Elenco(const QString& chiave) const;

    // Keeps `valore` under `chiave`, the other settings as they are; nothing
    // is written when the file already holds it. The Errore is a sentence.
    Esito<> Imposta(const QString& chiave, const QString& valore);
    Esito<> ImpostaElenco(const QString& chiave, const QStringList& valori);

    // True once, after the first failed Imposta: a failure to remember is
    // said to the user once a run, not at every print.
    bool DaSegnalare();

private:
    using Valori = QMap<QString, QStringList>;
    Esito<Valori> Leggi() const;

    QString m_percorso;
    bool m_fallito = false;
    bool m_segnalato = false;
};

// The text of the file and back, for the tests and the fuzzer: the keys and
// their values (a value of one item is a text). Lines that are no setting
// are left out.
QMap<QString, QStringList> LeggiImpostazioni(const QByteArray& testo);
QByteArray ComponiImpostazioni(const QMap<QString, QStringList>& valori);
