#pragma once

#include "report/Pagina.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

// The page as a PDF document in memory, and its way to a file. Qt's PDF
// engine reports success even when its output device failed, so the bytes
// are checked here and written out only as a whole.

// The paper of a PDF that is not for a known printer: A4 (Letter where the
// system measures in inches), portrait, margins of a quarter inch.
QPageLayout FoglioPdf();

// The page drawn at 1200 dpi on `foglio`; empty when drawing failed or the
// document came out incomplete. Queries no printer.
QByteArray PdfDellaPagina(const PaginaReport& pagina, const QPageLayout& foglio = FoglioPdf());

// A whole PDF document: its header at the start and its end-of-file mark at the end.
bool PdfIntero(const QByteArray& pdf);

// Writes `dati` to a temporary file beside `percorso` that replaces it only
// once everything is on disk. Empty on success, else the system's reason;
// on failure nothing is left behind and an existing file is untouched.
QString ScriviFileIntero(const QByteArray& dati, const QString& percorso);
