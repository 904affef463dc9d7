/*
 * Drives the settings dialog through its widgets and checks what each choice leaves in the global
 * settings, the host, the face and the platform fakes. A typical test sets the globals first and
 * then calls Open, which loads them into the pop-ups; Choose then picks an item, and its handler
 * runs only if the item differs from the one shown. The fakes keep the sounds, sentences and
 * redraws in order, so both their number and their sequence can be compared. Some tests use the
 * one shared dialog of ShowDialog instead, which is gone only after its deferred delete has been
 * delivered, and the keyboard tests send key events to whichever widget has the focus.
 */
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>
#include <set>

#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "face/ScreenFit.h"
#include "settings/KeyEquivContainer.h"
#include "settings/SettingsWindow.h"
#include "tests/settings/SettingsFixture.h"

namespace {

using Sound = std::pair<std::string, int>;

// The dialog belongs to the fixture and outlives TearDown, so it is destroyed when the host is no
// longer registered.
class SettingsWindowTest : public SettingsTest {
protected:
    // A dialog built and opened on the current settings, not shown; the
    // records of its opening are then forgotten.
    void Open() {
        // When a dialog is already open, the new one is built before the assignment destroys the
        // old one, so for a moment both exist.
        dialog = std::make_unique<SettingsWindow>();
        dialog->Open();
        ClearRecords();
    }
    QComboBox* Pop(const char* name) const { return dialog->findChild<QComboBox*>(name); }
    QString Shown(const char* name) const { return Pop(name)->currentText(); }
    // Chooses an item by its text, as the user would.
    void Choose(const char* name, const QString& item) {
        // The signal for a changed index is sent only when the index really changes, so choosing
        // the item already shown runs no handler. Tests that want a handler to run must start from
        // another item.
        QComboBox* pop = Pop(name);
        ASSERT_NE(pop, nullptr) << name;
        // findText matches the whole text by default, so "1" does not find "10". A missing item
        // gives -1, and the assertion then leaves this helper but not the test that called it.
        const int i = pop->findText(item);
        ASSERT_GE(i, 0) << name << " " << item.toStdString();
        pop->setCurrentIndex(i);
    }

    std::unique_ptr<SettingsWindow> dialog;
};

// A screen reader names each pop-up by the label of its row, reads the item
// it shows as its value and can open it; each key-map field is named by the
// calculator key it lies on.
TEST_F(SettingsWindowTest, PopUpsAndKeyFieldsAreNamedByTheirLabels) {
    Open();
    const std::pair<const char*, const char*> rows[] = {
        {"ppNumFormat", "Number Format"},  {"ppNdecs", "Number of Decimals"},  {"ppDecSep", "Decimal Separator"},
        {"ppNdigits", "Number of Digits"}, {"ppClkSound", "Click Sound"},      {"ppClkVol", "Click Volume"},
        {"ppEffSound", "Sound Effects"},   {"ppEffVol", "Effects Volume"},     {"ppDspBrght", "Display Brightness"},
        {"ppHighLight", "Highlight 'f' and 'g'"}, {"ppInsPrgm", "Insert Program Line"},
        {"ppSpoken", "Spoken Feedback"},   {"ppExecPrgm", "Program Execution"}, {"ppOnKey", "ON Key Function"},
    };
    // Name and value are checked apart: the name comes from the row's label and must not follow
    // the item, while the value and the text interface must both give the item shown.
    for (const auto& [name, label] : rows) {
        QAccessibleInterface* pop = QAccessible::queryAccessibleInterface(Pop(name));
        ASSERT_NE(pop, nullptr) << name;
        EXPECT_EQ(pop->role(), QAccessible::ComboBox) << name;
        EXPECT_EQ(pop->text(QAccessible::Name), label);
        EXPECT_EQ(pop->text(QAccessible::Value), Shown(name)) << name;
        ASSERT_NE(pop->textInterface(), nullptr) << name;
        EXPECT_EQ(pop->textInterface()->text(0, -1), Shown(name)) << name;
        ASSERT_NE(pop->actionInterface(), nullptr) << name;
        EXPECT_TRUE(pop->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        ASSERT_EQ(pop->childCount(), 1) << name;  // the list of its items
        EXPECT_EQ(pop->child(0)->object(), Pop(name)->view()) << name;
    }
    // After a choice the value must follow at once, and the name must still be the label.
    Choose("ppClkVol", "7");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Pop("ppClkVol"))->text(QAccessible::Value), "7");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Pop("ppClkVol"))->textInterface()->text(0, -1), "7");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Pop("ppClkVol"))->text(QAccessible::Name), "Click Volume");

    // Keys have up to three functions, read as the plain one, then f, then g. Key 34 has just its
    // own name, so no empty f or g part may appear.
    const std::pair<int, const char*> fields[] = {
        {20, "SIN, f DIM, g SIN⁻¹"}, {30, "ENTER, f RAN#, g LSTx"}, {0, "0, f x!, g x̄"}, {34, "g"}};
    for (const auto& [index, name] : fields)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog->kbdEquiv->efT(index))->text(QAccessible::Name),
                  QString::fromUtf8(name));
    // A set drops duplicates, so a size equal to the number of keys proves that no two fields
    // share a name.
    std::set<QString> names;
    for (int i = 0; i < KeyEquivContainer::kKeys; ++i)
        names.insert(QAccessible::queryAccessibleInterface(dialog->kbdEquiv->efT(i))->text(QAccessible::Name));
    EXPECT_EQ(names.size(), std::size_t{KeyEquivContainer::kKeys});
}

