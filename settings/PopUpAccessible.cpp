/*
 * Gives combo boxes that carry an accessible name an accessibility interface of their own. Install
 * registers Factory with Qt, which consults it when an interface is needed; Factory returns a
 * PopUp for a named box and null for other objects, which leaves those to Qt. PopUp reads its
 * answers from the live widget, so they follow the current item.
 */
#include "settings/PopUpAccessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

#include "face/ReadOnlyText.h"

namespace {
// The item it shows is also its text, where a reader looks for what a
// pop-up shows.
class PopUp : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit PopUp(QComboBox* pop) : QAccessibleWidget(pop, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Whole();
        return QAccessibleWidget::text(t);
    }
    using ReadOnlyText::text;
    QString Whole() const override { return pop()->currentText(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast comes before the conversion to void*, because with two base classes the text
        // part can lie at another address than the object itself.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    // The list of its items, as it opens.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(pop()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == pop()->view() ? 0 : -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) pop()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* pop() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className != QLatin1String("QComboBox")) return nullptr;
    auto* pop = qobject_cast<QComboBox*>(object);
    // The name is tested only here, so it has to be set before the interface is first asked for.
    return pop && !pop->accessibleName().isEmpty() ? new PopUp(pop) : nullptr;
}
}  // namespace

namespace PopUpAccessible {
void Install() {
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;
}
}  // namespace PopUpAccessible
