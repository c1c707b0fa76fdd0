#include "ui/Schermo.h"

#include "ui/Comportamenti.h"
#include "ui/Conservazione.h"
#include "ui/Messaggi.h"
#include "ui/Procedura.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <functional>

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
    const QSize posto = Posto();
    FissaDimensioni(qMin(larghezzaPx, posto.width()), qMin(altezzaPx, posto.height()));
}

void MostraNellArea(QScrollArea* area, QWidget* controllo)
{
    const QWidget* contenuto = area->widget();
    const QPoint inizio = controllo->mapTo(contenuto, QPoint());
    const int mezzaLarghezza = qMin(controllo->width(), area->viewport()->width() - 32) / 2;
    const int mezzaAltezza = controllo->height() / 2;
    area->ensureVisible(inizio.x() + mezzaLarghezza, inizio.y() + mezzaAltezza, mezzaLarghezza,
                        mezzaAltezza + 8);
}

QSize Schermo::Posto()
{
    QRect posto(0, 0, 1280, 1024);
    if (const QScreen* video = QGuiApplication::primaryScreen()) {
        posto = video->availableGeometry();
    }
    // The window manager's title bar and borders.
    return {posto.width() - 16, posto.height() - 48};
}

QSize Schermo::ScorriSeNonEntra(QSize dimensioni, const QList<QWidget*>& sotto)
{
    const QSize posto = Posto();
    if (dimensioni.width() <= posto.width() && dimensioni.height() <= posto.height()) {
        return dimensioni;
    }
    int riga = dimensioni.height();
    for (const QWidget* w : sotto) {
        riga = qMin(riga, w->y());
    }
    auto* contenuto = new QWidget;
    contenuto->setObjectName(QStringLiteral("Contenuto"));
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!sotto.contains(w) && !w->isWindow()) {
            w->setParent(contenuto);
        }
    }
    contenuto->resize(dimensioni.width(), riga);
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("scrContenuto"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(contenuto);
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int pulsanti = dimensioni.height() - riga;
    int larghezza = dimensioni.width();
    int altezza = riga;
    if (altezza + pulsanti > posto.height()) {
        altezza = posto.height() - pulsanti;
        larghezza += barra;
    }
    if (larghezza > posto.width()) {
        larghezza = posto.width();
        altezza = qMin(altezza + barra, posto.height() - pulsanti);
    }
    area->setGeometry(0, 0, larghezza, altezza);
    area->lower();
    for (QWidget* w : sotto) {
        const int x = w->x() > dimensioni.width() / 2 ? w->x() + larghezza - dimensioni.width() : w->x();
        w->move(x, w->y() - riga + altezza);
    }
    // The control with the focus is always in view, however it got there.
    // The control with the focus is always in view, however it got there: its
    // left part where it is wider than the view (its text begins there).
    connect(qApp, &QApplication::focusChanged, area, [area, contenuto](QWidget*, QWidget* ora) {
        if (ora && contenuto->isAncestorOf(ora)) {
            MostraNellArea(area, ora);
        }
    });
    return {larghezza, altezza + pulsanti};
}

void Schermo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_primaVolta) {
        m_primaVolta = false;
        AggiornaTitolo(m_procedura, this);
        PreparaScorciatoie();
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

void Schermo::PreparaScorciatoie()
{
    const auto premi = [this](const char* nome) {
        auto* bottone = findChild<QPushButton*>(QString::fromLatin1(nome));
        if (bottone && bottone->isVisibleTo(this) && bottone->isEnabled()) {
            bottone->click();
            return true;
        }
        return false;
    };
    const auto scorciatoia = [this](const QKeySequence& tasti, std::function<void()> azione) {
        auto* s = new QShortcut(tasti, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, std::move(azione));
    };
    scorciatoia(QKeySequence::Save, [premi] { premi("cmdSalvaValutazione"); });
    scorciatoia(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this, premi] {
        m_salvaConNome = true;
        premi("cmdSalvaValutazione");
        m_salvaConNome = false;
    });
    scorciatoia(QKeySequence::Print, [premi] { premi("cmdStampa"); });
    scorciatoia(QKeySequence::Open, [this, premi] {
        if (!premi("cmdApriValutazione")) {
            const QString percorso = m_procedura.Avvisi().ChiediValutazioneDaAprire(this);
            if (!percorso.isEmpty()) {
                ApriValutazione(m_procedura, percorso, this);
            }
        }
    });
}

void Schermo::closeEvent(QCloseEvent* e)
{
    // The close box of the open screen leaves the program, asking first
    // about unsaved changes; the user may stay.
    if (!property("folgo_chiusa").toBool() && this == m_procedura.Aperta() &&
        !EsciDalProgramma(m_procedura, this)) {
        e->ignore();
        return;
    }
    e->accept();
}
