#include "Avvio.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>

void PreparaApplicazione(QApplication& app)
{
    // The shell decides when the run ends: a close-then-open switch briefly
    // leaves no window visible.
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("Folgo10"));
    app.setWindowIcon(QIcon(QStringLiteral(":/folgo10/icona.png")));

    // The designs use "MS Sans Serif". Liberation Sans has Arial's narrow
    // widths, close to what the designs were sized for; without it, the
    // system's own sans font.
    QString sans = QStringLiteral("Liberation Sans");
    if (!QFontDatabase::families().contains(sans)) {
        sans = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), sans);
}
