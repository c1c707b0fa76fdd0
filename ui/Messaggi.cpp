#include "ui/Messaggi.h"

#include <QFileDialog>
#include <QMessageBox>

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

QString MessaggiQt::ChiediFilePdf(QWidget* finestra, const QString& proposto)
{
    QFileDialog dialogo(finestra, QStringLiteral("Salva la pagina come PDF"), proposto,
                        QStringLiteral("Documenti PDF (*.pdf)"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    dialogo.setWindowModality(Qt::ApplicationModal);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialogo.selectedFiles().constFirst();
}
