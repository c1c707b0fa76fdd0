#pragma once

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
    // Call at the end of the constructor, once the design is set up.
    void FissaDimensioni(int larghezzaPx, int altezzaPx);
    // The same for a screen whose contents scroll: no larger than the
    // display leaves room for (a scaled display has fewer pixels).
    void FissaDimensioniEntro(int larghezzaPx, int altezzaPx);
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    Procedura& m_procedura;

private:
    bool m_primaVolta = true;
};
