// √x, eˣ, 10ˣ, yˣ, 1/x, x², LN and LOG: results, the refusals and failures
// with their titles, endings and tape rows.
#include <cmath>
#include <string>

#include "functions/FunctionKeys.h"
#include "tests/functions/FunctionTest.h"

namespace {
using namespace Calculator;

// Checks the power and logarithm keys in real mode, in complex mode and, for 1/x, on matrices. A
// test sets the stack, calls the key function and compares the stack, LAST X, error texts and
// tape. Where X is set directly no entry is open, so the tape holds only the key's own row; where
// it goes through Keying, a keyed-number row comes first. Loops that expect errors clear the error
// and the tape before each case, because both outlive a key call.
class PowersLogsTest : public FunctionTest {};

struct ResultCase {
    const char* name;
    void (*key)();
    double y, x, result;
    const char* keyText;
};

TEST_F(PowersLogsTest, RealResults) {
    // LOG is expected with the rounding of its quotient: 1000 gives 2.9999999999999996, not 3.
    const ResultCase cases[] = {
        {"sqrt", Key11, 0, 16, 4, "[ √x ] ="},
        {"sqrt2", Key11, 0, 2, 1.4142135623730951, "[ √x ] ="},
        {"exp", Key12, 0, 1, 2.718281828459045, "[ eˣ ] ="},
        {"exp0", Key12, 0, 0, 1, "[ eˣ ] ="},
        {"ten", Key13, 0, 2, 100, "[ 10ˣ ] ="},
        {"tenNeg", Key13, 0, -1, 0.1, "[ 10ˣ ] ="},
        {"recip", Key15, 0, 4, 0.25, "[ 1/X ] ="},
        {"square", Key4311, 0, -3, 9, "[ x² ] ="},
        {"ln", Key4312, 0, 10, 2.302585092994046, "[ LN ] ="},
        {"log", Key4313, 0, 1000, 2.9999999999999996, "[ LOG ] ="},
        {"logSmall", Key4313, 0, 0.01, -1.9999999999999996, "[ LOG ] ="},  // ln x ÷ ln 10
    };
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearError();
        tape.rows.clear();
        SetStack(4, 3, 2, c.x, 9);
        c.key();
        EXPECT_FALSE(Error());
        EXPECT_EQ(X(), RegStruct::Real(c.result));
        EXPECT_EQ(LastX().re, c.x);
        EXPECT_EQ(Y().re, 2);  // one operand: Y, Z and T stay
        EXPECT_EQ(Z().re, 3);
        EXPECT_EQ(T().re, 4);
        // X was set without Keying, so no keyed-number row precedes the result.
        EXPECT_EQ(tape.rows, (Rows{{c.keyText, Text(c.result)}}));
    }
}

TEST_F(PowersLogsTest, PowerDropsTheStack) {
    SetStack(4, 3, 2, 10, 9);
    PrintOn();
    Key14();
    // Y is the base and X the exponent: 2 to the 10th. The reverse, 10 squared, would give 100.
    EXPECT_EQ(X().re, 1024);
    EXPECT_EQ(Y().re, 3);
    EXPECT_EQ(Z().re, 4);
    // The drop moves Z into Y and T into Z, while T keeps its value, so 4 stands in both.
    EXPECT_EQ(T().re, 4);
    EXPECT_EQ(LastX().re, 10);
    EXPECT_EQ(tape.rows, (Rows{{"[ yˣ ] =", Text(1024)}}));
}

// Failures of the routines: texts, what reaches the tape, whether entry is
// ended, and that nothing changes.
struct FailureCase {
    const char* name;
    void (*key)();
    double y, x;
    const char* title;
    const char* reason;
    const char* keyText;  // null: no row of the operation's own
    // True where the key closes number entry itself; false where bEdit is still set after the
    // failure.
    bool entryEnded;
};

