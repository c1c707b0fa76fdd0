#pragma once

#include "ui/Messaggi.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Records every message box instead of showing it; an optional hook runs at
// each call (while the box would be open).
class RegistratoreMessaggi final : public Messaggi
{
public:
    struct Voce
    {
        Icona icona;
        QString titolo;
        QString testo;
        QString finestra; // objectName of the screen that showed it
    };

    void Mostra(QWidget* finestra, Icona icona, const QString& titolo, const QString& testo) override;
    QString ChiediFilePdf(QWidget* finestra, const QString& proposto) override;

    QList<Voce> voci;
    // "title: text" of the last box, or an empty text.
    QString Ultimo() const;
    std::function<void(const Voce&)> allaChiamata;

    // Save dialogs asked for (the proposed names), and the answer each one gives:
    // empty means the user cancelled.
    QStringList fileChiesti;
    QString filePdf;
};
