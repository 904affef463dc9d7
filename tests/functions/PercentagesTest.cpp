// %, ∆%, ABS, FRAC, INT and RND: results, what each keeps of X, the
// refusals with their endings, and the ∆% zero test.
#include <string>

#include "engine/Global_Methods.h"
#include "engine/Settings_Vars.h"
#include "functions/FunctionKeys.h"
#include "tests/functions/FunctionTest.h"

namespace {
using namespace Calculator;

// Exercises the key functions by direct call: a test loads the stack, calls one KeyNNNN function,
// then reads X, Y, LAST X, the error state, the entry and lift flags and the tape. The table tests
// run all their cases inside one fixture instance, so the tape, the error and the decimals setting
// carry over from pass to pass unless the loop resets them. Expected tape rows are compared as a
// whole list, which also catches a row too many. StoredDescriptor supplies the matrix operands for
// the refusal tests.
class PercentagesTest : public FunctionTest {
protected:
    // A descriptor of a stored 2 x 2 matrix.
    static RegStruct StoredDescriptor(char letter) {
        // The matrix is stored first, so the descriptor returned refers to a matrix that exists
        // under that letter.
        PutMatrix(std::string(1, letter), {{1, 2}, {3, 4}});
        return Desc(letter);
    }
};

struct ResultCase {
    const char* name;
    void (*key)();
    double y, x;
    // Copied to nDecs before the key runs; only RND rows use a value other than 4.
    std::int64_t decimals;
    double expected;
    const char* keyText;
};

TEST_F(PercentagesTest, ResultsKeepYAndSaveLastX) {
    // ∆% is (X − Y) ÷ Y × 100 with the signed Y as divisor: from -8 to 2 the change is 10, and 10
    // ÷ -8 gives -125, not +125.
    const ResultCase cases[] = {
        {"%", Key4314, 200, 50, 4, 100, "[ % ] ="},
        {"% of a fraction", Key4314, 7, 3, 4, 0.21, "[ % ] ="},
        {"∆% up", Key4315, 40, 50, 4, 25, "[ ∆% ] ="},
        {"∆% down", Key4315, 50, 40, 4, -20, "[ ∆% ] ="},
        {"∆% from a negative Y", Key4315, -8, 2, 4, -125, "[ ∆% ] ="},
        {"ABS", Key4316, 9, -3.5, 4, 3.5, "[ ABS ] ="},
        {"FRAC keeps the sign", Key4244, 9, -2.75, 4, -0.75, "[ FRAC ] ="},
        {"INT keeps the sign", Key4344, 9, -2.75, 4, -2, "[ INT ] ="},
        {"INT snaps at 11 digits", Key4344, 9, 2.99999999999999, 4, 3, "[ INT ] ="},
        {"INT of a whole number", Key4344, 9, 123456789012345.0, 4, 123456789012345.0, "[ INT ] ="},
        {"RND to 2", Key4334, 9, 3.14159, 2, 3.14, "[ RND ] ="},
        {"RND to 4", Key4334, 9, 3.14159, 4, 3.1416, "[ RND ] ="},
        {"RND of a negative", Key4334, 9, -3.14159, 3, -3.142, "[ RND ] ="},
        {"RND caps at 12", Key4334, 9, 3.14159265358979, 15, 3.14159265359, "[ RND ] ="},
        {"RND to 0", Key4334, 9, 2.5001, 0, 3, "[ RND ] ="},
    };
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole tape is compared below, so rows of the previous case must go.
        tape.rows.clear();
        Settings_Vars::nDecs = c.decimals;
        // The arguments run T, Z, Y, X, LAST X. The 0 in X is a placeholder that Keying replaces,
        // and the 9 shows whether the key really saves X.
        SetStack(4, 3, c.y, 0, 9);
        Keying(c.x);
        c.key();
        EXPECT_FALSE(Error());
        EXPECT_DOUBLE_EQ(X().re, c.expected);
        EXPECT_EQ(X().tag(), "r");
        EXPECT_EQ(Y().re, c.y);
        EXPECT_EQ(Z().re, 3);
        EXPECT_EQ(T().re, 4);
        EXPECT_EQ(LastX().re, c.x);
        // The key closes number entry and enables lift, so that the next number would push the
        // result up.
        EXPECT_FALSE(bEdit);
        EXPECT_TRUE(bLift);
        EXPECT_EQ(tape.rows, (Rows{{"", Text(c.x)}, {c.keyText, Text(X())}}));
    }
}

TEST_F(PercentagesTest, PercentFormsTheProductFirst) {
    // (Y × X) ÷ 100, not Y × (X ÷ 100) nor X × (Y ÷ 100): the three differ
    // in the last bit here.
    SetStack(0, 0, 3, 0.1);
    Key4314();
    // Exact comparison is needed here: EXPECT_DOUBLE_EQ allows a few units in the last place and
    // would accept the other orders too.
    EXPECT_EQ(X().re, (3 * 0.1) / 100.0);
    EXPECT_NE(X().re, 3 * (0.1 / 100.0));
}

TEST_F(PercentagesTest, FracOfANearWholeNumberIsSlightlyNegative) {
    const double v = 2.99999999999999;
    SetStack(0, 0, 0, v);
    Key4244();
    EXPECT_LT(X().re, 0.0);
    // The integer part of this value snaps to 3, so the fraction is v − 3, about -1e-14, rather
    // than 0.99999999999999.
    EXPECT_EQ(X().re, v - 3.0);
}

