#include "bench/FinestraSimile.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>

FinestraSimile::FinestraSimile(const QWidget* modello)
    : m_titolo(modello->windowTitle()), m_icona(modello->windowIcon()), m_bandiere(modello->windowFlags()),
      m_dimensioni(modello->size()), m_posizione(modello->pos()), m_carattere(modello->font())
{
    // Parents come before their children in findChildren's order. The inner
    // parts of a composite control (a list's viewport, a chooser's line edit)
    // are made by the control itself.
    QHash<const QWidget*, int> indici;
    QList<const QWidget*> composti;
    for (const QWidget* w : modello->findChildren<QWidget*>()) {
        if (std::any_of(composti.begin(), composti.end(),
                        [w](const QWidget* c) { return c->isAncestorOf(w); })) {
            continue;
        }
        Pezzo p;
        p.genitore = indici.value(w->parentWidget(), -1);
        p.posto = w->geometry();
        p.carattere = w->font();
        p.colori = w->palette();
        p.foglioStile = w->styleSheet();
        p.abilitato = w->isEnabled();
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            p.tipo = Tipo::Etichetta;
            p.testo = l->text();
            p.figura = l->pixmap();
            p.allineamento = l->alignment();
            p.aCapo = l->wordWrap();
        } else if (const auto* o = qobject_cast<const QRadioButton*>(w)) {
            p.tipo = Tipo::Opzione;
            p.testo = o->text();
            p.acceso = o->isChecked();
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            p.tipo = Tipo::Bottone;
            p.testo = b->text();
            p.icona = b->icon();
            p.misuraIcona = b->iconSize();
        } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
            p.tipo = Tipo::Cornice;
            p.testo = g->title();
        } else if (const auto* t = qobject_cast<const QLineEdit*>(w)) {
            p.tipo = Tipo::Riga;
            p.testo = t->text();
        } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            p.tipo = Tipo::Scelta;
            for (int i = 0; i < c->count(); ++i) {
                p.voci << c->itemText(i);
            }
            p.testo = c->currentText();
            p.acceso = c->isEditable();
            composti << w;
        } else if (const auto* e = qobject_cast<const QListWidget*>(w)) {
            p.tipo = Tipo::Elenco;
            for (int i = 0; i < e->count(); ++i) {
                p.voci << e->item(i)->text();
            }
            p.corrente = e->currentRow();
            p.acceso = e->uniformItemSizes();
            composti << w;
        }
        indici.insert(w, static_cast<int>(m_pezzi.size()));
        m_pezzi.append(p);
    }
}

QWidget* FinestraSimile::Costruisci() const
{
    auto* finestra = new QWidget(nullptr, m_bandiere);
    finestra->setWindowTitle(m_titolo);
    finestra->setWindowIcon(m_icona);
    finestra->setFont(m_carattere);
    finestra->setFixedSize(m_dimensioni);
    finestra->move(m_posizione);
    QList<QWidget*> fatti;
    for (const Pezzo& p : m_pezzi) {
        QWidget* genitore = p.genitore < 0 ? finestra : fatti.at(p.genitore);
        QWidget* w = nullptr;
        switch (p.tipo) {
        case Tipo::Etichetta: {
            auto* l = new QLabel(genitore);
            if (p.figura.isNull()) {
                l->setText(p.testo);
            } else {
                l->setPixmap(p.figura);
            }
            l->setAlignment(p.allineamento);
            l->setWordWrap(p.aCapo);
            w = l;
            break;
        }
        case Tipo::Bottone: {
            auto* b = new QPushButton(p.testo, genitore);
            b->setIcon(p.icona);
            b->setIconSize(p.misuraIcona);
            w = b;
            break;
        }
        case Tipo::Opzione: {
            auto* o = new QRadioButton(p.testo, genitore);
            o->setChecked(p.acceso);
            w = o;
            break;
        }
        case Tipo::Cornice:
            w = new QGroupBox(p.testo, genitore);
            break;
        case Tipo::Riga:
            w = new QLineEdit(p.testo, genitore);
            break;
        case Tipo::Scelta: {
            auto* c = new QComboBox(genitore);
            c->setEditable(p.acceso);
            c->addItems(p.voci);
            c->setEditText(p.testo);
            w = c;
            break;
        }
        case Tipo::Elenco: {
            auto* e = new QListWidget(genitore);
            e->setUniformItemSizes(p.acceso);
            e->addItems(p.voci);
            if (p.corrente >= 0) {
                e->setCurrentRow(p.corrente);
                e->scrollToItem(e->item(p.corrente));
            }
            w = e;
            break;
        }
        case Tipo::Altro:
            w = new QWidget(genitore);
            break;
        }
        w->setFont(p.carattere);
        w->setPalette(p.colori);
        if (!p.foglioStile.isEmpty()) {
            w->setStyleSheet(p.foglioStile);
        }
        w->setGeometry(p.posto);
        w->setEnabled(p.abilitato);
        fatti.append(w);
    }
    return finestra;
}
