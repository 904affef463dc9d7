// x!, Py,x and Cy,x: values against high-precision references (mpmath,
// 30 digits), the cap and the overflow, the six tests of Py,x and Cy,x
// with the last failing reason standing, and the complex-matrix branch.
#include <cmath>
#include <string>
#include <vector>

#include "engine/Global_Methods.h"
#include "functions/FunctionKeys.h"
#include "tests/functions/FunctionTest.h"

namespace {
using namespace Calculator;

// Checks the x!, Py,x and Cy,x keys against reference values, at their limits and on bad
// arguments. A test fills the stack, presses the key and compares X, the error state and, where it
// matters, the other cells and the tape. x! works on X alone, whereas the other two take Y items
// and a sample of X, and drop the stack. With a matrix descriptor in X, those two instead
// rearrange the matrix in place, which StoreMatrix sets up and Stored reads back as rows.
std::vector<std::vector<double>> Stored(char letter) {
    const DblMatrix& m = Calculator::Matrix[std::string(1, letter)];
    std::vector<std::vector<double>> rows(m.rows, std::vector<double>(m.cols));
    for (std::size_t r = 0; r < m.rows; ++r)
        for (std::size_t c = 0; c < m.cols; ++c) rows[r][c] = m(r, c);
    return rows;
}

class FactorialTest : public FunctionTest {
protected:
    // Stores the matrix and gives its descriptor.
    static RegStruct StoreMatrix(char letter, const std::vector<std::vector<double>>& rows) {
        PutMatrix(std::string(1, letter), rows);
        return Desc(letter);
    }
};

struct FactorialCase {
    double x;
    double expected;  // Γ(x + 1)
    // A relTol of 0 asks for the exact double; other values are multiplied by the size of the
    // expected result.
    double relTol;
};

TEST_F(FactorialTest, FactorialIsGammaOfXPlusOne) {
    // x = 0.5 stands for Γ(1.5), and -2.5 for Γ(-1.5). 69.99 shows that the cap goes by x and not
    // by the result: 1.148e100 is larger than the capped value and still comes out as computed.
    // The two cases around -36 lie on either side of a pole, with a minus sign just above it and a
    // plus sign just below.
    const FactorialCase cases[] = {
        {5, 120, 0},
        {0, 1, 0},
        {1, 1, 0},
        {10, 3628800, 0},
        {0.5, 0.886226925452758013649, 1e-15},
        {-0.5, 1.77245385090551602730, 1e-15},  // √π
        {3.7, 15.4314116000474317120, 1e-14},
        {-2.5, 2.36327180120735470306, 1e-14},
        {69, 1.71122452428141311372e98, 1e-14},
        {69.99, 1.14795117291233258493e100, 1e-13},  // beyond the cap's value
        // Just beside the poles past −34 the sign is that of Γ(x + 1).
        {-35.9999999999, -9.67742025585649838752e-31, 1e-13},
        {-36.0000000001, 9.67742024894753750604e-31, 1e-13},
        {-40.5, 2.44282263298229552808e-47, 1e-13},
    };
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        tape.rows.clear();
        SetStack(4, 3, 2, c.x, 9);
        Key4200();
        EXPECT_FALSE(Error());
        if (c.relTol == 0)
            EXPECT_EQ(X().re, c.expected);
        else
            EXPECT_NEAR(X().re, c.expected, c.relTol * std::fabs(c.expected));
        EXPECT_EQ(LastX().re, c.x);
        EXPECT_EQ(Y().re, 2);
        EXPECT_EQ(tape.rows, (Rows{{"[ x! ] =", Text(X())}}));
    }
}

TEST_F(FactorialTest, FactorialIsCappedFromSeventyWithoutAnError) {
    // 70! is about 1.2e100, and the four arguments give the same stored value. Neither an error
    // nor flag 9 marks the cap, so it can be told only by the value in X.
    for (double x : {70.0, 70.5, 1e6, 1e300}) {
        SCOPED_TRACE(x);
        SetStack(0, 0, 0, x);
        Key4200();
        EXPECT_FALSE(Error());
        EXPECT_FALSE(bFlag[9]);
        EXPECT_EQ(X().re, 9.999999999e99);
        EXPECT_EQ(Text(X()), "+9.9999E+99");  // digits cut: no exponent of 100
        // Read again because Text has run in between: formatting the capped value must not raise
        // the flag either.
        EXPECT_FALSE(bFlag[9]);
    }
}

TEST_F(FactorialTest, FactorialKeepsTagAndImaginaryPart) {
    bFlag[8] = true;
    SetStack(0, 0, 0, 0);
    X() = Cx(4, 2);
    Key4200();
    EXPECT_EQ(X(), Cx(24, 2));
}

