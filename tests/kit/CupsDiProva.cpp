/*
 * Lets a test control a CUPS daemon that is already running and described by environment
 * variables. The constructor reads those, and a test should look at Assente() before anything
 * else. Queues are changed and listed with the CUPS command-line tools, the daemon is paused and
 * resumed by signals to its process, and the jobs are read from files in the output folder. Queues
 * and jobs are not cached, so each call shows the state of that moment.
 */
#include "tests/kit/CupsDiProva.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <csignal>

namespace {

// A file that cannot be opened gives the same empty string as an empty one.
QString Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

} // namespace

CupsDiProva::CupsDiProva()
    : m_uscita(qEnvironmentVariable("FOLGO_CUPS_USCITA")), m_coda(qEnvironmentVariable("FOLGO_CUPS_CODA")),
      m_pid(qEnvironmentVariable("FOLGO_CUPS_PID").toLongLong())
{
    // An unset or non-numeric process id converts to 0 and is caught here. CUPS_SERVER must be set
    // because the tools would otherwise talk to the default server, where SoloCode would delete
    // the queues.
    if (m_uscita.isEmpty() || m_coda.isEmpty() || m_pid <= 0 || qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        m_assente = QStringLiteral("no private CUPS daemon: run through tests/report/con-cups.sh");
    }
}

QString CupsDiProva::Esegui(const QString& strumento, const QStringList& argomenti) const
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(strumento, argomenti);
    const QString comando = strumento + u' ' + argomenti.join(u' ');
    if (!p.waitForFinished(15000)) {
        p.kill();
        p.waitForFinished(1000);
        return comando + QStringLiteral(": no answer in 15 s");
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return comando + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll());
    }
    return {};
}

QStringList CupsDiProva::Code() const
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The pattern below looks for the English word "printer", so lpstat must not translate its
    // output.
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-p")});
    p.waitForFinished(15000);
    QStringList code;
    // A line such as "printer ufficio is idle." yields "ufficio"; the multiline option lets ^
    // match at the start of each line.
    static const QRegularExpression riga(QStringLiteral("^printer (\\S+) "),
                                         QRegularExpression::MultilineOption);
    auto i = riga.globalMatch(QString::fromLocal8Bit(p.readAllStandardOutput()));
    while (i.hasNext()) {
        code << i.next().captured(1);
    }
    return code;
}

QString CupsDiProva::SoloCode(const QStringList& code, const QString& predefinita) const
{
    for (const QString& c : Code()) {
        if (const QString e = Esegui(QStringLiteral("lpadmin"), {QStringLiteral("-x"), c}); !e.isEmpty()) {
            return e;
        }
    }
    for (const QString& c : code) {
        // The place of -E matters: after -p it enables the queue and makes it accept jobs, before
        // it would ask for encryption.
        const QString e = Esegui(QStringLiteral("lpadmin"),
                                 {QStringLiteral("-p"), c, QStringLiteral("-E"), QStringLiteral("-v"),
                                  QStringLiteral("copia:/"), QStringLiteral("-m"), QStringLiteral("raw")});
        if (!e.isEmpty()) {
            return e;
        }
    }
    if (!predefinita.isEmpty()) {
        return Esegui(QStringLiteral("lpadmin"), {QStringLiteral("-d"), predefinita});
    }
    return {};
}

bool CupsDiProva::ScriviLpoptions(const QString& testo) const
{
    const QString cartella = QDir::home().filePath(QStringLiteral(".cups"));
    const QString file = QDir(cartella).filePath(QStringLiteral("lpoptions"));
    if (testo.isEmpty()) {
        // With no file there already, there is nothing to remove and that counts as success.
        return !QFile::exists(file) || QFile::remove(file);
    }
    QFile f(file);
    return QDir().mkpath(cartella) && f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(testo.toUtf8()) == testo.toUtf8().size();
}

bool CupsDiProva::Ferma() const
{
    // The check on the id matters because kill with 0 would signal the test's own process group.
    return m_pid > 0 && ::kill(static_cast<pid_t>(m_pid), SIGSTOP) == 0;
}

bool CupsDiProva::Riprendi() const
{
    // Needed after Ferma before the tools are used again, as a stopped daemon does not answer and
    // Esegui would wait out its 15 seconds.
    return m_pid > 0 && ::kill(static_cast<pid_t>(m_pid), SIGCONT) == 0;
}

QList<CupsDiProva::Lavoro> CupsDiProva::Lavori() const
{
    QList<Lavoro> lavori;
    const QDir cartella(m_uscita);
    static const QRegularExpression nome(QStringLiteral("^lavoro-(\\d+)\\.pdf$"));
    for (const QString& f : cartella.entryList({QStringLiteral("lavoro-*.pdf")}, QDir::Files)) {
        const auto m = nome.match(f);
        // The name filter also lets through names without a plain number, which the pattern drops.
        if (!m.hasMatch()) {
            continue;
        }
        const QString base = cartella.filePath(QStringLiteral("lavoro-") + m.captured(1));
        lavori.append({m.captured(1).toInt(), base + QStringLiteral(".pdf"),
                       Leggi(base + QStringLiteral(".coda")), Leggi(base + QStringLiteral(".opzioni"))});
    }
    // Sorted as numbers, since by name lavoro-10 would come before lavoro-9.
    std::sort(lavori.begin(), lavori.end(),
              [](const Lavoro& a, const Lavoro& b) { return a.numero < b.numero; });
    return lavori;
}
