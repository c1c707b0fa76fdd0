/*
 * Picks the save dialog's starting folder by testing candidates in order; the home folder, the
 * last resort, is returned untested.
 */
#include "ui/CartellaPdf.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool Usabile(const QString& cartella)
{
    if (cartella.isEmpty()) {
        return false;
    }
    const QFileInfo info(cartella);
    return info.isDir() && info.isWritable();
}

} // namespace

QString CartellaProposta(const QString& ultima)
{
    if (Usabile(ultima)) {
        // Tidies the path without touching the disk: "/a/b/../c" becomes "/a/c".
        return QDir::cleanPath(ultima);
    }
    // Qt names the documents folder even where it was never created.
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (Usabile(documenti)) {
        return documenti;
    }
    return QDir::homePath();
}
