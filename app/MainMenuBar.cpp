/*
 * Builds the four menus once, in the constructor, and gives every action an object name by which
 * later calls find it. Choosing a digit or decimal item runs its Event_Action, which reads the
 * number back from the caption and hands it to a replaceable function in MenuActions; the other
 * items are created here without a handler. EnableMenuItems then copies the calculator's global
 * state into the enabled and checked marks, and never writes that state itself.
 */
#include "app/MainMenuBar.h"

#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramSupport.h"
#include "engine/Settings_Vars.h"

namespace MenuActions {
// Empty functions rather than null ones: an item chosen before the application sets its own does
// nothing, where calling an unset std::function would throw.
std::function<void(std::int64_t)> digits = [](std::int64_t) {};
std::function<void(std::int64_t)> decimals = [](std::int64_t) {};
}  // namespace MenuActions

namespace {
// The caption as shown, without the mark of its access key.
std::int64_t captionNumber(const QAction* a) {
    // The caption is the only place the number is kept, so its text must stay numeric: "1&2" is
    // read as 12 and "&7" as 7.
    return ProgramSupport::TextInt(QString(a->text()).remove(QLatin1Char('&')).toStdString());
}
}  // namespace

menuDigits::menuDigits(const QString& caption, QObject* parent) : QAction(caption, parent) {
    setObjectName(QStringLiteral("mFDig"));
    setCheckable(true);
    // Connected to triggered, not toggled: setChecked in the enabling pass does not emit
    // triggered, so refreshing the check marks cannot call back into the digits function.
    connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

bool menuDigits::Event_Action() {
    MenuActions::digits(captionNumber(this));
    return true;
}

menuDecimals::menuDecimals(const QString& caption, QObject* parent) : QAction(caption, parent) {
    setObjectName(QStringLiteral("mFDecs"));
    setCheckable(true);
    connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

bool menuDecimals::Event_Action() {
    MenuActions::decimals(captionNumber(this));
    return true;
}

// The order of these calls is the order of the menus along the bar.
MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent) {
    setObjectName(QStringLiteral("MainMenuBar"));
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

// The menu and its menu action share one name. The lookups filter by type, so menu() finds the
// QMenu and item() the action that enables or shows it.
QMenu* MainMenuBar::addNamedMenu(const QString& name, const QString& caption) {
    QMenu* m = addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

QAction* MainMenuBar::addItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    return a;
}

void MainMenuBar::addSeparator(QMenu* menu, const QString& name) { menu->addSeparator()->setObjectName(name); }

void MainMenuBar::Untitled0() {
    QMenu* m = addNamedMenu(QStringLiteral("MenuFile"), QStringLiteral("&File"));
    // The roles let Qt move About, Settings and Quit into the application menu on macOS, whatever
    // their captions say; elsewhere they stay in this menu.
    addItem(m, QStringLiteral("mFileAbout"), QStringLiteral("&About..."))->setMenuRole(QAction::AboutRole);
    addSeparator(m, QStringLiteral("mFileSep3"));
    addItem(m, QStringLiteral("mFileLoad"), QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    addItem(m, QStringLiteral("mFileSave"), QStringLiteral("&Save..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    addSeparator(m, QStringLiteral("UntitledSeparator"));
    addItem(m, QStringLiteral("mFileSettings"), QStringLiteral("Se&ttings..."))->setMenuRole(QAction::PreferencesRole);
    addSeparator(m, QStringLiteral("mFileSep4"));
    addItem(m, QStringLiteral("mFileQuit"), QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q))
        ->setMenuRole(QAction::QuitRole);
}

void MainMenuBar::Untitled1() {
    QMenu* m = addNamedMenu(QStringLiteral("MenuEdit"), QStringLiteral("&Edit"));
    addItem(m, QStringLiteral("mEditUndo"), QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    addSeparator(m, QStringLiteral("mEditSep1"));
    addItem(m, QStringLiteral("mEditCopy"), QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    addItem(m, QStringLiteral("mEditPaste"), QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    addSeparator(m, QStringLiteral("mEditSep2"));
    addItem(m, QStringLiteral("mEditReset"), QStringLiteral("&Reset Calculator"));
}

void MainMenuBar::Untitled2() {
    QMenu* m = addNamedMenu(QStringLiteral("MenuView"), QStringLiteral("&View"));
    addItem(m, QStringLiteral("mViewTape"), QStringLiteral("&Paper Tape"), QKeySequence(Qt::CTRL | Qt::Key_T))
        ->setCheckable(true);
    addSeparator(m, QStringLiteral("mViewSep1"));
    addItem(m, QStringLiteral("mViewMem"), QStringLiteral("&Memory Content"), QKeySequence(Qt::CTRL | Qt::Key_M))
        ->setCheckable(true);
    addSeparator(m, QStringLiteral("mViewSep2"));
    // The three fixed sizes are checkable but form no exclusive group: the enabling pass keeps at
    // most one of them checked.
    addItem(m, QStringLiteral("mViewSmall"), QStringLiteral("Mi&nimum Size"), QKeySequence(Qt::CTRL | Qt::Key_1))
        ->setCheckable(true);
    addItem(m, QStringLiteral("mViewMedium"), QStringLiteral("M&edium Size"), QKeySequence(Qt::CTRL | Qt::Key_2))
        ->setCheckable(true);
    addItem(m, QStringLiteral("mViewLarge"), QStringLiteral("&Large Size"), QKeySequence(Qt::CTRL | Qt::Key_3))
        ->setCheckable(true);
    // Has no check mark: its scale depends on the screen and the shown panels, so there is no
    // fixed value to compare with.
    addItem(m, QStringLiteral("mViewFull"), QStringLiteral("Ma&ximum Size"));
    addSeparator(m, QStringLiteral("mViewSep3"));
    addItem(m, QStringLiteral("mViewPlus5"), QStringLiteral("&Increase Size"), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    addItem(m, QStringLiteral("mViewMinus5"), QStringLiteral("&Decrease Size"), QKeySequence(Qt::CTRL | Qt::Key_Minus));
}

void MainMenuBar::Untitled3() {
    QMenu* m = addNamedMenu(QStringLiteral("MenuFormat"), QStringLiteral("F&ormat"));
    // The name keeps the case given here while the caption is upper case: "Fix" gives mFormatFix
    // and "&FIX". Object names are matched by case, so the enabling pass must spell them the same
    // way.
    for (const char* f : {"Fix", "SCI", "ENG", "All"}) {
        const QString caption = QLatin1Char('&') + QString::fromLatin1(f).toUpper();
        addItem(m, QStringLiteral("mFormat") + QLatin1String(f), caption)->setCheckable(true);
    }
    addSeparator(m, QStringLiteral("UntitledSeparator0"));
    QMenu* dig = m->addMenu(QStringLiteral("Nº of &Digits"));
    dig->setObjectName(QStringLiteral("mFormatDigits"));
    dig->menuAction()->setObjectName(QStringLiteral("mFormatDigits"));
    QMenu* dec = m->addMenu(QStringLiteral("Nº of De&cimals"));
    dec->setObjectName(QStringLiteral("mFormatDecimals"));
    dec->menuAction()->setObjectName(QStringLiteral("mFormatDecimals"));
    // Each item's access key is its last digit; the decimals 10 to 15 have
    // none left of their own.
    for (int n = 10; n <= 16; ++n) dig->addAction(new menuDigits(QString::number(n).insert(1, QLatin1Char('&')), dig));
    // Added in counting order without gaps, because the enabling pass takes an item's position for
    // its number. An extra item or separator in either submenu would shift the check marks.
    for (int n = 0; n <= 15; ++n)
        dec->addAction(new menuDecimals(n < 10 ? QLatin1Char('&') + QString::number(n) : QString::number(n), dec));
}

// The search goes down through the menus to the submenus and returns a match of that name, so an
// item that is looked up needs a name of its own.
QAction* MainMenuBar::item(const QString& name) const { return findChild<QAction*>(name); }

QMenu* MainMenuBar::menu(const QString& name) const { return findChild<QMenu*>(name); }

// Must run before a menu opens and before a shortcut is taken, as the main window arranges: a
// disabled action ignores its shortcut too, so stale marks would block or allow the wrong command.
void MainMenuBar::EnableMenuItems(const std::function<bool()>& clipboardHasText) {
    const bool on = !Global_Variables::bOFF;
    // A name that is not found is skipped silently, so a misspelt one shows only as an item that
    // never changes.
    auto enable = [this](const char* name, bool e) {
        if (QAction* a = item(QLatin1String(name))) a->setEnabled(e);
    };
    auto check = [this](const char* name, bool c) {
        if (QAction* a = item(QLatin1String(name))) a->setChecked(c);
    };
    enable("mFileAbout", true);
    enable("mFileSettings", on);
    enable("mFileSave", on);
    enable("mFileLoad", on);
    enable("mFileQuit", true);
    enable("mEditUndo", false);
    enable("mEditCopy", on);
    enable("mEditPaste", on && clipboardHasText());
    enable("mEditReset", true);

    for (const char* name : {"mViewTape", "mViewMem", "mViewSmall", "mViewMedium", "mViewLarge", "mViewFull",
                             "mViewPlus5", "mViewMinus5"})
        enable(name, true);
    const double scale = Global_Variables::scrScale;
    check("mViewTape", Global_Variables::bWinTape);
    check("mViewMem", Global_Variables::bWinMem);
    // Compared exactly, so a scale that is merely near, such as 0.41, checks no size. A drag below
    // the smallest size is clamped to exactly 0.25 and does check Minimum Size.
    check("mViewSmall", scale == 0.25);
    check("mViewMedium", scale == 0.4);
    check("mViewLarge", scale == 0.5);

    for (const char* name : {"mFormatAll", "mFormatENG", "mFormatFix", "mFormatSCI", "mFormatDigits"})
        enable(name, true);
    // At most one of the four can match; a mode with any other spelling leaves them all unchecked.
    check("mFormatAll", Settings_Vars::fixMode == "ALL");
    check("mFormatENG", Settings_Vars::fixMode == "ENG");
    check("mFormatFix", Settings_Vars::fixMode == "FIX");
    check("mFormatSCI", Settings_Vars::fixMode == "SCI");

    // The constructor has made both submenus, so the pointers are used without a test.
    const QList<QAction*> digitItems = menu(QStringLiteral("mFormatDigits"))->actions();
    for (qsizetype i = 0; i < digitItems.size(); ++i) {
        digitItems[i]->setEnabled(true);
        // The first item stands for 10 digits: with nDigits at 12, the item at position 2 is
        // checked.
        digitItems[i]->setChecked(Settings_Vars::nDigits == i + 10);
    }
    const QList<QAction*> decimalItems = menu(QStringLiteral("mFormatDecimals"))->actions();
    for (qsizetype i = 0; i < decimalItems.size(); ++i) {
        // Fewer decimals than digits can be chosen: with 12 digits, 0 to 11 are enabled and 12 to
        // 15 greyed. At 16 digits all are enabled.
        decimalItems[i]->setEnabled(i < Settings_Vars::nDigits);
        decimalItems[i]->setChecked(Settings_Vars::nDecs == i);
    }
}

// Works on the menu's action, which is its entry in the bar; hiding the QMenu itself would only
// close its popup.
void MainMenuBar::SetMenusVisible(bool visible) {
    for (const char* name : {"MenuFile", "MenuEdit", "MenuView"}) {
        if (QMenu* m = menu(QLatin1String(name))) m->menuAction()->setVisible(visible);
    }
}
