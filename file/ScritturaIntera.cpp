#include "file/ScritturaIntera.h"

#include "file/MotivoDiSistema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <utility>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString Nome(const QString& percorso)
{
    return QDir::toNativeSeparators(percorso);
}

// "pagina.pdf" -> "pagina (2).pdf"; a leading dot is no extension.
QString ConNumero(const QString& percorso, int numero)
{
    const qsizetype barra = percorso.lastIndexOf(u'/');
    const qsizetype punto = percorso.lastIndexOf(u'.');
    const QString n = QStringLiteral(" (%1)").arg(numero);
    if (punto > barra + 1) {
        return percorso.left(punto) + n + percorso.mid(punto);
    }
    return percorso + n;
}

QString Cartella(const QString& percorso)
{
    const qsizetype barra = percorso.lastIndexOf(u'/');
    return barra < 0 ? QStringLiteral(".") : barra == 0 ? QStringLiteral("/") : percorso.left(barra);
}

QString NomeTemporaneo(const QString& finale)
{
    // Hidden, beside the target, short enough for any file system's name limit.
    const QString base = QFileInfo(finale).fileName().left(100);
    return QDir(Cartella(finale))
        .filePath(
            QStringLiteral(".%1.%2.tmp")
                .arg(base)
                .arg(QRandomGenerator::global()->generate64() & 0xffffffffffffULL, 12, 16, QLatin1Char('0')));
}

