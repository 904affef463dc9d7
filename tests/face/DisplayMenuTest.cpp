// The display's Copy, Paste and Clear through the clipboard.
#include <QClipboard>
#include <QGuiApplication>

#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "engine/Global_Methods.h"
#include "engine/NumberEntry.h"
#include "engine/StackKeys.h"
#include "tests/face/FaceFixture.h"

namespace {
// Drives the display's popup menu through a replaced popUpMenu hook, so that no real menu opens
// and each test decides which item comes back. A test sets up the stack, the flags and the
// clipboard, calls Choose, then checks Calculator's static state, the clipboard, the tape or the
// rendered picture. Stk[1] is X and Stk[2] the register a lift moves it into. The clipboard
// belongs to the whole application, so a test that pastes puts its own text there first.
class DisplayMenuTest : public FaceTest {
protected:
    // Presses the display and picks the item.
    void Choose(const QString& item) {
        // Emptied first, so captions left by an earlier pick can't pass for those of this one.
        shown.clear();
        // The item is captured by value because the hook outlives this call: it stays until the
        // next Choose or the fixture's reset. A null item stands for a dismissed menu.
        FaceHooks::Get().popUpMenu = [this, item](const QStringList& captions) {
            shown = captions;
            return item;
        };
        EXPECT_TRUE(calc->Display_MouseDown());
    }
    static void Clip(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    static QString Clipped() { return QGuiApplication::clipboard()->text(); }
    // Writes the two number parts only; a tag already on X stays.
    static void SetX(double re, double im = 0.0) {
        Calculator::Stk[1].re = re;
        Calculator::Stk[1].im = im;
    }
    QStringList shown;
};

TEST_F(DisplayMenuTest, OffersCopyPasteAndClear) {
    Choose(QString());
    EXPECT_EQ(shown, (QStringList{"Copy", "Paste", "-", "Clear"}));
}

TEST_F(DisplayMenuTest, CopyPutsThePlainNumberOnTheClipboard) {
    // Four display decimals must not reach the copied text: 1234.5 comes out with neither padding
    // zeros nor a digit separator.
    Settings_Vars::nDecs = 4;
    SetX(1234.5);
    Choose("Copy");
    EXPECT_EQ(Clipped(), QStringLiteral("1234.5"));
    SetX(-0.1);
    Choose("Copy");
    EXPECT_EQ(Clipped(), QStringLiteral("-0.1"));
    EXPECT_TRUE(tape.rows.empty());
}

TEST_F(DisplayMenuTest, CopyOfAMatrixDescriptorGivesItsRowCount) {
    // Rows and columns differ, so a copy of the column count would give 2 and fail.
    Calculator::Stk[1] = RegStruct::Descriptor('B', 3, 2);
    Choose("Copy");
    EXPECT_EQ(Clipped(), QStringLiteral("3"));
}

TEST_F(DisplayMenuTest, PasteLiftsWhenLiftIsEnabledAndTapes) {
    Global_Variables::bPrint = true;
    SetX(7);
    Calculator::bLift = true;
    Clip("2.5");
    Choose("Paste");
    EXPECT_DOUBLE_EQ(Calculator::Stk[2].re, 7.0);
    EXPECT_DOUBLE_EQ(Calculator::Stk[1].re, 2.5);
    ASSERT_EQ(tape.rows.size(), 1u);
    EXPECT_EQ(tape.rows[0].first, "Paste");
    EXPECT_EQ(tape.rows[0].second, Global_Methods::DspReg(Calculator::Stk[1]));
    EXPECT_TRUE(Calculator::bLift);
    // The picture must already match the new line, so the paste has to redraw the display itself.
    EXPECT_EQ(calc->dspPic(), Rendered(Calculator::dspLine));
}

TEST_F(DisplayMenuTest, PasteWithoutLiftReplacesX) {
    SetX(7);
    Calculator::Stk[2].re = 1;
    Calculator::bLift = false;
    Clip("2.5");
    Choose("Paste");
    EXPECT_DOUBLE_EQ(Calculator::Stk[2].re, 1.0);
    EXPECT_DOUBLE_EQ(Calculator::Stk[1].re, 2.5);
}

TEST_F(DisplayMenuTest, PasteWhileKeyingLiftsTheKeyedNumberAndEndsEntry) {
    // Leaves number entry open, with the 9 still being keyed when the menu comes up.
    Calculator::Key0_9("9");
    Clip("4");
    Choose("Paste");
    EXPECT_FALSE(Calculator::bEdit);
    EXPECT_DOUBLE_EQ(Calculator::Stk[2].re, 9.0);
    EXPECT_DOUBLE_EQ(Calculator::Stk[1].re, 4.0);
}

TEST_F(DisplayMenuTest, PasteKeepsTheTagAndImaginaryPartOfX) {
    Calculator::bFlag[8] = true;
    Calculator::Stk[1] = RegStruct::Real(3, 4);
    Calculator::Stk[1].setTag("c");
    Calculator::bLift = true;
    Clip("5");
    Choose("Paste");
    EXPECT_DOUBLE_EQ(Calculator::Stk[2].re, 3.0);
    EXPECT_DOUBLE_EQ(Calculator::Stk[2].im, 4.0);
    // Only the real part is replaced: 3+4i is lifted whole, and X becomes 5+4i.
    EXPECT_DOUBLE_EQ(Calculator::Stk[1].re, 5.0);
    EXPECT_DOUBLE_EQ(Calculator::Stk[1].im, 4.0);
}

TEST_F(DisplayMenuTest, PasteOverAMatrixDescriptorGivesTheNumber) {
    Calculator::Matrix["B"] = DblMatrix(3, 2);
    Calculator::Stk[1] = RegStruct::Descriptor('B', 3, 2);
    Calculator::bLift = true;
    Clip("5");
    Choose("Paste");
    EXPECT_TRUE(Calculator::Stk[2].isMatrix());  // the descriptor was lifted
    EXPECT_FALSE(Calculator::Stk[1].isMatrix());
    EXPECT_DOUBLE_EQ(Calculator::Stk[1].re, 5.0);
    // Unlike a complex X, a descriptor passes nothing on to the pasted number's imaginary part.
    EXPECT_DOUBLE_EQ(Calculator::Stk[1].im, 0.0);
}

TEST_F(DisplayMenuTest, PasteOfTextThatIsNoNumberChangesNothing) {
    SetX(7);
    // With lift enabled, a paste that lifted before checking the text would leave 7 in Stk[2].
    Calculator::bLift = true;
    // Text that merely starts with a number is refused too, and so are the words for non-finite
    // values. 1e400 is well formed but exceeds a double's range of about 1.8e308.
    for (const char* text : {"abc", "", "1.2.3", "12abc", "nan", "inf", "1e400"}) {
        Clip(text);
        Choose("Paste");
        EXPECT_DOUBLE_EQ(Calculator::Stk[1].re, 7.0) << text;
        EXPECT_DOUBLE_EQ(Calculator::Stk[2].re, 0.0) << text;  // no lift
    }
    // One message per text, in loop order; the last differs because 1e400 is a number, just too
    // large.
    std::vector<std::string> refusals(7, "Can't paste: the clipboard holds no number.");
    refusals.back() = "Can't paste: the clipboard's number is outside the calculator's range.";  // 1e400
    EXPECT_EQ(platform.messages, refusals);
}

TEST_F(DisplayMenuTest, ClearLeavesStackLiftEnabled) {
    SetX(7);
    Choose("Clear");
    EXPECT_DOUBLE_EQ(Calculator::Stk[1].re, 0.0);
    EXPECT_TRUE(Calculator::bLift);
    Calculator::Key0_9("3");
    // What lies above the new 3 is the cleared 0, not the old 7.
    EXPECT_DOUBLE_EQ(Calculator::Stk[2].re, 0.0);
    EXPECT_DOUBLE_EQ(Calculator::Stk[1].re, 3.0);
}

TEST_F(DisplayMenuTest, DismissingChangesNothing) {
    SetX(7);
    Calculator::bLift = false;
    Calculator::Key0_9("2");
    Calculator::dspLine = "something";
    Choose(QString());
    EXPECT_TRUE(Calculator::bEdit);
    // Still null: dismissing draws nothing, even though dspLine has changed.
    EXPECT_TRUE(calc->dspPic().isNull());
}

TEST_F(DisplayMenuTest, InProgramModeTheItemsWorkOnXAndShowTheLine) {
    Calculator::SetPrgLine(1, "36");
    Calculator::prgLine = 1;
    Calculator::bPrgMode = true;
    SetX(7);
    Choose("Clear");
    EXPECT_DOUBLE_EQ(Calculator::Stk[1].re, 0.0);
    // The step after the current line stays empty, so Clear acted at once and was not recorded in
    // the program.
    EXPECT_EQ(Calculator::PrgLst[2], "");
    EXPECT_EQ(calc->dspPic(), Rendered(Calculator::dspLine));
    EXPECT_EQ(Calculator::dspLine.substr(0, 4), " 001");
}
}  // namespace
