#include "Percorso.h"

#include "Procedura.h"
#include "Valutazione.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <sqlite3.h>

void MessaggiMuti::Mostra(QWidget*, Icona, const QString& titolo, const QString& testo)
{
    ++mostrati;
    ultimo = titolo + QStringLiteral(": ") + testo;
}

RisultatoStampa StampaSuPdf::StampaSullaPredefinita(const PaginaReport& pagina)
{
    if (!SalvaPdf(pagina, m_percorso)) {
        return {EsitoStampa::Fallita, QStringLiteral("PDF"), QStringLiteral("file non scritto")};
    }
    return {EsitoStampa::Stampata, QStringLiteral("PDF"), {}};
}

bool StampaSuPdf::SalvaPdf(const PaginaReport& pagina, const QString& percorso)
{
    QPrinter stampante(QPrinter::HighResolution);
    PreparaPdf(stampante, percorso);
    const bool ok = DisegnaPagina(stampante, pagina);
    pagine += ok ? 1 : 0;
    return ok;
}

QString ArchivioConDensita(const QString& archivio, const QString& cartella)
{
    const QString copia = QDir(cartella).filePath(QStringLiteral("Comuni.flg"));
    QFile::remove(copia);
    if (!QFile::copy(archivio, copia)) {
        return {};
    }
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    bool ok =
        sqlite3_open_v2(copia.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "UPDATE Comuni SET INDICE = 2.5 WHERE INDICE IS NULL OR INDICE = 0 OR INDICE = ''",
                     nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    return ok ? copia : QString();
}

namespace {

struct Passo
{
    Schermata attesa; // the screen that must be open before the click
    const char* bottone;
};

QString Nome(Schermata s)
{
    static const char* const nomi[] = {"frmCopy",    "frmInfo", "frmDimensioni", "frmPosiz", "frmComuni",
                                       "frmComuni2", "frmTipo", "frmRisultato",  "frmStampa"};
    return QString::fromLatin1(nomi[static_cast<int>(s)]);
}

} // namespace

QString PercorsoCompleto(const QString& archivio, StampaSuPdf& stampa, OsservatoreDisegno& disegni)
{
    Valutazione record;
    MessaggiMuti messaggi;
    Procedura procedura(record, messaggi, Ambiente{archivio, &stampa});
    procedura.Avvia();

    const Passo passi[] = {
        {Schermata::Copy, "Command1"},        {Schermata::Info, "cmdOk"},
        {Schermata::Dimensioni, "cmdAvanti"}, {Schermata::Posiz, "cmdAvanti"},
        {Schermata::Comuni, "cmdAvanti"},     {Schermata::Tipo, "cmdAvanti"},
        {Schermata::Risultato, "cmdStampa"},  {Schermata::Stampa, "cmdStampa"},
        {Schermata::Stampa, "cmdFine"},
    };
    for (const Passo& p : passi) {
        QWidget* schermo = procedura.Aperta();
        if (procedura.Corrente() != p.attesa || !schermo) {
            return QStringLiteral("expected %1 open; last message: %2").arg(Nome(p.attesa), messaggi.ultimo);
        }
        if (!disegni.Attendi(schermo)) {
            return QStringLiteral("%1 never painted").arg(Nome(p.attesa));
        }
        if (p.attesa == Schermata::Dimensioni) {
            for (const char* campo : {"txtAlt", "txtLun", "txtLar"}) {
                auto* riga = schermo->findChild<QLineEdit*>(QString::fromLatin1(campo));
                if (!riga) {
                    return QStringLiteral("no %1").arg(QLatin1String(campo));
                }
                QTest::keyClicks(riga, QStringLiteral("10"));
            }
        }
        if (p.attesa == Schermata::Posiz) {
            QTest::mouseClick(schermo->findChild<QRadioButton*>(QStringLiteral("Option3")), Qt::LeftButton);
        }
        auto* b = schermo->findChild<QPushButton*>(QString::fromLatin1(p.bottone));
        if (!b) {
            return QStringLiteral("no %1 on %2").arg(QLatin1String(p.bottone), Nome(p.attesa));
        }
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (!procedura.Terminata()) {
        return QStringLiteral("the run did not end; last message: %1").arg(messaggi.ultimo);
    }
    if (stampa.pagine < 1 || !record.Nd || !record.Na) {
        return QStringLiteral("no page printed; last message: %1").arg(messaggi.ultimo);
    }
    return {};
}