TEST_F(PercentagesTest, RoundingCountsDecimalsInEveryFormat) {
    for (const char* mode : {"FIX", "SCI", "ENG"}) {
        SCOPED_TRACE(mode);
        Settings_Vars::fixMode = mode;
        Settings_Vars::nDecs = 2;
        SetStack(0, 0, 0, 31415.9265);
        Key4334();
        // Two decimals are counted after the point even in SCI and ENG. Rounding to the digits SCI
        // shows, 3.14E4, would give 31400.
        EXPECT_DOUBLE_EQ(X().re, 31415.93);
    }
}

struct RefusalCase {
    const char* name;
    void (*key)();
    bool matrixInX, matrixInY;
    const char* title;
    const char* reason;
    bool endsEntry;
};

TEST_F(PercentagesTest, MatrixOperandsAreRefused) {
    const RefusalCase cases[] = {
        {"% X", Key4314, true, false, "ERROR: [ % ]  function.", "Matrix arguments", false},
        {"% Y", Key4314, false, true, "ERROR: [ % ]  function.", "Matrix arguments", false},
        {"∆% X", Key4315, true, false, "ERROR: [ ∆% ]  calculation.", "Matrix arguments", false},
        {"∆% Y", Key4315, false, true, "ERROR: [ ∆% ]  calculation.", "Matrix arguments", false},
        {"ABS", Key4316, true, false, "ERROR: [ABS] function.", "Matrix arguments", false},
        {"FRAC", Key4244, true, false, "ERROR: [FRAC] function.", "Matrix arguments", true},
        {"INT", Key4344, true, false, "ERROR: [ INT ]  function.", "Incompatible Argument.", true},
        {"RND", Key4334, true, false, "ERROR: [ RND ]  function.", "Can't apply to Matrix.", true},
    };
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearError();
        tape.rows.clear();
        SetStack(4, 3, 2, 0, 9);
        Keying(5);
        // The descriptor goes in after Keying, so entry is still open when the key runs and the
        // bEdit check below can tell the two endings apart.
        if (c.matrixInX) X() = StoredDescriptor('B');
        if (c.matrixInY) Y() = StoredDescriptor('C');
        const RegStruct keyed = X();
        ExpectRefused(c.key, c.title, c.reason);
        // FRAC, INT and RND end entry themselves; the others leave it to the
        // error display.
        EXPECT_EQ(bEdit, !c.endsEntry);
        // The keyed-number row is printed before the refusal, with the descriptor in X as its
        // text; no result row follows.
        EXPECT_EQ(tape.rows, (Rows{{"", Text(keyed)}}));
    }
}

TEST_F(PercentagesTest, OneOperandKeysIgnoreADescriptorInY) {
    for (auto key : {Key4316, Key4244, Key4344, Key4334}) {
        ClearError();
        // One value suits all four keys, negative and with a fraction; only LAST X is checked,
        // since the results have their own table.
        SetStack(0, 0, 0, -4.25);
        Y() = StoredDescriptor('A');
        key();
        EXPECT_FALSE(Error());
        EXPECT_TRUE(Y().isMatrix());
        EXPECT_EQ(LastX().re, -4.25);
    }
}

TEST_F(PercentagesTest, PercentDifferenceFromZeroIsRefusedWithAResultRow) {
    PrintOn();
    // The zero test looks at the real part alone, so 0 + 2i in Y is refused like a plain 0.
    for (const RegStruct y : {RegStruct::Real(0.0), Cx(0.0, 2.0)}) {
        ClearError();
        tape.rows.clear();
        SetStack(4, 3, 0, 0, 9);
        Y() = y;
        Keying(7);
        ExpectRefused(Key4315, "ERROR: [ ∆% ]  calculation.", "Division by 0. Y-stack = 0.0");
        EXPECT_FALSE(bEdit);
        // Unlike the matrix refusal, this one closes entry and still prints a result row, holding
        // the unchanged X.
        EXPECT_EQ(tape.rows, (Rows{{"", Text(7)}, {"[ ∆% ] =", Text(7)}}));
    }
}

TEST_F(PercentagesTest, PercentDifferenceTestsDescriptorsBeforeZero) {
    SetStack(0, 0, 0, 0);
    X() = StoredDescriptor('A');
    Key4315();
    // Y is 0 as well, so both refusals apply; the matrix reason must win.
    EXPECT_EQ(Reason(), "Matrix arguments");
}

TEST_F(PercentagesTest, ComplexModeKeepsWhatEachKeyKeeps) {
    // Flag 8 turns complex mode on.
    bFlag[8] = true;
    // ABS: the modulus as a plain real number.
    SetStack(0, 0, 0, 0);
    X() = Cx(3, 4);
    Key4316();
    EXPECT_EQ(X(), RegStruct::Real(5));
    EXPECT_EQ(LastX(), Cx(3, 4));

    // %: only the real parts; the imaginary part of X is dropped.
    SetStack(0, 0, 200, 0);
    X() = Cx(3, 4);
    Key4314();
    EXPECT_EQ(X(), RegStruct::Real(6));

    // FRAC, INT, RND: the real part only; tag and imaginary part stay.
    struct {
        void (*key)();
        double re;
    } const parts[] = {{Key4244, 0.75}, {Key4344, 2}, {Key4334, 2.75}};
    // With two decimals RND leaves 2.75 as it is, so its row checks that tag and imaginary part
    // survive.
    Settings_Vars::nDecs = 2;
    for (const auto& p : parts) {
        SetStack(0, 0, 0, 0);
        X() = Cx(2.75, -1.5);
        p.key();
        EXPECT_EQ(X().tag(), "c");
        EXPECT_DOUBLE_EQ(X().re, p.re);
        EXPECT_EQ(X().im, -1.5);
    }
}
}  // namespace
