#include "Schermo.h"

#include "Procedura.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

Schermo::Schermo(Procedura& procedura, Bordo bordo) : QWidget(nullptr), m_procedura(procedura)
{
    Qt::WindowFlags flags = (bordo == Bordo::Dialogo ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowIcon(QIcon(QStringLiteral(":/folgo10/icona.png")));
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void Schermo::FissaDimensioni(int larghezzaPx, int altezzaPx)
{
    setFixedSize(larghezzaPx, altezzaPx);
    if (QScreen* schermo = QGuiApplication::primaryScreen()) {
        const QRect area = schermo->availableGeometry();
        move(area.center() - QPoint(larghezzaPx / 2, altezzaPx / 2));
    }
}

void Schermo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_primaVolta) {
        m_primaVolta = false;
        // Focus to the first control of the tab order that can take it.
        if (QWidget* primo = nextInFocusChain(); primo && primo != this) {
            QWidget* w = primo;
            do {
                if (w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(Qt::TabFocusReason);
                    break;
                }
                w = w->nextInFocusChain();
            } while (w && w != primo && w != this);
        }
    }
}

void Schermo::closeEvent(QCloseEvent* e)
{
    if (!property("folgo_chiusa").toBool()) {
        m_procedura.ChiusuraDallUtente(this);
    }
    e->accept();
}
