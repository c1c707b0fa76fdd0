#pragma once

#include "core/Controlli.h"

#include <QString>

class QWidget;

// Every message of the program goes through here: a modal box with a title,
// one icon and a single OK button. Tests put a recorder in its place.
class Messaggi
{
public:
    virtual ~Messaggi() = default;
    virtual void Mostra(QWidget* finestra, Icona icona, const QString& titolo, const QString& testo) = 0;
    // Save dialog for the report as PDF; an empty text when the user cancels.
    virtual QString ChiediFilePdf(QWidget* finestra, const QString& proposto) = 0;
};

class MessaggiQt final : public Messaggi
{
public:
    void Mostra(QWidget* finestra, Icona icona, const QString& titolo, const QString& testo) override;
    QString ChiediFilePdf(QWidget* finestra, const QString& proposto) override;
};
