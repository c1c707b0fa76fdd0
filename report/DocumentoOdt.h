#pragma once

#include "core/Esito.h"
#include "report/Pagina.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The printed pages as an editable text document (OpenDocument Text, for
// Writer and Word), with its styles and metadata: the rows of a table of the
// page (RigaStampa::tabella) one table, each column stop a cell; other rows
// one paragraph in their font, indented to their first column with a tab stop
// at each further one; raised texts as superscripts; a page break before each
// sheet. The paper and margins are those of the PDF (FoglioPdf).
struct DatiDocumento
{
    QString titolo;
    QString programma; // "Folgo10 1.0.0", the document's generator
    QDateTime creato = QDateTime::currentDateTime();
};

QByteArray OdtDellaPagina(const PaginaReport& pagina, const DatiDocumento& dati);

// Writes the document whole or not at all; answers the path written.
Esito<QString> EsportaOdt(const PaginaReport& pagina, const DatiDocumento& dati, const QString& percorso);