TEST_F(SettingsWindowTest, WindowGroupsAndButtons) {
    Open();
    EXPECT_EQ(dialog->windowTitle(), "Calculator Settings");
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(dialog->minimumSize(), QSize(640, 690));
    EXPECT_EQ(dialog->maximumSize(), QSize(640, 690));
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    // Open loads the settings without showing the window; ShowDialog is the call that does both.
    EXPECT_TRUE(dialog->isHidden());

    const struct {
        const char* name;
        const char* caption;
        QRect rect;
    } groups[] = {
        {"gNumbers", "Numbers", {20, 5, 290, 130}},
        {"gSounds", "Sounds", {330, 5, 290, 130}},
        {"gInterface", "Interface", {20, 145, 600, 55}},
        {"gBehavior", "Behavior", {20, 210, 600, 80}},
        {"gKeyboard", "Keyboard Shortcuts", {10, 310, 620, 330}},
    };
    for (const auto& g : groups) {
        const auto* box = dialog->findChild<QGroupBox*>(g.name);
        ASSERT_NE(box, nullptr) << g.name;
        EXPECT_EQ(box->title(), g.caption);
        EXPECT_EQ(box->geometry(), g.rect) << g.name;
    }
    const QWidget* editor = dialog->kbdEquiv;
    // The editor's position is mapped to the dialog because it need not be a direct child. At y
    // 340 to 620 it lies inside the Keyboard Shortcuts group, which spans 310 to 640.
    EXPECT_EQ(QRect(editor->mapTo(dialog.get(), QPoint(0, 0)), editor->size()), QRect(20, 340, 600, 280));
    EXPECT_EQ(editor->palette().color(QPalette::Window), QColor(70, 70, 70));

    const auto* ok = dialog->findChild<QPushButton*>("buOk");
    const auto* def = dialog->findChild<QPushButton*>("buDefault");
    ASSERT_TRUE(ok && def);
    EXPECT_EQ(ok->text(), "Close");
    EXPECT_EQ(ok->toolTip(), "Close the settings window");
    EXPECT_EQ(ok->geometry(), QRect(470, 650, 80, 20));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(def->text(), "Defaults");
    EXPECT_EQ(def->toolTip(), "Set default factory settings");
    EXPECT_EQ(def->geometry(), QRect(90, 650, 80, 20));
    EXPECT_FALSE(def->isDefault());
}

