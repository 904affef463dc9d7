/*
 * Checks the helpers that turn step text into numbers and line numbers into text, and the skip of
 * a program line. TextValue reads the longest leading decimal number and gives 0 when there is
 * none, TextInt brings such a value into the 64-bit range, and LineText pads to three digits.
 * These tests need no calculator state; the skip moves the shared prgLine and so runs on the core
 * fixture.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/Calculator.h"
#include "engine/ProgramSupport.h"
#include "tests/support/CoreFixture.h"

using ProgramSupport::LineText;
using ProgramSupport::TextInt;
using ProgramSupport::TextValue;

TEST(ProgramSupportTest, TextValueReadsALeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    // An exponent counts only when digits follow it, so "1e+" reads as 1. The words "inf" and
    // "nan" are not numbers here, though an overflowing exponent does give an infinity and an
    // underflowing one gives 0.
    for (const Case& c : {Case{"11", 11}, Case{".5", 0.5}, Case{"-7", -7}, Case{"+1.5E+02", 150},
                          Case{"12abc", 12}, Case{"1e", 1}, Case{"1e+", 1}, Case{"abc", 0},
                          Case{"", 0}, Case{"-", 0}, Case{".", 0}, Case{"3.", 3},
                          Case{"2.5e-1x", 0.25}, Case{"inf", 0}, Case{"nan", 0},
                          Case{"1e999", std::numeric_limits<double>::infinity()},
                          Case{"-1e999", -std::numeric_limits<double>::infinity()},
                          Case{"1e-999", 0}}) {
        EXPECT_EQ(TextValue(c.text), c.value) << c.text;
    }
}

// Short parameters are read without the general reader; the value must be
// the double the decimal text stands for, to the last bit.
TEST(ProgramSupportTest, TextValueOfPlainDigitsIsTheCorrectlyRoundedNumber) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937_64 rng(5);
    std::size_t mismatches = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        // Lengths run from 1 to 17 characters. Long ones pass 2^53, a 16-digit number, beyond
        // which not every integer has its own double and rounding matters.
        const std::size_t length = 1 + rng() % 17;
        const std::size_t point = rng() % (length + 3);  // often no point
        for (std::size_t k = 0; k < length; ++k) text += k == point ? '.' : static_cast<char>('0' + rng() % 10);
        double want = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), want);
        if (text == ".") want = 0.0;
        // Comparing bit patterns lets no tolerance in. The counter keeps a broad failure readable:
        // ten texts are listed, while the final check still has the full count.
        if (std::bit_cast<std::uint64_t>(TextValue(text)) != std::bit_cast<std::uint64_t>(want) &&
            ++mismatches <= 10)
            ADD_FAILURE() << text;
    }
    EXPECT_EQ(mismatches, 0u);
}

TEST(ProgramSupportTest, TextIntTruncatesAndSaturates) {
    EXPECT_EQ(TextInt(".5"), 0);
    // The fraction is cut toward zero, so -3.9 gives -3 and not -4. Values outside the 64-bit
    // range stop at its ends, because converting such a double directly is undefined in C++.
    EXPECT_EQ(TextInt("-3.9"), -3);
    EXPECT_EQ(TextInt("25"), 25);
    EXPECT_EQ(TextInt("1e999"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(TextInt("-1e30"), std::numeric_limits<std::int64_t>::min());
}

TEST(ProgramSupportTest, LineText) {
    EXPECT_EQ(LineText(0), "000");
    EXPECT_EQ(LineText(7), "007");
    EXPECT_EQ(LineText(999), "999");
    EXPECT_EQ(LineText(1000), "1000");
    // The sign comes in front of the three padded digits.
    EXPECT_EQ(LineText(-1), "-001");
    // The smallest value has no positive counterpart in 64 bits, so negating it to print its
    // digits would overflow.
    EXPECT_EQ(LineText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

class ProgramSkipTest : public CoreTest {};

TEST_F(ProgramSkipTest, SkipNeverWraps) {
    // Skipping from the last line leaves 1000, one past memory, instead of returning to the top;
    // at the largest 64-bit value the pointer stays still rather than overflow.
    Calculator::prgLine = 999;
    ProgramSupport::SkipNextLine();
    EXPECT_EQ(Calculator::prgLine, 1000);
    Calculator::prgLine = std::numeric_limits<std::int64_t>::max();
    ProgramSupport::SkipNextLine();
    EXPECT_EQ(Calculator::prgLine, std::numeric_limits<std::int64_t>::max());
}
