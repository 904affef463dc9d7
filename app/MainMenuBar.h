#pragma once
// The menu bar: File, Edit, View and Format, every item found by its name.
#include <QAction>
#include <QMenuBar>
#include <functional>

// The items of the "Nº of Digits" and "Nº of Decimals" submenus: each acts
// on its own caption.
class menuDigits : public QAction {
    Q_OBJECT
public:
    menuDigits(const QString& caption, QObject* parent);
    bool Event_Action();
};

class menuDecimals : public QAction {
    Q_OBJECT
public:
    menuDecimals(const QString& caption, QObject* parent);
    bool Event_Action();
};

class MainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit MainMenuBar(QWidget* parent = nullptr);

    // The menu or item of that name (a menu is found through its menu
    // action); nullptr when there is none.
    QAction* item(const QString& name) const;
    QMenu* menu(const QString& name) const;

    // The enabling pass: which items can be chosen and which are checked,
    // from the power state, the panels, the scale and the display
    // settings. The clipboard is asked only while the calculator is on.
    void EnableMenuItems(const std::function<bool()>& clipboardHasText);

    // Shows or hides the File, Edit and View menus (Format stays).
    void SetMenusVisible(bool visible);

private:
    QMenu* addNamedMenu(const QString& name, const QString& caption);
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut = {});
    void addSeparator(QMenu* menu, const QString& name);

    void Untitled0();  // File
    void Untitled1();  // Edit
    void Untitled2();  // View
    void Untitled3();  // Format
};

namespace MenuActions {
// What the digit and decimal items do with the number of their caption;
// set by the application.
extern std::function<void(std::int64_t)> digits;
extern std::function<void(std::int64_t)> decimals;
}  // namespace MenuActions
