#include "location/ArchivioUtente.h"

#include "location/ArchivioComuni.h"

#include <QDir>

QString PercorsoArchivioUtente(const QProcessEnvironment& ambiente, const QString& home,
                               SistemaOperativo sistema)
{
    QString base;
    if (sistema == SistemaOperativo::Windows) {
        // Written with backslashes there; the rule holds on any system for tests.
        base = ambiente.value(QStringLiteral("APPDATA")).replace(u'\\', u'/');
        if (base.isEmpty()) {
            base = QDir(home).filePath(QStringLiteral("AppData/Roaming"));
        }
    } else {
        // The XDG rule: a relative value is invalid and is ignored.
        base = ambiente.value(QStringLiteral("XDG_DATA_HOME"));
        if (base.isEmpty() || QDir::isRelativePath(base)) {
            base = QDir(home).filePath(QStringLiteral(".local/share"));
        }
    }
    return QDir::cleanPath(QDir(base).filePath(QStringLiteral("folgo10/") + ArchivioComuni::NomeFile()));
}

QString PercorsoArchivioUtente()
{
#ifdef Q_OS_WIN
    constexpr SistemaOperativo sistema = SistemaOperativo::Windows;
#else
    constexpr SistemaOperativo sistema = SistemaOperativo::Linux;
#endif
    return PercorsoArchivioUtente(QProcessEnvironment::systemEnvironment(), QDir::homePath(), sistema);
}
