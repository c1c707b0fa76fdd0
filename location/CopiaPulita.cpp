#include "location/CopiaPulita.h"

#include "file/LetturaFile.h"

#include "location/MotiviSqlite.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

const char* const kAccanto[] = {"-journal", "-wal", "-shm"};

void RimuoviCopia(const QString& copia)
{
    QFile::remove(copia);
    for (const char* suffisso : kAccanto) {
        QFile::remove(copia + QLatin1String(suffisso));
    }
}

// Opens the copy read-write so SQLite rolls back a hot journal or folds the
// WAL in, then turns it into a plain rollback-journal file.
Esito<> Sistema(const QString& copia)
{
    const QString nome = QStringLiteral("folgo-copia-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    Esito<> esito;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(copia);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
        if (!db.open()) {
            esito = Fallito(Errore{MotivoSqlite(db.lastError())});
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) || !q.next()) {
                esito = Fallito(Errore{MotivoSqlite(q.lastError())});
            } else if (q.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0) {
                esito = Fallito(
                    Errore{QStringLiteral("il file non si lascia riportare alla modalità ordinaria")});
            }
            q.finish();
            if (esito) {
                if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next()) {
                    esito = Fallito(Errore{MotivoSqlite(q.lastError())});
                } else if (q.value(0).toString() != QLatin1String("ok")) {
                    esito = Fallito(Errore{MotivoSqlite(Sqlite::Corrupt)});
                }
                q.finish();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return esito;
}

} // namespace

bool InModalitaWal(const QString& percorso)
{
    QFile f(percorso);
    if (!ApriPerLeggere(f)) {
        return false;
    }
    const QByteArray testata = f.read(20);
    // Bytes 18 and 19 are the write and read format versions: 2 means WAL.
    return testata.size() == 20 && testata.startsWith(QByteArrayLiteral("SQLite format 3\0")) &&
           (testata[18] == 2 || testata[19] == 2);
}

Esito<> CopiaByte(const QString& origine, const QString& copia)
{
    QFile in(origine);
    if (!ApriPerLeggere(in)) {
        return Fallito(
            Errore{QStringLiteral("impossibile leggere \"%1\"").arg(QDir::toNativeSeparators(origine))});
    }
    QFile out(copia);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return Fallito(
            Errore{QStringLiteral("impossibile scrivere \"%1\"").arg(QDir::toNativeSeparators(copia))});
    }
    const auto nonScritta = [&copia] {
        return Fallito(Errore{QStringLiteral("scrittura di \"%1\" non riuscita (disco pieno?)")
                                  .arg(QDir::toNativeSeparators(copia))});
    };
    while (!in.atEnd()) {
        const QByteArray pezzo = in.read(1 << 16);
        if (pezzo.isEmpty() && in.error() != QFileDevice::NoError) {
            return Fallito(Errore{
                QStringLiteral("errore nella lettura di \"%1\"").arg(QDir::toNativeSeparators(origine))});
        }
        if (out.write(pezzo) != pezzo.size()) {
            return nonScritta();
        }
    }
    if (!out.flush()) {
        return nonScritta();
    }
    out.close();
    if (out.error() != QFileDevice::NoError) {
        return nonScritta();
    }
    return {};
}

Esito<> CopiaPulita(const QString& origine, const QString& copia)
{
    RimuoviCopia(copia);
    Esito<> esito = CopiaByte(origine, copia);
    for (const char* suffisso : {"-journal", "-wal"}) {
        const QString accanto = origine + QLatin1String(suffisso);
        if (esito && QFile::exists(accanto)) {
            esito = CopiaByte(accanto, copia + QLatin1String(suffisso));
        }
    }
    if (esito) {
        esito = Sistema(copia);
    }
    if (!esito) {
        RimuoviCopia(copia);
    }
    return esito;
}
