/*
 * Builds the objects through which the accessibility framework reads the keys, the display and the
 * tool buttons. Install registers Factory, which picks Key, ToolButton or Display for a widget.
 * These objects keep no copy of what they report: each query reads the live widget or face, and an
 * action runs the handlers that the mouse press and release use. DisplayChanged and SelectChanged
 * go the other way, sending an event when a reader is listening.
 */
#include "face/FaceAccessible.h"

#include <QAccessibleWidget>

#include "face/CalcContainer.h"
#include "face/FaceCanvas.h"
#include "face/KbdKeyMaster.h"
#include "face/KeyFunctionNames.h"
#include "face/ReadOnlyText.h"
#include "face/ReaderEvents.h"
#include "face/buToolMaster.h"

namespace {
// A widget that draws all it shows: what it holds is no part of what is read.
class Leaf : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    // The four child queries have to agree: a count of zero goes with no child by index or by
    // point, and -1 is the framework's answer for "not a child".
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

class Key : public Leaf {
public:
    explicit Key(KbdKeyMaster* key) : Leaf(key, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: return KeyFunctionNames::Name(key()->Index());
        // The tooltip names the computer key that types the key.
        case QAccessible::Accelerator: return key()->toolTip();
        default: return Leaf::text(t);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State st = Leaf::state();
        // Added to the base state, so that what the toolkit reports of the widget, such as hidden
        // or disabled, is kept.
        st.pressed = key()->down;
        return st;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // A press and its release, as a click on the key gives them.
    void doAction(const QString& action) override {
        // Other action names are ignored, since only the press is offered by actionNames.
        if (action != pressAction()) return;
        KbdKeyMaster* k = key();
        if (k->onMouseDown) k->onMouseDown(k->Index());
        if (k->onMouseUp) k->onMouseUp(k->Index());
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        const QString shortcut = key()->toolTip();
        // A key without a tooltip has no binding at all, rather than a list holding one empty
        // shortcut.
        if (action != pressAction() || shortcut.isEmpty()) return {};
        return {shortcut};
    }

private:
    // The cast needs no check because the constructor accepts nothing but a KbdKeyMaster.
    KbdKeyMaster* key() const { return static_cast<KbdKeyMaster*>(widget()); }
};

// The display's text is the line it was last asked to show.
class Display : public Leaf, public ReadOnlyText {
public:
    Display(QWidget* display, const CalcContainer* face) : Leaf(display, QAccessible::EditableText), face_(face) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: return QStringLiteral("Display");
        case QAccessible::Value: return Whole();
        default: return Leaf::text(t);
        }
    }
    using ReadOnlyText::text;
    QString Whole() const override { return face_->DisplayText(); }
    QAccessible::State state() const override {
        QAccessible::State st = Leaf::state();
        st.readOnly = true;
        return st;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The caller gets a bare void pointer, so it must already point at the text interface
        // base: with two base classes its address can differ from that of the object itself.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return Leaf::interface_cast(type);
    }

private:
    const CalcContainer* face_;
};

// A toggle reads as the toolkit's own toggle buttons do: a check box.
class ToolButton : public Leaf {
public:
    explicit ToolButton(buToolMaster* button) : Leaf(button, QAccessible::Button) {}

    // Asked afresh on each query, so the role follows Toggles if that is set after this object was
    // made.
    QAccessible::Role role() const override { return button()->Toggles ? QAccessible::CheckBox : QAccessible::Button; }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: return button()->bSelect ? button()->TitleSelected : button()->TitleNormal;
        case QAccessible::Description:
            return button()->Speak.isEmpty() ? Leaf::text(t) : button()->Speak;
        default: return Leaf::text(t);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State st = Leaf::state();
        st.pressed = button()->down;
        if (button()->Toggles) {
            st.checkable = true;
            st.checked = button()->bSelect;
        }
        return st;
    }
    QStringList actionNames() const override { return {button()->Toggles ? toggleAction() : pressAction()}; }
    // The owner's press, then the release.
    void doAction(const QString& action) override {
        // Both names are accepted whichever one actionNames offers.
        if (action != pressAction() && action != toggleAction()) return;
        buToolMaster* b = button();
        // The release follows only a press whose handler returned true; with no handler set,
        // nothing happens.
        if (b->onMouseDown && b->onMouseDown()) b->MouseUp();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    buToolMaster* button() const { return static_cast<buToolMaster*>(widget()); }
};

// Finds the nearest CalcContainer above the widget and returns it only if the widget is that
// face's display. Another imgCanvas, such as the keyboard picture, yields null and so is not read
// as a display.
const CalcContainer* FaceOf(QWidget* display) {
    for (QObject* o = display->parent(); o; o = o->parent())
        if (auto* face = qobject_cast<CalcContainer*>(o)) return face->Display() == display ? face : nullptr;
    return nullptr;
}

// These classes have no meta-object of their own: they are asked for as
// plain widgets.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    // Qt asks with the class names from the most derived upward; null lets it go on to other
    // factories and its own defaults.
    if (className != QLatin1String("QWidget") || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* key = dynamic_cast<KbdKeyMaster*>(widget)) return new Key(key);
    if (auto* button = dynamic_cast<buToolMaster*>(widget)) return new ToolButton(button);
    if (dynamic_cast<imgCanvas*>(widget))
        if (const CalcContainer* face = FaceOf(widget)) return new Display(widget, face);
    return nullptr;
}
}  // namespace

namespace FaceAccessible {
void Install() {
    // A static initialiser runs once, so a second call adds no second factory.
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;
}

void DisplayChanged(QWidget* display, const QString& before, const QString& now) {
    if (!ReaderEvents::Listening() || before == now) return;
    // The whole old text is replaced from position 0, even if one character differs.
    QAccessibleTextUpdateEvent event(display, 0, before, now);
    ReaderEvents::Send(event);
}

void SelectChanged(buToolMaster* button) {
    if (!ReaderEvents::Listening()) return;
    QAccessible::State changed;
    // This marks which flag changed, not its new value, which a reader gets from
    // ToolButton::state.
    changed.checked = true;
    QAccessibleStateChangeEvent event(button, changed);
    ReaderEvents::Send(event);
}
}  // namespace FaceAccessible
