#pragma once

#include <QByteArray>
#include <QList>

// A results table of assessment files has five 2024 columns a table run has
// not (R_MAX ... PROTEZIONE_2024): the same table without them, each line's
// fields split at ';' outside quotes and written back as they were.
inline QByteArray SenzaColonne2024(const QByteArray& tabella)
{
    const QList<QByteArray> nomi{"R_MAX", "ZONA_R_MAX", "F_MAX", "ESITO_2024", "PROTEZIONE_2024"};
    const auto campi = [](const QByteArray& linea) {
        QList<QByteArray> c{QByteArray()};
        bool virgolette = false;
        for (const char x : linea) {
            if (x == '"') {
                virgolette = !virgolette;
            }
            if (x == ';' && !virgolette) {
                c.append(QByteArray());
            } else {
                c.last().append(x);
            }
        }
        return c;
    };
    QList<QByteArray> righe = tabella.split('\n');
    if (righe.isEmpty()) {
        return tabella;
    }
    QList<qsizetype> via;
    const QList<QByteArray> intestazione = campi(righe.first());
    for (qsizetype i = intestazione.size() - 1; i >= 0; --i) {
        if (nomi.contains(intestazione[i])) {
            via.append(i);
        }
    }
    for (QByteArray& riga : righe) {
        if (riga.isEmpty()) {
            continue;
        }
        QList<QByteArray> c = campi(riga);
        for (const qsizetype i : via) {
            if (i < c.size()) {
                c.removeAt(i);
            }
        }
        riga = c.join(';');
    }
    return righe.join('\n');
}