TEST_F(PowersLogsTest, FailuresOfTheRoutines) {
    // Two endings occur. √x, yˣ and 1/x print a row of their own with "Error" and close entry; LN
    // and LOG print no such row and leave entry open. A zero base has a separate reason for a zero
    // and for a negative exponent.
    const FailureCase cases[] = {
        {"sqrtNeg", Key11, 0, -4, "ERROR: [√x] function.", "√ of a Negative Number", "[ √x ] =", true},
        {"zeroToZero", Key14, 0, 0, "ERROR: [ yˣ ] function.", "0.0 Raised to 0.0", "[ yˣ ] =", true},
        {"negBase", Key14, -8, 0.5, "ERROR: [ yˣ ] function.",
         "Negative Number Raised to a Non-integer Exponent", "[ yˣ ] =", true},
        {"zeroNegExp", Key14, 0, -1, "ERROR: [ yˣ ] function.", "0.0 Raised to a Negative Exponent",
         "[ yˣ ] =", true},
        {"recipZero", Key15, 0, 0, "ERROR: [ 1/x ] function.", "Argument Magnitude = 0.0", "[ 1/X ] =", true},
        {"lnZero", Key4312, 0, 0, "ERROR: [ LN ] function.", "Divisor Magnitude ≤ 0.0", nullptr, false},
        {"logZero", Key4313, 0, 0, "ERROR: [ LOG ] function.", "Divisor Magnitude ≤ 0.0", nullptr, false},
        {"lnNeg", Key4312, 0, -100, "ERROR: [ LN ] function.", "Logarithm of a Negative Number", nullptr, false},
        {"logNeg", Key4313, 0, -1, "ERROR: [ LOG ] function.", "Logarithm of a Negative Number", nullptr,
         false},
    };
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearError();
        // A stale title is planted so that a key which sets only the reason would be caught.
        Global_Variables::errTitle = "an old title";
        tape.rows.clear();
        SetStack(4, 3, c.y, 0, 9);
        Keying(c.x);
        ExpectRefused(c.key, c.title, c.reason);
        EXPECT_EQ(bEdit, !c.entryEnded);
        Rows expected{{"", Text(c.x)}};
        // LN and LOG have no key text, so for them the keyed-number row is the whole tape.
        if (c.keyText) expected.emplace_back(c.keyText, "Error");
        EXPECT_EQ(tape.rows, expected);
    }
}

struct RefusalCase {
    const char* name;
    void (*key)();
    bool inY;  // the descriptor is in Y rather than X
    const char* title;
    const char* reason;
    bool entryEnded;
};

TEST_F(PowersLogsTest, DescriptorsAreRefused) {
    // yˣ appears twice because it must test both operands. √x, eˣ, 10ˣ and yˣ close entry on
    // refusal; x², LN and LOG do not.
    const RefusalCase cases[] = {
        {"sqrt", Key11, false, "ERROR: [√x] function.", "Wrong Argument Type.", true},
        {"exp", Key12, false, "ERROR: [ eˣ ] function.", "Wrong Argument Type.", true},
        {"ten", Key13, false, "ERROR: [10ˣ] function.", "Wrong Argument Type.", true},
        {"powX", Key14, false, "ERROR: [ yˣ ] function.", "Wrong Argument Type.", true},
        {"powY", Key14, true, "ERROR: [ yˣ ] function.", "Wrong Argument Type.", true},
        {"square", Key4311, false, "ERROR: [ x² ]  function.", "Matrix arguments", false},
        {"ln", Key4312, false, "ERROR: [ LN ]  function.", "Matrix arguments", false},
        {"log", Key4313, false, "ERROR: [ LOG ]  function.", "Matrix arguments", false},
    };
    PutMatrix("B", {{1, 2}, {3, 4}});
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearError();
        tape.rows.clear();
        SetStack(4, 3, 2, 0, 9);
        Keying(5);
        // X keeps the keyed 5 here, so only the test of Y can cause the refusal.
        if (c.inY) Y() = Desc('B');
        else X() = Desc('B');
        // Copied before the call, as the tape row must show X as it stood when the key was
        // pressed.
        const RegStruct x = X();
        ExpectRefused(c.key, c.title, c.reason);
        EXPECT_EQ(bEdit, !c.entryEnded);
        EXPECT_EQ(tape.rows, (Rows{{"", Text(x)}}));  // the keyed-number row only
    }
}

