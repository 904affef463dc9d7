/*
 * Checks the main menu bar: its captions and their order, the access keys, and which items are
 * enabled, checked or visible for a given calculator state. The tests set the global settings and
 * then call pass, which runs EnableMenuItems; the items follow the settings only through such a
 * call, so a changed setting needs a new pass before it is looked at. The clipboard is handed in
 * as a function, which lets a test count how often it is asked. Items are found by name, so their
 * captions can be checked apart from that.
 */
#include <QMenu>
#include <algorithm>

#include "app/MainMenuBar.h"
#include "engine/Settings_Vars.h"
#include "tests/app/AppFixture.h"

namespace {
class MenuBarTest : public AppTest {
protected:
    // Item names are looked up in the bar, and the result is used at once: a misspelt name stops
    // the test, it does not give false.
    bool enabled(const char* name) { return bar.item(QLatin1String(name))->isEnabled(); }
    bool checked(const char* name) { return bar.item(QLatin1String(name))->isChecked(); }
    // Separators come out as "-", so their places are compared along with the captions.
    QStringList captions(const char* menu) {
        QStringList out;
        for (QAction* a : bar.menu(QLatin1String(menu))->actions()) out << (a->isSeparator() ? "-" : Shown(a));
        return out;
    }
    // The caption as the menu shows it, without the mark of its access key.
    static QString Shown(const QAction* a) { return QString(a->text()).remove(QLatin1Char('&')); }
    // The access key of the caption, or nothing.
    static QChar AccessKey(const QAction* a) {
        const QString t = a->text();
        const qsizetype i = t.indexOf(QLatin1Char('&'));
        return i < 0 || i + 1 >= t.size() ? QChar() : t.at(i + 1).toLower();
    }
    // Starts the count afresh, so asked tells about this one pass. The answer given for the
    // clipboard decides whether Paste can be enabled.
    void pass(bool clipboard = true) {
        asked = 0;
        bar.EnableMenuItems([this, clipboard] {
            ++asked;
            return clipboard;
        });
    }
    MainMenuBar bar;
    int asked = 0;
};

TEST_F(MenuBarTest, MenusAndItemsInOrder) {
    QStringList menus;
    for (QAction* a : bar.actions()) menus << Shown(a);
    EXPECT_EQ(menus, (QStringList{"File", "Edit", "View", "Format"}));
    EXPECT_EQ(captions("MenuFile"), (QStringList{"About...", "-", "Open...", "Save...", "-", "Settings...", "-", "Quit"}));
    EXPECT_EQ(captions("MenuEdit"), (QStringList{"Undo", "-", "Copy", "Paste", "-", "Reset Calculator"}));
    EXPECT_EQ(captions("MenuView"), (QStringList{"Paper Tape", "-", "Memory Content", "-", "Minimum Size", "Medium Size",
                                                 "Large Size", "Maximum Size", "-", "Increase Size", "Decrease Size"}));
    EXPECT_EQ(captions("MenuFormat"), (QStringList{"FIX", "SCI", "ENG", "ALL", "-", "Nº of Digits", "Nº of Decimals"}));
    EXPECT_EQ(captions("mFormatDigits"), (QStringList{"10", "11", "12", "13", "14", "15", "16"}));
    // Sixteen captions, for 0 to 15 decimals.
    EXPECT_EQ(captions("mFormatDecimals").size(), 16);
    EXPECT_EQ(bar.item("mFileSave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(bar.item("mViewPlus5")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
}

// The keyboard reaches every menu and item by an access key of its own
// within its menu: with two alike, the key only moves between them.
TEST_F(MenuBarTest, EveryMenuAndItemHasAnAccessKeyOfItsOwn) {
    // Each string holds the expected keys of one menu, in no special order; the empty name stands
    // for the bar itself. For the digits 10 to 16 the key is the last figure, 0 to 6, since the
    // first is 1 in all of them.
    const std::pair<const char*, QString> menus[] = {
        {"", "feov"}, {"MenuFile", "aostq"}, {"MenuEdit", "ucpr"}, {"MenuView", "pmnelxid"},
        {"MenuFormat", "fseadc"}, {"mFormatDigits", "0123456"}, {"mFormatDecimals", "0123456789"},
    };
    for (const auto& [name, keys] : menus) {
        const QList<QAction*> items = *name ? bar.menu(QLatin1String(name))->actions() : bar.actions();
        QString seen;
        for (const QAction* a : items) {
            if (a->isSeparator()) continue;
            const QChar key = AccessKey(a);
            // Ten digits for sixteen decimals: those from 10 up have none.
            if (QLatin1String(name) == "mFormatDecimals" && Shown(a).size() > 1) {
                EXPECT_TRUE(key.isNull()) << Shown(a).toStdString();
                continue;
            }
            ASSERT_FALSE(key.isNull()) << name << " " << Shown(a).toStdString();
            // Checked as the keys are gathered, so a failure names the second item that claims a
            // key.
            EXPECT_FALSE(seen.contains(key)) << name << " " << Shown(a).toStdString();
            seen += key;
        }
        // Both sides are sorted, so moving an item within its menu does not break this test; the
        // order is checked in the test above.
        QString sorted = seen, expected = keys;
        std::sort(sorted.begin(), sorted.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected) << name;
    }
}

TEST_F(MenuBarTest, SwitchedOff) {
    // Has to be set before the pass, which reads it to decide what stays usable.
    Global_Variables::bOFF = true;
    pass();
    EXPECT_EQ(asked, 0);  // the clipboard is not asked while off
    for (const char* name : {"mFileSettings", "mFileLoad", "mFileSave", "mEditCopy", "mEditPaste", "mEditUndo"})
        EXPECT_FALSE(enabled(name)) << name;
    for (const char* name : {"mFileAbout", "mFileQuit", "mEditReset", "mViewTape", "mViewMem", "mViewSmall",
                             "mViewFull", "mViewPlus5", "mViewMinus5", "mFormatFix", "mFormatAll"})
        EXPECT_TRUE(enabled(name)) << name;
    // The check marks are still kept up while the calculator is off.
    EXPECT_TRUE(checked("mFormatFix"));
    // Only File, Edit and View are hidden; Format stays in sight.
    bar.SetMenusVisible(false);
    EXPECT_FALSE(bar.menu("MenuFile")->menuAction()->isVisible());
    EXPECT_FALSE(bar.menu("MenuEdit")->menuAction()->isVisible());
    EXPECT_FALSE(bar.menu("MenuView")->menuAction()->isVisible());
    EXPECT_TRUE(bar.menu("MenuFormat")->menuAction()->isVisible());
    bar.SetMenusVisible(true);
    EXPECT_TRUE(bar.menu("MenuFile")->menuAction()->isVisible());
}

TEST_F(MenuBarTest, SwitchedOn) {
    pass(false);
    // One pass asks the clipboard once, and the answer bears on Paste alone: Copy is enabled
    // although it was false.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(enabled("mEditPaste"));
    EXPECT_TRUE(enabled("mEditCopy"));
    EXPECT_FALSE(enabled("mEditUndo"));
    pass(true);
    EXPECT_TRUE(enabled("mEditPaste"));
}

TEST_F(MenuBarTest, ChecksFollowTheSettings) {
    pass();
    EXPECT_TRUE(checked("mFormatFix"));
    for (const char* name : {"mFormatSCI", "mFormatENG", "mFormatAll", "mViewSmall", "mViewMedium", "mViewLarge",
                             "mViewTape", "mViewMem"})
        EXPECT_FALSE(checked(name)) << name;
    // These lists are used again after the later passes, so EnableMenuItems has to update the same
    // actions and not build the menus anew.
    const auto digits = bar.menu("mFormatDigits")->actions();
    const auto decimals = bar.menu("mFormatDecimals")->actions();
    for (int i = 0; i < digits.size(); ++i) EXPECT_EQ(digits[i]->isChecked(), i == 0);
    for (int i = 0; i < decimals.size(); ++i) {
        EXPECT_EQ(decimals[i]->isChecked(), i == 4);
        // The decimals have to stay below the number of digits: with 10 digits 0 to 9 can be
        // chosen, with 16 all of 0 to 15.
        EXPECT_EQ(decimals[i]->isEnabled(), i < 10) << i;
    }
    Settings_Vars::nDigits = 16;
    Settings_Vars::fixMode = "ENG";
    Global_Variables::bWinTape = Global_Variables::bWinMem = true;
    Global_Variables::scrScale = 0.4;
    pass();
    for (QAction* a : decimals) EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(digits[6]->isChecked());
    EXPECT_TRUE(checked("mFormatENG"));
    EXPECT_FALSE(checked("mFormatFix"));
    EXPECT_TRUE(checked("mViewMedium"));
    EXPECT_TRUE(checked("mViewTape"));
    EXPECT_TRUE(checked("mViewMem"));
    // The sum differs from the literal 0.4 in its last bits. The size is compared exactly, so
    // three steps up from the minimum do not check Medium.
    Global_Variables::scrScale = 0.25 + 0.05 + 0.05 + 0.05;
    pass();
    EXPECT_FALSE(checked("mViewMedium"));
}

TEST_F(MenuBarTest, DigitAndDecimalItemsActOnTheirCaption) {
    std::vector<std::int64_t> got;
    MenuActions::digits = [&](std::int64_t n) { got.push_back(n); };
    // Decimals are stored negated, so one list shows both which action ran and with what number:
    // the third digits item gives 12, the eighth decimals item -7.
    MenuActions::decimals = [&](std::int64_t n) { got.push_back(-n); };
    bar.menu("mFormatDigits")->actions()[2]->trigger();
    bar.menu("mFormatDecimals")->actions()[7]->trigger();
    // The functions above refer to the local list, so they are replaced before it goes out of
    // scope.
    MenuActions::digits = [](std::int64_t) {};
    MenuActions::decimals = [](std::int64_t) {};
    EXPECT_EQ(got, (std::vector<std::int64_t>{12, -7}));
}
}  // namespace
