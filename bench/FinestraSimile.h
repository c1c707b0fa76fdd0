#pragma once

#include <QFont>
#include <QIcon>
#include <QList>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

// What a window holds, taken from a screen once: its labels, buttons, option
// buttons, frames, text boxes, drop-down lists and list boxes with their
// texts, items, fonts, colours, style sheets, pictures and places. Built
// again with plain Qt widgets and no program code, it is the like-for-like
// reference for a screen: same content, none of the program's own work.
class FinestraSimile final
{
public:
    explicit FinestraSimile(const QWidget* modello);

    // A new top-level window with that content, not yet shown.
    QWidget* Costruisci() const;

private:
    enum class Tipo
    {
        Etichetta,
        Bottone,
        Opzione,
        Cornice,
        Riga,
        Scelta,
        Elenco,
        Altro
    };
    struct Pezzo
    {
        Tipo tipo = Tipo::Altro;
        int genitore = -1; // index in m_pezzi, -1 for the window
        QRect posto;
        QString testo;
        QStringList voci;
        int corrente = -1;
        QFont carattere;
        QPalette colori;
        QString foglioStile;
        QPixmap figura;
        QIcon icona;
        QSize misuraIcona;
        Qt::Alignment allineamento;
        bool aCapo = false;
        bool acceso = false; // checked, enabled, editable: as the kind has it
        bool abilitato = true;
    };
    QString m_titolo;
    QIcon m_icona;
    Qt::WindowFlags m_bandiere;
    QSize m_dimensioni;
    QPoint m_posizione;
    QFont m_carattere;
    QList<Pezzo> m_pezzi;
};
