// Σ+, Σ−, CLEAR Σ and RCL Σ+: the six sums, the one-variable marker, the
// stack-lift state they leave, their refusals and their tape rows.
#include <array>
#include <string>

#include "engine/Global_Methods.h"
#include "functions/FunctionKeys.h"
#include "tests/functions/FunctionTest.h"

namespace {
using namespace Calculator;

using Sums = std::array<double, 6>;  // R2 to R7

// Copies R2 to R7 in the order the tests expect: n, Σx, Σx², Σy, Σy², Σxy. Only the real parts are
// read, so a test that cares about a tag or an imaginary part has to look at Regs itself.
Sums ReadSums() {
    Sums s{};
    for (int i = 0; i < 6; ++i) s[i] = Regs[2 + i].re;
    return s;
}

// The matrix D is stored first, so the descriptor names a matrix that exists with the same 2 by 2
// size. Each call replaces D.
RegStruct Descriptor() {
    Calculator::Matrix["D"] = DblMatrix(2, 2);
    return RegStruct::Descriptor('D', 2, 2);
}

class StatisticsSumsTest : public FunctionTest {
protected:
    // y ENTER x, then the key, as keyed: the ENTER leaves lift disabled and
    // the marker "36".
    static void Point(double y, double x, void (*key)()) {
        // Writes the cells directly, with Y in cell 2 and X in cell 1, so nothing is lifted and Z
        // and T keep what they held.
        Stk[2] = RegStruct::Real(y);
        Stk[1] = RegStruct::Real(x);
        bLift = false;
        LastFn = "36";
        key();
    }
};

TEST_F(StatisticsSumsTest, SigmaPlusAddsAPoint) {
    PrintOn();
    SetStack(0, 0, 0, 0, 9);
    Point(3, 2, Key49);
    EXPECT_FALSE(Error());
    // With x = 2 and y = 3 the sums are n = 1, Σx = 2, Σx² = 4, Σy = 3, Σy² = 9 and Σxy = 2·3 = 6.
    EXPECT_EQ(ReadSums(), (Sums{1, 2, 4, 3, 9, 6}));
    // The count n takes the place of x in X while Y keeps 3, so the key does not lift the stack;
    // the x it displaced goes to LastX.
    EXPECT_EQ(X(), RegStruct::Real(1));
    EXPECT_EQ(Y().re, 3);
    EXPECT_EQ(LastX().re, 2);
    EXPECT_FALSE(bLift);  // the next number keyed replaces n
    EXPECT_EQ(LastFn, "49");
    EXPECT_EQ(tape.rows, (Rows{{"[ ∑+ ]", Text(X())}}));
}

TEST_F(StatisticsSumsTest, TheMarkerKeepsTheYSumsOut) {
    SetStack(0, 0, 0, 0);
    Point(3, 2, Key49);
    // 5 keyed right away: number entry keeps the marker.
    Keying(5);
    bLift = false;  // the digit overwrote n
    Key49();
    // Only the x sums take the 5: n = 2, Σx = 2 + 5 = 7, Σx² = 4 + 25 = 29. R5 to R7 still hold 3,
    // 9 and 6 from the first point.
    EXPECT_EQ(ReadSums(), (Sums{2, 7, 29, 3, 9, 6}));
    EXPECT_EQ(X().re, 2);
}

TEST_F(StatisticsSumsTest, PairsKeyedWithEnterAddBothCoordinates) {
    SetStack(0, 0, 0, 0);
    Point(3, 2, Key49);
    Point(5, 4, Key49);
    // Point sets the marker back to "36", so the second pair counts in full: Σx = 2 + 4, Σx² = 4 +
    // 16, Σy = 3 + 5, Σy² = 9 + 25, Σxy = 6 + 20.
    EXPECT_EQ(ReadSums(), (Sums{2, 6, 20, 8, 34, 26}));
}

TEST_F(StatisticsSumsTest, SigmaMinusUndoesSigmaPlus) {
    PrintOn();
    SetStack(0, 0, 0, 0);
    Point(3, 2, Key49);
    // Drops the Σ+ row so that the comparison below sees only what Σ− writes.
    tape.rows.clear();
    Point(3, 2, Key4349);
    EXPECT_FALSE(Error());
    EXPECT_EQ(ReadSums(), (Sums{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(X(), RegStruct::Real(0));
    EXPECT_EQ(LastX().re, 2);
    EXPECT_FALSE(bLift);
    EXPECT_EQ(LastFn, "43|49");  // not the one-variable marker
    EXPECT_EQ(tape.rows, (Rows{{"[ ∑- ] =", Text(X())}}));
}

TEST_F(StatisticsSumsTest, SigmaMinusOnClearedSumsGoesBelowZero) {
    SetStack(0, 0, 0, 0);
    Point(0, 2, Key4349);
    // There is no lower limit on n: a point taken from empty sums leaves n = 0 - 1, Σx = 0 - 2 and
    // Σx² = 0 - 4. With y = 0 the other three stay at zero.
    EXPECT_EQ(ReadSums(), (Sums{-1, -2, -4, 0, 0, 0}));
    EXPECT_EQ(X().re, -1);
}

TEST_F(StatisticsSumsTest, SigmaMinusUnderTheMarkerLeavesTheYSums) {
    SetStack(0, 0, 0, 0);
    Point(3, 2, Key49);
    Point(5, 4, Key49);
    // Σ+ left n = 2 in X, so the x to be removed has to be put back before Σ− runs.
    Stk[1] = RegStruct::Real(4);
    LastFn = "49";
    Key4349();
    // From {2, 6, 20, 8, 34, 26} the key takes 1, 4 and 16 off the first three sums; Σy, Σy² and
    // Σxy keep both points.
    EXPECT_EQ(ReadSums(), (Sums{1, 2, 4, 8, 34, 26}));
}

TEST_F(StatisticsSumsTest, OnlyRealPartsAreSummed) {
    bFlag[8] = true;
    SetStack(0, 0, 0, 0);
    Y() = RegStruct::Real(3, 7);
    Y().setTag("c");
    X() = RegStruct::Real(2, 5);
    X().setTag("c");
    // A copy, because X() refers to the cell that Σ+ overwrites with n. LastX must get the whole
    // complex number back, although only its real part was summed.
    const RegStruct oldX = X();
    Key49();
    EXPECT_EQ(ReadSums(), (Sums{1, 2, 4, 3, 9, 6}));
    EXPECT_EQ(X(), RegStruct::Real(1));
    EXPECT_EQ(LastX(), oldX);
}

TEST_F(StatisticsSumsTest, SumsKeepTheRegistersTagsAndImaginaryParts) {
    Regs[3] = RegStruct::Real(10, 4);
    Regs[3].setTag("c");
    SetStack(0, 0, 0, 0);
    Point(0, 2, Key49);
    // The key adds to the real part in place, 10 + 2 = 12, rather than storing a fresh real
    // number, which would lose the 4 and the tag.
    EXPECT_EQ(Regs[3].re, 12);
    EXPECT_EQ(Regs[3].im, 4);
    EXPECT_EQ(Regs[3].tag(), "c");
}

// One placement of a matrix descriptor and the outcome expected from the key. With marker set,
// LastFn is "49" and the key works on x alone; otherwise LastFn is empty.
struct RefusalCase {
    const char* name;
    void (*key)();
    int where;  // 1 X, 2 Y, or the register number + 100
    bool marker;
    const char* title;
    const char* reason;  // "" when the key is carried out
};

// Σ+ refuses a descriptor in Y even under the marker, where y is not summed. Σ− is narrower: under
// the marker it ignores Y and R7, so the last two rows expect it to be carried out.
TEST_F(StatisticsSumsTest, DescriptorsAreRefused) {
    const char* plus = "ERROR: [ ∑+ ]  function.";
    const char* minus = "ERROR: [ ∑- ]  operation.";
    const RefusalCase cases[] = {
        {"Σ+ X", Key49, 1, false, plus, "Matrix in Stack-X."},
        {"Σ+ Y", Key49, 2, false, plus, "Matrix in Stack-Y."},
        {"Σ+ Y under the marker", Key49, 2, true, plus, "Matrix in Stack-Y."},
        {"Σ− X", Key4349, 1, false, minus, "Incompatible Arguments."},
        {"Σ− Y", Key4349, 2, false, minus, "Incompatible Arguments."},
        {"Σ− R2", Key4349, 102, true, minus, "Incompatible Arguments."},
        {"Σ− R3", Key4349, 103, true, minus, "Incompatible Arguments."},
        {"Σ− R4", Key4349, 104, true, minus, "Incompatible Arguments."},
        {"Σ− R5", Key4349, 105, false, minus, "Incompatible Arguments."},
        {"Σ− R6", Key4349, 106, false, minus, "Incompatible Arguments."},
        {"Σ− R7", Key4349, 107, false, minus, "Incompatible Arguments."},
        {"Σ− Y under the marker", Key4349, 2, true, minus, ""},
        {"Σ− R7 under the marker", Key4349, 107, true, minus, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearError();
        PrintOn();
        // Gives R2 to R7 the distinct values 20 to 70, so a register changed by a refused key
        // shows up in the comparison.
        for (int r = 2; r <= 7; ++r) Regs[r] = RegStruct::Real(10.0 * r);
        SetStack(4, 3, 6, 0, 9);
        Keying(5);
        LastFn = c.marker ? "49" : "";
        RegStruct& cell = c.where == 1 ? X() : c.where == 2 ? Y() : Regs[c.where - 100];
        // Placed after Keying, which would otherwise overwrite a descriptor in X. The snapshots
        // below must follow this line so that they include it.
        cell = Descriptor();
        const auto stack = Stk;
        const auto regs = Regs;
        tape.rows.clear();
        c.key();
        // Compared before the two outcomes part, so the carried-out rows also expect the Σ− title
        // while Error() is false. The flag, not the title, tells whether a key failed.
        EXPECT_EQ(Title(), c.title);
        if (*c.reason == '\0') {
            EXPECT_FALSE(Error());
            // R2 started at 20, and one point fewer makes 19.
            EXPECT_EQ(Regs[2].re, 19);
            continue;
        }
        EXPECT_TRUE(Error());
        EXPECT_EQ(Reason(), c.reason);
        EXPECT_EQ(Stk, stack);
        EXPECT_EQ(Regs, regs);
        EXPECT_FALSE(bEdit);
        EXPECT_TRUE(bLift);
        // The number being keyed is still written to the tape as its own row, but the refused key
        // gets none. In the X rows that number is the descriptor.
        EXPECT_EQ(tape.rows, (Rows{{"", Text(stack[1])}}));
    }
}

TEST_F(StatisticsSumsTest, ClearSigmaClearsSumsIndexAndStack) {
    PrintOn();
    // Every register starts at 5, so the loop below shows that only R2 to R7 are cleared.
    for (auto& r : Regs) r = RegStruct::Real(5);
    IdxReg = RegStruct::Real(8);
    SetStack(4, 3, 2, 0, 9);
    Keying(1);
    bLift = false;  // as right after ENTER
    LastFn = "49";
    Key4232();
    for (int r = 0; r < kRegisters; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Regs[r], RegStruct::Real(r >= 2 && r <= 7 ? 0 : 5));
    }
    EXPECT_EQ(IdxReg, RegStruct::Real(0));
    for (int c = 1; c < kStackCells; ++c) EXPECT_EQ(Stk[c], RegStruct::Real(0));
    EXPECT_EQ(LastX().re, 9);
    EXPECT_FALSE(bEdit);
    EXPECT_FALSE(bLift);  // the next number keyed still does not lift
    // The marker survives the clearing.
    EXPECT_EQ(LastFn, "49");
    // No keyed-number row: the number keyed is cleared too.
    EXPECT_EQ(tape.rows, (Rows{{"Clear [ ∑ ]", Text(RegStruct::Real(0))}}));
}

// Recall brings in Σy and then Σx, leaving Σx in X and Σy in Y. With lift enabled both push the
// stack, so the old X = 1 and Y = 2 end in Z and T. With lift disabled the first overwrites X, so
// the old Y = 2 and Z = 3 end there.
TEST_F(StatisticsSumsTest, RecallSumsLiftsOnceOrTwice) {
    struct {
        bool lift;
        double z, t;
    } const cases[] = {{true, 1, 2}, {false, 2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lift);
        Regs[3] = RegStruct::Real(12);
        Regs[5] = RegStruct::Real(34);
        SetStack(4, 3, 2, 1, 9);
        bLift = c.lift;
        Key4549();
        EXPECT_EQ(X(), RegStruct::Real(12));
        EXPECT_EQ(Y(), RegStruct::Real(34));
        EXPECT_EQ(Z().re, c.z);
        EXPECT_EQ(T().re, c.t);
        EXPECT_EQ(LastX().re, 9);
        EXPECT_TRUE(bLift);
        // Recall sets the one-variable marker too, so a Σ+ right after it takes x alone.
        EXPECT_EQ(LastFn, "49");
    }
}

TEST_F(StatisticsSumsTest, RecallSumsWritesThreeRowsAndTakesRealParts) {
    PrintOn();
    Regs[3] = RegStruct::Real(12, 3);
    Regs[3].setTag("c");
    Regs[5] = RegStruct::Real(-34.5);
    SetStack(0, 0, 0, 0);
    Keying(7);
    Key4549();
    EXPECT_EQ(X(), RegStruct::Real(12));
    // The keyed 7 is pushed up twice, once by each recalled sum.
    EXPECT_EQ(Z().re, 7);
    // The keyed number comes first, then the key's three rows, with Σy before Σx as they enter the
    // stack.
    EXPECT_EQ(tape.rows, (Rows{{"", Text(RegStruct::Real(7))},
                               {"[RCL][ ∑+ ]→", ""},
                               {"∑y =", Global_Methods::Display(-34.5)},
                               {"∑x =", Global_Methods::Display(12)}}));
}

TEST_F(StatisticsSumsTest, AfterRecallSumsSigmaPlusAddsToTheXSumsOnly) {
    Regs[2] = RegStruct::Real(1);
    SetStack(0, 0, 0, 0);
    Key4549();
    Keying(4);
    Key49();
    // n goes from 1 to 2, Σx from 0 to 4 and Σx² from 0 to 16, while R5 to R7 stay at 0.
    EXPECT_EQ(ReadSums(), (Sums{2, 4, 16, 0, 0, 0}));
}
}  // namespace
