// What a screen reader reads of the face: the keys as buttons named by
// their functions, with their computer keys and a press; the display as a
// read-only text with the display's own text, told when it changes; the
// tool buttons as buttons, or as check boxes where they toggle.
#include <set>

#include <QAccessible>
#include <QAccessibleActionInterface>

#include "dispatch/Dispatch.h"
#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "face/FaceCanvas.h"
#include "face/KbdKeyMaster.h"
#include "face/buToolMaster.h"
#include "tests/face/FaceFixture.h"
#include "tests/support/ReaderRecorder.h"

namespace {
// Reads the face through the toolkit's accessibility interfaces, the way a screen reader does, and
// compares the answers with the widgets and the calculator state behind them.
class AccessibleFaceTest : public FaceTest {
protected:
    void SetUp() override {
        FaceTest::SetUp();
        Dispatch::SetHost(calc.get());
        // The shortcuts a reader hears come from the key map by way of the tool tips, so the map
        // has to be in place before UpdHelpTagKeyEq writes them.
        Settings_Vars::keyAsciiEquiv = Settings_Vars::DefaultKeyMap();
        calc->UpdHelpTagKeyEq();
    }
    void TearDown() override {
        // The host pointer refers to the fixture's calculator and is withdrawn before the base
        // class tears down, so the dispatcher is not left pointing at it.
        Dispatch::SetHost(nullptr);
        FaceTest::TearDown();
    }
    QAccessibleInterface* KeyRead(int index) const { return QAccessible::queryAccessibleInterface(calc->Key(index)); }
    // Goes through the action interface and not through a mouse event, which is the path a reader
    // uses.
    void PressByReader(int index) const {
        KeyRead(index)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
};

TEST_F(AccessibleFaceTest, EachKeyIsAButtonNamedByItsFunctionsWithItsComputerKey) {
    struct Case {
        int index;
        const char* name;
        const char* shortcut;
    };
    // A name lists the plain function first, then the f and g functions with their prefix. A key
    // without shifted functions, such as index 33, has just its own name.
    const Case cases[] = {
        {20, "SIN, f DIM, g SIN⁻¹", "S"},  {30, "ENTER, f RAN#, g LSTx", "⮐"}, {10, "÷, f SOLVE, g x≤y", "/"},
        {29, "←, f CLEAR PREFIX, g CLx", "←"}, {28, "x⇄y, f CLEAR REG, g RND", "Tab"}, {7, "7, f FIX, g DEG", "7"},
        {33, "f", "f"},  {38, "Σ+, f L.R., g Σ−", "z"},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* key = KeyRead(c.index);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.index;
        if (c.shortcut) {
            // The shortcut is compared with the tool tip as well as with the fixed text, so the
            // two cannot drift apart.
            EXPECT_EQ(key->text(QAccessible::Accelerator), calc->Key(c.index)->toolTip()) << c.index;
            EXPECT_EQ(key->text(QAccessible::Accelerator), QString::fromUtf8(c.shortcut)) << c.index;
        }
        ASSERT_NE(key->actionInterface(), nullptr) << c.index;
        EXPECT_EQ(key->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        EXPECT_EQ(key->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                  QStringList{calc->Key(c.index)->toolTip()});
    }
    // Every key is a button of its own name, drawn whole by itself.
    std::set<QString> names;
    for (int i = 0; i < CalcContainer::kKeys; ++i) {
        QAccessibleInterface* key = KeyRead(i);
        EXPECT_EQ(key->role(), QAccessible::Button) << i;
        // A child would be offered to the reader as a separate item inside the key.
        EXPECT_EQ(key->childCount(), 0) << i;
        EXPECT_FALSE(key->text(QAccessible::Name).isEmpty()) << i;
        names.insert(key->text(QAccessible::Name));
    }
    // The set drops duplicates, so a full count means that no two keys share a name and a listener
    // can tell them apart.
    EXPECT_EQ(names.size(), std::size_t{CalcContainer::kKeys});
}

TEST_F(AccessibleFaceTest, AReaderPressesKeysAsAClickDoes) {
    // The presses must run the real key handling: 7 ENTER 5 + leaves 12 in X.
    for (int index : {7, 30, 5, 31}) PressByReader(index);  // 7 ENTER 5 +
    EXPECT_DOUBLE_EQ(Calculator::Stk[1].re, 12.0);
    // An action has no separate release, so the press has to let the key go by itself; otherwise
    // it would stay drawn, and be reported, as pressed.
    for (int i = 0; i < CalcContainer::kKeys; ++i) EXPECT_FALSE(calc->Key(i)->down) << i;
    EXPECT_FALSE(KeyRead(31)->state().pressed);
    EXPECT_EQ(platform.sounds.front().first, "Click");
}

TEST_F(AccessibleFaceTest, TheDisplayIsAReadOnlyTextOfTheDisplaysOwnText) {
    // Fills the display from the current state first, so that the comparison below is made with a
    // line that is not blank.
    calc->UpdateDisplay();
    QAccessibleInterface* display = QAccessible::queryAccessibleInterface(calc->Display());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->role(), QAccessible::EditableText);
    EXPECT_EQ(display->text(QAccessible::Name), "Display");
    EXPECT_TRUE(display->state().readOnly);
    ASSERT_NE(display->textInterface(), nullptr);
    const QString line = QString::fromStdString(Calculator::dspLine);
    EXPECT_FALSE(line.trimmed().isEmpty());
    EXPECT_EQ(display->text(QAccessible::Value), line);
    // In the toolkit's text interface an end offset of -1 means up to the end, so this asks for
    // the whole line, layout blanks included.
    EXPECT_EQ(display->textInterface()->text(0, -1), line);
    EXPECT_EQ(display->textInterface()->characterCount(), line.size());
    // The running text is put on the display directly, which shows that the interface follows the
    // widget and not a stored copy.
    calc->DspNumber(CalcContainer::kRunning);
    EXPECT_EQ(display->textInterface()->text(0, -1), QString::fromStdString(CalcContainer::kRunning));
    // The band around it names nothing of its own; the keyboard picture neither.
    EXPECT_NE(QAccessible::queryAccessibleInterface(calc->backFrame())->role(), QAccessible::EditableText);
    EXPECT_NE(QAccessible::queryAccessibleInterface(calc->kbdNormal())->role(), QAccessible::EditableText);
}

TEST_F(AccessibleFaceTest, AListeningReaderIsToldEachNewDisplayTextOnce) {
    // A known text goes up before the recorder exists, so the first text recorded is a genuine
    // change.
    calc->DspNumber(" 0.0000");
    {
        // The recorder listens for the length of this block. What follows needs it gone, to see
        // the face with no reader present.
        ReaderRecorder reader;
        calc->DspNumber(" 1.0000");
        calc->DspNumber(" 1.0000");  // the same text again: nothing to tell
        calc->DspNumber(CalcContainer::kRunning);
        std::vector<QString> texts;
        for (const auto& t : reader.Of(calc->Display())) {
            EXPECT_EQ(t.type, QAccessible::TextUpdated);
            texts.push_back(t.text);
        }
        EXPECT_EQ(texts, (std::vector<QString>{" 1.0000", QString::fromStdString(CalcContainer::kRunning)}));
    }
    // With no reader nothing is sent (the face is not even asked).
    ReaderRecorder::told().clear();
    // A bare handler is installed in its place to catch any event sent anyway. The toolkit takes a
    // plain function pointer here, so the lambda captures nothing and writes to the recorder's
    // shared list.
    QAccessible::UpdateHandler before = QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
        ReaderRecorder::told().push_back({e->type(), e->object(), {}, {}});
    });
    calc->DspNumber(" 2.0000");
    // The handler is global to the process and is put back before the checks, so later tests get
    // the usual one.
    QAccessible::installUpdateHandler(before);
    EXPECT_TRUE(ReaderRecorder::told().empty());
    EXPECT_FALSE(ReaderEvents::Listening());
}

