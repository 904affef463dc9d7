// ÷ × − + on numbers, complex numbers and matrix descriptors: the stack
// drop, LAST X, the tape rows and the failures of the routines.
#include <string>

#include "engine/NumberEntry.h"
#include "functions/FunctionKeys.h"
#include "tests/functions/FunctionTest.h"

namespace {
using namespace Calculator;

// Runs the four arithmetic keys on a prepared stack and checks the stack, the error state and the
// tape afterwards. A success drops the stack and puts the old X in LAST X, while a refusal leaves
// the operands where they were; in either case number entry ends. Stack, matrices, error and tape
// are shared state, so a loop resets what its checks depend on before the key runs.
class ArithmeticTest : public FunctionTest {};

struct ArithCase {
    void (*key)();
    const char* keyText;
    double y, x, result;
};

TEST_F(ArithmeticTest, TwoOperandsOnRealNumbers) {
    const ArithCase cases[] = {
        {Key40, "[ + ] =", 2, 1, 3},      {Key30, "[ - ] =", 6, 3, 3},  // Y − X
        {Key20, "[ x ] =", 6, 3, 18},     {Key10, "[ ÷ ] =", 6, 3, 2},  // Y ÷ X
        {Key10, "[ ÷ ] =", 1, 3, 1.0 / 3}, {Key30, "[ - ] =", 3, 6, -3},
        {Key10, "[ ÷ ] =", 0, 5, 0},      {Key40, "[ + ] =", 0.1, 0.2, 0.30000000000000004},
    };
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyText);
        tape.rows.clear();
        // The arguments are T, Z, Y, X and LAST X. T = 4 and Z = 3 differ so that the drop shows:
        // Y must end as 3 and Z as 4. The 9 must be replaced by the old X.
        SetStack(4, 3, c.y, c.x, 9);
        c.key();
        EXPECT_FALSE(Error());
        EXPECT_EQ(X(), RegStruct::Real(c.result));
        EXPECT_EQ(Y().re, 3);
        EXPECT_EQ(Z().re, 4);
        EXPECT_EQ(T().re, 4);  // T stays, now in both Z and T
        EXPECT_EQ(LastX().re, c.x);
        EXPECT_EQ(tape.rows, (Rows{{c.keyText, Text(c.result)}}));
    }
}

TEST_F(ArithmeticTest, KeyedNumberRowThenResultRow) {
    SetStack(0, 0, 30, 0);
    // Keying puts 12 in X with entry still open, so the key first writes that number as a row
    // without key text and then its own row, 30 + 12 = 42.
    Keying(12);
    PrintOn();
    Key40();
    EXPECT_EQ(tape.rows, (Rows{{"", Text(12)}, {"[ + ] =", Text(42)}}));
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(bLift);  // the next digit starts a new number and lifts
}

TEST_F(ArithmeticTest, KeyedSequences) {
    SetStack(0, 0, 0, 0);
    Key0_9("6");
    Key36();
    Key0_9("3");
    Key10();
    EXPECT_EQ(X().re, 2);
    EXPECT_EQ(LastX().re, 3);

    // After an operation the next number lifts the stack: 2 4 + gives 6.
    Key0_9("4");
    EXPECT_EQ(Y().re, 2);
    Key40();
    EXPECT_EQ(X().re, 6);

    // ENTER disables lift: 6 ENTER 3 − is Y − X.
    Key36();
    Key0_9("3");
    EXPECT_EQ(Y().re, 6);
    Key30();
    EXPECT_EQ(X().re, 3);
}

TEST_F(ArithmeticTest, AFailureAlsoLetsTheNextNumberLift) {
    SetStack(0, 0, 0, 0);
    Key0_9("6");
    Key36();
    Key0_9("0");
    Key10();
    ASSERT_TRUE(Error());
    ClearError();
    // The failed 6 ÷ 0 left 6 in Y and 0 in X. Keying 2 lifts both one place, so the 0 shows up in
    // Y and the 6 in Z.
    Key0_9("2");
    EXPECT_EQ(X().re, 2);
    EXPECT_EQ(Y().re, 0);
    EXPECT_EQ(Z().re, 6);
}

TEST_F(ArithmeticTest, ExactTapeTexts) {
    PrintOn();
    SetStack(0, 0, 1234.5, 0);
    Keying(-2);
    Key20();
    PutMatrix("B", {{1, 2}, {3, 4}});
    // X is assigned directly and the first multiplication has ended entry, so the second one adds
    // no row for a keyed number. Its row names A, the matrix that takes the result, with its two
    // dimensions.
    X() = Desc('B');
    Y() = RegStruct::Real(3);
    Key20();
    EXPECT_EQ(tape.rows, (Rows{{"", "-2.0000"}, {"[ x ] =", "-2,469.0000"}, {"[ x ] =", "A 2, 2"}}));
}

TEST_F(ArithmeticTest, DivisionByZeroShowsTheUnchangedX) {
    SetStack(4, 3, 6, 0, 9);
    Keying(0);
    PrintOn();
    ExpectRefused(Key10, "ERROR: [ ÷ ] operation", "Divisor Magnitude = 0.0");
    // Entry is ended after a failure as well, so the next digit lifts.
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(bLift);
    EXPECT_EQ(tape.rows, (Rows{{"", Text(0)}, {"[ ÷ ] =", Text(0)}}));
}

