#include "settings/PopUpAccessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

namespace {
class PopUp : public QAccessibleWidget {
public:
    explicit PopUp(QComboBox* pop) : QAccessibleWidget(pop, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return pop()->currentText();
        return QAccessibleWidget::text(t);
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
    return pop && !pop->accessibleName().isEmpty() ? new PopUp(pop) : nullptr;
}
}  // namespace

namespace PopUpAccessible {
void Install() {
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;
}
}  // namespace PopUpAccessible
