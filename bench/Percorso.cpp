#include "bench/Percorso.h"

#include "core/Valutazione.h"
#include "tests/kit/RegistratoreMessaggi.h"
#include "ui/Procedura.h"
#include "ui/Schermate.h"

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

QString PercorsoCompleto(const QString& archivio, StampaFinta& stampa, OsservatoreDisegno& disegni)
{
    Valutazione record;
    RegistratoreMessaggi messaggi;
    Procedura procedura(record, messaggi, Ambiente{archivio, &stampa}, CreaSchermata);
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
            return QStringLiteral("expected %1 open; last message: %2")
                .arg(Nome(p.attesa), messaggi.Ultimo());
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
        return QStringLiteral("the run did not end; last message: %1").arg(messaggi.Ultimo());
    }
    if (stampa.pagine.isEmpty() || !record.Nd || !record.Na) {
        return QStringLiteral("no page printed; last message: %1").arg(messaggi.Ultimo());
    }
    return {};
}
