/*
 * Tests access to the matrix store: copying a matrix out, changing its dimensions, storing a whole
 * matrix, and storing or recalling one element with optional arithmetic. The routines write under
 * the letters A to E alone, even if the map holds other keys. Element indices count from 1 in
 * these routines but from 0 in the arrays the tests inspect. The element routines raise the error
 * flag but never clear it, so tests clear it between calls that fail.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "numeric/Matrix_Fns.h"
#include "tests/numeric/MatrixTestHelpers.h"

using namespace mtxtest;
using Matrix_Fns::mDim;
using Matrix_Fns::mFn_GetMtx;

class MatrixStoreTest : public CoreTest {};

TEST_F(MatrixStoreTest, GetMtxCopiesWhatIsStored) {
    // A number is read as a 1 x 1 matrix, so callers can treat both kinds of operand alike.
    DblMatrix one = mFn_GetMtx(RegStruct::Real(7.5));
    EXPECT_EQ(one, mat({{7.5}}));

    // Reading a letter without an entry gives an empty matrix and must not create the entry, as
    // operator[] on a map would.
    EXPECT_TRUE(mFn_GetMtx(RegStruct::Descriptor('C', 2, 2)).empty());
    EXPECT_FALSE(has('C'));

    // The descriptor's counts are a stale snapshot; the stored array decides.
    put('A', mat({{1, 2, 3}, {4, 5, 6}}));
    DblMatrix copy = mFn_GetMtx(RegStruct::Descriptor('A', 9, 9));
    EXPECT_EQ(copy, mat({{1, 2, 3}, {4, 5, 6}}));
    // Changing the copy must not reach the store.
    copy(0, 0) = 99;
    EXPECT_EQ(stored('A')(0, 0), 1);
}

// Changing from to rows x cols must give want.
struct DimCase {
    DblMatrix from;
    std::int64_t rows, cols;
    DblMatrix want;
};

TEST_F(MatrixStoreTest, DimKeepsRowOrder) {
    const DblMatrix m23 = mat({{1, 2, 3}, {4, 5, 6}});
    const DblMatrix m22 = mat({{1, 2}, {3, 4}});
    // The elements are treated as one sequence, row after row, and do not keep their positions:
    // from 2 x 3 to 2 x 4 the 4 moves from the second row to the end of the first. Surplus
    // elements are dropped from the end, and missing ones become 0.
    const DimCase cases[] = {
        {m23, 3, 2, mat({{1, 2}, {3, 4}, {5, 6}})},
        {m23, 2, 2, mat({{1, 2}, {3, 4}})},
        {m23, 3, 3, mat({{1, 2, 3}, {4, 5, 6}, {0, 0, 0}})},
        {m23, 2, 4, mat({{1, 2, 3, 4}, {5, 6, 0, 0}})},
        {m22, 1, 4, mat({{1, 2, 3, 4}})},
        {m22, 4, 1, mat({{1}, {2}, {3}, {4}})},
        {m22, 1, 1, mat({{1}})},
        {DblMatrix(), 2, 2, DblMatrix(2, 2)},
        {m22, 0, 0, DblMatrix()},
    };
    for (const auto& c : cases) {
        DblMatrix m = c.from;
        DblMatrix& out = mDim(m, c.rows, c.cols);
        // The matrix is changed in place and returned by reference, not copied.
        EXPECT_EQ(&out, &m);
        EXPECT_EQ(m, c.want) << c.rows << "x" << c.cols;
    }
}

TEST_F(MatrixStoreTest, StoItemOperators) {
    struct Case {
        const char* op;
        double want;
        const char* title;
    } cases[] = {
        {"", 2, "ERROR: [STO] matrix element"},
        {"+", 12, "ERROR: [STO][ + ] [B ]matrix element"},
        {"-", 8, "ERROR: [STO][ - ] [B ]matrix element"},
        {"x", 20, "ERROR: [STO][ x ] [B ]matrix element"},
        {"÷", 5, "ERROR: [STO][ ÷ ] [B ]matrix element"},
        {"?", 2, "ERROR: [STO][ ? ] [B ]matrix element"},  // unknown op stores plainly
    };
    for (const auto& c : cases) {
        // Stored anew each round, because the round before changed the 10 at row 2, column 3.
        put('B', mat({{0, 0, 0}, {0, 0, 10}}));
        Global_Variables::bError = false;
        // The stored element is the left operand: 10 - 2 = 8 and 10 ÷ 2 = 5. The imaginary part 7
        // is dropped.
        Matrix_Fns::STOItem(RegStruct::Real(2, 7), c.op, "B", 2, 3);
        EXPECT_FALSE(Global_Variables::bError) << c.op;
        EXPECT_EQ(stored('B')(1, 2), c.want) << c.op;
        EXPECT_EQ(Global_Variables::errTitle, c.title);
    }
}

TEST_F(MatrixStoreTest, StoItemStoresTheRealPartOnly) {
    put('A', DblMatrix(2, 3));
    Matrix_Fns::STOItem(RegStruct::Descriptor('C', 4, 5), "", "A", 1, 1);
    EXPECT_EQ(stored('A')(0, 0), 4);  // a descriptor gives its row count
}

TEST_F(MatrixStoreTest, ItemIndexOutOfBounds) {
    const DblMatrix a = mat({{1, 2, 3}, {4, 5, 6}});
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    // Besides values just outside 2 x 3 there are the extremes of the integer type; computing an
    // offset from these before testing the range could overflow.
    const std::int64_t bad[][2] = {{0, 1}, {3, 1}, {1, 0}, {1, 4}, {-1, 1}, {kMin, 1}, {1, kMax}, {kMax, kMin}};
    for (const auto& rc : bad) {
        put('A', a);
        Global_Variables::bError = false;
        Matrix_Fns::STOItem(RegStruct::Real(5), "÷", "A", rc[0], rc[1]);
        expectError("ERROR: [STO][ ÷ ] [A ]matrix element", "Index out of bounds.");
        EXPECT_EQ(stored('A'), a);

        Global_Variables::bError = false;
        const RegStruct x = RegStruct::Real(0);
        EXPECT_EQ(Matrix_Fns::RCLItem(x, "÷", "A", rc[0], rc[1]), x);  // index test before division test
        expectError("ERROR: [RCL][ ÷ ] matrix element", "Index out of bounds.");
    }
}

TEST_F(MatrixStoreTest, ItemOnALetterWithoutMatrix) {
    Matrix_Fns::STOItem(RegStruct::Real(5), "", "D", 1, 1);
    // A letter without a matrix has no valid index, so it fails as a bad index does and no entry
    // is created.
    expectError("ERROR: [STO] matrix element", "Index out of bounds.");
    Global_Variables::bError = false;
    Matrix_Fns::RCLItem(RegStruct::Real(5), "", "D", 1, 1);
    expectError("ERROR: [RCL] matrix element", "Index out of bounds.");
    EXPECT_FALSE(has('D'));
}

TEST_F(MatrixStoreTest, StoItemWritesOnlyTheFiveLetters) {
    // Whatever sits in the store under another key is never written.
    Calculator::Matrix["m"] = mat({{1}});
    // Row 1, column 1 exists in this matrix, so the refusal can come from the key alone.
    Matrix_Fns::STOItem(RegStruct::Real(5), "", "m", 1, 1);
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(Global_Variables::errMsg, "Index out of bounds.");
    EXPECT_EQ(Calculator::Matrix["m"], mat({{1}}));
}

TEST_F(MatrixStoreTest, DivisionByZero) {
    put('A', mat({{10, 0}}));
    // The divisor has magnitude 3 but a zero real part, and the real part is what divides.
    Matrix_Fns::STOItem(RegStruct::Real(0, 3), "÷", "A", 1, 1);
    expectError("ERROR: [STO][ ÷ ] [A ]matrix element", "Division by 0.");
    EXPECT_EQ(stored('A')(0, 0), 10);

    Global_Variables::bError = false;
    const RegStruct x = RegStruct::Real(6, 1);
    // When recalling, the element divides x. The element is 0 here, so x comes back with its
    // imaginary part.
    EXPECT_EQ(Matrix_Fns::RCLItem(x, "÷", "A", 1, 2), x);
    expectError("ERROR: [RCL][ ÷ ] matrix element", "Division by 0.");
}

TEST_F(MatrixStoreTest, RclItemOperators) {
    put('A', mat({{10}}));
    // Here x is the left operand, the reverse of storing: 2 - 10 = -8 and 2 ÷ 10 = 0.2. An unknown
    // operator recalls the element as it is.
    const struct {
        const char* op;
        double want;
    } cases[] = {{"", 10}, {"+", 12}, {"-", -8}, {"x", 20}, {"÷", 0.2}, {"%", 10}};
    for (const auto& c : cases) {
        RegStruct x = RegStruct::Real(2);
        RegStruct r = Matrix_Fns::RCLItem(x, c.op, "A", 1, 1);
        EXPECT_EQ(r.re, c.want) << c.op;
        EXPECT_EQ(r.tag(), "r");
    }
    EXPECT_FALSE(Global_Variables::bError);
}

TEST_F(MatrixStoreTest, RclItemKeepsTagAndImaginaryPartOfX) {
    put('A', mat({{4}}));
    RegStruct x = RegStruct::Real(1, 2);
    // A tag other than the usual one shows that recalling replaces the real part and keeps the
    // rest of x.
    x.setTag("c");
    RegStruct r = Matrix_Fns::RCLItem(x, "", "A", 1, 1);
    EXPECT_EQ(r.tag(), "c");
    EXPECT_EQ(r.re, 4);
    EXPECT_EQ(r.im, 2);
}

TEST_F(MatrixStoreTest, ItemRoutinesNeverClearTheFlag) {
    put('A', mat({{4}}));
    // Set beforehand: two successful calls must leave an earlier error standing, so clearing it is
    // up to the caller.
    Global_Variables::bError = true;
    Matrix_Fns::STOItem(RegStruct::Real(1), "", "A", 1, 1);
    Matrix_Fns::RCLItem(RegStruct::Real(1), "", "A", 1, 1);
    EXPECT_TRUE(Global_Variables::bError);
}

TEST_F(MatrixStoreTest, PutAcceptsOnlyTheFiveLetters) {
    // F and @ are the neighbours of the range A to E in ASCII. AB begins with an accepted letter,
    // so testing the first character would not be enough.
    for (const char* bad : {"", "F", "a", "m", "AB", "@"}) {
        EXPECT_FALSE(Matrix_Fns::mFn_PutMtx(bad, mat({{1}}))) << bad;
        // count looks the key up without creating it, which operator[] would do.
        EXPECT_EQ(Calculator::Matrix.count(bad), 0u) << bad;
    }
    EXPECT_TRUE(Matrix_Fns::mFn_PutMtx("E", mat({{1}})));
    EXPECT_EQ(stored('E'), mat({{1}}));
}

TEST_F(MatrixStoreTest, PutResultReturnsTheDescriptor) {
    Calculator::resultMtx = "C";
    // The descriptor takes its letter from resultMtx and its counts from the matrix stored.
    RegStruct d = Matrix_Fns::mFn_PutResult(DblMatrix(2, 3, 1.0));
    EXPECT_EQ(d, RegStruct::Descriptor('C', 2, 3));
    EXPECT_EQ(stored('C'), DblMatrix(2, 3, 1.0));
}
