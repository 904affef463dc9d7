/*
 * Checks what the menu commands do to the calculator, the settings, the clipboard and the tape.
 * The commands reach the outside through replaceable functions; the fixture points these at its
 * own members, so a test puts text into clipboard, runs a command and then looks at the stack, the
 * counters and the messages. A refused command has to leave the state as it was, which several
 * tests check by comparing it before and after.
 */
#include "app/MenuCommands.h"
#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/NumberEntry.h"
#include "engine/Settings_Vars.h"
#include "tests/app/AppFixture.h"

namespace {
class MenuCommandsTest : public AppTest {
protected:
    // The base class sets up first, so the functions assigned here are the ones in force during
    // the test.
    void SetUp() override {
        AppTest::SetUp();
        MenuCommands::setClipboardText = [this](const QString& t) { clipboard = t; };
        MenuCommands::clipboardText = [this] { return clipboard; };
        MenuCommands::clearTape = [this] { ++tapeCleared; };
        MenuCommands::redrawFrame = [this] { ++frames; };
    }
    // The functions are static and outlive the fixture, so those that count in its members are
    // replaced while it still exists.
    void TearDown() override {
        MenuCommands::clearTape = [] {};
        MenuCommands::redrawFrame = [] {};
        AppTest::TearDown();
    }
    QString clipboard = "unchanged";
    int tapeCleared = 0;
    int frames = 0;
};

TEST_F(MenuCommandsTest, CopyPutsTheRealPart) {
    // The imaginary part 3 does not reach the clipboard, which gets "-12.5" alone.
    Calculator::Stk[1] = RegStruct::Real(-12.5, 3);
    MenuCommands::Copy();
    EXPECT_EQ(clipboard, "-12.5");
    Calculator::Stk[1] = RegStruct::Real(1.0 / 3.0);
    MenuCommands::Copy();
    EXPECT_EQ(clipboard, "0.3333333333333333");
    Calculator::Stk[1] = RegStruct::Descriptor('A', 2, 2);
    clipboard = "kept";
    MenuCommands::Copy();
    EXPECT_EQ(clipboard, "kept");
    EXPECT_EQ(platform.messages, (std::vector<std::string>{"Can't copy a matrix"}));
}

TEST_F(MenuCommandsTest, PasteLiftsOnlyWhenLiftIsOn) {
    Calculator::Stk[1] = RegStruct::Real(7);
    // With lift on, the 7 moves up to Stk[2] and 2.5 takes its place. With lift off, 4 overwrites
    // the 2.5 and the 7 stays where it is.
    Calculator::bLift = true;
    clipboard = "2.5";
    MenuCommands::Paste();
    EXPECT_EQ(Calculator::Stk[1].re, 2.5);
    EXPECT_EQ(Calculator::Stk[2].re, 7);
    EXPECT_TRUE(Calculator::bLift);
    EXPECT_GT(face.updates, 0);

    Calculator::bLift = false;  // as after ENTER
    clipboard = "4";
    MenuCommands::Paste();
    EXPECT_EQ(Calculator::Stk[1].re, 4);
    EXPECT_EQ(Calculator::Stk[2].re, 7);
}

TEST_F(MenuCommandsTest, PasteOfTextThatIsNoNumberChangesNothing) {
    // An entry under way and printing switched on give a wrongly accepted paste three more ways to
    // show: the entry would end, a row would be printed or the face redrawn.
    Calculator::Key0_9("5");
    Global_Variables::bPrint = true;
    const auto stack = Calculator::Stk;
    const int updates = face.updates;
    // A number followed by other text is refused whole, not read up to the first letter, and so
    // are the words nan and inf. 1e400 is a number, but beyond the largest double of about
    // 1.8e308, so it gets a message of its own.
    for (const char* text : {"", "not a number", "12abc", "nan", "inf", "1e400"}) {
        clipboard = text;
        MenuCommands::Paste();
        EXPECT_EQ(Calculator::Stk, stack) << text;
    }
    std::vector<std::string> refusals(6, "Can't paste: the clipboard holds no number.");
    refusals.back() = "Can't paste: the clipboard's number is outside the calculator's range.";  // 1e400
    EXPECT_EQ(platform.messages, refusals);
    EXPECT_TRUE(Calculator::bEdit);  // the entry goes on
    EXPECT_TRUE(tape.rows.empty());
    EXPECT_EQ(face.updates, updates);
}

TEST_F(MenuCommandsTest, PasteEndsEntryAndPrints) {
    Calculator::Key0_9("5");
    ASSERT_TRUE(Calculator::bEdit);
    Global_Variables::bPrint = true;
    clipboard = "3";
    MenuCommands::Paste();
    EXPECT_FALSE(Calculator::bEdit);
    EXPECT_EQ(Calculator::Stk[1].re, 3);
    ASSERT_EQ(tape.rows.size(), 1u);
    EXPECT_EQ(tape.rows[0].first, "Paste");
    // The tape shows the pasted value in the current display format, not the clipboard's text.
    EXPECT_EQ(tape.rows[0].second, Global_Methods::DspReg(Calculator::Stk[1]));
}

TEST_F(MenuCommandsTest, PasteOverAMatrixGivesANumber) {
    Calculator::Stk[1] = RegStruct::Descriptor('B', 2, 2);
    Calculator::bLift = false;
    clipboard = "2";
    MenuCommands::Paste();
    // The whole cell is compared, so the matrix tag has to go along with the old dimensions.
    EXPECT_EQ(Calculator::Stk[1], RegStruct::Real(2));
}

TEST_F(MenuCommandsTest, ResetClearsMemoryAndTapeOnly) {
    Calculator::Regs[3] = RegStruct::Real(3);
    Calculator::SetPrgLine(1, "36");
    Settings_Vars::fixMode = "SCI";
    Global_Variables::scrScale = 0.5;
    // Registers, program and tape are cleared, while the display format and the window scale are
    // settings and stay.
    MenuCommands::Reset();
    EXPECT_EQ(Calculator::Regs[3].re, 0);
    EXPECT_TRUE(Calculator::PrgLst[1].empty());
    EXPECT_EQ(tapeCleared, 1);
    EXPECT_EQ(Settings_Vars::fixMode, "SCI");
    EXPECT_EQ(Global_Variables::scrScale, 0.5);
}

TEST_F(MenuCommandsTest, DigitsAndDecimals) {
    Settings_Vars::nDecs = 15;
    Settings_Vars::nDigits = 16;
    Settings_Vars::bSpeak = true;
    // Fifteen decimals no longer fit 12 digits, so they are lowered to 11, one below the new
    // number.
    MenuCommands::SetDigits(12);
    EXPECT_EQ(Settings_Vars::nDigits, 12);
    EXPECT_EQ(Settings_Vars::nDecs, 11);
    EXPECT_EQ(frames, 1);
    // Both lie outside the 10 to 16 digits that are accepted, so nothing changes and nothing is
    // spoken.
    MenuCommands::SetDigits(17);
    MenuCommands::SetDigits(8);
    EXPECT_EQ(Settings_Vars::nDigits, 12);
    MenuCommands::SetDecimals(12);  // not below the number of digits
    EXPECT_EQ(Settings_Vars::nDecs, 11);
    MenuCommands::SetDecimals(3);
    EXPECT_EQ(Settings_Vars::nDecs, 3);
    // Two entries for five calls: refused values are silent, and so is the lowering of the
    // decimals to 11.
    EXPECT_EQ(platform.spoken,
              (std::vector<std::string>{"Number of digits set to 12", "Number of Decimals set to 3"}));
}

TEST_F(MenuCommandsTest, FormatRebuildsTheDisplayLine) {
    Calculator::Stk[1] = RegStruct::Real(1234.5);
    MenuCommands::SetFormat("SCI");
    EXPECT_EQ(Settings_Vars::fixMode, "SCI");
    Calculator::DisplayX();
    const std::string sci = Calculator::dspLine;
    // DisplayX is not called again from here on, so the new line can only come from SetFormat
    // itself.
    MenuCommands::SetFormat("FIX");
    EXPECT_NE(Calculator::dspLine, sci);
    MenuCommands::SetFormat("SCI");
    EXPECT_EQ(Calculator::dspLine, sci);
}
}  // namespace
