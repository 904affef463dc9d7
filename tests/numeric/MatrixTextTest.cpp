/*
 * Pins down the text form of a matrix in both directions. MtxToString writes a header with the
 * last row index and the last column index, then the cells. StringToMtx reads such text leniently
 * and fills gaps with zeros, while ExactStringToMtx refuses text whose cells do not match the
 * header. Both readers return an optional, so a refusal shows as an empty result. The round-trip
 * tests pass the writer's output back to a reader and compare values.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Global_Methods.h"
#include "numeric/Matrix_Fns.h"
#include "tests/numeric/MatrixTestHelpers.h"

using namespace mtxtest;
using Global_Methods::xStr;
using Matrix_Fns::MtxToString;
using Matrix_Fns::ExactStringToMtx;
using Matrix_Fns::StringToMtx;

class MatrixTextTest : public CoreTest {};



TEST_F(MatrixTextTest, WritesHeaderRowsAndCells) {
    // The header holds last indices, not counts: 2 x 3 gives "1|2". The first check is built from
    // xStr and would follow a change in it; the literal further down fixes the number format as
    // well.
    const std::string t = MtxToString(mat({{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(t, "1|2@" + xStr(1) + "\t" + xStr(2) + "\t" + xStr(3) + "\r" + xStr(4) + "\t" + xStr(5) + "\t" +
                     xStr(6));
    EXPECT_EQ(MtxToString(mat({{-0.25}})), "0|0@" + xStr(-0.25));
    EXPECT_EQ(t, "1|2@+1.0E+00\t+2.0E+00\t+3.0E+00\r+4.0E+00\t+5.0E+00\t+6.0E+00");
    EXPECT_EQ(MtxToString(mat({{-0.25, 1.0 / 3.0}})), "0|1@-2.5E-01\t+3.333333333333333E-01");
}

// Without elements there is no last index to write, so the shape is lost: 0 x 5 and 3 x 0 both
// become "", which reads back as a default DblMatrix.
TEST_F(MatrixTextTest, NoElementsIsTheEmptyText) {
    EXPECT_EQ(MtxToString(DblMatrix()), "");
    EXPECT_EQ(MtxToString(DblMatrix(0, 5)), "");
    EXPECT_EQ(MtxToString(DblMatrix(3, 0)), "");
}

struct ReadCase {
    const char* text;
    DblMatrix want;
};

TEST_F(MatrixTextTest, ReadsAsFarAsTheRulesAllow) {
    // A cell counts as far as its start reads as a number: "1.5x" is 1.5, "1e" is 1, "abc" is 0.
    // Cells the text lacks stay 0, surplus ones are dropped, and a second "@" ends the cells.
    const ReadCase cases[] = {
        {"", DblMatrix()},
        {"2|1@1\t2", mat({{1, 2}, {0, 0}, {0, 0}})},
        {"0|0@5\t6\t7", mat({{5}})},
        {"0|1@abc\t-2.5E-01", mat({{0, -0.25}})},
        {"0|0@+1.5E+02", mat({{150}})},
        {"1|1", DblMatrix(2, 2)},
        {"1.9|2.7@", DblMatrix(2, 3)},
        {"-1|-1@", DblMatrix()},
        {"-1|5@1\t2", DblMatrix()},
        {"-0.5|0@7", mat({{7}})},  // truncation toward zero
        {"1|1@1\t2\r3\t4\r5\t6", mat({{1, 2}, {3, 4}})},
        {"0|1@1\t2@3\t4", mat({{1, 2}})},
        {"0|0@@5", mat({{0}})},
        {"1@7", mat({{7}, {0}})},         // no "|": no column text, which reads as 0
        {"|@7", mat({{7}})},               // both bounds empty
        {"0|0|9@8", mat({{8}})},           // a third header field is ignored
        {"0|2@1.5x\t.5\t7.", mat({{1.5, 0.5, 7}})},
        {"0|3@1e\t2E+\t-\t3e-1", mat({{1, 2, 0, 0.3}})},
        {"0|1@\t4", mat({{0, 4}})},
    };
    for (const auto& c : cases) {
        auto m = StringToMtx(c.text);
        ASSERT_TRUE(m.has_value()) << c.text;
        EXPECT_EQ(*m, c.want) << c.text;
    }
}

TEST_F(MatrixTextTest, ReadsOutOfRangeCells) {
    // Overflow becomes an infinity of the same sign and underflow becomes 0. The last cell is a 1
    // with 400 zeros, so it overflows without any exponent.
    auto m = StringToMtx("0|3@1e999\t-1e999\t1e-999\t1" + std::string(400, '0'));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ((*m)(0, 0), std::numeric_limits<double>::infinity());
    EXPECT_EQ((*m)(0, 1), -std::numeric_limits<double>::infinity());
    EXPECT_EQ((*m)(0, 2), 0.0);
    EXPECT_EQ((*m)(0, 3), std::numeric_limits<double>::infinity());
}

TEST_F(MatrixTextTest, RefusesHeadersThatWouldAllocateTooMuch) {
    put('A', mat({{1, 2}}));
    const auto before = Calculator::Matrix;
    // "10|9" asks for 11 x 10 = 110 elements, over the limit of 100. 18446744073709551615 is 2^64
    // - 1, where adding 1 for the count would wrap a 64-bit size to 0. A bound of -1 on one side
    // does not excuse an overflowing one on the other.
    const char* bad[] = {
        "100|0@",       "0|100@",       "10|9@",        "9|10@",         "-2|0@",
        "0|-2@",        "-5|-5@",       "1e999|0@",     "0|-1e999@",     "-1|1e999@",
        "1e300|1e300@", "9.9e18|1@",    "99999999999999999999999|0@",    "4294967296|0@",
        "18446744073709551615|18446744073709551615@",   "1e6|1e6",       "9.2233720368547758e18|0@",
    };
    for (const char* t : bad) {
        EXPECT_FALSE(StringToMtx(t).has_value()) << t;
    }
    EXPECT_EQ(Calculator::Matrix, before);
    EXPECT_FALSE(Global_Variables::bError);
}

TEST_F(MatrixTextTest, AcceptsUpToTheDimLimit) {
    // Each shape has exactly 100 elements, such as 5 x 20: the limit is on the product, not on
    // either side.
    const struct {
        const char* text;
        std::size_t rows, cols;
    } ok[] = {{"9|9@", 10, 10}, {"99|0@", 100, 1}, {"0|99@", 1, 100}, {"4|19@", 5, 20}};
    for (const auto& c : ok) {
        auto m = StringToMtx(c.text);
        ASSERT_TRUE(m.has_value()) << c.text;
        EXPECT_EQ(m->rows, c.rows);
        EXPECT_EQ(m->cols, c.cols);
    }
}

TEST_F(MatrixTextTest, AResultBeyondTheDimLimitLoadsAgain) {
    // Products and transforms make matrices of more than 100 elements.
    DblMatrix big(12, 12);
    for (std::size_t k = 0; k < big.v.size(); ++k) big.v[k] = static_cast<double>(k) + 0.5;
    // 144 elements pass because the text carries a cell for each one.
    auto back = StringToMtx(MtxToString(big));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, big);
    // A header beyond the limit that its cells do not fill is still refused.
    EXPECT_FALSE(StringToMtx("11|11@+1.0E+00\t+2.0E+00").has_value());
    EXPECT_FALSE(StringToMtx("99999|99999@+1.0E+00").has_value());
}

TEST_F(MatrixTextTest, RoundTripKeepsEveryDouble) {
    // The last row holds the neighbour of 1, which takes 17 significant digits to tell from 1,
    // then the smallest subnormal and the largest double.
    const DblMatrix m = mat({{1.0 / 3.0, -2.5e-300, 1e300},
                             {-0.0, 123456789.123456789, 2.0 / 3.0},
                             {0.1 + 0.2, -7, 9.999999999999999e99},
                             {std::nextafter(1.0, 2.0), 5e-324, std::numeric_limits<double>::max()}});
    for (const auto& read : {StringToMtx, ExactStringToMtx}) {
        auto back = read(MtxToString(m));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, m);
    }
}

// What the user hands over in a file is read only in the writer's form: a
// text that does not parse, or whose cells do not fill its rows and
// columns, is refused whole.
TEST_F(MatrixTextTest, TheExactFormRefusesWhatTheWriterNeverWrites) {
    // The right number of cells is not enough: "1|1" with rows of one and three has four cells and
    // still fails. Headers that StringToMtx would take, such as "1.9|0" or "-1|-1", fail as well.
    const char* refused[] = {
        "garbage", "1|1", "0|0@", "0|0@abc", "0|0@1.5x", "0|0@+1.0E+00@", "0|0@ 1",
        "0|1@+1.0E+00",                              // a cell short
        "0|0@+1.0E+00\t+2.0E+00",                    // a cell over
        "1|1@+1.0E+00\t+2.0E+00\r+3.0E+00",          // the last row short
        "1|1@+1.0E+00\r+2.0E+00\t+3.0E+00\t+4.0E+00", // cells in the wrong rows
        "1|1@+1.0E+00\t+2.0E+00\r+3.0E+00\t+4.0E+00\r+5.0E+00",  // a row over
        "0|1@\t+4.0E+00", "1.9|0@+1.0E+00\r+2.0E+00", "-1|-1@", "+0|0@+1.0E+00", "0@+1.0E+00",
        "|@+7.0E+00", "0|0|0@+8.0E+00", "255|256@",
    };
    for (const char* t : refused) EXPECT_FALSE(ExactStringToMtx(t).has_value()) << t;
    const ReadCase accepted[] = {
        {"", DblMatrix()},
        {"0|0@+1.5E+02", mat({{150}})},
        {"1|2@+1.0E+00\t+2.0E+00\t+3.0E+00\r+4.0E+00\t-5.0E-01\t+0.0E+00", mat({{1, 2, 3}, {4, -0.5, 0}})},
        {"0|1@12\t-.5", mat({{12, -0.5}})},  // any whole number text
    };
    for (const auto& c : accepted) {
        auto m = ExactStringToMtx(c.text);
        ASSERT_TRUE(m.has_value()) << c.text;
        EXPECT_EQ(*m, c.want) << c.text;
    }
    auto special = ExactStringToMtx("0|2@+inf\t-inf\t+nan");
    ASSERT_TRUE(special.has_value());
    EXPECT_EQ((*special)(0, 1), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan((*special)(0, 2)));
}

TEST_F(MatrixTextTest, RoundTripKeepsInfinitiesAndNaN) {
    const double inf = std::numeric_limits<double>::infinity();
    // NaN is unequal even to itself, so the cells are checked one by one instead of comparing
    // matrices.
    auto back = StringToMtx(MtxToString(mat({{inf, -inf, std::nan("")}})));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ((*back)(0, 0), inf);
    EXPECT_EQ((*back)(0, 1), -inf);
    EXPECT_TRUE(std::isnan((*back)(0, 2)));
    // A header is a count, never a word.
    EXPECT_FALSE(StringToMtx("+inf|0@1").has_value());
    EXPECT_FALSE(StringToMtx("nan|0@1").has_value());
}

TEST_F(MatrixTextTest, LoadsUpToTheSizeBoundAndRefusesLarger) {
    // 256 x 256 cells fill exactly the bound; 256 x 257 is one row beyond.
    auto text = [](std::size_t rows, std::size_t cols) {
        // Counts become last indices, so both arguments must be at least 1; 0 would wrap around.
        std::string s = std::to_string(rows - 1) + "|" + std::to_string(cols - 1) + "@";
        for (std::size_t i = 0; i < rows; ++i) {
            if (i != 0) s += '\r';
            for (std::size_t j = 0; j < cols; ++j) s += j == 0 ? "+1.5E+00" : "\t+1.5E+00";
        }
        return s;
    };
    auto m = StringToMtx(text(256, 256));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->rows, 256u);
    EXPECT_EQ(m->v.back(), 1.5);
    EXPECT_FALSE(StringToMtx(text(257, 256)).has_value());
    // One row of 65537 cells is one element more than 256 x 256 = 65536, so the bound is on
    // elements, not on rows.
    EXPECT_FALSE(StringToMtx(text(1, 65537)).has_value());
}
