/*
 * Gives combo boxes their own accessible interface. RendiScelteAccessibili registers Fabbrica with
 * Qt, which calls it when an object needs an interface, and a combo box then gets a
 * SceltaAccessibile wrapped around it.
 */
#include "ui/SceltaAccessibile.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

class SceltaAccessibile final : public QAccessibleWidget
{
public:
    explicit SceltaAccessibile(QComboBox* scelta) : QAccessibleWidget(scelta, QAccessible::ComboBox) {}

    QString text(QAccessible::Text quale) const override
    {
        if (quale == QAccessible::Value) {
            return Scelta()->currentText();
        }
        // The name: the accessible name, or else the text of the label whose buddy it is.
        return QAccessibleWidget::text(quale);
    }

    // The list of items, then the text field of an editable chooser.
    int childCount() const override { return Scelta()->lineEdit() ? 2 : 1; }
    // childCount, child and indexOfChild must agree on the numbering: 0 is the list, 1 the text
    // field, which exists only while the chooser is editable.
    QAccessibleInterface* child(int indice) const override
    {
        if (indice == 0) {
            return QAccessible::queryAccessibleInterface(Scelta()->view());
        }
        if (indice == 1 && Scelta()->lineEdit()) {
            return QAccessible::queryAccessibleInterface(Scelta()->lineEdit());
        }
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* figlio) const override
    {
        if (!figlio) {
            return -1;
        }
        if (figlio->object() == Scelta()->view()) {
            return 0;
        }
        if (Scelta()->lineEdit() && figlio->object() == Scelta()->lineEdit()) {
            return 1;
        }
        return -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& azione) override
    {
        if (azione == showMenuAction() || azione == pressAction()) {
            // Both actions toggle the list: a second call closes what the first one opened.
            if (Scelta()->view()->isVisible()) {
                Scelta()->hidePopup();
            } else {
                Scelta()->showPopup();
            }
            return;
        }
        QAccessibleWidget::doAction(azione);
    }

private:
    // The cast holds because the constructor takes nothing but a QComboBox.
    QComboBox* Scelta() const { return static_cast<QComboBox*>(object()); }
};

QAccessibleInterface* Fabbrica(const QString& classe, QObject* oggetto)
{
    // Qt tries the class name of the object and then those of its base classes, so a subclass of
    // QComboBox with no interface of its own also ends up here.
    if (classe == QLatin1String("QComboBox")) {
        if (auto* scelta = qobject_cast<QComboBox*>(oggetto)) {
            return new SceltaAccessibile(scelta);
        }
    }
    // A null result tells Qt to go on looking elsewhere.
    return nullptr;
}

} // namespace

void RendiScelteAccessibili()
{
    // The initialiser of a local static runs once, so PreparaScelta can call this for every
    // chooser and the factory is still installed a single time.
    static const bool fatto = [] {
        QAccessible::installFactory(Fabbrica);
        return true;
    }();
    Q_UNUSED(fatto);
}
