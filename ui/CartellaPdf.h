#pragma once

#include <QString>

// Where the save dialog opens: `ultima`, the folder chosen last in this run,
// while it exists and can be written; else the documents folder when it
// exists and can be written; else the home folder.
QString CartellaProposta(const QString& ultima);