TEST_F(PowersLogsTest, NoFailureForLargeResults) {
    // All three overflow a Double at 1e200; x², for instance, would be 1e400. The infinity is
    // placed in X as an ordinary result, and LAST X is saved as usual.
    for (void (*key)() : {Key12, Key13, Key4311}) {
        ClearError();
        SetStack(0, 0, 0, 1e200);
        key();
        EXPECT_FALSE(Error());
        EXPECT_TRUE(std::isinf(X().re));
        EXPECT_EQ(LastX().re, 1e200);
    }
}

TEST_F(PowersLogsTest, ComplexMode) {
    // With flag 8 set, √-4 gives 2i and ln(-1) gives πi, where the failure table above expects
    // refusals for negative arguments.
    bFlag[8] = true;
    const struct {
        const char* name;
        void (*key)();
        RegStruct x;
        double re, im;
    } cases[] = {
        {"sqrtNeg", Key11, Cx(-4, 0), 0, 2},
        {"square", Key4311, Cx(1, 1), 0, 2},
        {"lnNeg", Key4312, Cx(-1, 0), 0, 3.141592653589793},
        {"expPi", Key12, Cx(0, 3.141592653589793), -1, 0},
        {"recip", Key15, Cx(0, 2), 0, -0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetStack(0, 0, 0, 0);
        X() = c.x;
        c.key();
        EXPECT_FALSE(Error());
        // A tolerance is needed because π is rounded: e^(πi) leaves an imaginary part near 1e-16
        // instead of 0.
        EXPECT_NEAR(X().re, c.re, 1e-15);
        EXPECT_NEAR(X().im, c.im, 1e-15);
        EXPECT_EQ(LastX(), c.x);
    }
}

TEST_F(PowersLogsTest, ComplexPowerOfZeroTakesTheLogarithmsTexts) {
    bFlag[8] = true;
    SetStack(0, 0, 0, 2);
    // Y is 0 and X is 2. Even this positive exponent is refused in complex mode, and under the LN
    // title rather than that of yˣ.
    ExpectRefused(Key14, "ERROR: [ LN ] function.", "Divisor Magnitude ≤ 0.0");
}

TEST_F(PowersLogsTest, ComplexTenToTheX) {
    bFlag[8] = true;
    SetStack(0, 0, 0, 2);
    Key13();
    // The same key gives exactly 100 in the real-mode table; complex mode takes another path with
    // its own rounding.
    EXPECT_EQ(X().re, 100.00000000000004);  // e^(2 ln 10)
    // A result without imaginary part is tagged real even in complex mode.
    EXPECT_EQ(X().tag(), "r");
}

// Large exponents through the keys: 10^308 is the Double nearest to 1e308
// (e^(308 ln 10) from Doubles gave 1.0000000000000136e308), and (-2)^1000
// is 2^1000 exactly, a real number.
TEST_F(PowersLogsTest, ComplexPowersWithLargeExponents) {
    bFlag[8] = true;
    SetStack(0, 0, 0, 308);
    Key13();
    EXPECT_FALSE(Error());
    EXPECT_EQ(X().re, 1e308);
    EXPECT_EQ(X().tag(), "r");

    SetStack(0, 0, -2, 1000);
    Key14();
    EXPECT_FALSE(Error());
    // The exponent is even, so the sign of -2 vanishes. The hexadecimal literal states 2^1000
    // without decimal rounding.
    EXPECT_EQ(X().re, 0x1p1000);
    EXPECT_EQ(X().im, 0);
    EXPECT_EQ(X().tag(), "r");
}

// 10ˣ of a huge imaginary number: a value on the unit circle, no error.
// 10^(1e20 i) keeps the display's ten digits (mpmath 1.3.0, 400 digits:
// -0.64046230005834779 - 0.76798961073960556i); at 1.7e308 i the angle has
// no digit left, the modulus is still 1.
TEST_F(PowersLogsTest, ComplexTenToAHugeImaginaryPower) {
    bFlag[8] = true;
    SetStack(0, 0, 0, 0);
    X() = Cx(0, 1e20);
    Key13();
    EXPECT_FALSE(Error());
    // The tolerance matches the ten digits promised above, far looser than the other complex
    // tests.
    EXPECT_NEAR(X().re, -0.64046230005834779, 1e-10);
    EXPECT_NEAR(X().im, -0.76798961073960556, 1e-10);

    for (double y : {1.7e308, -1.7e308}) {
        SetStack(0, 0, 0, 0);
        X() = Cx(0, y);
        Key13();
        EXPECT_FALSE(Error());
        // Only the modulus is checked, since the direction carries no information at this size.
        EXPECT_NEAR(std::hypot(X().re, X().im), 1, 1e-15) << X().re << " + " << X().im << "i";
    }
}

TEST_F(PowersLogsTest, InverseOfASquareMatrix) {
    PutMatrix("B", {{4, 7}, {2, 6}});
    SetStack(0, 0, 0, 0);
    X() = Desc('B');
    // Kept before the call because the key replaces X with the descriptor of the result.
    const RegStruct old = X();
    Key15();
    EXPECT_FALSE(Error());
    // The inverse is stored as matrix A and X receives its descriptor; the operand B must stay
    // unchanged, as the last check confirms.
    EXPECT_EQ(X().tag(), "mA");
    EXPECT_EQ(LastX(), old);
    const DblMatrix& inv = Matrix["A"];
    // ASSERT stops the test on a wrong size, before elements are read that might not exist.
    ASSERT_EQ(inv.rows, 2u);
    ASSERT_EQ(inv.cols, 2u);
    // The determinant is 4·6 − 7·2 = 10, so the inverse is {{6, -7}, {-2, 4}} ÷ 10.
    EXPECT_NEAR(inv(0, 0), 0.6, 1e-15);
    EXPECT_NEAR(inv(0, 1), -0.7, 1e-15);
    EXPECT_NEAR(inv(1, 0), -0.2, 1e-15);
    EXPECT_NEAR(inv(1, 1), 0.4, 1e-15);
    EXPECT_EQ(Matrix["B"], M({{4, 7}, {2, 6}}));
}

TEST_F(PowersLogsTest, InverseOfANonSquareMatrixFails) {
    PutMatrix("B", {{1, 2, 3}, {4, 5, 6}});
    SetStack(0, 0, 0, 0);
    X() = Desc('B');
    PrintOn();
    // Matrix failures of this key say "operation" in the title, where the failure for the number 0
    // says "function".
    ExpectRefused(Key15, "ERROR: [ 1/x ] operation.", "Not a Square Matrix.");
    // The failure must come before any result matrix is created.
    EXPECT_EQ(Matrix.count("A"), 0u);
    EXPECT_EQ(tape.rows, (Rows{{"[ 1/X ] =", "Error"}}));
}

TEST_F(PowersLogsTest, ZeroOneByOneMatrixGetsATitle) {
    PutMatrix("B", {{0}});
    SetStack(0, 0, 0, 0);
    X() = Desc('B');
    Global_Variables::errTitle = "an old title";
    // A 1 x 1 zero matrix is square, so it passes the shape test and fails on the division; the
    // planted title must be replaced here too.
    ExpectRefused(Key15, "ERROR: [ 1/x ] operation.", "Division by 0.0");
}
}  // namespace
