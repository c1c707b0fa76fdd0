#include "ui/Ricordi.h"

#include "location/Impostazioni.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"

QString Ricordato(const Procedura& procedura, const QString& chiave)
{
    const Impostazioni* impostazioni = procedura.Contesto().impostazioni;
    return impostazioni ? impostazioni->Valore(chiave) : QString();
}

void Ricorda(Procedura& procedura, QWidget* schermo, const QString& chiave, const QString& valore)
{
    Impostazioni* impostazioni = procedura.Contesto().impostazioni;
    if (!impostazioni) {
        return;
    }
    const Esito<> ricordato = impostazioni->Imposta(chiave, valore);
    if (!ricordato && impostazioni->DaSegnalare()) {
        procedura.Avvisi().Mostra(schermo, Icona::Esclamazione, QStringLiteral("Impostazioni non salvate"),
                                  ricordato.Motivo() +
                                      QStringLiteral("\nIl lavoro in corso non ne risente, ma alla prossima "
                                                     "apertura il programma non lo ritroverà."));
    }
}
