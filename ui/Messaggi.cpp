#include "ui/Messaggi.h"

#include "file/ScritturaIntera.h"
#include "report/DocumentoPdf.h"
#include "report/ModelloStampa.h"
#include "report/ServizioStampa.h"
#include "ui/CartellaPdf.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

void MessaggiQt::Mostra(QWidget* finestra, Icona icona, const QString& titolo, const QString& testo)
{
    QMessageBox::Icon figura = QMessageBox::Information;
    switch (icona) {
    case Icona::Stop:
        figura = QMessageBox::Critical;
        break;
    case Icona::Esclamazione:
        figura = QMessageBox::Warning;
        break;
    case Icona::Informazione:
        figura = QMessageBox::Information;
        break;
    }
    QMessageBox box(figura, titolo, testo, QMessageBox::Ok, finestra);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

QString MessaggiQt::ChiediFilePdf(QWidget* finestra, const QString& nome)
{
    const QString cartella = CartellaProposta(m_ultimaCartella);
    QFileDialog dialogo(finestra, QStringLiteral("Salva la pagina come PDF"), QDir(cartella).filePath(nome),
                        QStringLiteral("Documenti PDF (*.pdf)"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    dialogo.setWindowModality(Qt::ApplicationModal);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        return QString();
    }
    const QString scelto = dialogo.selectedFiles().constFirst();
    m_ultimaCartella = QFileInfo(scelto).absolutePath();
    return scelto;
}

bool MessaggiQt::MostraAnteprima(QWidget* finestra, const PaginaReport& pagina)
{
    // A PDF printer never asks the print service, which may not answer; the
    // paper is the one "Salva PDF" writes.
    QPrinter foglio(QPrinter::HighResolution);
    foglio.setOutputFormat(QPrinter::PdfFormat);
    foglio.setPageLayout(FoglioPdf());
    foglio.setDocName(QStringLiteral("Folgo10"));

    QDialog anteprima(finestra);
    anteprima.setObjectName(QStringLiteral("frmAnteprima"));
    anteprima.setWindowTitle(QStringLiteral("Anteprima di stampa"));
    anteprima.setWindowModality(Qt::ApplicationModal);
    auto* barra = new QToolBar(&anteprima);
    barra->setObjectName(QStringLiteral("barraAnteprima"));
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Short words, so the whole bar fits even a narrow window at scale 2.
    auto* vista = new QPrintPreviewWidget(&foglio, &anteprima);
    vista->setObjectName(QStringLiteral("vistaAnteprima"));
    QObject::connect(vista, &QPrintPreviewWidget::paintRequested, &anteprima,
                     [&pagina](QPrinter* p) { DisegnaPagina(static_cast<QPagedPaintDevice&>(*p), pagina); });
    bool stampa = false;
    QObject::connect(barra->addAction(QStringLiteral("Stampa dati")), &QAction::triggered, &anteprima,
                     [&anteprima, &stampa] {
                         stampa = true;
                         anteprima.accept();
                     });
    barra->addSeparator();
    QObject::connect(barra->addAction(QStringLiteral("Pagina")), &QAction::triggered, vista,
                     &QPrintPreviewWidget::fitInView);
    QObject::connect(barra->addAction(QStringLiteral("Larghezza")), &QAction::triggered, vista,
                     &QPrintPreviewWidget::fitToWidth);
    QAction* piu = barra->addAction(QStringLiteral("+"));
    piu->setToolTip(QStringLiteral("Ingrandisci"));
    QObject::connect(piu, &QAction::triggered, vista, [vista] { vista->zoomIn(); });
    QAction* meno = barra->addAction(QStringLiteral("−"));
    meno->setToolTip(QStringLiteral("Riduci"));
    QObject::connect(meno, &QAction::triggered, vista, [vista] { vista->zoomOut(); });
    barra->addSeparator();
    QObject::connect(barra->addAction(QStringLiteral("Chiudi")), &QAction::triggered, &anteprima,
                     &QDialog::reject);

    auto* colonna = new QVBoxLayout(&anteprima);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(barra);
    colonna->addWidget(vista, 1);

    // The whole page in view at a readable size: nine tenths of the screen's
    // height, the paper's proportions, never narrower than the whole toolbar.
    QScreen* schermo = finestra && finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
    const QRect area = schermo ? schermo->availableGeometry() : QRect(0, 0, 800, 600);
    const QSizeF carta = foglio.pageLayout().fullRect(QPageLayout::Point).size();
    const int alto = area.height() * 9 / 10;
    // Measured once the style has been applied: before, the buttons read narrower.
    anteprima.ensurePolished();
    for (QWidget* w : barra->findChildren<QWidget*>()) {
        w->ensurePolished();
    }
    colonna->activate();
    const int barraLarga = barra->sizeHint().width() + 2 * barra->layout()->contentsMargins().left();
    const int largo = qMin(area.width(), qMax(barraLarga, int(alto * carta.width() / carta.height())));
    anteprima.setMinimumWidth(qMin(area.width(), barraLarga));
    anteprima.resize(largo, alto);
    vista->setZoomMode(QPrintPreviewWidget::FitInView);
    anteprima.exec();
    return stampa;
}

QString MessaggiQt::ChiediFileDaSalvare(QWidget* finestra, const QString& nome, const QString& titolo,
                                        const QString& filtro)
{
    const QString cartella = CartellaProposta(m_ultimaCartella);
    QFileDialog dialogo(finestra, titolo, QDir(cartella).filePath(nome), filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setDefaultSuffix(QFileInfo(nome).suffix());
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    dialogo.setWindowModality(Qt::ApplicationModal);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        return QString();
    }
    const QString scelto = dialogo.selectedFiles().constFirst();
    m_ultimaCartella = QFileInfo(scelto).absolutePath();
    return scelto;
}

bool MessaggiQt::ChiediSeSostituire(QWidget* finestra, const QString& file)
{
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("File esistente"),
        QStringLiteral("Il file \"%1\" esiste già. Sostituirlo?").arg(QDir::toNativeSeparators(file)),
        QMessageBox::NoButton, finestra);
    QPushButton* sostituisci = box.addButton(QStringLiteral("&Sostituisci"), QMessageBox::AcceptRole);
    box.setDefaultButton(box.addButton(QStringLiteral("&Annulla"), QMessageBox::RejectRole));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return box.clickedButton() == sostituisci;
}

bool DecidiSostituzione(Messaggi& avvisi, QWidget* finestra, const QString& percorso)
{
    if (!QFileInfo(percorso).exists() && !QFileInfo(percorso).isSymLink()) {
        return true;
    }
    // The writer's own rule, asked before its question, so the user is never
    // asked to confirm a replacement that would then be refused.
    if (const Esito<> permessa = SostituzionePermessa(percorso); !permessa) {
        avvisi.Mostra(finestra, Icona::Esclamazione, QStringLiteral("File non sostituibile"),
                      QStringLiteral("%1.\nNella finestra seguente si può scegliere un'altra cartella o un "
                                     "altro nome, oppure annullare.")
                          .arg(permessa.Motivo()));
        return false;
    }
    return avvisi.ChiediSeSostituire(finestra, percorso);
}

QString MessaggiQt::ChiediFileDaAprire(QWidget* finestra, const QString& titolo, const QString& filtro)
{
    QFileDialog dialogo(finestra, titolo, CartellaProposta(m_ultimaCartella), filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setWindowModality(Qt::ApplicationModal);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        return QString();
    }
    const QString scelto = dialogo.selectedFiles().constFirst();
    m_ultimaCartella = QFileInfo(scelto).absolutePath();
    return scelto;
}

QString MessaggiQt::ChiediFileDensita(QWidget* finestra)
{
    return ChiediFileDaAprire(finestra, QStringLiteral("Importa densità da file"),
                              QStringLiteral("Tabelle CSV (*.csv);;Tutti i file (*)"));
}

QString MessaggiQt::ChiediValutazioneDaAprire(QWidget* finestra)
{
    return ChiediFileDaAprire(finestra, QStringLiteral("Apri valutazione"),
                              QStringLiteral("Valutazioni di Folgo10 (*.folgo10)"));
}

std::optional<DensitaDigitata> MessaggiQt::ChiediDensita(QWidget* finestra, Icona icona,
                                                         const QString& titolo, const QString& testo)
{
    QDialog dialogo(finestra);
    dialogo.setObjectName(QStringLiteral("frmDensitaMancante"));
    dialogo.setWindowTitle(titolo);
    dialogo.setWindowModality(Qt::ApplicationModal);
    auto* colonna = new QVBoxLayout(&dialogo);
    auto* riga = new QHBoxLayout;
    auto* figura = new QLabel(&dialogo);
    const QStyle::StandardPixmap pixmap = icona == Icona::Stop           ? QStyle::SP_MessageBoxCritical
                                          : icona == Icona::Esclamazione ? QStyle::SP_MessageBoxWarning
                                                                         : QStyle::SP_MessageBoxInformation;
    figura->setPixmap(dialogo.style()->standardIcon(pixmap).pixmap(32, 32));
    figura->setAlignment(Qt::AlignTop);
    riga->addWidget(figura);
    auto* messaggio = new QLabel(testo + QStringLiteral("\n\nSe la densità è nota (per esempio da un "
                                                        "certificato), digitarla ora: sarà memorizzata "
                                                        "nell'archivio dell'utente per questo comune."),
                                 &dialogo);
    messaggio->setObjectName(QStringLiteral("lblMessaggio"));
    messaggio->setWordWrap(true);
    riga->addWidget(messaggio, 1);
    colonna->addLayout(riga);

    auto* campi = new QFormLayout;
    auto* valore = new QLineEdit(&dialogo);
    valore->setObjectName(QStringLiteral("txtDensita"));
    valore->setAccessibleName(QStringLiteral("Densità di fulmini (fulmini all'anno al km²)"));
    valore->setMaxLength(20);
    auto* fonte = new QLineEdit(&dialogo);
    fonte->setObjectName(QStringLiteral("txtFonte"));
    fonte->setAccessibleName(QStringLiteral("Fonte della densità (facoltativa)"));
    fonte->setPlaceholderText(QStringLiteral("per esempio: CEI ProDiS, certificato n. 123 del 2026-11-30"));
    fonte->setMaxLength(200);
    campi->addRow(QStringLiteral("&Densità (fulmini/km² anno):"), valore);
    campi->addRow(QStringLiteral("&Fonte (facoltativa):"), fonte);
    colonna->addLayout(campi);

    auto* bottoni = new QDialogButtonBox(&dialogo);
    QPushButton* memorizza = bottoni->addButton(QStringLiteral("&Memorizza"), QDialogButtonBox::AcceptRole);
    memorizza->setObjectName(QStringLiteral("cmdMemorizza"));
    memorizza->setAccessibleName(QStringLiteral("Memorizza la densità"));
    memorizza->setDefault(true);
    QPushButton* annulla = bottoni->addButton(QStringLiteral("&Annulla"), QDialogButtonBox::RejectRole);
    annulla->setObjectName(QStringLiteral("cmdAnnulla"));
    annulla->setAccessibleName(QStringLiteral("Annulla"));
    QObject::connect(bottoni, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(bottoni, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    colonna->addWidget(bottoni);
    valore->setFocus(Qt::OtherFocusReason);
    dialogo.resize(qMax(dialogo.sizeHint().width(), 520), dialogo.sizeHint().height());

    if (dialogo.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return DensitaDigitata{valore->text(), fonte->text()};
}

RispostaUscita MessaggiQt::ChiediSeSalvare(QWidget* finestra, const QString& file)
{
    QMessageBox domanda(QMessageBox::Question, QStringLiteral("Modifiche non salvate"),
                        file.isEmpty()
                            ? QStringLiteral("La valutazione non è stata salvata. Salvarla prima di uscire?")
                            : QStringLiteral("Le modifiche alla valutazione \"%1\" non sono state salvate. "
                                             "Salvarle prima di uscire?")
                                  .arg(file),
                        QMessageBox::NoButton, finestra);
    QPushButton* salva = domanda.addButton(QStringLiteral("&Salva"), QMessageBox::AcceptRole);
    QPushButton* esci = domanda.addButton(QStringLiteral("&Non salvare"), QMessageBox::DestructiveRole);
    QPushButton* resta = domanda.addButton(QStringLiteral("&Annulla"), QMessageBox::RejectRole);
    domanda.setDefaultButton(salva);
    domanda.setEscapeButton(resta);
    domanda.exec();
    if (domanda.clickedButton() == salva) {
        return RispostaUscita::Salva;
    }
    return domanda.clickedButton() == esci ? RispostaUscita::NonSalvare : RispostaUscita::Resta;
}
