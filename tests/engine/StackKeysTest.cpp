// Rolls, exchange, CLx, LAST X, the I key, CLEAR PREFIX and (i).
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "engine/NumberEntry.h"
#include "engine/Settings_Vars.h"
#include "engine/StackKeys.h"
#include "tests/support/CoreFixture.h"

namespace {
using namespace Calculator;
namespace GV = Global_Variables;
using Rows = std::vector<std::pair<std::string, std::string>>;

// Stack cells 1 to 4 are X, Y, Z and T, and cell 0 is LAST X. The helpers take and return the
// values in the order X, Y, Z, T, LAST X, which is how the expected vectors below are to be read.
class StackKeysTest : public CoreTest {
protected:
    // Writes fresh real cells, so imaginary parts and tags left by an earlier step are gone too.
    // LAST X defaults to 9, a value that none of the moved cells has.
    void SetStack(double x, double y, double z, double t, double lastX = 9) {
        Stk[0] = RegStruct::Real(lastX);
        Stk[1] = RegStruct::Real(x);
        Stk[2] = RegStruct::Real(y);
        Stk[3] = RegStruct::Real(z);
        Stk[4] = RegStruct::Real(t);
    }
    std::vector<double> Reals() const {
        return {Stk[1].re, Stk[2].re, Stk[3].re, Stk[4].re, Stk[0].re};
    }
    // A fresh calculator inside one test (for tables of cases).
    void Restart() {
        // Runs the fixture's set-up again and drops rows already taped, so one case of a table
        // cannot leak into the next.
        SetUp();
        tape.rows.clear();
    }
};

TEST_F(StackKeysTest, RollsAndExchangeOnOneTwoThreeFour) {
    struct Case {
        const char* key;
        std::function<void()> press;
        std::vector<double> after;  // X, Y, Z, T, LAST X
        std::string row;
    };
    // The row printed with each key shows X after the move: rolling 1, 2, 3, 4 down brings 2 into
    // X, rolling up brings 4.
    const Case cases[] = {
        {"[ R↓] ", Key33, {2, 3, 4, 1, 9}, "+2.0000"},
        {"[ R↑ ] ", Key4333, {4, 1, 2, 3, 9}, "+4.0000"},
        {"[X⇄Y]", Key34, {2, 1, 3, 4, 9}, "+2.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Restart();
        GV::bPrint = true;
        SetStack(1, 2, 3, 4);
        // Starts as false so that the later check shows the key itself allowing the lift.
        bLift = false;
        c.press();
        EXPECT_EQ(Reals(), c.after);
        EXPECT_TRUE(bLift);
        EXPECT_EQ(tape.rows, (Rows{{c.key, c.row}}));
    }
}

TEST_F(StackKeysTest, RollsComeBackAround) {
    SetStack(1, 2, 3, 4);
    // Four rolls in one direction make a full turn, and one roll each way cancels out; LAST X
    // takes no part in either.
    for (int i = 0; i < 4; ++i) Key33();
    EXPECT_EQ(Reals(), (std::vector<double>{1, 2, 3, 4, 9}));
    for (int i = 0; i < 4; ++i) Key4333();
    EXPECT_EQ(Reals(), (std::vector<double>{1, 2, 3, 4, 9}));
    Key33();
    Key4333();
    EXPECT_EQ(Reals(), (std::vector<double>{1, 2, 3, 4, 9}));
    Key34();
    Key34();
    EXPECT_EQ(Reals(), (std::vector<double>{1, 2, 3, 4, 9}));
}

TEST_F(StackKeysTest, RollsCarryWholeCells) {
    Matrix["C"] = DblMatrix(2, 3);
    SetStack(1, 2, 3, 4);
    // A cell may hold a matrix descriptor or a complex number. Rolling has to move the value,
    // imaginary part and tag together, or a descriptor would turn into a plain number.
    Stk[1] = RegStruct::Descriptor('C', 2, 3);
    Stk[2] = RegStruct::Real(2, 5);
    Stk[2].setTag("c");
    Key33();
    EXPECT_EQ(Stk[4], RegStruct::Descriptor('C', 2, 3));
    EXPECT_EQ(Stk[1].im, 5);
    EXPECT_EQ(Stk[1].tag(), "c");
}

TEST_F(StackKeysTest, KeyedNumberIsTapedFirst) {
    GV::bPrint = true;
    SetStack(1, 2, 3, 4);
    // The digit lifts the stack to 7, 1, 2, 3, so the exchange brings 1 into X. The keyed 7 has to
    // be printed before that, while it is still in X.
    Key0_9("7");
    Key34();
    EXPECT_EQ(tape.rows, (Rows{{"", "+7.0000"}, {"[X⇄Y]", "+1.0000"}}));
    EXPECT_FALSE(bEdit);
}

TEST_F(StackKeysTest, ClearX) {
    RegStruct z = RegStruct::Real(3, 4);
    z.setTag("c");
    Stk[1] = z;
    bFlag[8] = true;
    // Only the real part is zeroed for a complex number: 3+4i becomes 0+4i and keeps its tag. A
    // descriptor has no such part to keep, so the whole cell becomes a real 0.
    Key4335();
    EXPECT_EQ(Stk[1].re, 0);
    EXPECT_EQ(Stk[1].im, 4);
    EXPECT_EQ(Stk[1].tag(), "c");
    EXPECT_FALSE(bLift);
    Stk[1] = RegStruct::Descriptor('A', 2, 2);
    Key4335();
    EXPECT_EQ(Stk[1], RegStruct::Real(0));
}

TEST_F(StackKeysTest, ClearXThenADigitOrLastXDoesNotLift) {
    SetStack(5, 2, 3, 4, 8);
    // Clearing X turns the lift off, so the digit 6 and later LAST X, 8, take the place of the
    // zero and Y stays 2. With a lift the zero would move up into Y.
    Key4335();
    Key0_9("6");
    EXPECT_EQ(Reals(), (std::vector<double>{6, 2, 3, 4, 8}));
    Key4335();
    Key4336();
    EXPECT_EQ(Reals(), (std::vector<double>{8, 2, 3, 4, 8}));
}

TEST_F(StackKeysTest, ClearXDuringEntryTapesOnlyItsRow) {
    GV::bPrint = true;
    Key0_9("1");
    Key0_9("2");
    // The unfinished 12 is thrown away by the clear and gets no row of its own.
    Key4335();
    EXPECT_FALSE(bEdit);
    EXPECT_EQ(Stk[1].re, 0);
    EXPECT_EQ(tape.rows, (Rows{{"[ CLX ] =", "+0.0000"}}));
}

TEST_F(StackKeysTest, LastX) {
    GV::bPrint = true;
    SetStack(1, 2, 3, 4, 7);
    Key4336();
    // The recalled 7 lifts the stack, so the old T, 4, is lost; LAST X itself stays 7.
    EXPECT_EQ(Reals(), (std::vector<double>{7, 1, 2, 3, 7}));
    EXPECT_TRUE(bLift);
    EXPECT_EQ(tape.rows, (Rows{{"[ LSTX ]→", "+7.0000"}}));
}

TEST_F(StackKeysTest, IKeyBuildsAComplexNumber) {
    GV::bPrint = true;
    SetStack(4, 3, 2, 1);
    // Stale imaginary parts are planted in all five cells. Entering complex mode has to clear
    // them, or they would reappear as parts of numbers that were real.
    for (auto& cell : Stk) cell.im = 6;
    Key4225();
    EXPECT_TRUE(bFlag[8]);
    // Y supplies the real part and X the imaginary part, so 3 and 4 become 3+4i. Two cells merge
    // into one, and the stack drops with T copied down.
    EXPECT_EQ(Stk[1].re, 3);
    EXPECT_EQ(Stk[1].im, 4);
    EXPECT_EQ(Stk[1].tag(), "c");
    EXPECT_EQ(Stk[2], RegStruct::Real(2));  // old Z, its imaginary part cleared
    EXPECT_EQ(Stk[3], RegStruct::Real(1));
    EXPECT_EQ(Stk[4], RegStruct::Real(1));
    EXPECT_EQ(Stk[0], RegStruct::Real(9));
    EXPECT_FALSE(GV::bError);
    EXPECT_EQ(tape.rows, (Rows{{"[ I ]→", "+3.0000+i•4.0000"}}));
    EXPECT_EQ(dspLine, "+3.0000     ");
}

TEST_F(StackKeysTest, IKeyInComplexModeKeepsStoredImaginaryParts) {
    // Complex mode is already on, so imaginary parts in the stack are real data. The 5 stored in Z
    // must arrive in Y with the drop.
    bFlag[8] = true;
    SetStack(4, 3, 2, 1);
    Stk[3].im = 5;
    Key4225();
    EXPECT_EQ(Stk[2].im, 5);
}

TEST_F(StackKeysTest, IKeyWithZeroLeavesARealNumber) {
    // A zero X gives no imaginary part and the result compares equal to a plain real 3, although
    // complex mode is switched on all the same.
    SetStack(0, 3, 2, 1);
    Key4225();
    EXPECT_TRUE(bFlag[8]);
    EXPECT_EQ(Stk[1], RegStruct::Real(3));
}

TEST_F(StackKeysTest, IKeyRefusesADescriptor) {
    // A descriptor in X or in Y is enough for a refusal, and the check must come before any
    // change: neither the stack nor flag 8 may move.
    for (int cell : {1, 2}) {
        SCOPED_TRACE(cell);
        Restart();
        GV::bPrint = true;
        SetStack(4, 3, 2, 1);
        Stk[static_cast<std::size_t>(cell)] = RegStruct::Descriptor('A', 1, 1);
        const auto before = Stk;
        bEdit = true;  // X being keyed
        editNum = "+4";
        Key4225();
        EXPECT_TRUE(GV::bError);
        EXPECT_EQ(GV::errTitle, "ERROR: [ I ] operation");
        EXPECT_EQ(GV::errMsg, "Invalid Argument.");
        EXPECT_FALSE(bFlag[8]);
        EXPECT_FALSE(bEdit);
        EXPECT_TRUE(bLift);
        EXPECT_EQ(Stk, before);
        ASSERT_EQ(tape.rows.size(), 1u);  // the keyed number only
        EXPECT_EQ(tape.rows[0].first, "");
    }
}

TEST_F(StackKeysTest, ClearPrefixShowsAllMantissaDigits) {
    struct Case {
        std::int64_t nDigits;
        double x;
        std::string line;
    };
    // The line shows the digits of the size of X, without point, exponent or minus sign: -π reads
    // like π, and 1e-50 reads as 1 followed by zeros. The last digit is rounded, so 2/3 at 12
    // digits ends in 7.
    const Case cases[] = {
        {10, std::numbers::pi, "+3141592654"},
        {10, -std::numbers::pi, "+3141592654"},
        {10, 0, "+0000000000"},
        {12, 2.0 / 3.0, "+666666666667"},
        {10, 1e-50, "+1000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Restart();
        GV::bPrint = true;
        Settings_Vars::nDigits = c.nDigits;
        Stk[1] = RegStruct::Real(c.x);
        // With no number being keyed the key must leave the lift as it finds it; ending an entry,
        // as in a later test, is what turns it on.
        bLift = false;
        LastFn = "49";
        Key4235();
        EXPECT_EQ(dspLine, c.line);
        EXPECT_EQ(Stk[1], RegStruct::Real(c.x));
        EXPECT_FALSE(bLift);
        EXPECT_EQ(LastFn, "");
        EXPECT_EQ(tape.rows, (Rows{{"[ PREFIX ]", c.line}}));
    }
}

TEST_F(StackKeysTest, ClearPrefixOfADescriptorShowsItsRowCount) {
    Stk[1] = RegStruct::Descriptor('A', 3, 2);
    Key4235();
    // The descriptor's real part holds its row count, so a matrix of 3 rows shows the digits of 3.
    EXPECT_EQ(dspLine, "+3000000000");
}

TEST_F(StackKeysTest, ClearPrefixEndsEntry) {
    GV::bPrint = true;
    Key0_9("4");
    Key4235();
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(bLift);
    EXPECT_EQ(tape.rows, (Rows{{"", "+4.0000"}, {"[ PREFIX ]", "+4000000000"}}));
}

TEST_F(StackKeysTest, ImaginaryPartShownInComplexMode) {
    GV::bPrint = true;
    bFlag[8] = true;
    Stk[1] = RegStruct::Real(1, -2.5);
    Key4224();
    EXPECT_FALSE(GV::bError);
    EXPECT_EQ(dspLine, "-2.5000");  // as formatted, not laid out
    EXPECT_EQ(tape.rows, (Rows{{"[ ( i ) ] -> Img", "-2.5000"}}));
}

TEST_F(StackKeysTest, ImaginaryPartRefusedInRealMode) {
    GV::bPrint = true;
    Stk[1] = RegStruct::Real(1, 7);
    bLift = false;
    Key4224();
    EXPECT_TRUE(GV::bError);
    EXPECT_EQ(GV::errTitle, "ERROR: [( i )] operation");
    EXPECT_EQ(GV::errMsg, "Inmaginary Stack not exist. Set Complex mode to create it.");
    EXPECT_FALSE(bLift);
    EXPECT_EQ(Stk[1], RegStruct::Real(1, 7));
    // The row is printed even though the key is refused, and the display then returns to the real
    // part of X.
    EXPECT_EQ(tape.rows, (Rows{{"[ ( i ) ] -> Img", "+7.0000"}}));
    EXPECT_EQ(dspLine, "+1.0000     ");
}
}  // namespace
