#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// A small "Comuni.flg" built by a test. Densities in fixtures are fictitious.
struct RigaProva
{
    QString stato;
    QString regione;
    QString prov;
    QVariant citta;  // null QVariant writes NULL
    QVariant indice; // null QVariant writes NULL; text, 0 and numbers as given
};

// Writes the rows, in order, into a new SQLite file with table Comuni.
// Returns an empty string on success, otherwise the error.
QString CreaArchivioDiProva(const QString& percorso, const QList<RigaProva>& righe);
