#pragma once

#include <QList>
#include <QSize>
#include <QWidget>

class Procedura;

// Base of every screen: fixed frame without minimise/maximise, the program
// icon, centred on the display; the close box ends the program.
class Schermo : public QWidget
{
    Q_OBJECT

public:
    enum class Bordo
    {
        Singolo,
        Dialogo
    };

    Schermo(Procedura& procedura, Bordo bordo = Bordo::Singolo);

protected:
    // "Salva valutazione" reached through Ctrl+Maiusc+S: the screen's save
    // handler then asks for a name (SalvaValutazione's conNome).
    bool SalvaConNome() const { return m_salvaConNome; }
    // Call at the end of the constructor, once the design is set up.
    void FissaDimensioni(int larghezzaPx, int altezzaPx);
    // The same for a screen whose contents scroll: no larger than the
    // display leaves room for (a scaled display has fewer pixels).
    void FissaDimensioniEntro(int larghezzaPx, int altezzaPx);
    // A screen of `dimensioni` larger than the display: everything but the
    // row of buttons `sotto` goes into a scroll area, and the buttons below
    // it (those on the right stay on the right). Answers the size to fix.
    QSize ScorriSeNonEntra(QSize dimensioni, const QList<QWidget*>& sotto);
    // The room a screen has on the display, its window frame left out.
    static QSize Posto();
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    Procedura& m_procedura;

private:
    // The keyboard's shortcuts, the same on every screen: Ctrl+S and
    // Ctrl+Maiusc+S save, Ctrl+P prints (or opens the print screen), Ctrl+O
    // opens a saved assessment; each presses the screen's own button, where
    // it has one, so that it does what a click does.
    void PreparaScorciatoie();

    bool m_primaVolta = true;
    bool m_salvaConNome = false;
};

class QScrollArea;
// Scrolls `area` so that `controllo` is in view (its left part, where it is
// wider than the view).
void MostraNellArea(QScrollArea* area, QWidget* controllo);