TEST_F(SettingsWindowTest, RowsCarryTheirTextsItemsAndPlaces) {
    Open();
    const QStringList onOff = {"ON", "OFF"};
    const QStringList volumes = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    // Each row ties a label to its pop-up by object name, so renaming a widget breaks the lookup
    // here as well as in the tests that choose items.
    const struct {
        const char* label;
        const char* text;
        QRect labelRect;
        const char* pop;
        QRect popRect;
        QStringList items;
        const char* tooltip;
    } rows[] = {
        {"lblNumFormat", "Number Format", {30, 30, 150, 20}, "ppNumFormat", {190, 30, 80, 20},
         {"FIX", "SCI", "ENG", "ALL"}, "Select the display number format"},
        {"lblNdecs", "Number of Decimals", {30, 55, 150, 20}, "ppNdecs", {190, 55, 80, 20},
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"},
         "Select the number of decimals to show"},
        {"lblDecSep", "Decimal Separator", {30, 80, 150, 20}, "ppDecSep", {190, 80, 80, 20}, {"Dot", "Comma"},
         "Select comma or period for decimal separation"},
        {"lblNdigits", "Number of Digits", {30, 105, 150, 20}, "ppNdigits", {190, 105, 80, 20},
         {"10", "11", "12", "13", "14", "15", "16"}, "Select the number of digits to show in the display"},
        {"lblClkSound", "Click Sound", {340, 30, 150, 20}, "ppClkSound", {500, 30, 80, 20}, onOff,
         "Enable Key click feedback sound"},
        {"lblClkVol", "Click Volume", {340, 55, 150, 20}, "ppClkVol", {500, 55, 80, 20}, volumes,
         "Set the Key click volume"},
        {"lblEffSound", "Sound Effects", {340, 80, 150, 20}, "ppEffSound", {500, 80, 80, 20}, onOff,
         "Enable other feedback sound"},
        {"lblEffVol", "Effects Volume", {340, 105, 150, 20}, "ppEffVol", {500, 105, 80, 20}, volumes,
         "Set other sound effects volume"},
        {"lblDspBrght", "Display Brightness", {30, 170, 150, 20}, "ppDspBrght", {190, 170, 80, 20},
         {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "Set the display brightness"},
        {"lblHighLight", "Highlight 'f' and 'g'", {340, 170, 150, 20}, "ppHighLight", {500, 170, 80, 20}, onOff,
         "Enable \"f\" and \"g\" functions highlight"},
        {"lblInsPrgm", "Insert Program Line", {30, 235, 130, 20}, "ppInsPrgm", {160, 235, 110, 20},
         {"Insert", "Replace"}, "Behavior for entering new key codes In PRGM mode."},
        {"lblSpoken", "Spoken Feedback", {310, 235, 150, 20}, "ppSpoken", {500, 235, 80, 20}, onOff,
         "Enable key function spoken feedback"},
        {"lblPrgmExec", "Program Execution", {30, 260, 130, 20}, "ppExecPrgm", {160, 260, 110, 20},
         {"Normal", "Fast"}, "Select Program execution speed."},
        {"lblOPT", "ON Key Function ", {310, 260, 130, 20}, "ppOnKey", {440, 260, 140, 20},
         {"Calculator OFF", "Quit Application"}, "Select ON key behavior"},
    };
    // Rectangles are compared in window coordinates, whatever parent widgets lie between the
    // control and the dialog.
    auto inWindow = [&](const QWidget* w) { return QRect(w->mapTo(dialog.get(), QPoint(0, 0)), w->size()); };
    for (const auto& r : rows) {
        const auto* label = dialog->findChild<QLabel*>(r.label);
        const auto* pop = Pop(r.pop);
        ASSERT_TRUE(label && pop) << r.label;
        // The comparison is exact, so the trailing space of "ON Key Function " counts, although
        // the accessible name of that pop-up is expected without it.
        EXPECT_EQ(label->text(), r.text);
        EXPECT_EQ(inWindow(label), r.labelRect) << r.label;
        EXPECT_EQ(inWindow(pop), r.popRect) << r.pop;
        QStringList items;
        // Order matters as well as content, because the items are gathered by index and compared
        // as a list.
        for (int i = 0; i < pop->count(); ++i) items << pop->itemText(i);
        EXPECT_EQ(items, r.items) << r.pop;
        EXPECT_EQ(pop->toolTip(), r.tooltip) << r.pop;
        // The click sound label is the one label with a tooltip of its own; on the others it must
        // be empty.
        EXPECT_EQ(label->toolTip(), std::string(r.label) == "lblClkSound" ? "Key click feedback sound ON or OFF" : "")
            << r.label;
    }
}

TEST_F(SettingsWindowTest, BuildingRunsNoHandler) {
    // These values differ from the items the dialog is built with: "10" would mean a volume of
    // 100, "ON" a sounding click and "10" ten digits. A handler that ran while the items were
    // filled in would overwrite them.
    Settings_Vars::iEffVol = 30;
    Settings_Vars::bClickSnd = false;
    Settings_Vars::nDigits = 14;
    // Open is not called here, so nothing but the constructor can have touched the settings or the
    // fakes.
    SettingsWindow w;
    EXPECT_EQ(Settings_Vars::iEffVol, 30);
    EXPECT_FALSE(Settings_Vars::bClickSnd);
    EXPECT_EQ(Settings_Vars::nDigits, 14);
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_TRUE(face.numbers.empty());
    EXPECT_TRUE(host.calls.empty());
    // Built with the design's items.
    const char* builtWith[][2] = {{"ppNumFormat", "FIX"}, {"ppNdecs", "4"},     {"ppDecSep", "Dot"},
                                  {"ppNdigits", "10"},    {"ppClkSound", "ON"}, {"ppClkVol", "10"},
                                  {"ppEffSound", "ON"},   {"ppEffVol", "10"},   {"ppDspBrght", "9"},
                                  {"ppHighLight", "ON"},  {"ppInsPrgm", "Insert"}, {"ppSpoken", "ON"},
                                  {"ppExecPrgm", "Normal"}, {"ppOnKey", "Calculator OFF"}};
    for (const auto& b : builtWith) EXPECT_EQ(w.findChild<QComboBox*>(b[0])->currentText(), b[1]) << b[0];
}

TEST_F(SettingsWindowTest, OpeningShowsTheSettingsAndTheMap) {
    // The values differ from the items the dialog is built with, except that the effects sound
    // keeps its ON, so a pop-up that was not loaded would show the wrong item.
    Settings_Vars::fixMode = "SCI";
    Settings_Vars::nDecs = 7;
    Settings_Vars::decSep = ",";
    Settings_Vars::thSep = ".";
    Settings_Vars::nDigits = 12;
    Settings_Vars::bClickSnd = false;
    // Volumes are stored in tens: 30 is shown as "3" and the 80 below as "8".
    Settings_Vars::iClickVol = 30;
    Settings_Vars::iEffVol = 80;
    Settings_Vars::iDspBrth = 4;
    Settings_Vars::bHilight = false;
    Settings_Vars::bPrgIns = false;
    Settings_Vars::bFast = true;
    Settings_Vars::bOnKeyQuit = true;
    Settings_Vars::bSpeak = true;
    Open();
    const char* shown[][2] = {{"ppNumFormat", "SCI"}, {"ppNdecs", "7"},       {"ppDecSep", "Comma"},
                              {"ppNdigits", "12"},    {"ppClkSound", "OFF"},  {"ppClkVol", "3"},
                              {"ppEffSound", "ON"},   {"ppEffVol", "8"},      {"ppDspBrght", "4"},
                              {"ppHighLight", "OFF"}, {"ppInsPrgm", "Replace"}, {"ppSpoken", "ON"},
                              {"ppExecPrgm", "Fast"}, {"ppOnKey", "Quit Application"}};
    for (const auto& s : shown) EXPECT_EQ(Shown(s[0]), s[1]) << s[0];
    EXPECT_EQ(dialog->kbdEquiv->efT(30)->text().toStdString(), "\u2B90");
    EXPECT_EQ(dialog->kbdEquiv->keyAscii.size(), 39u);
    // Loading wrote back what the settings already held.
    EXPECT_EQ(Settings_Vars::fixMode, "SCI");
    EXPECT_EQ(Settings_Vars::nDecs, 7);
    EXPECT_EQ(Settings_Vars::decSep, ",");
    EXPECT_EQ(Settings_Vars::iDspBrth, 4);
    // Loading also runs the brightness handler, because 4 differs from the built "9", so the
    // display colour already belongs to level 4.
    EXPECT_EQ(Global_Variables::colorDsp, 0x97A682u);
}

TEST_F(SettingsWindowTest, OpeningGivesTheFeedbackOfThePopUpsThatChange) {
    // Factory values: only the effects volume (built "10", now "5") and
    // spoken feedback (built "ON", now "OFF") change their item.
    dialog = std::make_unique<SettingsWindow>();
    // The fixture's own Open would forget the records this test is about, so the dialog is opened
    // directly.
    dialog->Open();
    // The stored 50 is shown as "5" and played back as 50. The click volume stays at its built
    // "10", so no ClickUp is heard.
    EXPECT_EQ(platform.sounds, (std::vector<Sound>{{"StaplerDown", 50}}));
    EXPECT_TRUE(platform.spoken.empty());
    EXPECT_FALSE(Settings_Vars::bSpeak);
    EXPECT_TRUE(face.numbers.empty());
}

TEST_F(SettingsWindowTest, EachPopUpAppliesItsSettingAtOnce) {
    using namespace Settings_Vars;
    // The predicates read the globals when they are called, after the choice, so each one sees the
    // new value. A click volume of 0 must leave the click sound itself switched on.
    const struct {
        const char* pop;
        const char* item;
        std::function<bool()> applied;
    } cases[] = {
        {"ppNumFormat", "ENG", [] { return fixMode == "ENG"; }},
        {"ppNumFormat", "ALL", [] { return fixMode == "ALL"; }},
        {"ppNdecs", "0", [] { return nDecs == 0; }},
        {"ppNdecs", "15", [] { return nDecs == 15; }},
        {"ppDecSep", "Comma", [] { return decSep == "," && thSep == "."; }},
        {"ppNdigits", "16", [] { return nDigits == 16; }},
        {"ppClkSound", "OFF", [] { return !bClickSnd; }},
        {"ppClkVol", "7", [] { return iClickVol == 70; }},
        {"ppClkVol", "0", [] { return iClickVol == 0 && bClickSnd; }},
        {"ppEffSound", "OFF", [] { return !bEffSnd; }},
        {"ppEffVol", "10", [] { return iEffVol == 100; }},
        {"ppDspBrght", "3", [] { return iDspBrth == 3 && Global_Variables::colorDsp == 0x8C9978u; }},
        {"ppHighLight", "OFF", [] { return !bHilight; }},
        {"ppInsPrgm", "Replace", [] { return !bPrgIns; }},
        {"ppSpoken", "ON", [] { return bSpeak; }},
        {"ppExecPrgm", "Fast", [] { return bFast; }},
        {"ppOnKey", "Quit Application", [] { return bOnKeyQuit; }},
    };
    for (const auto& c : cases) {
        // Each case starts again from the factory values with a new dialog. Otherwise one case
        // would leave its item shown for the next, and an error could hide behind an earlier
        // choice.
        ResetCore();
        Open();
        Choose(c.pop, c.item);
        EXPECT_TRUE(c.applied()) << c.pop << " " << c.item;
    }
    // And back.
    ResetCore();
    // Dot and Normal are the factory items, so the opposite values are set before opening;
    // otherwise the two choices would change nothing and prove nothing.
    decSep = ",";
    thSep = ".";
    bFast = true;
    Open();
    Choose("ppDecSep", "Dot");
    Choose("ppExecPrgm", "Normal");
    EXPECT_EQ(decSep, ".");
    EXPECT_EQ(thSep, ",");
    EXPECT_FALSE(bFast);
}

TEST_F(SettingsWindowTest, SoundChoicesPlayTheirTestSound) {
    Open();
    Choose("ppClkVol", "7");
    // A volume of 0 does not suppress the call: the sound is still requested, with 0 as its
    // volume.
    Choose("ppClkVol", "0");
    Choose("ppClkSound", "OFF");  // silent now
    // The new volume is stored although nothing is played. It is heard when the click comes back
    // on, which is why the third ClickUp has 40.
    Choose("ppClkVol", "4");
    Choose("ppClkSound", "ON");
    Choose("ppEffVol", "3");
    // Switching the effects off makes no sound; switching them on again plays at the 30 chosen
    // just before.
    Choose("ppEffSound", "OFF");
    Choose("ppEffSound", "ON");
    EXPECT_EQ(platform.sounds, (std::vector<Sound>{{"ClickUp", 70}, {"ClickUp", 0}, {"ClickUp", 40},
                                                   {"StaplerDown", 30}, {"StaplerDown", 30}}));
}

// Turning the feedback off silences what is being said at once; choosing
// OFF again, or opening the dialog with it off, leaves speech alone.
TEST_F(SettingsWindowTest, TurningSpokenFeedbackOffStopsTheVoice) {
    Open();
    Choose("ppSpoken", "ON");
    // Clears what switching the feedback on may have recorded, so that the list compared below
    // holds only the effect of OFF.
    platform.calls.clear();
    Choose("ppSpoken", "OFF");
    EXPECT_EQ(platform.calls, std::vector<std::string>{"stop speech"});
    platform.calls.clear();
    // OFF is already shown, so the index does not change and no second stop is sent.
    Choose("ppSpoken", "OFF");
    EXPECT_TRUE(platform.calls.empty());
}

TEST_F(SettingsWindowTest, SpokenSentencesOnlyWhileSpokenFeedbackIsOn) {
    Open();
    // These two choices change their settings silently; they also make ENG and Insert real changes
    // further down.
    Choose("ppNumFormat", "SCI");
    Choose("ppInsPrgm", "Replace");
    EXPECT_TRUE(platform.spoken.empty());
    // Switching the feedback on must take effect before its own sentence is spoken, since that
    // sentence is the first one expected.
    Choose("ppSpoken", "ON");
    Choose("ppNumFormat", "ENG");
    Choose("ppNdecs", "7");
    Choose("ppNdigits", "12");
    Choose("ppDecSep", "Comma");
    Choose("ppInsPrgm", "Insert");
    Choose("ppInsPrgm", "Replace");
    Choose("ppExecPrgm", "Fast");
    Choose("ppExecPrgm", "Normal");
    Choose("ppOnKey", "Quit Application");
    Choose("ppDspBrght", "2");
    Choose("ppHighLight", "OFF");
    Choose("ppSpoken", "OFF");
    // The separator, ON key, brightness and highlight choices have no sentence even while the
    // feedback is on, nor does switching it off.
    EXPECT_EQ(platform.spoken, (std::vector<std::string>{
                                   "Spoken Feedback Enabled",
                                   "Display format set to ENG",
                                   "Number of decimals set to 7",
                                   "Number of digits set to 12",
                                   "Program Insert line mode",
                                   "Program Insert line mode",
                                   "Program execution speed set to fast",
                                   "Program execution speed set to normal",
                               }));
}

TEST_F(SettingsWindowTest, NumberChoicesRedrawTheDisplayLine) {
    // A number with both whole and decimal places gives a display line that depends on format,
    // decimals and separator.
    Calculator::Stk[1] = RegStruct::Real(1234.5);
    Open();
    Choose("ppNumFormat", "SCI");  // short refresh
    // The choice has sent one line to the face. DisplayX rebuilds dspLine from the same register
    // and settings, so the two must agree.
    Calculator::DisplayX();
    ASSERT_EQ(face.numbers.size(), 1u);
    EXPECT_EQ(face.numbers[0], Calculator::dspLine);
    EXPECT_EQ(face.updates, 0);

    Choose("ppNdecs", "2");  // full refresh
    Choose("ppDecSep", "Comma");
    // A full refresh is counted in updates and adds no line to numbers: two choices make 2
    // updates, and numbers stays at 1.
    EXPECT_EQ(face.updates, 2);
    EXPECT_EQ(face.numbers.size(), 1u);

    host.calls.clear();
    Choose("ppNdigits", "13");  // the frame first, then the short refresh
    EXPECT_EQ(host.calls, std::vector<std::string>{"backFrame"});
    // The second entry comes from the digits choice; the first is still that of the format choice.
    EXPECT_EQ(face.numbers.size(), 2u);
    EXPECT_TRUE(platform.sounds.empty());
}

TEST_F(SettingsWindowTest, ProgramModeKeepsShowingTheProgramLine) {
    // Program mode is entered and its line drawn before the dialog opens, so a handler that redrew
    // the X register instead would replace dspLine and be noticed.
    Calculator::bPrgMode = true;
    Calculator::SetPrgLine(1, "36");
    Calculator::prgLine = 1;
    Calculator::DisplayPrg();
    // Taken as a copy, because the handlers may write dspLine again.
    const std::string programLine = Calculator::dspLine;
    Open();
    // Only the first pair needs its type written out: the element type of the list is deduced from
    // it, and the other braces convert to it.
    for (auto [pop, item] : {std::pair{"ppNumFormat", "SCI"}, {"ppNdecs", "9"}, {"ppDecSep", "Comma"},
                             {"ppNdigits", "15"}}) {
        Choose(pop, item);
        EXPECT_EQ(Calculator::dspLine, programLine) << pop;
    }
    // Format and digits each send the line again, which makes two entries; decimals and separator
    // use the full refresh, which adds none.
    EXPECT_EQ(face.numbers, std::vector<std::string>(2, programLine));
}

TEST_F(SettingsWindowTest, TheMemoryViewFollowsOnlyWhileShown) {
    Open();
    // The digits pop-up is left out of this first part because it requests the frame whether the
    // memory view is shown or not.
    Choose("ppNumFormat", "ENG");
    Choose("ppNdecs", "1");
    EXPECT_TRUE(host.calls.empty());
    // The flag is read when a choice is made, so setting it while the dialog is open is enough.
    Global_Variables::bWinMem = true;
    Choose("ppNumFormat", "FIX");
    Choose("ppNdecs", "2");
    Choose("ppDecSep", "Comma");
    Choose("ppNdigits", "11");
    // Each of the four choices refreshes the memory values once; for the digits the frame comes
    // before them.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"memValues", "memValues", "memValues", "backFrame", "memValues"}));
}

TEST_F(SettingsWindowTest, DigitsAndDecimalsStayIndependent) {
    Open();
    // 15 decimals with 10 digits is a combination that either handler could be tempted to trim;
    // neither may touch the other's value.
    Choose("ppNdecs", "15");
    Choose("ppNdigits", "10");
    // 10 is the factory value and already shown, so this is the choice that really runs the digits
    // handler.
    Choose("ppNdigits", "11");
    EXPECT_EQ(Settings_Vars::nDecs, 15);
    EXPECT_EQ(Settings_Vars::nDigits, 11);
}

TEST_F(SettingsWindowTest, BrightnessRecoloursTheDisplayAndThePanelsShown) {
    // Brightness starts at 1, so level b has its colour at b - 1: level 3 gives 0x8C9978.
    const std::uint32_t colours[] = {0x747F64, 0x808C6E, 0x8C9978, 0x97A682, 0xA3B28C,
                                     0xAEBF96, 0xBACCA0, 0xC6D9AA, 0xD2E6B4};
    Open();
    for (int b = 1; b <= 9; ++b) {
        Choose("ppDspBrght", QString::number(b));
        if (b == 9) continue;  // 9 was already shown: no change, no handler
        EXPECT_EQ(Settings_Vars::iDspBrth, b);
        EXPECT_EQ(Global_Variables::colorDsp, colours[b - 1]) << b;
    }
    // Going down to 1 first makes the next choice of 9 a real change, and clearing the calls
    // leaves only its own redraws to compare.
    Choose("ppDspBrght", "1");
    EXPECT_EQ(Global_Variables::colorDsp, 0x747F64u);
    host.calls.clear();
    Choose("ppDspBrght", "9");
    EXPECT_EQ(Global_Variables::colorDsp, 0xD2E6B4u);
    // With both panels hidden only the frame and the display are redrawn, the frame first.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"backFrame", "display"}));

    // The open dialog must notice the panels from now on; each flag adds its own redraw after
    // those of the frame and the display.
    Global_Variables::bWinMem = true;
    Global_Variables::bWinTape = true;
    host.calls.clear();
    Choose("ppDspBrght", "5");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"backFrame", "display", "memPanel", "tapePanel"}));
    EXPECT_TRUE(platform.calls.empty());
}

