/*
 * Checks the comparisons that let a program skip a line: X = 0 in Key4320, X≤Y in Key4310 and the
 * numbered tests in Key4330. Most cases go through run, which loads X, Y and the test number into
 * the shared calculator state, calls the comparison and reads the answer from the tape. A true
 * answer leaves the program pointer alone and a false one moves it on by one. A comparison refused
 * for matrix descriptors sets the error state and leaves the pointer where it was. That error
 * state outlives a call, so loops over refused cases clear it first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Calculator.h"
#include "engine/ConditionalTests.h"
#include "engine/Global_Variables.h"
#include "tests/support/CoreFixture.h"

using namespace Calculator;
namespace GV = Global_Variables;

namespace {
// Both descriptors have the same size, so a difference between them can come only from the letter.
const RegStruct kA = RegStruct::Descriptor('A', 2, 2);
const RegStruct kB = RegStruct::Descriptor('B', 2, 2);
// The imaginary part defaults to 0, so the cases for real numbers can leave it out.
RegStruct num(double re, double im = 0) { return RegStruct::Real(re, im); }
}  // namespace

class ConditionalTest : public CoreTest {
protected:
    void SetUp() override {
        // The base setup runs first, then printing is turned on, because run takes its answers
        // from the tape.
        CoreTest::SetUp();
        GV::bPrint = true;
    }
    // Runs one test on X and Y from line 10 and gives the tape answer.
    std::string run(void (*test)(), RegStruct x, RegStruct y, const std::string& param = "") {
        // X is cell 1 of the stack and Y is cell 2.
        Stk[1] = x;
        Stk[2] = y;
        // A start at 10 makes the outcome readable: 10 after a true answer or a refusal, 11 after
        // a skip.
        prgLine = 10;
        parVal = param;
        // Several runs may share one test, and the count below expects the row of this run alone.
        tape.rows.clear();
        test();
        // Looked at before the tape, since a refused comparison gives no answer row. The error
        // flag is not reset here, so a caller that goes on after a refusal must do it.
        if (GV::bError) return "refused";
        EXPECT_EQ(tape.rows.size(), 1u);
        // The failed expectation above doesn't stop the function, so back() still has to be kept
        // from an empty tape.
        if (tape.rows.empty()) return "";
        const std::string& a = tape.rows.back().second;
        // A false answer, and only a false one, moves the pointer on.
        EXPECT_EQ(prgLine, a == "NO" ? 11 : 10) << tape.rows.back().first;
        return a;
    }
};

// The comparison is exact: 1e-300 is not zero, while negative zero is. A descriptor answers NO and
// is not refused.
TEST_F(ConditionalTest, XEqualsZero) {
    struct Case {
        bool complex;
        RegStruct x;
        const char* answer;
    };
    for (const Case& c : {Case{false, num(0), "YES"}, Case{false, num(-0.0), "YES"},
                          Case{false, num(1e-300), "NO"},
                          // A leftover imaginary part counts even in real mode.
                          Case{false, num(0, 5), "NO"}, Case{true, num(0, 2), "NO"},
                          Case{true, num(0, 0), "YES"}, Case{false, kA, "NO"}}) {
        // Flag 8 is complex mode.
        bFlag[8] = c.complex;
        EXPECT_EQ(run(Key4320, c.x, num(0)), c.answer) << c.x.re << " " << c.x.im;
        EXPECT_EQ(tape.rows.back().first, "[ X = 0? ]→");
    }
}

TEST_F(ConditionalTest, XLessOrEqualY) {
    EXPECT_EQ(run(Key4310, num(3), num(3)), "YES");
    EXPECT_EQ(tape.rows.back().first, "[ X≤Y? ]→");
    EXPECT_EQ(run(Key4310, num(4), num(3)), "NO");
    bFlag[8] = true;
    EXPECT_EQ(run(Key4310, num(3, 1), num(3, 2)), "YES");  // real parts only
    // If the imaginary parts counted, 5 against 2 would answer NO here.
    EXPECT_EQ(run(Key4310, num(3, 5), num(3, 2)), "YES");
}

TEST_F(ConditionalTest, XLessOrEqualYRefusesDescriptors) {
    // One descriptor is enough for a refusal, in X or in Y.
    for (auto [x, y] : {std::pair{kA, num(3)}, std::pair{num(3), kA}}) {
        // The first pass leaves the error set, and run would report the second as refused whatever
        // it did.
        GV::bError = false;
        EXPECT_EQ(run(Key4310, x, y), "refused");
        EXPECT_EQ(GV::errTitle, "ERROR: [X≤Y?]  test.");
        EXPECT_EQ(GV::errMsg, "Can't be used with Matrix arguments.");
        EXPECT_EQ(prgLine, 10);
        EXPECT_TRUE(tape.rows.empty());
    }
}

// Tests 0 to 4 compare X with zero, and 5 to 9 compare X with Y. The pairs sit on the limits: X =
// 0 fails test 1 but passes test 3, and 3 against 3 fails test 7 but passes test 9.
TEST_F(ConditionalTest, TestNOnRealNumbers) {
    struct Case {
        const char* n;
        double x, y;
        const char* key;
        const char* answer;
    };
    for (const Case& c : {
             Case{"0", 2, 0, "[TEST][0]→[X ≠ 0]", "YES"}, Case{"0", 0, 0, "[TEST][0]→[X ≠ 0]", "NO"},
             Case{"1", 2, 0, "[TEST][1]→[X > 0]", "YES"}, Case{"1", 0, 0, "[TEST][1]→[X > 0]", "NO"},
             Case{"2", -1, 0, "[TEST][2]→[X < 0]", "YES"}, Case{"2", 0, 0, "[TEST][2]→[X < 0]", "NO"},
             Case{"3", 0, 0, "[TEST][3]→[X ≥ 0]", "YES"}, Case{"3", -1, 0, "[TEST][3]→[X ≥ 0]", "NO"},
             Case{"4", 0, 0, "[TEST][4]→[X ≤ 0]", "YES"}, Case{"4", 1, 0, "[TEST][4]→[X ≤ 0]", "NO"},
             Case{"5", 3, 3, "[TEST][5]→[X=Y]", "YES"}, Case{"5", 3, 4, "[TEST][5]→[X=Y]", "NO"},
             Case{"6", 3, 4, "[TEST][6]→[X≠Y]", "YES"}, Case{"6", 3, 3, "[TEST][6]→[X≠Y]", "NO"},
             Case{"7", 4, 3, "[TEST][7]→[X>Y]", "YES"}, Case{"7", 3, 3, "[TEST][7]→[X>Y]", "NO"},
             Case{"8", 2, 3, "[TEST][8]→[X<Y]", "YES"}, Case{"8", 3, 3, "[TEST][8]→[X<Y]", "NO"},
             Case{"9", 3, 3, "[TEST][9]→[X≥Y]", "YES"}, Case{"9", 2, 3, "[TEST][9]→[X≥Y]", "NO"},
             // A number without a test holds.
             Case{"12", 0, 0, "[TEST][12]→", "YES"},
         }) {
        EXPECT_EQ(run(Key4330, num(c.x), num(c.y), c.n), c.answer) << c.key;
        EXPECT_EQ(tape.rows.back().first, c.key);
    }
}

// With X = 3+1i and Y = 3+2i, test 5 holds in real mode and fails in complex mode, because
// equality uses the imaginary parts only there. Order uses the real parts in complex mode too, so
// test 9 sees 3≥3. Test 0 ignores a leftover imaginary part in real mode, unlike Key4320, which
// counts it.
TEST_F(ConditionalTest, TestNInRealAndComplexMode) {
    const RegStruct x = num(3, 1), y = num(3, 2);
    struct Case {
        bool complex;
        const char* n;
        RegStruct x, y;
        const char* answer;
    };
    for (const Case& c : {
             Case{false, "5", x, y, "YES"}, Case{false, "6", x, y, "NO"},
             Case{true, "5", x, y, "NO"}, Case{true, "6", x, y, "YES"},
             Case{true, "9", x, y, "YES"}, Case{true, "7", x, y, "NO"},
             Case{false, "0", num(0, 2), y, "NO"}, Case{true, "0", num(0, 2), y, "YES"},
             Case{true, "1", num(0, 2), y, "NO"},
         }) {
        bFlag[8] = c.complex;
        EXPECT_EQ(run(Key4330, c.x, c.y, c.n), c.answer) << c.complex << " TEST " << c.n;
    }
}

// Descriptors are equal when their letters are, whatever their sizes: A with 2 by 2 equals A with
// 3 by 1. A descriptor never equals a number here, and it counts as not zero. Test 0 looks at X
// alone, so a descriptor in Y changes nothing.
TEST_F(ConditionalTest, TestNWithDescriptors) {
    struct Case {
        const char* n;
        RegStruct x, y;
        const char* answer;
    };
    for (const Case& c : {
             Case{"5", kA, kA, "YES"}, Case{"5", kA, RegStruct::Descriptor('A', 3, 1), "YES"},
             Case{"5", kA, kB, "NO"}, Case{"6", kA, kB, "YES"}, Case{"6", kA, num(3), "YES"},
             Case{"5", num(3), kA, "NO"}, Case{"0", kA, num(3), "YES"}, Case{"0", num(0), kA, "NO"},
             Case{"0", num(2), kA, "YES"},
         }) {
        EXPECT_EQ(run(Key4330, c.x, c.y, c.n), c.answer) << "TEST " << c.n;
    }
}

// Order has no meaning for descriptors, even for A against itself in test 9. Test 1 is refused for
// a descriptor in Y although it compares only X with zero.
TEST_F(ConditionalTest, TestNRefusesOtherComparisonsOfDescriptors) {
    for (auto [n, x, y] : {std::tuple{"7", kA, num(3)}, std::tuple{"1", num(0), kA},
                           std::tuple{"9", kA, kA}}) {
        GV::bError = false;
        // Number entry is left open to show that a refusal ends it as well.
        bEdit = true;
        EXPECT_EQ(run(Key4330, x, y, n), "refused") << n;
        EXPECT_EQ(GV::errTitle, "ERROR: [ TEST ] condition.");
        EXPECT_EQ(GV::errMsg, "Can't Test with Matrix arguments");
        EXPECT_EQ(prgLine, 10);
        EXPECT_FALSE(bEdit);
    }
    // X = 0 with a descriptor in Y: x=0 is not refused.
    GV::bError = false;
    EXPECT_EQ(run(Key4320, num(0), kA), "YES");
}

TEST_F(ConditionalTest, FalseTestOnTheLastLineLeavesMemory) {
    // X = 1 makes the comparison false, so the pointer has to move.
    Stk[1] = num(1);
    prgLine = 999;
    Key4320();
    // The pointer is neither held at 999 nor wrapped to 0 by the comparison itself.
    EXPECT_EQ(prgLine, 1000);
}

// Calls the comparison directly, because run expects a single row and an open entry adds one for
// the keyed number.
TEST_F(ConditionalTest, KeyedNumberIsTapedFirst) {
    bEdit = true;
    Stk[1] = num(5);
    Stk[2] = num(7);
    prgLine = 0;
    Key4310();
    ASSERT_EQ(tape.rows.size(), 2u);
    EXPECT_EQ(tape.rows[0].first, "");
    EXPECT_EQ(tape.rows[1].first, "[ X≤Y? ]→");
    EXPECT_EQ(tape.rows[1].second, "YES");
    EXPECT_FALSE(bEdit);
    // The next number keyed will push the stack up.
    EXPECT_TRUE(bLift);
}

TEST_F(ConditionalTest, TestsNeverChangeTheStack) {
    bFlag[8] = true;
    Stk = {num(9), num(3, 1), num(3, 2), kA, num(-1)};
    // A full copy, so a change in any cell shows, also in those the comparisons don't read.
    const auto before = Stk;
    for (const char* n : {"0", "1", "5", "6", "9"}) {
        parVal = n;
        Key4330();
    }
    Key4320();
    Key4310();
    EXPECT_EQ(Stk, before);
}
