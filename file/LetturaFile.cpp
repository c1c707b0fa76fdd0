#include "file/LetturaFile.h"

#include "file/MotivoDiSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString NonOrdinario()
{
    return QStringLiteral("non è un file ordinario");
}

QString Cartella()
{
    return QStringLiteral("è una cartella");
}

#ifndef Q_OS_WIN

// The descriptor of a regular file opened for reading, in blocking mode
// again; or the reason.
Esito<int> ApriDescrittore(const QString& percorso)
{
    if (percorso.isEmpty()) {
        return Fallito(Errore{QStringLiteral("nessun nome di file indicato")});
    }
    // O_NONBLOCK: a FIFO with no writer would hold open() forever.
    const int fd =
        ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return Fallito(Errore{MotivoDiSistema(errno)});
    }
    struct stat st = {};
    if (fstat(fd, &st) != 0) {
        const int codice = errno;
        ::close(fd);
        return Fallito(Errore{MotivoDiSistema(codice)});
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fallito(Errore{S_ISDIR(st.st_mode) ? Cartella() : NonOrdinario()});
    }
    const int modo = fcntl(fd, F_GETFL);
    if (modo != -1) {
        fcntl(fd, F_SETFL, modo & ~O_NONBLOCK);
    }
    return fd;
}

#else

Esito<> SoloOrdinario(const QString& percorso)
{
    if (percorso.isEmpty()) {
        return Fallito(Errore{QStringLiteral("nessun nome di file indicato")});
    }
    // Device names ("\\.\pipe\x", "\\?\GLOBALROOT...", "COM1") are no files.
    const QString nativo = QDir::fromNativeSeparators(percorso);
    if (nativo.startsWith(QLatin1String("//./")) || nativo.startsWith(QLatin1String("//?/"))) {
        return Fallito(Errore{NonOrdinario()});
    }
    const QFileInfo info(percorso);
    if (!info.exists()) {
        return Fallito(Errore{MotivoDiSistema(ENOENT)});
    }
    if (info.isDir()) {
        return Fallito(Errore{Cartella()});
    }
    if (!info.isFile()) {
        return Fallito(Errore{NonOrdinario()});
    }
    return {};
}

#endif

} // namespace

Esito<> ApriPerLeggere(QFile& file)
{
#ifdef Q_OS_WIN
    if (Esito<> ordinario = SoloOrdinario(file.fileName()); !ordinario) {
        return ordinario;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return Fallito(Errore{MotivoDiSistema(QFileInfo::exists(file.fileName()) ? EACCES : ENOENT)});
    }
    return {};
#else
    const Esito<int> fd = ApriDescrittore(file.fileName());
    if (!fd) {
        return Fallito(fd.ErroreAvuto());
    }
    if (!file.open(*fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(*fd);
        return Fallito(Errore{file.errorString()});
    }
    return {};
#endif
}

Esito<> ControllaDaLeggere(const QString& percorso)
{
#ifdef Q_OS_WIN
    return SoloOrdinario(percorso);
#else
    const Esito<int> fd = ApriDescrittore(percorso);
    if (!fd) {
        return Fallito(fd.ErroreAvuto());
    }
    ::close(*fd);
    return {};
#endif
}