TEST_F(AccessibleFaceTest, AToolButtonIsAButtonAndAToggleWhenUsedAsOne) {
    buToolMaster button;
    button.TitleNormal = button.TitleSelected = "Trace";
    button.Toggles = true;
    int presses = 0;
    // Stands in for the real owner of a toggle button: the handler marks the button down and flips
    // its selection, leaving the release to the code that carried out the press.
    button.onMouseDown = [&] {
        ++presses;
        button.down = true;
        button.Select(!button.bSelect);
        return true;
    };
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::CheckBox);  // as the toolkit's own toggle buttons
    EXPECT_EQ(read->text(QAccessible::Name), "Trace");
    EXPECT_EQ(read->childCount(), 0);  // its drawing surface is no part of it
    EXPECT_TRUE(read->state().checkable);
    EXPECT_FALSE(read->state().checked);
    {
        ReaderRecorder reader;
        // A toggling button offers the toggle action where a calculator key offers press.
        EXPECT_EQ(read->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
        read->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_EQ(presses, 1);
        EXPECT_TRUE(read->state().checked);
        EXPECT_FALSE(button.down);  // pressed and released
        const auto told = reader.Of(&button);
        // One toggle must give one event, and that event names the checked state as the part that
        // changed. Selecting the button again when it is already selected adds none.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].type, QAccessible::StateChanged);
        EXPECT_TRUE(told[0].changed.checked);
        button.Select(true);  // no change, nothing told
        EXPECT_EQ(reader.Of(&button).size(), 1u);
    }
    // Toggles is left at its default here, which makes the same class report a plain button that
    // cannot be checked.
    buToolMaster plain;
    plain.TitleNormal = "Copy";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::Button);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&plain)->text(QAccessible::Name), "Copy");
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&plain)->state().checkable);
}
}  // namespace
