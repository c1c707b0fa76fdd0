#include "location/Percorsi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString CartellaDati()
{
#ifdef Q_OS_WIN
    // %APPDATA% as Windows sets it (and as the README says): QStandardPaths
    // asks the shell's known folder and would ignore the variable.
    if (!QStandardPaths::isTestModeEnabled()) {
        if (const QString appdata = qEnvironmentVariable("APPDATA"); !appdata.isEmpty()) {
            return QDir::fromNativeSeparators(appdata);
        }
    }
    // The roaming folder is AppDataLocation without the program's own folder.
    return QFileInfo(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).path();
#else
    const QString cartella = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The XDG rule ignores a relative XDG_DATA_HOME; Qt 6.4 passes it on.
    if (QDir::isRelativePath(cartella)) {
        return QDir::home().filePath(QStringLiteral(".local/share"));
    }
    return cartella;
#endif
}

QString Installato(const QDir& cartella)
{
    return QDir::cleanPath(cartella.filePath(QStringLiteral("../share/folgo10/") + NomeArchivio()));
}

} // namespace

QString NomeArchivio()
{
    return QStringLiteral("Comuni.flg");
}

QString PercorsoDensitaUtente()
{
    return QDir::cleanPath(QDir(CartellaDati()).filePath(QStringLiteral("folgo10/DensitaUtente.csv")));
}

QString PercorsoArchivioUtentePrecedente()
{
    return QDir::cleanPath(QDir(CartellaDati()).filePath(QStringLiteral("folgo10/") + NomeArchivio()));
}

QString PercorsoArchivioDistribuitoPer(const QString& cartellaProgramma)
{
    const QDir cartella(cartellaProgramma);
    const QString accanto = cartella.filePath(NomeArchivio());
    if (QFileInfo(accanto).isFile()) {
        return accanto;
    }
    if (const QString installato = Installato(cartella); QFileInfo(installato).isFile()) {
        return installato;
    }
    return accanto;
}

QString PercorsoArchivioDistribuito()
{
    return PercorsoArchivioDistribuitoPer(QCoreApplication::applicationDirPath());
}

QStringList PercorsiArchivioCercati()
{
    const QDir cartella(QCoreApplication::applicationDirPath());
    return {cartella.filePath(NomeArchivio()), Installato(cartella)};
}

QString CartellaCronologia()
{
    return QDir::cleanPath(QDir(CartellaDati()).filePath(QStringLiteral("Folgo10/valutazioni")));
}

QString PercorsoImpostazioni()
{
#ifdef Q_OS_WIN
    const QString cartella = CartellaDati();
#else
    QString cartella = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (QDir::isRelativePath(cartella)) {
        cartella = QDir::home().filePath(QStringLiteral(".config"));
    }
#endif
    return QDir::cleanPath(QDir(cartella).filePath(QStringLiteral("Folgo10/Folgo10.ini")));
}