// The temporary files an earlier run left here (killed while writing): the
// program's own name pattern only, more than a day old, and on POSIX only
// the user's own regular files. Once a folder per run, so a batch writing
// thousands of pages does not read its folder each time.
void SgomberaTemporanei(const QString& cartella)
{
    static QMutex custode;
    static QSet<QString> fatte;
    {
        const QMutexLocker chiuso(&custode);
        if (fatte.contains(cartella) || fatte.size() > 1000) {
            return;
        }
        fatte.insert(cartella);
    }
    static const QRegularExpression kNome(QStringLiteral("^\\..+\\.[0-9a-f]{12}\\.tmp$"));
    const QDir dir(cartella);
    const QStringList nomi = dir.entryList({QStringLiteral(".*.tmp")},
                                           QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    const QDateTime ieri = QDateTime::currentDateTimeUtc().addDays(-1);
    for (const QString& nome : nomi) {
        if (!kNome.match(nome).hasMatch()) {
            continue;
        }
        const QString percorso = dir.filePath(nome);
#ifdef Q_OS_WIN
        const QFileInfo info(percorso);
        if (info.isFile() && !info.isSymLink() && info.lastModified() < ieri) {
            QFile::remove(percorso);
        }
#else
        struct stat st = {};
        if (lstat(QFile::encodeName(percorso).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == geteuid() && st.st_mtime < ieri.toSecsSinceEpoch()) {
            unlink(QFile::encodeName(percorso).constData());
        }
#endif
    }
}

#ifdef Q_OS_WIN

std::wstring Nativo(const QString& percorso)
{
    return QDir::toNativeSeparators(percorso).toStdWString();
}

bool ECollegamento(const QFileInfo& i)
{
    return i.isSymbolicLink() || i.isJunction();
}

#else

QByteArray Nativo(const QString& percorso)
{
    return QFile::encodeName(percorso);
}

#endif

int Errno()
{
    return errno;
}

// A file made here and now for writing, never one that exists and never
// through a link, so nobody else's file is ever written: its descriptor, or
// -1 with errno set.
int CreaNuovo(const QString& percorso)
{
#ifdef Q_OS_WIN
    return _wsopen(Nativo(percorso).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                   _SH_DENYNO, _S_IREAD | _S_IWRITE);
#else
    return ::open(Nativo(percorso).constData(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
#endif
}

enum class Genere
{
    Ordinario,
    Collegamento,
    Cartella,
    Altro
};

// Only a regular file is replaced at the target's name.
Esito<> SoloOrdinario(Genere genere, const QString& finale)
{
    switch (genere) {
    case Genere::Ordinario:
        return {};
    case Genere::Collegamento:
        return Fallito(
            Errore{QStringLiteral("\"%1\" è un collegamento simbolico: non viene né seguito né sostituito")
                       .arg(Nome(finale))});
    case Genere::Cartella:
        return Fallito(Errore{QStringLiteral("\"%1\" è una cartella").arg(Nome(finale))});
    case Genere::Altro:
        break;
    }
    return Fallito(Errore{QStringLiteral("\"%1\" non è un file ordinario").arg(Nome(finale))});
}

#ifndef Q_OS_WIN

bool NelGruppo(gid_t gruppo)
{
    if (gruppo == getegid()) {
        return true;
    }
    gid_t gruppi[256];
    const int n = getgroups(256, gruppi);
    return std::find(gruppi, gruppi + std::max(n, 0), gruppo) != gruppi + std::max(n, 0);
}

// A file the user may not write is not replaced either: the rename would
// take it over all the same (the folder is the user's), a read-only file or
// another's. The permission bits are read as they apply to the user, also
// for root, then the system's own check (ACLs).
Esito<> Sostituibile(const struct stat& st, const QString& finale)
{
    const bool suo = st.st_uid == geteuid();
    const mode_t bit = suo ? S_IWUSR : NelGruppo(st.st_gid) ? S_IWGRP : S_IWOTH;
    const bool permesso = (st.st_mode & bit) != 0 && access(Nativo(finale).constData(), W_OK) == 0;
    if (permesso) {
        return {};
    }
    if (suo || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return Fallito(
            Errore{QStringLiteral("\"%1\" è di sola lettura: non viene sostituito").arg(Nome(finale))});
    }
    const struct passwd* chi = getpwuid(st.st_uid);
    const QString proprietario =
        chi ? QStringLiteral("all'utente \"%1\"").arg(QString::fromLocal8Bit(chi->pw_name))
            : QStringLiteral("a un altro utente");
    return Fallito(
        Errore{QStringLiteral("\"%1\" appartiene %2 e non si ha il permesso di scriverlo: non viene "
                              "sostituito")
                   .arg(Nome(finale), proprietario)});
}

// What lstat found at the target, replaced only when regular and writable.
Esito<> SostituibileDa(const struct stat& st, const QString& finale)
{
    const Genere genere = S_ISLNK(st.st_mode)   ? Genere::Collegamento
                          : S_ISDIR(st.st_mode) ? Genere::Cartella
                          : S_ISREG(st.st_mode) ? Genere::Ordinario
                                                : Genere::Altro;
    if (Esito<> ordinario = SoloOrdinario(genere, finale); !ordinario) {
        return ordinario;
    }
    return Sostituibile(st, finale);
}

#endif

} // namespace

Esito<> SostituzionePermessa(const QString& percorso)
{
    const QString finale = QDir::fromNativeSeparators(percorso);
#ifdef Q_OS_WIN
    const QFileInfo info(finale);
    if (!info.exists() && !ECollegamento(info)) {
        return {};
    }
    const Genere genere = ECollegamento(info) ? Genere::Collegamento
                          : info.isDir()      ? Genere::Cartella
                          : info.isFile()     ? Genere::Ordinario
                                              : Genere::Altro;
    if (Esito<> ordinario = SoloOrdinario(genere, finale); !ordinario) {
        return ordinario;
    }
    // The read-only attribute, as Explorer shows it.
    if (!info.isWritable()) {
        return Fallito(
            Errore{QStringLiteral("\"%1\" è di sola lettura: non viene sostituito").arg(Nome(finale))});
    }
    return {};
#else
    struct stat st = {};
    if (lstat(Nativo(finale).constData(), &st) != 0) {
        if (Errno() == ENOENT) {
            return {};
        }
        return Fallito(Errore{
            QStringLiteral("impossibile esaminare \"%1\": %2").arg(Nome(finale), MotivoDiSistema(Errno()))});
    }
    return SostituibileDa(st, finale);
#endif
}

Esito<QString> ScriviFileIntero(QByteArrayView dati, const QString& percorso, OpzioniScrittura opzioni)
{
    Esito<ScritturaIntera> file = ScritturaIntera::Apri(percorso, opzioni);
    if (!file) {
        return Fallito(file.ErroreAvuto());
    }
    if (Esito<> scritto = file->Scrivi(dati); !scritto) {
        return Fallito(scritto.ErroreAvuto());
    }
    return file->Concludi();
}

ScritturaIntera::ScritturaIntera(ScritturaIntera&& altra) noexcept
    : m_finale(std::move(altra.m_finale)), m_temporaneo(std::move(altra.m_temporaneo)),
      m_opzioni(altra.m_opzioni), m_descrittore(std::exchange(altra.m_descrittore, -1)),
      m_diretta(altra.m_diretta), m_proprio(altra.m_proprio), m_modo(altra.m_modo),
      m_concluso(altra.m_concluso), m_errore(std::move(altra.m_errore))
{
}

ScritturaIntera& ScritturaIntera::operator=(ScritturaIntera&& altra) noexcept
{
    if (this != &altra) {
        Chiudi();
        m_temporaneo.Rimuovi();
        m_finale = std::move(altra.m_finale);
        m_temporaneo = std::move(altra.m_temporaneo);
        m_opzioni = altra.m_opzioni;
        m_descrittore = std::exchange(altra.m_descrittore, -1);
        m_diretta = altra.m_diretta;
        m_proprio = altra.m_proprio;
        m_modo = altra.m_modo;
        m_concluso = altra.m_concluso;
        m_errore = std::move(altra.m_errore);
    }
    return *this;
}

ScritturaIntera::~ScritturaIntera()
{
    Chiudi();
    // Unless renamed, the temporary file goes.
    m_temporaneo.Rimuovi();
}

void ScritturaIntera::Chiudi()
{
    if (m_descrittore >= 0 && m_proprio) {
#ifdef Q_OS_WIN
        _close(m_descrittore);
#else
        ::close(m_descrittore);
#endif
    }
    m_descrittore = -1;
}

Errore ScritturaIntera::Fallisci(const QString& motivo)
{
    if (m_errore.isEmpty()) {
        m_errore = motivo;
    }
    Chiudi();
    m_temporaneo.Rimuovi();
    return Errore{m_errore};
}

Esito<ScritturaIntera> ScritturaIntera::Apri(const QString& percorso, OpzioniScrittura opzioni)
{
    ScritturaIntera s;
    s.m_opzioni = opzioni;
    if (percorso.isEmpty()) {
        return Fallito(Errore{QStringLiteral("nessun nome di file indicato")});
    }
    if (opzioni.flussi && percorso == QLatin1String("-")) {
        s.m_finale = percorso;
        s.m_diretta = true;
        s.m_proprio = false;
#ifdef Q_OS_WIN
        s.m_descrittore = _fileno(stdout);
        _setmode(s.m_descrittore, _O_BINARY);
#else
        s.m_descrittore = STDOUT_FILENO;
#endif
        return s;
    }
    QString finale = QDir::fromNativeSeparators(percorso);

#ifdef Q_OS_WIN
    if (opzioni.seEsiste == SeEsiste::SeguiCollegamento) {
        for (int salti = 0; ECollegamento(QFileInfo(finale)); ++salti) {
            if (salti >= 40) {
                return Fallito(Errore{
                    QStringLiteral("\"%1\": troppi collegamenti uno dentro l'altro").arg(Nome(percorso))});
            }
            finale = QDir::cleanPath(QFileInfo(finale).symLinkTarget());
        }
    }
    if (opzioni.seEsiste != SeEsiste::NomeNuovo) {
        if (Esito<> permessa = SostituzionePermessa(finale); !permessa) {
            return Fallito(permessa.ErroreAvuto());
        }
    }
#else
    if (opzioni.seEsiste == SeEsiste::SeguiCollegamento) {
        // Followed one link at a time, so that a link to a name not yet made
        // gives that name.
        for (int salti = 0;; ++salti) {
            struct stat st = {};
            if (lstat(Nativo(finale).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
                break;
            }
            if (salti >= 40) {
                return Fallito(Errore{
                    QStringLiteral("\"%1\": troppi collegamenti uno dentro l'altro").arg(Nome(percorso))});
            }
            QByteArray destinazione(4096, Qt::Uninitialized);
            const ssize_t n = readlink(Nativo(finale).constData(), destinazione.data(), destinazione.size());
            if (n <= 0 || n >= destinazione.size()) {
                return Fallito(
                    Errore{QStringLiteral("impossibile leggere il collegamento \"%1\": %2")
                               .arg(Nome(finale), MotivoDiSistema(n < 0 ? Errno() : ENAMETOOLONG))});
            }
            destinazione.truncate(n);
            const QString dove = QFile::decodeName(destinazione);
            finale = QDir::cleanPath(QDir::isAbsolutePath(dove) ? dove : Cartella(finale) + u'/' + dove);
        }
    }

    struct stat st = {};
    if (lstat(Nativo(finale).constData(), &st) == 0) {
        const bool speciale = S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode);
        if (opzioni.flussi && speciale) {
            // Opened as it is: no O_CREAT, so nothing is made if it vanished meanwhile.
            const int fd = ::open(Nativo(finale).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
            if (fd < 0) {
                return Fallito(Errore{QStringLiteral("impossibile aprire \"%1\": %2")
                                          .arg(Nome(finale), MotivoDiSistema(Errno()))});
            }
            s.m_finale = finale;
            s.m_descrittore = fd;
            s.m_diretta = true;
            return s;
        }
        if (opzioni.seEsiste != SeEsiste::NomeNuovo) {
            if (Esito<> sostituibile = SostituibileDa(st, finale); !sostituibile) {
                return Fallito(sostituibile.ErroreAvuto());
            }
            s.m_modo = st.st_mode & 07777;
        }
    } else if (Errno() != ENOENT) {
        return Fallito(Errore{
            QStringLiteral("impossibile esaminare \"%1\": %2").arg(Nome(finale), MotivoDiSistema(Errno()))});
    }

#endif

    s.m_finale = finale;
    SgomberaTemporanei(Cartella(finale));
    for (int prova = 0;; ++prova) {
        const QString temporaneo = NomeTemporaneo(finale);
        const int fd = CreaNuovo(temporaneo);
        if (fd >= 0) {
            s.m_descrittore = fd;
            s.m_temporaneo = FileTemporaneo(temporaneo);
            return s;
        }
        const int codice = Errno();
        if (codice != EEXIST || prova >= 100) {
            return Fallito(Errore{QStringLiteral("impossibile creare un file nella cartella \"%1\": %2")
                                      .arg(Nome(Cartella(finale)), MotivoDiSistema(codice))});
        }
    }
}

Esito<> ScritturaIntera::Scrivi(QByteArrayView dati)
{
    if (!m_errore.isEmpty()) {
        return Fallito(Errore{m_errore});
    }
    if (m_concluso || m_descrittore < 0) {
        return Fallito(Fallisci(QStringLiteral("il file è già stato chiuso")));
    }
    const char* p = dati.data();
    qsizetype resto = dati.size();
    while (resto > 0) {
        // In pieces a single call can take on every system.
        const unsigned pezzo = static_cast<unsigned>(std::min<qsizetype>(resto, 1 << 30));
#ifdef Q_OS_WIN
        const int n = _write(m_descrittore, p, pezzo);
#else
        const ssize_t n = ::write(m_descrittore, p, pezzo);
#endif
        if (n < 0 && Errno() == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that takes nothing without a reason: the disk is full.
            return Fallito(Fallisci(MotivoDiSistema(n < 0 ? Errno() : ENOSPC)));
        }
        // A short write is retried for the rest, which then fails with the
        // system's reason (or goes through, as on a pipe).
        p += n;
        resto -= n;
    }
    return {};
}

Esito<QString> ScritturaIntera::Concludi()
{
    if (!m_errore.isEmpty()) {
        return Fallito(Errore{m_errore});
    }
    if (m_concluso) {
        return m_finale;
    }
    if (m_descrittore < 0) {
        return Fallito(Fallisci(QStringLiteral("il file è già stato chiuso")));
    }
    if (m_diretta) {
        int codice = 0;
        if (m_proprio) {
#ifdef Q_OS_WIN
            if (_close(m_descrittore) != 0) {
                codice = Errno();
            }
#else
            if (::close(m_descrittore) != 0 && Errno() != EINTR) {
                codice = Errno();
            }
#endif
        }
        m_descrittore = -1;
        if (codice != 0) {
            return Fallito(Fallisci(MotivoDiSistema(codice)));
        }
        m_concluso = true;
        return m_finale;
    }

#ifdef Q_OS_WIN
    if (_commit(m_descrittore) != 0) {
        return Fallito(Fallisci(MotivoDiSistema(Errno())));
    }
    const int chiuso = _close(m_descrittore);
    m_descrittore = -1;
    if (chiuso != 0) {
        return Fallito(Fallisci(MotivoDiSistema(Errno())));
    }
    const std::wstring temporaneo = Nativo(m_temporaneo.Percorso());
    QString scelto = m_finale;
    for (int numero = 2;; ++numero) {
        const QFileInfo ora(scelto);
        const bool sostituisce = m_opzioni.seEsiste != SeEsiste::NomeNuovo;
        if (sostituisce && (ECollegamento(ora) || (ora.exists() && !ora.isFile()))) {
            return Fallito(Fallisci(QStringLiteral("\"%1\" non è più un file ordinario: non viene sostituito")
                                        .arg(Nome(scelto))));
        }
        if (MoveFileExW(temporaneo.c_str(), Nativo(scelto).c_str(),
                        MOVEFILE_WRITE_THROUGH | (sostituisce ? MOVEFILE_REPLACE_EXISTING : 0))) {
            break;
        }
        const DWORD codice = GetLastError();
        if (sostituisce || (codice != ERROR_ALREADY_EXISTS && codice != ERROR_FILE_EXISTS) || numero > 9999) {
            return Fallito(Fallisci(QStringLiteral("impossibile dare al file il nome \"%1\": %2")
                                        .arg(Nome(scelto), MotivoWindows(codice))));
        }
        scelto = ConNumero(m_finale, numero);
    }
#else
    if (m_modo != 0) {
        fchmod(m_descrittore, m_modo); // a failure here leaves the default permissions
    }
    if (fsync(m_descrittore) != 0) {
        return Fallito(Fallisci(MotivoDiSistema(Errno())));
    }
    const int chiuso = ::close(m_descrittore);
    m_descrittore = -1;
    if (chiuso != 0 && Errno() != EINTR) {
        return Fallito(Fallisci(MotivoDiSistema(Errno())));
    }
    const QByteArray temporaneo = Nativo(m_temporaneo.Percorso());
    QString scelto = m_finale;
    for (int numero = 2;; ++numero) {
        int esito = -1;
        if (m_opzioni.seEsiste == SeEsiste::NomeNuovo) {
#ifdef RENAME_NOREPLACE
            esito = renameat2(AT_FDCWD, temporaneo.constData(), AT_FDCWD, Nativo(scelto).constData(),
                              RENAME_NOREPLACE);
            if (esito != 0 && (Errno() == EINVAL || Errno() == ENOSYS))
#endif
            {
                // Where the file system has no such rename: a hard link fails on any existing name.
                esito = link(temporaneo.constData(), Nativo(scelto).constData());
                if (esito == 0) {
                    unlink(temporaneo.constData());
                }
            }
            if (esito != 0 && Errno() == EEXIST && numero <= 9999) {
                scelto = ConNumero(m_finale, numero);
                continue;
            }
        } else {
            // Looked at again right before: whatever was planted meanwhile is not replaced.
            struct stat st = {};
            if (lstat(Nativo(scelto).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
                return Fallito(
                    Fallisci(QStringLiteral("\"%1\" non è più un file ordinario: non viene sostituito")
                                 .arg(Nome(scelto))));
            }
            esito = ::rename(temporaneo.constData(), Nativo(scelto).constData());
        }
        if (esito != 0) {
            return Fallito(Fallisci(QStringLiteral("impossibile dare al file il nome \"%1\": %2")
                                        .arg(Nome(scelto), MotivoDiSistema(Errno()))));
        }
        break;
    }
    // The rename itself on disk; the file is already whole whatever this answers.
    const int cartella = ::open(Nativo(Cartella(scelto)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (cartella >= 0) {
        fsync(cartella);
        ::close(cartella);
    }
#endif
    m_temporaneo.Tieni();
    m_concluso = true;
    m_finale = scelto;
    return m_finale;
}
