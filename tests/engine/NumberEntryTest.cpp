// Keying numbers: the text in editNum, X, stack lift, LastFn, the display
// line while keying, the error sound of refused keys and the tape rows.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Variables.h"
#include "engine/NumberEntry.h"
#include "engine/Settings_Vars.h"
#include "engine/StackKeys.h"
#include "tests/support/CoreFixture.h"

namespace {
using namespace Calculator;
using Rows = std::vector<std::pair<std::string, std::string>>;

// Presses the keys of a blank-separated sequence: digits, ".", EEX, CHS,
// BS (back arrow) and ENTER.
void Press(const std::string& keys) {
    // Words that match no key name reach the last branch and are sent one character at a time, so
    // "507" and "5 0 7" press the same keys.
    std::istringstream in(keys);
    std::string k;
    while (in >> k) {
        if (k == ".") Key48();
        else if (k == "EEX") Key26();
        else if (k == "CHS") Key16();
        else if (k == "BS") DelDigit();
        else if (k == "ENTER") Key36();
        else for (char c : k) Key0_9(std::string(1, c));
    }
}

class NumberEntryTest : public CoreTest {
protected:
    void SetStack(double x, double y, double z, double t) {
        Stk[1] = RegStruct::Real(x);
        Stk[2] = RegStruct::Real(y);
        Stk[3] = RegStruct::Real(z);
        Stk[4] = RegStruct::Real(t);
    }
    int ErrorSounds() const {
        int n = 0;
        for (const auto& [name, volume] : platform.sounds) n += name == "Error" ? 1 : 0;
        return n;
    }
    // A fresh calculator inside one test (for tables of cases).
    void Restart() {
        // SetUp runs again with no TearDown in between; the recorded tape rows and sounds are then
        // emptied so that each case counts from zero.
        SetUp();
        tape.rows.clear();
        platform.sounds.clear();
    }
};

TEST_F(NumberEntryTest, FirstDigitLiftsAndStartsTheText) {
    SetStack(1, 2, 3, 4);
    Press("5");
    EXPECT_TRUE(bEdit);
    EXPECT_EQ(editNum, "+5");
    EXPECT_EQ(Stk[1].re, 5);
    EXPECT_EQ(Stk[2].re, 1);
    EXPECT_EQ(Stk[3].re, 2);
    EXPECT_EQ(Stk[4].re, 3);
    EXPECT_TRUE(bLift);
    // Blanks stand in for digits not yet keyed: one digit is followed by nine blanks after the
    // point, three digits by seven.
    EXPECT_EQ(dspLine, "+5.         ");
    Press("0 7");
    EXPECT_EQ(editNum, "+507");
    EXPECT_EQ(Stk[1].re, 507);
    EXPECT_EQ(Stk[2].re, 1);
    EXPECT_EQ(dspLine, "+507.       ");
}

TEST_F(NumberEntryTest, DigitBudget) {
    struct Case {
        std::int64_t nDigits;
        std::string accepted;  // keys that all fit
        std::string text;      // editNum after them
    };
    // Each case fills the budget exactly, so one more digit must be refused. Sign and point are
    // free, but the zero supplied by a leading point is charged: ". 123456789" makes one plus nine
    // digits, which is ten.
    const Case cases[] = {
        {10, "1234567890", "+1234567890"},
        {10, "0 . 000000001", "+0.000000001"},  // the leading zero counts
        {10, ". 123456789", "+0.123456789"},
        {12, "123456789012", "+123456789012"},
        {16, "1234567890123456", "+1234567890123456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accepted);
        Restart();
        Settings_Vars::nDigits = c.nDigits;
        Press(c.accepted);
        EXPECT_EQ(editNum, c.text);
        EXPECT_EQ(ErrorSounds(), 0);
        const RegStruct x = Stk[1];
        const std::string line = dspLine;
        LastFn = "43|49";  // a refused digit leaves even this alone
        Press("7");
        EXPECT_EQ(editNum, c.text);
        EXPECT_EQ(Stk[1], x);
        EXPECT_EQ(dspLine, line);
        EXPECT_EQ(LastFn, "43|49");
        ASSERT_EQ(platform.sounds.size(), 1u);
        EXPECT_EQ(platform.sounds[0], (std::pair<std::string, int>{"Error", 50}));
        // The exponent digits lie outside the budget.
        Press("EEX 4 2");
        EXPECT_EQ(editNum, c.text + "E+42");
        EXPECT_EQ(ErrorSounds(), 1);
    }
}

TEST_F(NumberEntryTest, ExponentDigitsScroll) {
    // With no mantissa keyed, EEX supplies a 1, so X is 1 at once and not 0.
    Press("EEX");
    EXPECT_EQ(editNum, "+1.E+00");
    EXPECT_EQ(Stk[1].re, 1);
    EXPECT_EQ(dspLine, "+1.      +00");
    Press("1");
    EXPECT_EQ(editNum, "+1.E+01");
    // The exponent has two places; a new digit enters on the right and pushes the left one out, so
    // 01 becomes 12 and then 23.
    Press("2 3");
    EXPECT_EQ(editNum, "+1.E+23");
    EXPECT_EQ(Stk[1].re, 1e23);
    EXPECT_EQ(dspLine, "+1.      +23");
}

TEST_F(NumberEntryTest, BackArrowFromAnExponentStepByStep) {
    SetStack(9, 8, 7, 6);
    Press("1 2 . 5 EEX 0 3 CHS");
    ASSERT_EQ(editNum, "+12.5E-03");
    EXPECT_DOUBLE_EQ(Stk[1].re, 0.0125);
    EXPECT_EQ(dspLine, "+12.5    -03");
    struct Step {
        std::string text;
        double x;
        std::string line;
    };
    // Each back arrow undoes one thing: the exponent digits shift from 03 to 00, then the minus
    // turns to plus, then the whole exponent goes, and after that one character at a time, the
    // point included. A bare sign still counts as open entry with the value 0.
    const Step steps[] = {
        {"+12.5E-00", 12.5, "+12.5    -00"},
        {"+12.5E+00", 12.5, "+12.5    +00"},
        {"+12.5", 12.5, "+12.5       "},
        {"+12.", 12, "+12.        "},
        {"+12", 12, "+12.        "},
        {"+1", 1, "+1.         "},
        {"+", 0, "+0.          "},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.text);
        Press("BS");
        EXPECT_EQ(editNum, s.text);
        EXPECT_DOUBLE_EQ(Stk[1].re, s.x);
        EXPECT_EQ(dspLine, s.line);
        EXPECT_TRUE(bEdit);
        EXPECT_TRUE(bLift);
    }
    // One more acts as CLx: entry ends, X is 0, the next number overwrites it.
    Press("BS");
    EXPECT_FALSE(bEdit);
    EXPECT_EQ(Stk[1].re, 0);
    EXPECT_FALSE(bLift);
    // Lift is off after the clearing, so 4 replaces the 0 in X. The 9 in Y was lifted there by the
    // first digit of the earlier entry.
    Press("4");
    EXPECT_EQ(Stk[1].re, 4);
    EXPECT_EQ(Stk[2].re, 9);
}

TEST_F(NumberEntryTest, BackArrowShiftsExponentDigitsRight) {
    Press("2 EEX 5 3");
    ASSERT_EQ(editNum, "+2E+53");
    Press("BS");
    EXPECT_EQ(editNum, "+2E+05");
    EXPECT_DOUBLE_EQ(Stk[1].re, 2e5);
    Press("CHS BS");
    EXPECT_EQ(editNum, "+2E-00");
}

TEST_F(NumberEntryTest, ChangeSignDuringEntry) {
    // While an exponent is present, CHS flips the exponent's sign only; the mantissa stays +2.
    Press("2 EEX 5 CHS");
    EXPECT_EQ(editNum, "+2E-05");
    EXPECT_DOUBLE_EQ(Stk[1].re, 0.00002);
    EXPECT_EQ(dspLine, "+2.      -05");
    Press("CHS");
    EXPECT_EQ(editNum, "+2E+05");
    EXPECT_DOUBLE_EQ(Stk[1].re, 2e5);
    // Entry goes on: no lift, the next digits extend the exponent.
    EXPECT_TRUE(bEdit);
    // Two back arrows take +2E+05 through +2E+00 to +2; with the exponent gone, CHS acts on the
    // mantissa.
    Press("BS BS CHS");
    EXPECT_EQ(editNum, "-2");
    EXPECT_EQ(Stk[1].re, -2);
    EXPECT_EQ(dspLine, "-2.         ");
    Press("1");
    EXPECT_EQ(editNum, "-21");
    EXPECT_EQ(Stk[1].re, -21);
}

TEST_F(NumberEntryTest, ChangeSignOfAKeyedZeroShowsNoMinus) {
    Press("0 CHS");
    EXPECT_EQ(editNum, "-0");
    EXPECT_EQ(Stk[1].re, 0);
    // X is -0.0, which the comparison with 0 cannot show; the display line drops the minus
    // although editNum keeps it.
    EXPECT_TRUE(std::signbit(Stk[1].re));
    EXPECT_EQ(dspLine, "+0.         ");
}

TEST_F(NumberEntryTest, EnterCopiesXAndDisablesLift) {
    SetStack(1, 2, 3, 4);
    // Two lifts happen here: the digit makes the stack 5, 1, 2, 3 and ENTER makes it 5, 5, 1, 2,
    // so the old 3 and 4 are lost.
    Press("5 ENTER");
    EXPECT_FALSE(bEdit);
    EXPECT_FALSE(bLift);
    EXPECT_EQ(LastFn, "36");
    EXPECT_EQ(Stk[1].re, 5);
    EXPECT_EQ(Stk[2].re, 5);
    EXPECT_EQ(Stk[3].re, 1);
    EXPECT_EQ(Stk[4].re, 2);
    Press("6");
    EXPECT_EQ(Stk[1].re, 6);
    EXPECT_EQ(Stk[2].re, 5);
    EXPECT_EQ(Stk[3].re, 1);
    EXPECT_EQ(Stk[4].re, 2);
    EXPECT_EQ(LastFn, "");
    // ENTER always lifts, also with lift disabled.
    Press("ENTER ENTER");
    // From 6, 5, 1, 2 the two lifts give 6, 6, 5, 1 and then 6, 6, 6, 5.
    EXPECT_EQ(Stk[2].re, 6);
    EXPECT_EQ(Stk[3].re, 6);
    EXPECT_EQ(Stk[4].re, 5);
}

TEST_F(NumberEntryTest, EnterDuringEntryTapesTheNumberThenItself) {
    Global_Variables::bPrint = true;
    // ENTER closes the open entry first, which tapes the number with an empty label, and then
    // tapes its own row. The second ENTER finds no open entry and adds one row.
    Press("1 2 ENTER");
    EXPECT_EQ(tape.rows, (Rows{{"", "+12.0000"}, {"[ENTER]", "+12.0000"}}));
    tape.rows.clear();
    Press("ENTER");
    EXPECT_EQ(tape.rows, (Rows{{"[ENTER]", "+12.0000"}}));
}

TEST_F(NumberEntryTest, EntryKeysTapeNothing) {
    Global_Variables::bPrint = true;
    Press("1 . 5 EEX 2 CHS BS 3");
    EXPECT_TRUE(tape.rows.empty());
}

TEST_F(NumberEntryTest, ImaginaryPartOfXWhenANumberStarts) {
    struct Case {
        const char* what;
        bool lift;
        std::string lastFn;
        double im;  // X's imaginary part after a digit
    };
    // With lift on, the old X moves up and the new one starts without an imaginary part. With lift
    // off, the 7 is dropped when LastFn holds one of the three markers and stays otherwise. The
    // tag turns to "r" either way, and of the markers only 49 outlives the digit.
    const Case cases[] = {
        {"lift enabled", true, "", 0},
        {"after ENTER", false, "36", 0},
        {"after sigma plus", false, "49", 0},
        {"after sigma minus", false, "43|49", 0},
        {"after CLx", false, "", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Stk[1] = RegStruct::Real(3, 7);
        Stk[1].setTag("c");
        bLift = c.lift;
        LastFn = c.lastFn;
        Press("4");
        EXPECT_EQ(Stk[1].re, 4);
        EXPECT_EQ(Stk[1].im, c.im);
        EXPECT_EQ(Stk[1].tag(), "r");
        EXPECT_EQ(LastFn, c.lastFn == "49" ? "49" : "");
    }
}

TEST_F(NumberEntryTest, DecimalPoint) {
    Stk[1] = RegStruct::Real(3, 7);
    Stk[1].setTag("c");
    bLift = false;
    Press(".");
    EXPECT_EQ(editNum, "+0.");
    EXPECT_EQ(LastFn, "48");
    EXPECT_TRUE(bLift);
    // Only the real part changes until a digit is keyed.
    EXPECT_EQ(Stk[1].re, 0);
    EXPECT_EQ(Stk[1].im, 7);
    EXPECT_EQ(Stk[1].tag(), "c");
    EXPECT_EQ(dspLine, "+0.         ");
    Press("5");
    EXPECT_EQ(editNum, "+0.5");
    EXPECT_EQ(Stk[1].re, 0.5);
    EXPECT_EQ(Stk[1].tag(), "r");
    EXPECT_EQ(dspLine, "+0.5        ");
    // A second point is refused, but the display line is rebuilt.
    dspLine = "stale";
    Press(".");
    EXPECT_EQ(editNum, "+0.5");
    EXPECT_EQ(dspLine, "+0.5        ");
    EXPECT_EQ(ErrorSounds(), 1);
    Press("EEX .");
    EXPECT_EQ(editNum, "+0.5E+00");
    EXPECT_EQ(ErrorSounds(), 2);
}

TEST_F(NumberEntryTest, DecimalPointAndEexLiftOnlyWhenEnabled) {
    SetStack(1, 2, 3, 4);
    Press(".");
    EXPECT_EQ(Stk[2].re, 1);
    Restart();
    SetStack(1, 2, 3, 4);
    // With lift off, EEX writes its supplied 1 over X and Y keeps 2; afterwards lift is on again
    // for the next number.
    bLift = false;
    LastFn = "49";
    Press("EEX");
    EXPECT_EQ(Stk[1].re, 1);
    EXPECT_EQ(Stk[2].re, 2);
    EXPECT_EQ(LastFn, "49");
    EXPECT_TRUE(bLift);
}

TEST_F(NumberEntryTest, SecondEexOnlySounds) {
    Press("3 EEX 4");
    // The placeholder text shows that a refused EEX does not rebuild the line, unlike a refused
    // point.
    dspLine = "untouched";
    Press("EEX");
    EXPECT_EQ(editNum, "+3E+04");
    EXPECT_EQ(dspLine, "untouched");
    EXPECT_EQ(ErrorSounds(), 1);
}

TEST_F(NumberEntryTest, NumberBeyondTheDisplayRange) {
    Press("9999999999 EEX 99");
    EXPECT_DOUBLE_EQ(Stk[1].re, 9999999999e99);
    // The value is close to 1e109, yet flag 9 stays clear during entry, and the line shows
    // mantissa and exponent as keyed with no blank left between them.
    EXPECT_FALSE(bFlag[9]);
    EXPECT_EQ(dspLine, "+9,999,999,999.+99");
}

TEST_F(NumberEntryTest, SixteenDigitsShowExactlyAsKeyed) {
    Settings_Vars::nDigits = 16;
    // This number is odd and above 2^53, so a double cannot hold it and rounds it to 10^16. The
    // line must therefore be built from the text, not from X.
    Press("9999999999999999");
    EXPECT_EQ(dspLine, "+9,999,999,999,999,999.");
    Press("BS");
    EXPECT_EQ(dspLine, "+999,999,999,999,999. ");
}

TEST_F(NumberEntryTest, SeparatorsFromTheSettings) {
    Settings_Vars::decSep = ",";
    Settings_Vars::thSep = ".";
    Press("1234567 . 8");
    EXPECT_EQ(editNum, "+1234567.8");  // the text keeps "."
    EXPECT_EQ(dspLine, "+1.234.567,8  ");
}

TEST_F(NumberEntryTest, LeadingZerosCountButDoNotShow) {
    Press("0 0 1 2");
    EXPECT_EQ(editNum, "+0012");
    // The zeros vanish from the line but still use up padding: six blanks follow instead of the
    // eight after a plainly keyed 12.
    EXPECT_EQ(dspLine, "+12.      ");
}

TEST_F(NumberEntryTest, BackArrowClearsOverflowFirst) {
    Press("1 2");
    bFlag[9] = true;
    Press("BS");
    EXPECT_FALSE(bFlag[9]);
    EXPECT_EQ(editNum, "+12");
    Press("BS");
    EXPECT_EQ(editNum, "+1");
}

TEST_F(NumberEntryTest, BackArrowInProgramModeDeletesTheLine) {
    bPrgMode = true;
    SetPrgLine(1, "1");
    SetPrgLine(2, "36");
    SetPrgLine(999, "40");
    prgLine = 1;
    Press("BS");
    EXPECT_EQ(prgLine, 0);
    EXPECT_EQ(PrgLst[1], "36");
    EXPECT_EQ(PrgLst[998], "40");
    EXPECT_EQ(PrgLst[999], "");
    EXPECT_EQ(dspLine, " 000");
    // On line 0 nothing changes but the display line.
    dspLine.clear();
    Press("BS");
    EXPECT_EQ(prgLine, 0);
    EXPECT_EQ(PrgLst[1], "36");
    EXPECT_EQ(dspLine, " 000");
    prgLine = 999;
    Press("BS");
    EXPECT_EQ(prgLine, 998);
    EXPECT_EQ(PrgLst[998], "40");
    EXPECT_EQ(dspLine, " 998-    40");
    prgLine = 1000;
    Press("BS");
    EXPECT_EQ(prgLine, 0);
    EXPECT_EQ(PrgLst[1], "36");
}

TEST_F(NumberEntryTest, SigmaPlusMarkerSurvivesEntry) {
    LastFn = "49";
    bLift = false;
    Press("1 . 5 EEX CHS BS ENTER");
    EXPECT_EQ(LastFn, "36");
    LastFn = "49";
    Press("2");
    EXPECT_EQ(LastFn, "49");
    EndOfEditing();
    EXPECT_EQ(LastFn, "49");
    LastFn = "43|49";
    Press("CHS");
    EXPECT_EQ(LastFn, "");
}

TEST_F(NumberEntryTest, EditValueReadsEveryForm) {
    // Unfinished texts must read as numbers too: a part without digits counts as zero, so a bare
    // sign and "+E+00" both give 0.
    const std::pair<std::string, double> cases[] = {
        {"+", 0},           {"-", 0},         {"+0.", 0},      {"+.", 0},
        {"+E+00", 0},       {"+1.E+00", 1},   {"+12.5E-03", 0.0125},
        {"-2E+05", -2e5},   {"+0012", 12},    {"+0.000000001", 1e-9},
    };
    for (const auto& [text, v] : cases) EXPECT_DOUBLE_EQ(EditValue(text), v) << text;
}

TEST_F(NumberEntryTest, DigitKeyIgnoresAnythingButOneDigit) {
    // A rejected string neither starts an entry nor leaves text in editNum. Several digits at once
    // are rejected as well, which is why Press sends them singly.
    for (const char* bad : {"", "12", "a", "."}) Key0_9(bad);
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(editNum.empty());
}
}  // namespace
