#include "Avvio.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

void PreparaApplicazione(QApplication& app)
{
    // The shell decides when the run ends: a close-then-open switch briefly
    // leaves no window visible.
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("Folgo10"));

    const QString sans = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), sans);
}