TEST_F(SettingsWindowTest, StoredValuesOffTheItemsAreMendedOrKeptWhenLoading) {
    // Volumes between two items are rounded down to one: 55 is shown as "5" and stored as 50, and
    // 99 is shown as "9" and stored as 90.
    Settings_Vars::iClickVol = 55;
    Settings_Vars::iEffVol = 99;
    // An unknown format ends as FIX both in the pop-up and in the setting, so the two never
    // disagree after loading.
    Settings_Vars::fixMode = "XYZ";
    Settings_Vars::iDspBrth = 0;
    Open();
    EXPECT_EQ(Shown("ppClkVol"), "5");
    EXPECT_EQ(Settings_Vars::iClickVol, 50);
    EXPECT_EQ(Shown("ppEffVol"), "9");
    EXPECT_EQ(Settings_Vars::iEffVol, 90);
    EXPECT_EQ(Shown("ppNumFormat"), "FIX");
    EXPECT_EQ(Settings_Vars::fixMode, "FIX");
    // A brightness of 0 selects no item and stays 0.
    EXPECT_EQ(Pop("ppDspBrght")->currentIndex(), -1);
    EXPECT_EQ(Settings_Vars::iDspBrth, 0);
    // The colour is still worked out for level 0, and it is darker than that of level 1, 0x747F64.
    EXPECT_EQ(Global_Variables::colorDsp, 0x69735Au);
}

