#include "ui/Schermo.h"

#include "ui/Comportamenti.h"
#include "ui/Procedura.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>

namespace {

// A field is named, for screen readers, by the label whose buddy it is.
void NomiDalleEtichette(QWidget* schermo)
{
    for (const QLabel* etichetta : schermo->findChildren<QLabel*>()) {
        QWidget* campo = etichetta->buddy();
        if (!campo || !campo->accessibleName().isEmpty()) {
            continue;
        }
        const QString nome = etichetta->text().simplified();
        campo->setAccessibleName(nome);
        if (auto* scelta = qobject_cast<QComboBox*>(campo); scelta && scelta->lineEdit()) {
            scelta->lineEdit()->setAccessibleName(nome);
        }
    }
}

} // namespace

Schermo::Schermo(Procedura& procedura, Bordo bordo) : QWidget(nullptr), m_procedura(procedura)
{
    // The fixed-size hint gives Windows a frame without a sizing border (a
    // window manager otherwise lets the user drag it, leaving the new area
    // unpainted); on X11 the equal minimum and maximum of setFixedSize() do it.
    Qt::WindowFlags flags = (bordo == Bordo::Dialogo ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    setWindowFlags(flags);
    setWindowIcon(QIcon(QStringLiteral(":/folgo10/icona.png")));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Only the shell ends the run; a window closing never quits by itself.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void Schermo::FissaDimensioni(int larghezzaPx, int altezzaPx)
{
    setFixedSize(larghezzaPx, altezzaPx);
    // The client area is centred; the window manager adds its frame around it.
    if (QScreen* schermo = QGuiApplication::primaryScreen()) {
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(larghezzaPx, altezzaPx),
                                        schermo->availableGeometry()));
    }
}

void Schermo::FissaDimensioniEntro(int larghezzaPx, int altezzaPx)
{
    if (QScreen* schermo = QGuiApplication::primaryScreen()) {
        // Room for the window manager's frame and title bar.
        const QRect libero = schermo->availableGeometry();
        larghezzaPx = qMin(larghezzaPx, libero.width() - 16);
        altezzaPx = qMin(altezzaPx, libero.height() - 48);
    }
    FissaDimensioni(larghezzaPx, altezzaPx);
}

void Schermo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_primaVolta) {
        m_primaVolta = false;
        // Frames carry their caption on the border line, where the designs
        // expect it: the controls inside start just below it.
        for (QGroupBox* cornice : findChildren<QGroupBox*>()) {
            cornice->setStyleSheet(
                QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px;"
                               " margin-top: 6px; }"
                               "QGroupBox::title { subcontrol-origin: margin;"
                               " subcontrol-position: top left; left: 6px; padding: 0px 2px; }") +
                cornice->styleSheet());
        }
        NomiDalleEtichette(this);
        auto* filtro = new NessunaSelezioneAlTab(this);
        for (QLineEdit* testo : findChildren<QLineEdit*>()) {
            testo->installEventFilter(filtro);
        }
        // Focus to the first control of the tab order that can take it.
        if (QWidget* primo = nextInFocusChain(); primo && primo != this) {
            QWidget* w = primo;
            do {
                if (w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(Qt::OtherFocusReason);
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
