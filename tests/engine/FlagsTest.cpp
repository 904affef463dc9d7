/*
 * Checks setting, clearing and testing the ten flags through Key4304, Key4305 and Key4306. Each
 * call takes its flag number from parVal, either as the number itself or as "25", which means the
 * value in IdxReg. A valid number acts on bFlag and adds a tape row, and a false test also moves
 * the program pointer on by one. Flag 8 is complex mode, so setting or clearing it converts the
 * stack too. A refused number changes no flag and leaves an error in the global state, which has
 * to be cleared before the next check.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Calculator.h"
#include "engine/Flags.h"
#include "engine/Global_Variables.h"
#include "tests/support/CoreFixture.h"

using namespace Calculator;
namespace GV = Global_Variables;
using Row = std::pair<std::string, std::string>;

class FlagsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        GV::bPrint = true;
    }
    // The operations take no arguments, so the flag number must be in parVal before the call.
    void call(void (*op)(), const std::string& param) {
        parVal = param;
        op();
    }
    void expectError(const std::string& title, const std::string& msg) {
        EXPECT_TRUE(GV::bError);
        EXPECT_EQ(GV::errTitle, title);
        EXPECT_EQ(GV::errMsg, msg);
        // Cleared so that a later check can't pass on the error of this call.
        GV::bError = false;
    }
};

TEST_F(FlagsTest, SetClearAndTestADigitFlag) {
    call(Key4304, "3");
    EXPECT_TRUE(bFlag[3]);
    EXPECT_EQ(tape.rows.back(), (Row{"[ SF ] 3 =", "TRUE"}));
    // The pointer stays at 20 after the true test and goes to 21 after the false one.
    prgLine = 20;
    call(Key4306, "3");
    EXPECT_EQ(prgLine, 20);
    EXPECT_EQ(tape.rows.back(), (Row{"[ FS? ] 3 =", "TRUE"}));
    call(Key4305, "3");
    EXPECT_FALSE(bFlag[3]);
    EXPECT_EQ(tape.rows.back(), (Row{"[ CF ] 3 =", "FALSE"}));
    call(Key4306, "3");
    EXPECT_EQ(prgLine, 21);
    EXPECT_EQ(tape.rows.back(), (Row{"[ FS? ] 3 =", "FALSE"}));
    EXPECT_FALSE(GV::bError);
    // Flag 3 was cleared again, so a flag still set here would be one the calls should not have
    // touched.
    for (int i = 0; i < kFlags; ++i) EXPECT_FALSE(bFlag[static_cast<std::size_t>(i)]) << i;
}

TEST_F(FlagsTest, FlagThroughI) {
    struct Case {
        double i;
        std::size_t flag;
    };
    // The sign is dropped and the fraction cut off, not rounded: -3.7 selects flag 3, 0.5 selects
    // flag 0 and 9.99 still selects flag 9.
    for (Case c : {Case{2, 2}, Case{-2, 2}, Case{-3.7, 3}, Case{8.9, 8}, Case{0.5, 0}, Case{9.99, 9}}) {
        bFlag.fill(false);
        IdxReg = RegStruct::Real(c.i, 77);  // the imaginary part plays no part
        call(Key4304, "25");
        EXPECT_TRUE(bFlag[c.flag]) << c.i;
        EXPECT_EQ(tape.rows.back(), (Row{"[ SF ] [ I ] =", "TRUE"}));
    }
    EXPECT_FALSE(GV::bError);
}

// The message shows the number after that conversion, so 12.9 gives 12 and -100 gives 100. A
// number given directly keeps its sign, as -1 shows.
TEST_F(FlagsTest, FlagNumberOutOfRangeIsRefused) {
    IdxReg = RegStruct::Real(12.9);
    call(Key4304, "25");
    expectError("ERROR: [ SF ]", "Non-existent Flag(12).");
    EXPECT_EQ(tape.rows.back(), (Row{"[ SF ] [ I ] =", "Error"}));
    IdxReg = RegStruct::Real(10);
    call(Key4305, "25");
    expectError("ERROR: [ CF ]", "Non-existent Flag(10)");
    EXPECT_EQ(tape.rows.back(), (Row{"[ CF ] [ I ] =", "Error"}));
    prgLine = 5;
    IdxReg = RegStruct::Real(-100);
    call(Key4306, "25");
    expectError("ERROR: [ FS? ]", "Non-existent Flag(100)");
    EXPECT_EQ(prgLine, 5);  // a refused F? does not skip
    // Far beyond any integer type, so only the refusal is checked and not the number in its
    // message.
    IdxReg = RegStruct::Real(1e300);
    call(Key4304, "25");
    EXPECT_TRUE(GV::bError);
    GV::bError = false;
    // A direct number outside 0..9, as a damaged step could hold.
    call(Key4304, "12");
    expectError("ERROR: [ SF ]", "Non-existent Flag(12).");
    EXPECT_EQ(tape.rows.back(), (Row{"[ SF ] 12 =", "Error"}));
    call(Key4305, "-1");
    expectError("ERROR: [ CF ]", "Non-existent Flag(-1)");
    for (int i = 0; i < kFlags; ++i) EXPECT_FALSE(bFlag[static_cast<std::size_t>(i)]) << i;
}

TEST_F(FlagsTest, DescriptorInIIsRefused) {
    IdxReg = RegStruct::Descriptor('B', 2, 2);
    // An open entry shows that the refusal still ends it and tapes the keyed number, though no row
    // for the flag follows.
    bEdit = true;
    prgLine = 5;
    struct Case {
        void (*op)();
        const char* title;
    };
    for (Case c : {Case{Key4304, "ERROR: [ SF ][ I ] function"}, Case{Key4305, "ERROR: [ CF ][ I ] function"},
                   Case{Key4306, "ERROR: [ FS? ][ I ] function"}}) {
        tape.rows.clear();
        call(c.op, "25");
        expectError(c.title, "Incompatible Argument.");
        // Nothing but the keyed number, taped by the first call.
        for (const auto& row : tape.rows) EXPECT_EQ(row.first, "");
    }
    EXPECT_EQ(prgLine, 5);
    EXPECT_FALSE(bEdit);
}

TEST_F(FlagsTest, SettingComplexModeConvertsTheStack) {
    // The cells mix numbers, a descriptor and an empty cell, because all five must come out as
    // complex numbers with no imaginary part.
    Stk = {RegStruct::Real(9, 1), RegStruct::Real(2, 3), RegStruct::Descriptor('A', 2, 3), RegStruct{},
           RegStruct::Real(-4, -4)};
    call(Key4304, "8");
    EXPECT_TRUE(bFlag[8]);
    // The descriptor turns into the plain number 2, the first of its two sizes.
    const double re[] = {9, 2, 2, 0, -4};
    for (std::size_t i = 0; i < Stk.size(); ++i) {
        EXPECT_EQ(Stk[i].tag(), "c") << i;
        EXPECT_EQ(Stk[i].re, re[i]) << i;
        EXPECT_EQ(Stk[i].im, 0) << i;
    }
    // Already in complex mode: the stack keeps its imaginary parts.
    Stk[1].im = 5;
    // The conversion depends on the mode changing. Run again, it would wipe the imaginary part set
    // just above.
    call(Key4304, "8");
    EXPECT_EQ(Stk[1].im, 5);
}

TEST_F(FlagsTest, ClearingComplexModeAlwaysConvertsTheStack) {
    // With the flag already clear the stack is converted all the same, unlike a repeated setting
    // of the flag.
    for (bool wasSet : {true, false}) {
        bFlag[8] = wasSet;
        Stk = {RegStruct::Real(9, 1), RegStruct::Real(2, 3), RegStruct::Descriptor('A', 2, 3),
               RegStruct::Real(1, 1), RegStruct::Real(-4, -4)};
        // One cell gets the complex tag, so both tags are present before the call.
        Stk[1].setTag("c");
        call(Key4305, "8");
        EXPECT_FALSE(bFlag[8]);
        for (std::size_t i = 0; i < Stk.size(); ++i) {
            EXPECT_EQ(Stk[i].tag(), "r") << i;
            EXPECT_EQ(Stk[i].im, 0) << i;
        }
        EXPECT_EQ(Stk[2].re, 2);
    }
}

TEST_F(FlagsTest, SetFlagEightThroughI) {
    Stk[1] = RegStruct::Real(2, 6);
    // 8.9 is cut to 8, and the conversion must follow just as for a directly keyed 8.
    IdxReg = RegStruct::Real(8.9);
    call(Key4304, "25");
    EXPECT_TRUE(bFlag[8]);
    EXPECT_EQ(Stk[1].tag(), "c");
    EXPECT_EQ(Stk[1].im, 0);
    EXPECT_EQ(tape.rows.back().second, "TRUE");
}

// The display sets this flag on overflow, but it can be set and cleared by number like the others.
TEST_F(FlagsTest, OverflowFlagIsAnOrdinaryFlag) {
    call(Key4304, "9");
    EXPECT_TRUE(bFlag[9]);
    call(Key4305, "9");
    EXPECT_FALSE(bFlag[9]);
}

TEST_F(FlagsTest, KeyedNumberIsTapedFirst) {
    // The open entry adds its own row, with an empty label, ahead of the answer.
    bEdit = true;
    call(Key4306, "5");
    ASSERT_EQ(tape.rows.size(), 2u);
    EXPECT_EQ(tape.rows[0].first, "");
    EXPECT_EQ(tape.rows[1], (Row{"[ FS? ] 5 =", "FALSE"}));
    EXPECT_FALSE(bEdit);
}