TEST_F(SettingsWindowTest, NumbersBeyondThePopUpsAreLeftAlone) {
    // The pop-ups end at 16 digits and 15 decimals, so 20 and 17 have no item. Loading must then
    // select nothing and must not write a nearest value back.
    Settings_Vars::nDigits = 20;
    Settings_Vars::nDecs = 17;
    Open();
    EXPECT_EQ(Pop("ppNdigits")->currentIndex(), -1);
    EXPECT_EQ(Pop("ppNdecs")->currentIndex(), -1);
    EXPECT_EQ(Settings_Vars::nDigits, 20);
    EXPECT_EQ(Settings_Vars::nDecs, 17);
    // Leaving the empty selection for a real item is an ordinary change, so the setting is usable
    // again after one choice.
    Choose("ppNdigits", "12");
    EXPECT_EQ(Settings_Vars::nDigits, 12);
}

TEST_F(SettingsWindowTest, DefaultsRestoresTheFactoryValues) {
    // These values cannot be set with the pop-ups. The angle mode and the key map must be restored
    // by Defaults; the trace flag, scale, tape flag and stack must survive it.
    Settings_Vars::bTrace = true;
    Global_Variables::scrScale = 0.5;
    Global_Variables::angMode = "RAD";
    Global_Variables::bWinTape = true;
    Settings_Vars::keyAsciiEquiv = {{120, 3}};
    Calculator::Stk[1] = RegStruct::Real(7);
    Open();
    // Every pop-up but the effects sound is moved off its factory item, so the checks below cannot
    // pass just because nothing had changed.
    Choose("ppNumFormat", "SCI");
    Choose("ppNdecs", "9");
    Choose("ppDecSep", "Comma");
    Choose("ppNdigits", "14");
    Choose("ppClkSound", "OFF");
    Choose("ppClkVol", "2");
    Choose("ppEffVol", "9");
    Choose("ppDspBrght", "2");
    Choose("ppHighLight", "OFF");
    Choose("ppInsPrgm", "Replace");
    Choose("ppExecPrgm", "Fast");
    Choose("ppOnKey", "Quit Application");
    // Chosen last, so the choices above are silent; with the feedback on, Defaults has to switch
    // it off before it changes anything that speaks.
    Choose("ppSpoken", "ON");
    // From here on, the records hold only what the Defaults button causes.
    ClearRecords();

    // click() runs the connected slot before it returns, so the results can be checked straight
    // away.
    dialog->findChild<QPushButton*>("buDefault")->click();

    using namespace Settings_Vars;
    EXPECT_EQ(fixMode, "FIX");
    EXPECT_EQ(nDecs, 4);
    EXPECT_EQ(decSep, ".");
    EXPECT_EQ(thSep, ",");
    EXPECT_EQ(nDigits, 10);
    EXPECT_TRUE(bClickSnd);
    EXPECT_EQ(iClickVol, 100);
    EXPECT_TRUE(bEffSnd);
    EXPECT_EQ(iEffVol, 50);
    EXPECT_EQ(iDspBrth, 9);
    EXPECT_EQ(Global_Variables::colorDsp, 0xD2E6B4u);
    EXPECT_TRUE(bHilight);
    EXPECT_TRUE(bPrgIns);
    EXPECT_FALSE(bFast);
    EXPECT_FALSE(bOnKeyQuit);
    EXPECT_FALSE(bSpeak);
    EXPECT_EQ(Global_Variables::angMode, "DEG");
    // The whole map is compared, so the single entry set above, code 120 for key 3, must be gone
    // as well as the factory entries back.
    EXPECT_EQ(keyAsciiEquiv, DefaultKeyMap());
    // Left as they were.
    EXPECT_TRUE(bTrace);
    EXPECT_EQ(Global_Variables::scrScale, 0.5);
    EXPECT_TRUE(Global_Variables::bWinTape);
    EXPECT_EQ(Calculator::Stk[1].re, 7);

    const char* shown[][2] = {{"ppNumFormat", "FIX"}, {"ppNdecs", "4"},       {"ppDecSep", "Dot"},
                              {"ppNdigits", "10"},    {"ppClkSound", "ON"},   {"ppClkVol", "10"},
                              {"ppEffSound", "ON"},   {"ppEffVol", "5"},      {"ppDspBrght", "9"},
                              {"ppHighLight", "ON"},  {"ppInsPrgm", "Insert"}, {"ppSpoken", "OFF"},
                              {"ppExecPrgm", "Normal"}, {"ppOnKey", "Calculator OFF"}};
    for (const auto& s : shown) EXPECT_EQ(Shown(s[0]), s[1]) << s[0];
    // The editor, the face's tooltips and the face itself follow.
    EXPECT_EQ(dialog->kbdEquiv->efT(3)->text(), "3");
    EXPECT_EQ(host.tooltips[3], "3");
    EXPECT_EQ(host.tooltips[30], "\u2B90");
    // Only a lower bound is checked, since several handlers may each ask for a refresh.
    EXPECT_GE(face.updates, 1);
    // Spoken feedback goes off first, so nothing is spoken.
    EXPECT_TRUE(platform.spoken.empty());
}

