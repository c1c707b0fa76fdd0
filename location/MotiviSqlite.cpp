#include "location/MotiviSqlite.h"

#include <QSqlError>

int CodiceSqlite(const QSqlError& errore)
{
    bool ok = false;
    const int codice = errore.nativeErrorCode().toInt(&ok);
    return ok ? codice : -1;
}

QString MotivoSqlite(int codice)
{
    switch (codice) {
    case Sqlite::ReadOnlyRollback:
        return QStringLiteral(
            "un altro programma ha lasciato a metà una modifica del file, che si può annullare "
            "solo con il permesso di scrittura");
    default:
        break;
    }
    switch (Sqlite::Primario(codice)) {
    case 1:
        return QStringLiteral("il file non ha la struttura attesa");
    case 2:
        return QStringLiteral("errore interno del motore SQLite");
    case 3:
    case 23:
        return QStringLiteral("accesso al file negato");
    case 4:
    case 9:
        return QStringLiteral("operazione interrotta");
    case Sqlite::Busy:
        return QStringLiteral("il file è in uso da un altro programma");
    case Sqlite::Locked:
        return QStringLiteral("il file è bloccato da un'altra operazione");
    case 7:
        return QStringLiteral("memoria insufficiente");
    case Sqlite::ReadOnly:
        return QStringLiteral("il file si può solo leggere");
    case Sqlite::IoErr:
        return QStringLiteral("errore di lettura o scrittura sul disco");
    case Sqlite::Corrupt:
        return QStringLiteral("il file è danneggiato");
    case 12:
        return QStringLiteral("operazione non riconosciuta dal motore SQLite");
    case Sqlite::Full:
        return QStringLiteral("il disco è pieno");
    case Sqlite::CantOpen:
        return QStringLiteral("impossibile aprire il file");
    case 15:
        return QStringLiteral("errore nel blocco del file");
    case 16:
        return QStringLiteral("errore interno del motore SQLite");
    case Sqlite::Schema:
        return QStringLiteral("la struttura del file è cambiata durante la lettura");
    case 18:
        return QStringLiteral("un dato del file è troppo grande");
    case 19:
        return QStringLiteral("un vincolo del file non è rispettato");
    case 20:
        return QStringLiteral("un dato del file non è del tipo atteso");
    case 21:
        return QStringLiteral("uso errato del motore SQLite");
    case 22:
        return QStringLiteral("il file è troppo grande per il sistema");
    case 24:
        return QStringLiteral("formato del file non riconosciuto");
    case 25:
        return QStringLiteral("parametro fuori intervallo");
    case Sqlite::NotADb:
        return QStringLiteral("il file non è un archivio SQLite");
    default:
        return QStringLiteral("errore del motore SQLite (codice %1)").arg(codice);
    }
}

QString MotivoSqlite(const QSqlError& errore)
{
    const int codice = CodiceSqlite(errore);
    if (codice >= 0) {
        return MotivoSqlite(codice);
    }
    // Failures of Qt's driver itself carry no SQLite code.
    switch (errore.type()) {
    case QSqlError::ConnectionError:
        return QStringLiteral("impossibile collegarsi al file");
    case QSqlError::StatementError:
        return QStringLiteral("interrogazione non eseguibile sul file");
    case QSqlError::TransactionError:
        return QStringLiteral("modifica del file non riuscita");
    case QSqlError::NoError:
    case QSqlError::UnknownError:
        break;
    }
    return QStringLiteral("errore sconosciuto del motore SQLite");
}
