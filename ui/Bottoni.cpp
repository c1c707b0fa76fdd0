#include "ui/Bottoni.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPushButton>
#include <QString>

namespace {

struct VoceBottone
{
    Bottone tipo;
    const char* figura;
    const char16_t* suggerimento;
};

constexpr VoceBottone kBottoni[] = {
    {Bottone::Avanti, ":/folgo10/avanti.png", u"Avanti"},
    {Bottone::Indietro, ":/folgo10/indietro.png", u"Indietro"},
    {Bottone::Uscita, ":/folgo10/uscita.png", u"Uscita dal programma"},
    {Bottone::Home, ":/folgo10/home.png", u"Torna al passo 1/4"},
    {Bottone::StampaRiepilogo, ":/folgo10/stampa.png", u"Stampa "},
    {Bottone::StampaDati, ":/folgo10/stampa.png", u"Stampa dati"},
    {Bottone::ComuneNonInArchivio, ":/folgo10/compasso.png", u"Comune non in archivio"},
    {Bottone::SalvaPdf, ":/folgo10/pdf.png", u"Salva come PDF"},
    {Bottone::Anteprima, ":/folgo10/anteprima.png", u"Anteprima di stampa"},
};

} // namespace

void PreparaBottone(QAbstractButton* bottone, Bottone tipo)
{
    for (const VoceBottone& voce : kBottoni) {
        if (voce.tipo != tipo) {
            continue;
        }
        const QString suggerimento = QString::fromUtf16(voce.suggerimento);
        bottone->setText(QString());
        bottone->setIcon(QIcon(QString::fromLatin1(voce.figura)));
        bottone->setIconSize(QSize(32, 32));
        bottone->setToolTip(suggerimento);
        bottone->setAccessibleName(suggerimento);
        if (auto* push = qobject_cast<QPushButton*>(bottone)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
        return;
    }
}
