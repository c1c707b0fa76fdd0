#include "Messaggi.h"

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