TEST_F(SettingsWindowTest, ShowingKeepsOneDialogAndClosingDestroysIt) {
    SettingsWindow* first = SettingsWindow::ShowDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(SettingsWindow::Instance(), first);
    // A second call while the dialog is open must return the same object and not build another.
    EXPECT_EQ(SettingsWindow::ShowDialog(), first);
    EXPECT_EQ(first->kbdEquiv->keyAscii.size(), 39u);

    // Defaults, Close, then a fresh dialog shows the factory values.
    Settings_Vars::nDigits = 13;
    // The setting was changed behind the open dialog, so the pop-ups are reloaded first; Defaults
    // then starts from a shown 13 and has to bring it back to 10.
    first->UpdItems();
    first->findChild<QPushButton*>("buDefault")->click();
    first->findChild<QPushButton*>("buOk")->click();
    // Closing only schedules the deletion. No event loop runs here to carry it out, so the
    // deferred delete is delivered by hand; after that, first must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SettingsWindow::Instance(), nullptr);
    EXPECT_EQ(Settings_Vars::nDigits, 10);

    Settings_Vars::nDecs = 6;  // changed elsewhere meanwhile
    // The new dialog reads the globals when it is shown, so it has the 6 set in between and keeps
    // nothing from the destroyed one.
    SettingsWindow* second = SettingsWindow::ShowDialog();
    EXPECT_EQ(second->findChild<QComboBox*>("ppNdecs")->currentText(), "6");
    EXPECT_EQ(second->findChild<QComboBox*>("ppNdigits")->currentText(), "10");
    // Closing the window directly must destroy the dialog just as its Close button does.
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SettingsWindow::Instance(), nullptr);
}

