#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The private CUPS daemon that tests/report/con-cups.sh starts for a test
// program: its queues and their states, the user's lpoptions, the daemon
// stopped and resumed, and the jobs that reach the copying backend.
class CupsDiProva final
{
public:
    CupsDiProva();

    // Empty when the program runs beside the daemon, else what is missing.
    QString Assente() const { return m_assente; }
    QString CodaIniziale() const { return m_coda; }

    // Runs one of the daemon's administration tools (lpadmin, cupsreject...)
    // in the C locale; empty on success, else the command and its output.
    QString Esegui(const QString& strumento, const QStringList& argomenti) const;

    // Leaves exactly these queues, all accepting jobs, `predefinita` the
    // server's default (none: no default). Empty on success, else why not.
    QString SoloCode(const QStringList& code, const QString& predefinita = QString()) const;
    QStringList Code() const;

    // The user's ~/.cups/lpoptions (empty text: no file).
    bool ScriviLpoptions(const QString& testo) const;

    // SIGSTOP and SIGCONT to the daemon.
    bool Ferma() const;
    bool Riprendi() const;

    struct Lavoro
    {
        int numero;
        QString pdf;     // the job file as it reached the backend
        QString coda;    // the queue it went to
        QString opzioni; // the options the backend got
    };
    // The jobs arrived so far, by job number.
    QList<Lavoro> Lavori() const;

private:
    QString m_assente;
    QString m_uscita;
    QString m_coda;
    qint64 m_pid = 0;
};