TEST_F(FactorialTest, FactorialRefusesADescriptorSilently) {
    PrintOn();
    SetStack(0, 0, 0, 0, 9);
    // Keying opens entry and writes X, so the descriptor is stored after it. The tape then has the
    // keyed row but no row for x!, unlike the failed tests of Py,x and Cy,x, which add one.
    Keying(3);
    X() = StoreMatrix('B', {{1, 2}});
    const auto before = Stk;
    Key4200();
    EXPECT_TRUE(Error());
    EXPECT_EQ(Title(), "ERROR: [ x! ]  function.");
    EXPECT_EQ(Reason(), "Stack-X is a Matrix Descriptor.");
    EXPECT_EQ(Stk, before);
    EXPECT_TRUE(bEdit);  // left to the error display
    EXPECT_EQ(tape.rows, (Rows{{"", Text(before[1])}}));
}

struct SelectionCase {
    double y, x;
    double permutations, combinations;
};

TEST_F(FactorialTest, PermutationsAndCombinations) {
    const SelectionCase cases[] = {
        {5, 2, 20, 10},
        {5, 0, 1, 1},
        {0, 0, 1, 1},
        {6, 6, 720, 1},
        {10, 10, 3628800, 1},
        {52, 5, 311875200, 2598960},
        {20, 10, 670442572800, 184756},
    };
    PrintOn();
    for (const auto& c : cases) {
        for (bool comb : {false, true}) {
            SCOPED_TRACE(std::to_string(c.y) + (comb ? " C " : " P ") + std::to_string(c.x));
            tape.rows.clear();
            SetStack(7, 6, c.y, c.x, 9);
            comb ? Key4340() : Key4240();
            EXPECT_FALSE(Error());
            EXPECT_EQ(X().re, comb ? c.combinations : c.permutations);
            EXPECT_EQ(X().tag(), "r");
            EXPECT_EQ(Y().re, 6);  // the stack dropped
            EXPECT_EQ(Z().re, 7);
            EXPECT_EQ(T().re, 7);
            EXPECT_EQ(LastX().re, c.x);
            EXPECT_EQ(tape.rows, (Rows{{comb ? "[ Cy,x ] =" : "[ Py,x ] =", Text(X())}}));
        }
    }
}

struct FailedTestCase {
    const char* name;
    RegStruct y;
    double x;
    const char* reason;
};

TEST_F(FactorialTest, EveryTestIsMadeAndTheLastReasonStands) {
    const RegStruct twoRows = StoreMatrix('C', {{1}, {2}});
    const RegStruct fourRows = StoreMatrix('D', {{1}, {2}, {3}, {4}});
    // Later tests overwrite the reason of earlier ones. X = -1.5 is negative and fractional, and
    // the fraction is reported. Y = -2 with X = 1 fails as negative and as too few, and too few is
    // reported. A descriptor in Y counts with its number of rows: 2 rows against X = 3 end with
    // the item count as the reason, while 4 rows are enough and leave Incompatible argument
    // standing.
    const FailedTestCase cases[] = {
        {"fewer items", RegStruct::Real(3), 5, "Number of items < Sample size"},
        {"negative sample", RegStruct::Real(3), -1, "Sample size < 0"},
        {"negative fraction", RegStruct::Real(3), -1.5, "Non-Integer sample size"},
        {"fraction", RegStruct::Real(3), 1.5, "Non-Integer sample size"},
        {"negative items above X", RegStruct::Real(-2), -3, "Number of items < 0"},
        {"negative items below X", RegStruct::Real(-2), 1, "Number of items < Sample size"},
        {"fractional items", RegStruct::Real(4.5), 1, "Non-Integer number of items"},
        {"descriptor with 2 rows", twoRows, 3, "Number of items < Sample size"},
        {"descriptor with 4 rows", fourRows, 3, "Incompatible argument."},
    };
    PrintOn();
    for (const auto& c : cases) {
        for (bool comb : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (comb ? " C" : " P"));
            ClearError();
            tape.rows.clear();
            SetStack(7, 6, 0, 0, 9);
            Y() = c.y;
            Keying(c.x);
            // Copied after Keying, so it holds the X under test; a failed test must leave the
            // whole stack as it was, without a drop and without touching LAST X.
            const auto before = Stk;
            comb ? Key4340() : Key4240();
            EXPECT_TRUE(Error());
            EXPECT_EQ(Title(), comb ? "ERROR: [Cy,x] function." : "ERROR: [Py,x] calculation");
            EXPECT_EQ(Reason(), c.reason);
            EXPECT_EQ(Stk, before);
            EXPECT_FALSE(bEdit);
            const char* key = comb ? "[ Cy,x ] =" : "[ Py,x ] =";
            EXPECT_EQ(tape.rows, (Rows{{"", Text(c.x)}, {key, Text(c.x)}}));
        }
    }
}