// On a screen too small for it (1920 x 1080 at a scale factor of 2, less a
// panel) the dialog keeps inside the free area and its content scrolls, so
// that every control, Defaults and Close among them, can be reached; on a
// large screen it keeps its design size, centred.
TEST_F(SettingsWindowTest, TheDialogFitsTheScreen) {
    Open();
    // Half of 1920 x 1080 is 960 x 540; a panel of 27 at the top leaves 513 in height, less than
    // the 690 the dialog is designed for.
    const QRect small(0, 27, 960, 513);
    dialog->FitTo(small);
    dialog->show();
    // Layout, scroll bars and frame are settled only once the pending events of showing have been
    // handled, so the measurements wait for that.
    QApplication::processEvents();
    // For a window, pos() includes the frame but size() does not, so the room for the frame is
    // added before comparing with the free area.
    const QRect frame(dialog->pos(), dialog->size() + ScreenFit::FrameRoom(dialog.get()));
    EXPECT_TRUE(small.contains(frame)) << frame.y() << " " << frame.height();
    auto* scroll = dialog->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());  // the page's width fits beside its scroll bar
    for (QWidget* w : std::initializer_list<QWidget*>{dialog->buOk, dialog->buDefault, dialog->ppHighLight}) {
        // Scrolling to the control and then comparing it with the viewport shows that all of it
        // can be reached, not just a corner.
        scroll->ensureWidgetVisible(w);
        const QRect shown(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(shown)) << w->objectName().toStdString();
    }
    const QRect large(0, 0, 1920, 1080);
    // The dialog is already shrunk and visible, so this also checks that it grows back to its
    // design size.
    dialog->FitTo(large);
    EXPECT_EQ(dialog->size(), QSize(640, 690));
    const QRect centred(dialog->pos(), dialog->size() + ScreenFit::FrameRoom(dialog.get()));
    // A difference of 1 is allowed because halving odd sizes in whole pixels rounds.
    EXPECT_LE(std::abs(centred.center().x() - large.center().x()), 1);
    EXPECT_LE(std::abs(centred.center().y() - large.center().y()), 1);
}

TEST_F(SettingsWindowTest, TypingInTheEditorChangesTheMapAtOnce) {
    Open();
    // The handler is called directly, so the field needs no focus and the dialog need not be
    // visible.
    dialog->kbdEquiv->efT_KeyDown(11, "k");
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv.at(107), 11);
    // Typing "k", code 107, moves key 11 to that code, and 97, the code of "a", must no longer be
    // in the map.
    EXPECT_FALSE(Settings_Vars::keyAsciiEquiv.count(97));
    dialog->close();
    // There is no separate step for accepting changes: the map was written while typing, and
    // closing must leave it so.
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv.at(107), 11);  // nothing undone
}

