/*
 * Builds a throwaway SQLite file for a test: it removes whatever is at the path, creates Comuni
 * and inserts the rows in one transaction, keeping the first error and skipping the inserts after
 * it.
 */
#include "ArchivioDiProva.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

QString CreaArchivioDiProva(const QString& percorso, const QList<RigaProva>& righe)
{
    QFile::remove(percorso);
    const QString nome = QStringLiteral("prova-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString errore;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(percorso);
        if (!db.open()) {
            errore = db.lastError().text();
        } else {
            QSqlQuery q(db);
            // INDICE is declared without a type, so SQLite keeps each value in the class it was
            // bound with: the text "2,5" stays text and a number stays a number.
            if (!q.exec(QStringLiteral("CREATE TABLE Comuni (STATO TEXT, REGIONE TEXT, PROV TEXT, CITTA TEXT, INDICE)"))) {
                errore = q.lastError().text();
            }
            db.transaction();
            if (errore.isEmpty() &&
                !q.prepare(QStringLiteral("INSERT INTO Comuni (STATO, REGIONE, PROV, CITTA, INDICE) VALUES (?, ?, ?, ?, ?)"))) {
                errore = q.lastError().text();
            }
            for (const RigaProva& r : righe) {
                if (!errore.isEmpty()) {
                    break;
                }
                q.addBindValue(r.stato);
                q.addBindValue(r.regione);
                q.addBindValue(r.prov);
                q.addBindValue(r.citta);
                q.addBindValue(r.indice);
                if (!q.exec()) {
                    errore = q.lastError().text();
                }
            }
            db.commit();
            db.close();
        }
    }
    // The block above has already destroyed db and q, which Qt requires before their connection is
    // removed.
    QSqlDatabase::removeDatabase(nome);
    return errore;
}
