#include "ui/frmStampa.h"

#include "report/ServizioStampa.h"
#include "ui/Bottoni.h"
#include "ui/Comportamenti.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"
#include "ui/Scritte.h"
#include "ui_frmStampa.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>

namespace {

const QString kTitoloStampa = QStringLiteral("Stampa non riuscita");

QString CartellaProposta()
{
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documenti.isEmpty() ? QDir::homePath() : documenti;
}

} // namespace

frmStampa::frmStampa(Procedura& procedura) : Schermo(procedura), m_ui(std::make_unique<Ui::frmStampa>())
{
    m_ui->setupUi(this);

    for (QWidget* w : {static_cast<QWidget*>(m_ui->Label1), static_cast<QWidget*>(m_ui->txtIndirizzo),
                       static_cast<QWidget*>(m_ui->Label2), static_cast<QWidget*>(m_ui->txtTecnico)}) {
        ImpostaCarattere(w, 9.75);
    }
    m_ui->Label1->adjustSize();
    m_ui->Label2->adjustSize();

    PreparaBottone(m_ui->cmdStampa, Bottone::StampaDati);
    PreparaBottone(m_ui->cmdIndietro, Bottone::Indietro);
    PreparaBottone(m_ui->cmdFine, Bottone::Uscita);

    new CatenaInvio({m_ui->txtIndirizzo, m_ui->txtTecnico, m_ui->cmdStampa}, this);

    connect(m_ui->cmdStampa, &QPushButton::clicked, this, &frmStampa::cmdStampa_Click);
    connect(m_ui->cmdIndietro, &QPushButton::clicked, this, &frmStampa::cmdIndietro_Click);
    connect(m_ui->cmdFine, &QPushButton::clicked, this, &frmStampa::cmdFine_Click);

    const Valutazione& v = m_procedura.Record();
    m_ui->txtTecnico->setText(v.Tecnico);
    m_ui->txtIndirizzo->setText(v.Cliente);

    FissaDimensioni(518, 312);
}

frmStampa::~frmStampa() = default;

ServizioStampa& frmStampa::Servizio()
{
    return *m_procedura.Contesto().stampa;
}

void frmStampa::cmdStampa_Click()
{
    Valutazione& v = m_procedura.Record();
    v.Tecnico = m_ui->txtTecnico->text();
    v.Cliente = m_ui->txtIndirizzo->text();

    const QString oggi = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    const PaginaReport pagina = ComponiPagina(v, oggi);
    RisultatoStampa esito;
    {
        CursoreOccupato occupato(this);
        esito = Servizio().StampaSullaPredefinita(pagina);
    }
    switch (esito.esito) {
    case EsitoStampa::Stampata:
        return;
    case EsitoStampa::NessunaStampante:
        OffriPdf(pagina, QStringLiteral(
                             "Nessuna stampante predefinita è installata: la pagina non è stata stampata."));
        return;
    case EsitoStampa::Fallita: {
        QString motivo =
            QStringLiteral("La stampante predefinita \"%1\" ha segnalato un errore").arg(esito.stampante);
        if (!esito.motivo.isEmpty()) {
            motivo += QStringLiteral(" (%1)").arg(esito.motivo);
        }
        OffriPdf(pagina, motivo + QStringLiteral(": la pagina non è stata stampata."));
        return;
    }
    }
}

void frmStampa::OffriPdf(const PaginaReport& pagina, const QString& motivo)
{
    Messaggi& avvisi = m_procedura.Avvisi();
    avvisi.Mostra(
        this, Icona::Esclamazione, kTitoloStampa,
        motivo + QStringLiteral("\nNella finestra seguente si può salvare la stessa pagina come file PDF, "
                                "oppure annullare."));
    const QString proposto = QDir(CartellaProposta()).filePath(QStringLiteral("Folgo10.pdf"));
    const QString percorso = avvisi.ChiediFilePdf(this, proposto);
    if (percorso.isEmpty()) {
        return;
    }
    bool salvato = false;
    {
        CursoreOccupato occupato(this);
        salvato = Servizio().SalvaPdf(pagina, percorso);
    }
    if (!salvato) {
        avvisi.Mostra(this, Icona::Esclamazione, QStringLiteral("Salvataggio non riuscito"),
                      QStringLiteral("Impossibile scrivere il file \"%1\": la pagina non è stata salvata.")
                          .arg(QDir::toNativeSeparators(percorso)));
        return;
    }
    avvisi.Mostra(
        this, Icona::Informazione, QStringLiteral("Pagina salvata"),
        QStringLiteral("La pagina è stata salvata nel file \"%1\".").arg(QDir::toNativeSeparators(percorso)));
}

void frmStampa::cmdIndietro_Click()
{
    m_procedura.Passa(Schermata::Risultato, Ordine::ApriPoiChiudi);
}

void frmStampa::cmdFine_Click()
{
    m_procedura.Termina();
}