TEST_F(ArithmeticTest, ComplexMode) {
    // Flag 8 is complex mode. By hand, (1 + 2i)(3 + 4i) = 3 − 8 + (4 + 6)i = −5 + 10i, and (1 + i)
    // ÷ (1 − i) = i.
    bFlag[8] = true;
    const struct {
        void (*key)();
        RegStruct y, x;
        double re, im;
    } cases[] = {
        {Key20, Cx(1, 2), Cx(3, 4), -5, 10},
        {Key40, Cx(1, 2), Cx(3, -2), 4, 0},
        {Key30, Cx(1, 2), Cx(3, 4), -2, -2},
        {Key10, Cx(1, 1), Cx(1, -1), 0, 1},
    };
    for (const auto& c : cases) {
        SetStack(0, 0, 0, 0);
        Y() = c.y;
        X() = c.x;
        c.key();
        EXPECT_FALSE(Error());
        EXPECT_EQ(X().re, c.re);
        EXPECT_EQ(X().im, c.im);
        EXPECT_EQ(LastX(), c.x);
    }
}

TEST_F(ArithmeticTest, RealModeDropsImaginaryParts) {
    SetStack(0, 0, 0, 0);
    Y() = Cx(1, 2);
    X() = Cx(3, 4);
    Key40();
    EXPECT_EQ(X().re, 4);
    EXPECT_EQ(X().im, 0);
}

TEST_F(ArithmeticTest, MatrixTimesNumberGoesToResult) {
    PutMatrix("B", {{1, 2}, {3, 4}});
    SetStack(0, 0, 0, 2);
    Y() = Desc('B');
    Key20();
    EXPECT_FALSE(Error());
    EXPECT_TRUE(X().isMatrix());
    EXPECT_EQ(X().tag(), "mA");  // the RESULT matrix
    EXPECT_EQ(Matrix["A"], M({{2, 4}, {6, 8}}));
    EXPECT_EQ(LastX().re, 2);
}

TEST_F(ArithmeticTest, MatrixRoutinesPerOperandKind) {
    PutMatrix("B", {{1, 2}, {3, 4}});
    PutMatrix("C", {{5, 6}, {7, 8}});
    const struct {
        void (*key)();
        bool yMatrix, xMatrix;  // Y is B (or 10), X is C (or 2)
        // The order is Y operator X: with 10 in Y and C in X, subtraction gives 10 − 5 = 5 in the
        // first element, and with B in Y and 2 in X it gives 1 − 2 = −1. For B times C that
        // element is 1·5 + 2·7 = 19.
        std::vector<std::vector<double>> result;
    } cases[] = {
        {Key40, true, true, {{6, 8}, {10, 12}}},
        {Key30, true, true, {{-4, -4}, {-4, -4}}},
        {Key20, true, true, {{19, 22}, {43, 50}}},
        {Key40, true, false, {{3, 4}, {5, 6}}},
        {Key30, false, true, {{5, 4}, {3, 2}}},
        {Key30, true, false, {{-1, 0}, {1, 2}}},
        {Key10, true, false, {{0.5, 1}, {1.5, 2}}},
        {Key20, false, true, {{50, 60}, {70, 80}}},
    };
    for (const auto& c : cases) {
        SetStack(0, 0, 10, 2);
        if (c.yMatrix) Y() = Desc('B');
        if (c.xMatrix) X() = Desc('C');
        c.key();
        ASSERT_FALSE(Error());
        EXPECT_EQ(X().tag(), "mA");
        EXPECT_EQ(Matrix["A"], M(c.result));
    }
}

TEST_F(ArithmeticTest, MatrixFailuresLeaveBothDescriptors) {
    PutMatrix("B", {{1, 2}, {3, 4}});
    PutMatrix("C", {{1, 2, 3}, {4, 5, 6}});
    PutMatrix("D", {{1, 2}, {3, 4}, {5, 6}});
    // B is 2 by 2, C is 2 by 3 and D is 3 by 2. B + C fails on the shape, and B × D on B's 2
    // columns against D's 3 rows. B ÷ C needs the inverse of C, so the message is that of the 1/x
    // operation.
    const struct {
        void (*key)();
        char y, x;
        const char* title;
        const char* reason;
    } cases[] = {
        {Key40, 'B', 'C', "ERROR: [ + ] operation", "Different operands Dimensions."},
        {Key30, 'B', 'C', "ERROR: [ - ] operation", "Different operands Dimensions."},
        {Key20, 'B', 'D', "ERROR: [ x ] operation", "Incompatible Dimensions."},
        {Key10, 'B', 'C', "ERROR: [ 1/x ] operation.", "Not a Square Matrix."},
    };
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ClearError();
        tape.rows.clear();
        // Removed so that the later count shows whether a refused operation has created the result
        // matrix.
        Matrix.erase("A");
        SetStack(4, 3, 0, 0, 9);
        Y() = Desc(c.y);
        X() = Desc(c.x);
        const RegStruct x = X();
        ExpectRefused(c.key, c.title, c.reason);
        EXPECT_EQ(Matrix.count("A"), 0u);
        ASSERT_EQ(tape.rows.size(), 1u);
        EXPECT_EQ(tape.rows[0].second, Text(x));  // never "Error"
    }
}

TEST_F(ArithmeticTest, MatrixDividedByZero) {
    PutMatrix("B", {{1, 2}, {3, 4}});
    SetStack(0, 0, 0, 0);
    Y() = Desc('B');
    // A matrix divided by the number 0 is refused with a different reason from two numbers, where
    // it is Divisor Magnitude = 0.0.
    ExpectRefused(Key10, "ERROR: [ ÷ ] operation", "Division by 0.");
}

TEST_F(ArithmeticTest, ZeroOneByOneDivisorGetsATitle) {
    PutMatrix("B", {{0}});
    SetStack(0, 0, 5, 0);
    X() = Desc('B');
    Global_Variables::errTitle = "an old title";
    ExpectRefused(Key10, "ERROR: [ 1/x ] operation.", "Division by 0.0");  // the inverse's title, not a stale one
}
}  // namespace