TEST_F(FactorialTest, OverflowStoresItsValueAndReports) {
    struct {
        void (*key)();
        // stored is the value left in X, and it differs by key: 9.999999999e99 for Py,x and 1e100
        // for Cy,x. The limit is far below the end of the double range, so P(1e17, 6), about
        // 1e102, already counts as overflow.
        double y, x, stored;
        const char* title;
    } const cases[] = {
        {Key4240, 70, 70, 9.999999999e99, "ERROR: [Py,x] calculation"},
        {Key4240, 1000, 500, 9.999999999e99, "ERROR: [Py,x] calculation"},
        {Key4340, 400, 200, 1e100, "ERROR: [Cy,x] function."},
        // Huge Y: the true counts (Python's exact integers) are 1e102,
        // 1e105, 4.7e110, 9.3e106 and 8.7e130; the logarithms of the gamma
        // function would cancel to about 0 there.
        {Key4240, 1e17, 6, 9.999999999e99, "ERROR: [Py,x] calculation"},
        {Key4240, 1e21, 5, 9.999999999e99, "ERROR: [Py,x] calculation"},
        {Key4240, 6459000175749528, 7, 9.999999999e99, "ERROR: [Py,x] calculation"},
        {Key4340, 6459000175749528, 7, 1e100, "ERROR: [Cy,x] function."},
        {Key4340, 87753169506349696, 8, 1e100, "ERROR: [Cy,x] function."},
        // C(n, r) = C(n, n − r): a long product for neither.
        {Key4340, 1e300, 5e299, 1e100, "ERROR: [Cy,x] function."},
        {Key4240, 1e300, 1e300, 9.999999999e99, "ERROR: [Py,x] calculation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        ClearError();
        SetStack(7, 6, c.y, c.x, 9);
        c.key();
        EXPECT_TRUE(Error());
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(Reason(), "Overflow → result > 10^100");
        EXPECT_EQ(X().re, c.stored);
        // Unlike a failed test, an overflow completes the operation: the stack has dropped and
        // LAST X holds the old X.
        EXPECT_EQ(Y().re, 6);
        EXPECT_EQ(LastX().re, c.x);
    }
}

TEST_F(FactorialTest, JustBelowTheOverflow) {
    // 69! is about 1.7e98: no overflow for Py,x with Y = X = 69.
    SetStack(0, 0, 69, 69);
    Key4240();
    EXPECT_FALSE(Error());
    EXPECT_NEAR(X().re, 1.71122452428141311372e98, 1e-12 * 1.7e98);
}

// Counts that a Double holds exactly come out exactly; the others within
// one unit of the last place of the correctly rounded count (references
// from Python's exact integers, rounded by float()).
TEST_F(FactorialTest, CountsAreExactOrCorrectlyRounded) {
    struct {
        void (*key)();
        double y, x, count;
        // exact marks the counts to be met bit for bit, such as P(100000, 2) = 100000·99999 =
        // 9999900000. For the others, P(1e20, 2) shows the difficulty: 1e20 − 1 is not a double
        // and rounds to 1e20, so a factor is inexact before the product is formed.
        bool exact;
    } const cases[] = {
        {Key4240, 100000, 2, 9999900000.0, true},
        // Huge Y below the overflow.
        {Key4240, 1e17, 5, 9.999999999999998e+84, false},
        {Key4340, 1e17, 5, 8.333333333333333e+82, false},
        {Key4240, 6459000175749528, 6, 7.260922113034685e+94, false},
        {Key4340, 6459000175749528, 6, 1.0084614045881506e+92, false},
        {Key4340, 1e17, 1e17, 1, true},
        {Key4340, 1000000, 3, 1.66666166667e+17, true},
        {Key4340, 60, 30, 1.1826458156486142e+17, true},
        {Key4240, 20, 20, 2.43290200817664e+18, true},
        {Key4340, 100, 30, 2.9372339821610947e+25, false},
        {Key4240, 40, 25, 6.2394377622908165e+35, false},
        {Key4340, 120, 60, 9.661490884036332e+34, false},
        {Key4340, 1e15, 2, 4.999999999999995e+29, false},
        {Key4340, 200, 50, 4.53858377923246e+47, false},
        {Key4240, 100, 40, 1.1215762526664625e+76, false},
        {Key4340, 300, 100, 4.1582514632585645e+81, false},
        {Key4340, 1000, 30, 2.429608192173745e+57, false},
        {Key4240, 69, 68, 1.711224524281413e+98, false},
        {Key4340, 332, 166, 3.828269925172859e+98, false},
        {Key4240, 1e20, 2, 1e+40, false},
        {Key4340, 1e30, 3, 1.6666666666666668e+89, false},
        {Key4240, 1152921504606846976.0, 3, 1.532495540865889e+54, false},
        {Key4340, 1e30, 1e30, 1, true},
        {Key4340, 1e30, 1, 1e30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + (c.key == Key4340 ? " C " : " P ") + std::to_string(c.x));
        ClearError();
        SetStack(7, 6, c.y, c.x, 9);
        c.key();
        EXPECT_FALSE(Error());
        if (c.exact) {
            EXPECT_EQ(X().re, c.count);
        } else {
            // nextafter gives the neighbouring double below and above the reference, so three
            // values are accepted.
            EXPECT_GE(X().re, std::nextafter(c.count, 0.0));
            EXPECT_LE(X().re, std::nextafter(c.count, 1e300));
        }
    }
}

TEST_F(FactorialTest, ComplexModeKeepsYsImaginaryPartOnlyForPermutations) {
    bFlag[8] = true;
    SetStack(0, 0, 0, 2);
    // Y is 5 + 3i. P(5, 2) = 20 keeps the 3i, while C(5, 2) = 10 comes out with imaginary part 0.
    Y() = Cx(5, 3);
    Key4240();
    EXPECT_EQ(X(), Cx(20, 3));

    SetStack(0, 0, 0, 2);
    Y() = Cx(5, 3);
    Key4340();
    EXPECT_EQ(X(), RegStruct::Real(10));
}

TEST_F(FactorialTest, MatrixBranchConvertsBetweenForms) {
    PrintOn();
    // Zc: each complex element as adjacent real and imaginary columns.
    const std::vector<std::vector<double>> zc = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    // zp stacks the two kinds of parts: rows 1 3 and 5 7 are the real parts, and 2 4 and 6 8 below
    // them the imaginary ones. Two rows of four become four rows of two.
    const std::vector<std::vector<double>> zp = {{1, 3}, {5, 7}, {2, 4}, {6, 8}};
    SetStack(7, 6, 5, 0, 9);
    X() = StoreMatrix('B', zc);
    Key4240();
    EXPECT_FALSE(Error());
    EXPECT_EQ(Stored('B'), zp);
    EXPECT_EQ(X(), RegStruct::Descriptor('B', 4, 2));
    EXPECT_EQ(Y().re, 5);  // no drop, LAST X untouched
    EXPECT_EQ(Z().re, 6);
    EXPECT_EQ(LastX().re, 9);
    EXPECT_EQ(tape.rows, (Rows{{"[Py,x]: Zc→Zp", Text(X())}}));

    tape.rows.clear();
    // Starts from what Py,x has left, the 4 by 2 matrix B and its descriptor in X, and has to
    // restore the first form.
    Key4340();
    EXPECT_FALSE(Error());
    EXPECT_EQ(Stored('B'), zc);
    EXPECT_EQ(X(), RegStruct::Descriptor('B', 2, 4));
    EXPECT_EQ(tape.rows, (Rows{{"[Cy,x]: Zp→Zc", Text(X())}}));
}

TEST_F(FactorialTest, MatrixBranchRefusalKeepsXAndStillWritesItsRow) {
    // One row of 3 columns cannot be split into pairs of real and imaginary columns, and 3 rows
    // cannot be halved into a real and an imaginary block.
    struct {
        void (*key)();
        std::vector<std::vector<double>> rows;
        const char* title;
        const char* keyText;
    } const cases[] = {
        {Key4240, {{1, 2, 3}}, "ERROR: [Py,x] Matrix transformation", "[Py,x]: Zc→Zp"},
        {Key4340, {{1, 2}, {3, 4}, {5, 6}}, "ERROR: [Cy,x] Matrix transformation", "[Cy,x]: Zp→Zc"},
    };
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ClearError();
        tape.rows.clear();
        SetStack(7, 6, 5, 0, 9);
        Keying(0);
        X() = StoreMatrix('E', c.rows);
        const auto before = Stk;
        c.key();
        EXPECT_TRUE(Error());
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(Reason(), "Inconsistent dimensions.");
        EXPECT_EQ(Stk, before);
        // The matrix itself must also be unchanged, since a successful conversion rewrites it in
        // place and a refusal has to come before that.
        EXPECT_EQ(Stored('E'), c.rows);
        EXPECT_FALSE(bEdit);
        EXPECT_EQ(tape.rows, (Rows{{"", Text(before[1])}, {c.keyText, Text(before[1])}}));
    }
}
}  // namespace
