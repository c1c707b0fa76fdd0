#pragma once

#include <QString>

class QSqlError;

// The reason of an SQLite failure in Italian words, for the messages the user
// reads: the engine's own texts are English.
QString MotivoSqlite(const QSqlError& errore);
QString MotivoSqlite(int codice); // an SQLite result code, primary or extended

// The SQLite result code of an error (extended when the driver gives one), -1 when none.
int CodiceSqlite(const QSqlError& errore);

namespace Sqlite {
// Primary result codes the program reacts to.
constexpr int Busy = 5;
constexpr int Locked = 6;
constexpr int ReadOnly = 8;
constexpr int IoErr = 10;
constexpr int Corrupt = 11;
constexpr int Full = 13;
constexpr int CantOpen = 14;
constexpr int Schema = 17;
constexpr int NotADb = 26;
// A read-only connection met a hot journal it may not roll back.
constexpr int ReadOnlyRollback = ReadOnly | (3 << 8);

constexpr int Primario(int codice)
{
    return codice < 0 ? codice : (codice & 0xff);
}
} // namespace Sqlite