// The keyboard alone gets through the dialog and out of it: Tab and
// Shift+Tab move the focus through the editor's fields without assigning
// anything, Escape closes the dialog from a field, and a field takes a key,
// Tab and Escape included, only once it has been chosen.
class SettingsKeyboardTest : public SettingsWindowTest {
protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        shown = SettingsWindow::ShowDialog();
        // Focus exists only in the active window. Without this wait focusWidget() could be null,
        // and Key would have nothing to send to; a failure here also skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown.data()));
        // Gives the tab walks a fixed starting point, the first pop-up.
        shown->ppNumFormat->setFocus(Qt::TabFocusReason);
    }
    void TearDown() override {
        // A test may have closed the dialog already. The QPointer is null once the dialog is
        // destroyed, so it is not closed a second time.
        if (shown) shown->close();
        // The dialog must really be gone before the base class withdraws the host and before the
        // next test asks for a dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SettingsWindowTest::TearDown();
    }
    QWidget* Focus() const { return QApplication::focusWidget(); }
    QString FocusName() const { return Focus() ? Focus()->objectName() : QString(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_NE(Focus(), nullptr);
        // The focus is looked up again for each key, so a series of Tabs follows the focus from
        // widget to widget.
        QTest::keyClick(Focus(), key, modifiers);
    }

    QPointer<SettingsWindow> shown;
};

TEST_F(SettingsKeyboardTest, TabMovesThroughTheFieldsAndAssignsNothing) {
    const auto factory = Settings_Vars::keyAsciiEquiv;
    QStringList visited{FocusName()};
    // 16 Tabs after the starting name give 17 names. Index 12 is where the buttons begin, so the
    // last five lead from Close into the first three key fields.
    for (int i = 0; i < 16; ++i) {
        Key(Qt::Key_Tab);
        visited << FocusName();
    }
    EXPECT_EQ(visited.mid(12), (QStringList{"buOk", "buDefault", "efT0", "efT1", "efT2"}));
    // The walk back starts at efT2 and ends on Defaults, which is also where the long walk below
    // begins.
    for (const char* back : {"efT1", "efT0", "buDefault"}) {
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(FocusName(), back);
    }
    // From Defaults, 39 Tabs pass the fields and the 40th reaches Clear Key, so the 41st arrives
    // at the next pop-up.
    for (int i = 0; i < 41; ++i) Key(Qt::Key_Tab);  // the 39 fields and Clear Key
    EXPECT_EQ(FocusName(), "ppDspBrght");
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv, factory);
    EXPECT_EQ(shown->kbdEquiv->efT(0)->text(), "0");
    // Key 28 has Tab itself as its factory key. Had another field taken one of the Tabs, this
    // entry would have moved there.
    EXPECT_EQ(shown->kbdEquiv->efT(28)->text(), "TAB");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SettingsKeyboardTest, EscapeInAFieldClosesTheDialog) {
    const auto factory = Settings_Vars::keyAsciiEquiv;
    // Focus alone does not choose a field, so it is still in the state where keys are passed over.
    shown->kbdEquiv->efT(0)->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_A);  // a field not chosen takes no key
    Key(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Escape reached the dialog through the field and closed it. The map is unchanged, so neither
    // A nor Escape was assigned on the way.
    EXPECT_EQ(SettingsWindow::Instance(), nullptr);
    EXPECT_EQ(Settings_Vars::keyAsciiEquiv, factory);
}

TEST_F(SettingsKeyboardTest, AChosenFieldTakesTheNextKeyWhateverItIs) {
    KeyEquivContainer* editor = shown->kbdEquiv;
    // All cases run on key 0 of the same dialog, so each one replaces the last assignment.
    // Shift+Tab must give the same code 9 as Tab, and in the last case the second Return is
    // assigned instead of choosing the field again.
    const struct {
        const char* how;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::int64_t code;
        const char* label;
    } cases[] = {
        {"Return", Qt::Key_Tab, Qt::NoModifier, 9, "TAB"},
        {"Space", Qt::Key_Tab, Qt::ShiftModifier, 9, "TAB"},
        {"click", Qt::Key_Escape, Qt::NoModifier, 27, "ESC"},
        {"Return", Qt::Key_Return, Qt::NoModifier, 13, "\u2B90"},
    };
    for (const auto& c : cases) {
        QLineEdit* zero = editor->efT(0);
        zero->setFocus(Qt::TabFocusReason);
        // The comparison goes through std::string because comparing two char pointers would
        // compare addresses, not text.
        if (c.how == std::string("click"))
            QTest::mouseClick(zero, Qt::LeftButton, {}, QPoint(5, 5));
        else
            Key(c.how == std::string("Return") ? Qt::Key_Return : Qt::Key_Space);
        EXPECT_EQ(FocusName(), "efT0") << c.how;
        // Choosing marks the field as the one waiting for a key: keyIdx names it and the selection
        // mark is visible, while the focus has not moved.
        EXPECT_EQ(editor->keyIdx, 0) << c.how;
        EXPECT_TRUE(editor->keySelect()->isVisible()) << c.how;
        Key(c.key, c.modifiers);
        EXPECT_EQ(Settings_Vars::keyAsciiEquiv.at(c.code), 0) << c.how;
        EXPECT_EQ(zero->text().toStdString(), c.label) << c.how;
        EXPECT_EQ(FocusName(), "efT0") << c.how;  // the key was taken, the focus stays
        // One key for each choice: the next Tab moves on again.
        Key(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "efT1") << c.how;
        // The Tab that moved the focus must not have been assigned: the code taken before still
        // belongs to key 0.
        EXPECT_EQ(Settings_Vars::keyAsciiEquiv.at(c.code), 0) << c.how;
    }
    ASSERT_NE(SettingsWindow::Instance(), nullptr);  // Escape was assigned, not obeyed
}

}  // namespace
