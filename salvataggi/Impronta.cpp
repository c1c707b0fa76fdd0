#include "salvataggi/Impronta.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

QString ImprontaValutazione(const FileValutazione& f)
{
    // Read back from the file's own bytes: the same keys and numbers as saved.
    const QJsonObject file = QJsonDocument::fromJson(ComponiFileValutazione(f)).object();
    QJsonObject dati;
    for (const char* chiave : {"immissioni", "r1", "rischio"}) {
        const QString nome = QString::fromLatin1(chiave);
        if (file.contains(nome)) {
            dati.insert(nome, file.value(nome));
        }
    }
    // QJsonObject keeps its keys sorted, and the compact form has no blanks.
    const QByteArray json = QJsonDocument(dati).toJson(QJsonDocument::Compact);
    return QString::fromLatin1(QCryptographicHash::hash(json, QCryptographicHash::Sha256).toHex().left(12));
}
