#pragma once

#include "core/Esito.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The user's own densities: a layer over whatever municipality list the
// installed program ships, kept apart from it in the user's data folder
// (PercorsoDensitaUtente() in location/Percorsi.h), so that a new list comes
// with every upgrade and the values typed before stay. Each value is keyed by
// the municipality's cadastral code where the list has one, by province and
// name otherwise. The file is a table the density import itself reads:
//
//     CODICE;PROV;CITTA;INDICE;FONTE
//     "F205";"MILANO";"MILANO";"4";"CEI, cert. 123"
//
// UTF-8, ';', every field quoted; it is read whole when an archive opens, so
// no program ever holds it open.

struct VoceDensitaUtente
{
    QString codice; // the list's cadastral code; empty when it has none
    QString prov;   // as the list stores it
    QString citta;  // as the list stores it
    double valore = 0.0;
    QString fonte = {};

    friend bool operator==(const VoceDensitaUtente&, const VoceDensitaUtente&) = default;
};

class DensitaDellUtente final
{
public:
    // The file read whole; a missing file holds no values. A file that is
    // not such a table fails, naming the line.
    static Esito<DensitaDellUtente> Leggi(const QString& percorso);
    static Esito<DensitaDellUtente> DaTesto(const QByteArray& testo);

    // The user's value for a record of the list: by its code when it has
    // one, else (or when no value has that code) by province and name.
    const VoceDensitaUtente* Cerca(const QString& codice, const QString& prov, const QString& citta) const;
    // Puts a value in place of any earlier one of the same key.
    void Metti(const VoceDensitaUtente& voce);

    const QList<VoceDensitaUtente>& Voci() const { return m_voci; }
    // The file's bytes: the header, then the values in the order they came.
    QByteArray Testo() const;

private:
    QList<VoceDensitaUtente> m_voci;
    QHash<QString, qsizetype> m_posizioni; // key -> index into m_voci
};
