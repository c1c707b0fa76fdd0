#include "tests/kit/ArchivioDiProva.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <sqlite3.h>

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
            if (!q.exec(QStringLiteral(
                    "CREATE TABLE Comuni (STATO TEXT, REGIONE TEXT, PROV TEXT, CITTA TEXT, INDICE)"))) {
                errore = q.lastError().text();
            }
            db.transaction();
            if (errore.isEmpty() &&
                !q.prepare(QStringLiteral(
                    "INSERT INTO Comuni (STATO, REGIONE, PROV, CITTA, INDICE) VALUES (?, ?, ?, ?, ?)"))) {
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
    QSqlDatabase::removeDatabase(nome);
    return errore;
}

QString EseguiSql(const QString& percorso, const QStringList& istruzioni)
{
    const QString nome = QStringLiteral("sql-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString errore;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(percorso);
        if (!db.open()) {
            errore = db.lastError().text();
        }
        for (const QString& s : istruzioni) {
            QSqlQuery q(db);
            if (errore.isEmpty() && !q.exec(s)) {
                errore = s + QStringLiteral(": ") + q.lastError().text();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return errore;
}

QString ArchivioConDensita(const QString& archivio, const QString& cartella)
{
    const QString copia = QDir(cartella).filePath(QStringLiteral("Comuni.flg"));
    QFile::remove(copia);
    if (!QFile::copy(archivio, copia)) {
        return {};
    }
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    bool ok =
        sqlite3_open_v2(copia.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "UPDATE Comuni SET INDICE = 2.5 WHERE INDICE IS NULL OR INDICE = 0 OR INDICE = ''",
                     nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    return ok ? copia : QString();
}

ScrittoreEsterno::ScrittoreEsterno(const QString& percorso, const QString& scrittura)
{
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        m_pronto = Fallito(
            Errore{QStringLiteral("sqlite3 shell not installed (tools/install-deps.sh installs it)")});
        return;
    }
    m_shell.start(sqlite3, {percorso});
    if (!m_shell.waitForStarted()) {
        m_pronto = Fallito(Errore{m_shell.errorString()});
        return;
    }
    m_shell.write("BEGIN EXCLUSIVE;\n" + scrittura.toUtf8() + "\nSELECT 'pronto';\n");
    QByteArray letto;
    QElapsedTimer attesa;
    attesa.start();
    while (!letto.contains("pronto") && attesa.elapsed() < 10000) {
        m_shell.waitForReadyRead(200);
        letto += m_shell.readAllStandardOutput();
    }
    if (!letto.contains("pronto")) {
        m_pronto = Fallito(Errore{QStringLiteral("the sqlite3 shell did not take the lock: ") +
                                  QString::fromUtf8(m_shell.readAllStandardError())});
    }
}

ScrittoreEsterno::~ScrittoreEsterno()
{
    if (m_shell.state() != QProcess::NotRunning) {
        m_shell.kill();
        m_shell.waitForFinished();
    }
}

bool ScrittoreEsterno::Rilascia()
{
    if (m_shell.state() == QProcess::NotRunning) {
        return false;
    }
    m_shell.write("ROLLBACK;\n.quit\n");
    m_shell.closeWriteChannel();
    return m_shell.waitForFinished(10000) && m_shell.exitStatus() == QProcess::NormalExit &&
           m_shell.exitCode() == 0;
}

namespace {

// Starts an sqlite3 shell on the file, sends it `comandi` and waits until it
// has printed "pronto".
QString ShellPronta(QProcess& shell, const QString& percorso, const QString& comandi)
{
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        return QStringLiteral("sqlite3 shell not installed (tools/install-deps.sh installs it)");
    }
    shell.start(sqlite3, {percorso});
    if (!shell.waitForStarted()) {
        return shell.errorString();
    }
    shell.write(comandi.toUtf8() + "\nSELECT 'pronto';\n");
    QByteArray letto;
    QElapsedTimer attesa;
    attesa.start();
    while (!letto.contains("pronto") && attesa.elapsed() < 10000) {
        shell.waitForReadyRead(200);
        letto += shell.readAllStandardOutput();
    }
    if (!letto.contains("pronto")) {
        return QStringLiteral("the sqlite3 shell did not get there: ") +
               QString::fromUtf8(shell.readAllStandardError());
    }
    return {};
}

} // namespace

QString LasciaInWal(const QString& percorso, const QString& scrittura)
{
    QProcess shell;
    const QString errore =
        ShellPronta(shell, percorso, QStringLiteral("PRAGMA journal_mode=WAL;\n") + scrittura);
    shell.kill();
    shell.waitForFinished();
    if (!errore.isEmpty()) {
        return errore;
    }
    if (QFileInfo(percorso + QStringLiteral("-wal")).size() == 0) {
        return QStringLiteral("no -wal file was left beside ") + percorso;
    }
    return {};
}

QString CopiaConDiarioCaldo(const QString& archivio, const QString& copia, const QString& scrittura)
{
    QProcess shell;
    // A one-page cache makes the change spill into the file before the commit.
    QString errore =
        ShellPronta(shell, archivio, QStringLiteral("PRAGMA cache_size=1;\nBEGIN;\n") + scrittura);
    if (errore.isEmpty()) {
        QFile::remove(copia);
        QFile::remove(copia + QStringLiteral("-journal"));
        // The journal first: the file may only move on after it.
        if (!QFile::copy(archivio + QStringLiteral("-journal"), copia + QStringLiteral("-journal")) ||
            !QFile::copy(archivio, copia)) {
            errore = QStringLiteral("no journal to copy beside ") + archivio;
        }
    }
    if (shell.state() != QProcess::NotRunning) {
        shell.write("ROLLBACK;\n.quit\n");
        shell.closeWriteChannel();
        if (!shell.waitForFinished(10000)) {
            shell.kill();
            shell.waitForFinished();
        }
    }
    if (errore.isEmpty() && QFileInfo(copia + QStringLiteral("-journal")).size() == 0) {
        errore = QStringLiteral("the journal copied was empty");
    }
    return errore;
}

int Sqlite3(const QString& percorso, const QString& sql, QString* uscita, QString* errore)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"),
            {QStringLiteral("-cmd"), QStringLiteral(".timeout 200"), percorso, sql});
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (uscita) {
        *uscita = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    if (errore) {
        *errore = QString::fromUtf8(p.readAllStandardError()).trimmed();
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
