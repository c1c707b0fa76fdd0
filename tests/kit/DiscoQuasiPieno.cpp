#include "tests/kit/DiscoQuasiPieno.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace {

constexpr qint64 kCapacita = 16 * 1024 * 1024;
const char* const kZavorra = ".zavorra";

qint64 Occupato(const QString& cartella)
{
    qint64 totale = 0;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (!it.fileInfo().isSymLink()) {
            totale += it.fileInfo().size();
        }
    }
    return totale;
}

} // namespace

DiscoQuasiPieno::DiscoQuasiPieno()
{
    m_radice = qEnvironmentVariable("FOLGO_DISCO_RADICE");
    if (m_radice.isEmpty()) {
        m_pronto = Fallito(Errore{
            QStringLiteral("run through tests/kit/con-disco-quasi-pieno.sh: FOLGO_DISCO_RADICE not set")});
        return;
    }
    m_cartella = QDir(m_radice).filePath(QStringLiteral("disco"));
    if (!QDir().mkpath(m_cartella)) {
        m_pronto = Fallito(Errore{QStringLiteral("cannot make %1").arg(m_cartella)});
        return;
    }
#ifdef Q_OS_LINUX
    if (qEnvironmentVariableIsSet("FOLGO_DISCO_MONTA")) {
        const QByteArray opzioni = "size=" + QByteArray::number(kCapacita) + ",mode=0777";
        if (mount("folgo-disco", QFile::encodeName(m_cartella).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                  opzioni.constData()) != 0) {
            m_pronto =
                Fallito(Errore{QStringLiteral("mount of a tmpfs failed: %1").arg(qt_error_string(errno))});
            return;
        }
        m_reale = true;
        m_montato = true;
        return;
    }
#endif
    if (qEnvironmentVariable("FOLGO_DISCO_FINTO") != QDir(m_cartella).canonicalPath() ||
        !qEnvironmentVariable("LD_PRELOAD").contains(QStringLiteral("disco_finto"))) {
        m_pronto =
            Fallito(Errore{QStringLiteral("no tmpfs and no DiscoFinto preloaded for %1").arg(m_cartella)});
    }
    m_cartella = QDir(m_cartella).canonicalPath();
}

DiscoQuasiPieno::~DiscoQuasiPieno()
{
#ifdef Q_OS_LINUX
    if (m_montato) {
        umount2(QFile::encodeName(m_cartella).constData(), MNT_DETACH);
    }
#endif
}

qint64 DiscoQuasiPieno::Libero() const
{
#ifdef Q_OS_LINUX
    if (m_reale) {
        struct statvfs s = {};
        if (statvfs(QFile::encodeName(m_cartella).constData(), &s) != 0) {
            return -1;
        }
        return qint64(s.f_bavail) * qint64(s.f_frsize);
    }
#endif
    const QByteArray limite = qgetenv("FOLGO_DISCO_FINTO_BYTE");
    return limite.isEmpty() ? kCapacita : limite.toLongLong() - Occupato(m_cartella);
}

bool DiscoQuasiPieno::Riempi(qint64 libero)
{
    if (!m_pronto) {
        return false;
    }
    if (!m_reale) {
        qputenv("FOLGO_DISCO_FINTO_BYTE", QByteArray::number(Occupato(m_cartella) + libero));
        return Libero() == libero;
    }
    const qint64 ora = Libero();
    if (ora < libero) {
        return false;
    }
    QFile zavorra(QDir(m_cartella).filePath(QLatin1String(kZavorra)));
    if (!zavorra.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return false;
    }
    const QByteArray blocco(4096, '\0');
    for (qint64 resto = ora - libero; resto > 0; resto -= blocco.size()) {
        if (zavorra.write(blocco.constData(), std::min<qint64>(resto, blocco.size())) <= 0) {
            return false;
        }
    }
    return zavorra.flush() && Libero() == libero;
}

void DiscoQuasiPieno::Svuota()
{
    if (m_reale) {
        QFile::remove(QDir(m_cartella).filePath(QLatin1String(kZavorra)));
    } else {
        qunsetenv("FOLGO_DISCO_FINTO_BYTE");
    }
}

void DiscoQuasiPieno::Pulisci()
{
    Svuota();
    QDir d(m_cartella);
    for (const QFileInfo& f :
         d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (f.isDir() && !f.isSymLink()) {
            QDir(f.filePath()).removeRecursively();
        } else {
            QFile::remove(f.filePath());
        }
    }
}
