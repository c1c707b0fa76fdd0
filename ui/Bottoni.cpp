#include "ui/Bottoni.h"

#include "core/Avvisi.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <utility>

namespace {

struct VoceBottone
{
    Bottone tipo;
    const char* figura;
    QString (*suggerimento)();
};

const VoceBottone kBottoni[] = {
    {Bottone::Avanti, ":/folgo10/avanti.png", [] { return QStringLiteral("Avanti"); }},
    {Bottone::Indietro, ":/folgo10/indietro.png", [] { return QStringLiteral("Indietro"); }},
    {Bottone::Uscita, ":/folgo10/uscita.png", [] { return QStringLiteral("Uscita dal programma"); }},
    {Bottone::Home, ":/folgo10/home.png", [] { return QStringLiteral("Torna al passo 1/4"); }},
    {Bottone::StampaRiepilogo, ":/folgo10/stampa.png", [] { return QStringLiteral("Stampa "); }},
    {Bottone::StampaDati, ":/folgo10/stampa.png", [] { return QStringLiteral("Stampa dati"); }},
    {Bottone::ComuneNonInArchivio, ":/folgo10/compasso.png", NomeComuneNonInArchivio},
    {Bottone::SalvaPdf, ":/folgo10/pdf.png", [] { return QStringLiteral("Salva come PDF"); }},
    {Bottone::Anteprima, ":/folgo10/anteprima.png", [] { return QStringLiteral("Anteprima di stampa"); }},
    {Bottone::RischioR1, ":/folgo10/rischio.png",
     [] { return QStringLiteral("Rischio R1 secondo CEI EN 62305-2"); }},
    {Bottone::Rischio2024, ":/folgo10/rischio2024.png",
     [] { return QStringLiteral("Rischio secondo CEI EN IEC 62305-2 (edizione 2024)"); }},
    {Bottone::SalvaValutazione, ":/folgo10/salva.png", [] { return QStringLiteral("Salva valutazione"); }},
    {Bottone::ApriValutazione, ":/folgo10/apri.png", [] { return QStringLiteral("Apri valutazione…"); }},
    {Bottone::ValutazioniPrecedenti, ":/folgo10/cronologia.png",
     [] { return QStringLiteral("Valutazioni precedenti"); }},
    {Bottone::EsportaOdt, ":/folgo10/odt.png",
     [] { return QStringLiteral("Esporta per Writer/Word (.odt)"); }},
    {Bottone::ImportaDensita, ":/folgo10/apri.png",
     [] { return QStringLiteral("Importa densità da file…"); }},
};

// The picture as drawn for each scale of the display (name.png, name@1.5x.png,
// name@2x.png), so it is never blown up from its small size.
QIcon IconaNitida(const QString& figura)
{
    QIcon icona;
    const QString radice = figura.chopped(4); // without ".png"
    for (const auto& [suffisso, scala] : {std::pair{"", 1.0}, {"@1.5x", 1.5}, {"@2x", 2.0}}) {
        QPixmap pixmap(radice + QLatin1String(suffisso) + QStringLiteral(".png"));
        if (pixmap.isNull()) {
            continue;
        }
        pixmap.setDevicePixelRatio(scala);
        icona.addPixmap(pixmap);
    }
    return icona;
}

} // namespace

void PreparaBottone(QAbstractButton* bottone, Bottone tipo)
{
    for (const VoceBottone& voce : kBottoni) {
        if (voce.tipo != tipo) {
            continue;
        }
        const QString suggerimento = voce.suggerimento();
        bottone->setText(QString());
        const QString figura = QString::fromLatin1(voce.figura);
        bottone->setIcon(IconaNitida(figura));
        // At its own size: on a scaled display the picture drawn for that
        // scale then fills its place pixel for pixel.
        bottone->setIconSize(QPixmap(figura).size());
        bottone->setToolTip(suggerimento);
        bottone->setAccessibleName(suggerimento);
        if (auto* push = qobject_cast<QPushButton*>(bottone)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
        return;
    }
}
