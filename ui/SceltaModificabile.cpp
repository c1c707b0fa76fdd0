#include "ui/SceltaModificabile.h"

#include <QComboBox>
#include <QLineEdit>

void PreparaScelta(QComboBox* scelta)
{
    scelta->setEditable(true);
    scelta->setInsertPolicy(QComboBox::NoInsert);
    scelta->setCompleter(nullptr);
    // QComboBox matches the typed text against its items when editing ends and
    // then reports an activation: typing must never count as a pick.
    QObject::disconnect(scelta->lineEdit(), SIGNAL(editingFinished()), scelta, nullptr);
}

void AggiungiOrdinato(QComboBox* scelta, const QString& voce)
{
    int posto = 0;
    while (posto < scelta->count() &&
           QString::compare(scelta->itemText(posto), voce, Qt::CaseInsensitive) <= 0) {
        ++posto;
    }
    scelta->insertItem(posto, voce);
}

void MostraTesto(QComboBox* scelta, const QString& testo)
{
    const int indice = scelta->findText(testo, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (indice >= 0) {
        scelta->setCurrentIndex(indice);
    }
    scelta->setEditText(testo);
}
