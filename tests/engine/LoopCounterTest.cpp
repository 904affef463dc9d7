#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/LoopCounters.h"
#include "tests/support/CoreFixture.h"

using namespace Calculator;
namespace GV = Global_Variables;
using Row = std::pair<std::string, std::string>;

class LoopCounterTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Many tests read tape.rows.back(), which needs at least one row, so printing must be on
        // before any counter runs.
        GV::bPrint = true;
    }
    // Runs DSE or ISG from line 10; true when the next line is skipped.
    bool run(void (*op)(), const std::string& param) {
        // Set anew for each call, so that 11 can only mean a skip in this call.
        prgLine = 10;
        parVal = param;
        op();
        EXPECT_TRUE(prgLine == 10 || prgLine == 11);
        return prgLine == 11;
    }
    // Steps a counter in R5 until the loop ends: the counts seen on the way.
    std::vector<double> counts(void (*op)(), double counter, int limit = 50) {
        // The count that skips is recorded too, as the last one. Should a counter never reach its
        // limit, the loop stops after 50 steps and the comparison fails instead of hanging.
        Regs[5] = RegStruct::Real(counter);
        std::vector<double> seen;
        for (int i = 0; i < limit; ++i) {
            bool skipped = run(op, "5");
            seen.push_back(Global_Methods::intPart(Regs[5].re));
            if (skipped) break;
        }
        return seen;
    }
    void expectError(const std::string& title, const std::string& msg) {
        EXPECT_TRUE(GV::bError);
        EXPECT_EQ(GV::errTitle, title);
        EXPECT_EQ(GV::errMsg, msg);
        // Clears the flag once checked, so a loop can expect the next error without finding the
        // old one.
        GV::bError = false;
    }
};

TEST_F(LoopCounterTest, WorkedExample) {
    // 5.00301 is count 5, limit 003, step 01. 4 is still above the limit, so the loop goes on; 3
    // equals it, so the next line is skipped.
    Regs[2] = RegStruct::Real(5.00301);
    EXPECT_FALSE(run(Key4205, "2"));
    EXPECT_NEAR(Regs[2].re, 4.00301, 1e-12);
    EXPECT_TRUE(run(Key4205, "2"));
    EXPECT_NEAR(Regs[2].re, 3.00301, 1e-12);
    EXPECT_EQ(tape.rows.back(), (Row{"[DSE] 2 →", "+3.00301"}));
}

TEST_F(LoopCounterTest, CountsByStepUntilTheLimit) {
    struct Case {
        void (*op)();
        double counter;
        std::vector<double> counts;  // the last one skips
    };
    // In 1.01002 the limit is 10 and the step 2: 9 goes on and 11 skips. The sequence from
    // -2.00001 shows that ISG goes on at the limit itself: with limit 0 the count 0 continues and
    // only 1 skips.
    for (const Case& c : {
             Case{Key4205, 3, {2, 1, 0}},                      // no fraction: limit 0, step 1
             Case{Key4206, 1.01002, {3, 5, 7, 9, 11}},         // limit 10, step 2
             Case{Key4205, 0.00001, {-1}},                     // crossing zero
             Case{Key4206, -2.00001, {-1, 0, 1}},
             Case{Key4205, 7.00500, {6, 5}},                   // step 0 counts as 1, limit 5
             Case{Key4205, 10.00201, {9, 8, 7, 6, 5, 4, 3, 2}},
             Case{Key4206, 0.00450, {50}},                     // step 50: limit stays 4
             Case{Key4205, 300.00099, {201, 102, 3, -96}},     // step 99, limit 0
             Case{Key4205, 3.00099, {-96}},                    // step 99 with limit 0
             Case{Key4206, -5.00203, {-2, 1, 4}},              // negative count, limit 2, step 3
         }) {
        EXPECT_EQ(counts(c.op, c.counter), c.counts) << c.counter;
    }
}

TEST_F(LoopCounterTest, StepFieldsOfFiftyOrMoreKeepTheLimit) {
    struct Case {
        void (*op)();
        double counter, after;
        bool skips;
    };
    // Rounding the fraction to three places to get the limit would go wrong from step 50 up:
    // .00099 would become .001, and 12345.99999 would even carry into the count. The limit digits
    // have to be cut off, not rounded.
    for (Case c : {
             // 3.00099: limit 0, step 99 (never limit 1, step -1).
             Case{Key4205, 3.00099, -96.00099, true},
             // 0.00050: limit 0, step 50.
             Case{Key4206, 0.00050, 50.00050, true},
             Case{Key4205, 0.00050, -50.00050, true},
             Case{Key4206, 1.50001, 2.50001, false},   // limit 500
             Case{Key4206, 1.50099, 100.50099, false}, // limit 500, step 99
             Case{Key4205, 100.00550, 50.00550, false},
             Case{Key4206, 12345.99901, 12346.99901, true},
             Case{Key4206, 12345.99999, 12444.99999, true},
         }) {
        Regs[6] = RegStruct::Real(c.counter);
        EXPECT_EQ(run(c.op, "6"), c.skips) << c.counter;
        EXPECT_NEAR(Regs[6].re, c.after, 1e-9) << c.counter;
    }
}

TEST_F(LoopCounterTest, AStepOfZeroIsWrittenBackAsZero) {
    // Limit 5 with step digits 00: it counts down by 1, yet 6.005 is stored, not 6.00501.
    Regs[3] = RegStruct::Real(7.005);
    run(Key4205, "3");
    EXPECT_NEAR(Regs[3].re, 6.005, 1e-12);
}

// The new counter is the Double of the number as keyed: count, limit and
// step added in that order, not within a last-bit rounding of it.
TEST_F(LoopCounterTest, NewCounterIsExactToTheLastBit) {
    struct Case {
        void (*op)();
        double counter, after;
    };
    // 45.00544 has limit 5 and step 44, so the count becomes 1. Subtracting 44 directly can miss
    // the double nearest to 1.00544, because doubles near 45 are spaced wider than those near 1.
    // That is why the comparison below is exact.
    for (Case c : {
             Case{Key4205, 45.00544, 1.00544},
             Case{Key4205, 50.01049, 1.01049},
             Case{Key4206, -43.00544, 1.00544},
             Case{Key4205, 5.00301, 4.00301},
         }) {
        Regs[6] = RegStruct::Real(c.counter);
        run(c.op, "6");
        EXPECT_EQ(Regs[6].re, c.after) << c.counter;
    }
}

TEST_F(LoopCounterTest, TapeShowsTheNewCounter) {
    IdxReg = RegStruct::Real(12345.99901);
    EXPECT_TRUE(run(Key4206, "25"));
    EXPECT_NEAR(IdxReg.re, 12346.99901, 1e-9);
    // Five decimals are taped so that limit and step can be read in full, with the thousands
    // grouped.
    EXPECT_EQ(tape.rows.back(), (Row{"[ISG] [ I ] →", "+12,346.99901"}));
    IdxReg = RegStruct::Real(0.00001);
    run(Key4205, "25");
    // The count went from 0 to -1, and the fraction follows its sign.
    EXPECT_EQ(tape.rows.back().second, "-1.00001");
    IdxReg = RegStruct::Real(1234567.0);
    run(Key4206, "25");
    EXPECT_EQ(tape.rows.back().second, "+1,234,568.00000");
    IdxReg = RegStruct::Real(1.0);
    run(Key4205, "25");
    EXPECT_EQ(tape.rows.back().second, "+0.00000");
}

TEST_F(LoopCounterTest, RegisterForms) {
    struct Case {
        const char* param;
        std::size_t reg;
        const char* name;
    };
    // A leading dot adds ten, so .1 is register 11. The dot matters: 11 without it means matrix A.
    for (Case c : {Case{"0", 0, "0"}, Case{"9", 9, "9"}, Case{".0", 10, ".0"}, Case{".1", 11, ".1"},
                   Case{".9", 19, ".9"}}) {
        Regs.fill(RegStruct::Real(0));
        Regs[c.reg] = RegStruct::Real(4);
        run(Key4205, c.param);
        EXPECT_EQ(Regs[c.reg].re, 3) << c.param;
        EXPECT_EQ(tape.rows.back().first, std::string("[DSE] ") + c.name + " →");
    }
}

TEST_F(LoopCounterTest, IndirectThroughI) {
    IdxReg = RegStruct::Real(25);
    Regs[25] = RegStruct::Real(4);
    run(Key4205, "24");
    EXPECT_EQ(Regs[25].re, 3);
    EXPECT_EQ(IdxReg.re, 25);
    EXPECT_EQ(tape.rows.back().first, "[DSE] [(i)] →");
    for (double i : {7.6, -7.6}) {
        IdxReg = RegStruct::Real(i);
        Regs[7] = RegStruct::Real(4);
        run(Key4206, "24");
        EXPECT_EQ(Regs[7].re, 5) << i;
    }
    IdxReg = RegStruct::Real(99);
    Regs[99] = RegStruct::Real(1);
    run(Key4206, "24");
    EXPECT_EQ(Regs[99].re, 2);
}

TEST_F(LoopCounterTest, IndirectBeyondTheRegistersIsRefused) {
    const auto before = Regs;
    // Dropping the sign doesn't help -100, which is past the last register just as 100 is. 1e300
    // fits no integer type, so it must be refused before any conversion.
    for (double i : {100.0, -100.0, 1e300}) {
        IdxReg = RegStruct::Real(i);
        tape.rows.clear();
        // With no number being keyed, a refused operation has nothing to tape, and the tape must
        // stay empty.
        bEdit = false;
        EXPECT_FALSE(run(Key4205, "24"));
        expectError("ERROR: [DSE] operation.", "Index out of bound");
        EXPECT_TRUE(tape.rows.empty());
    }
    run(Key4206, "24");
    expectError("ERROR: [ISG] operation.", "Index out of bound");
    EXPECT_EQ(Regs, before);
}

TEST_F(LoopCounterTest, DirectRegisterOutsideTheRegistersIsRefused) {
    // Only a damaged step can hold these.
    const auto before = Regs;
    for (const char* param : {"100", "-1", "1.5", "1e9"}) {
        bEdit = true;
        tape.rows.clear();
        EXPECT_FALSE(run(Key4206, param)) << param;
        expectError("ERROR: [ISG] operation.", "Index out of bound");
        // The keyed number is closed and taped even though the operation is then refused.
        EXPECT_FALSE(bEdit);
        ASSERT_EQ(tape.rows.size(), 1u);  // only the keyed number
        EXPECT_EQ(tape.rows[0].first, "");
    }
    EXPECT_EQ(Regs, before);
}

TEST_F(LoopCounterTest, IndexRegisterKeepsTagAndImaginaryPart) {
    bFlag[8] = true;
    // Only the real part is a counter: 3 becomes 2 while the imaginary part and the tag stay. The
    // same holds for a storage register below.
    IdxReg = RegStruct::Real(3, 2);
    IdxReg.setTag("c");
    run(Key4205, "25");
    EXPECT_EQ(IdxReg.re, 2);
    EXPECT_EQ(IdxReg.im, 2);
    EXPECT_EQ(IdxReg.tag(), "c");
    Regs[4] = RegStruct::Real(1, -9);
    run(Key4206, "4");
    EXPECT_EQ(Regs[4].re, 2);
    EXPECT_EQ(Regs[4].im, -9);
}

TEST_F(LoopCounterTest, MatrixElementCounter) {
    Matrix["A"] = DblMatrix(2, 3);
    Matrix["A"](1, 2) = 5.00301;
    // R0 and R1 hold row and column counted from 1, so 2 and 3 address the element stored at (1,
    // 2).
    Regs[0] = RegStruct::Real(2);
    Regs[1] = RegStruct::Real(3);
    const auto regs = Regs;
    EXPECT_FALSE(run(Key4205, "11"));
    EXPECT_NEAR(Matrix["A"](1, 2), 4.00301, 1e-12);
    EXPECT_EQ(tape.rows.back().first, "[DSE] [ A ] →");
    // Stepping the element must not move on to the next one: row and column stay as they were.
    EXPECT_EQ(Regs, regs);
    EXPECT_FALSE(GV::bError);
}

TEST_F(LoopCounterTest, DescriptorInTheAddressedValueCountsInItsMatrix) {
    Matrix["B"] = DblMatrix(2, 2);
    Matrix["B"](1, 0) = 1;
    Regs[0] = RegStruct::Real(2);
    Regs[1] = RegStruct::Real(1);
    const RegStruct desc = RegStruct::Descriptor('B', 2, 2);
    // In I, through I, and through (i) with a descriptor in I.
    for (const char* param : {"25", "24"}) {
        // Put back for each parameter, so the check sees what that run did to I. With a descriptor
        // in I, even 24 goes to the matrix and not to a register number.
        IdxReg = desc;
        run(Key4206, param);
        EXPECT_EQ(IdxReg, desc) << param;
    }
    // In a storage register.
    Regs[3] = desc;
    run(Key4206, "3");
    EXPECT_EQ(Regs[3], desc);
    // All three runs stepped the same element of B, from 1 to 4, while the descriptors that led
    // there were kept.
    EXPECT_EQ(Matrix["B"](1, 0), 4);
    EXPECT_FALSE(GV::bError);
}

TEST_F(LoopCounterTest, ElementOutsideTheMatrixIsRefused) {
    Matrix["A"] = DblMatrix(2, 3, 5.0);
    const auto before = Matrix["A"];
    Regs[1] = RegStruct::Real(1);
    // The matrix has rows 1 and 2, so these are the nearest rows outside it on either side.
    for (double row : {0.0, 3.0}) {
        Regs[0] = RegStruct::Real(row);
        tape.rows.clear();
        EXPECT_FALSE(run(Key4205, "11"));
        EXPECT_TRUE(GV::bError);
        EXPECT_EQ(GV::errMsg, "Index out of bounds.");
        GV::bError = false;
        EXPECT_TRUE(tape.rows.empty());
    }
    // A matrix that does not exist.
    Regs[0] = RegStruct::Real(1);
    run(Key4205, "13");
    EXPECT_TRUE(GV::bError);
    // Asked with count because indexing by C could itself add the entry. A refused counter must
    // not create the matrix.
    EXPECT_EQ(Matrix.count("C"), 0u);
    EXPECT_EQ(Matrix["A"], before);
}

TEST_F(LoopCounterTest, APendingErrorDoesNotMakeTheRecallFail) {
    Matrix["A"] = DblMatrix(1, 1, 3.0);
    Regs[0] = RegStruct::Real(1);
    Regs[1] = RegStruct::Real(1);
    // The flag is already up before the element is read, so it can't serve to tell whether the
    // read worked. The count still goes from 3 to 2.
    GV::bError = true;
    run(Key4205, "11");
    EXPECT_EQ(Matrix["A"](0, 0), 2.0);
    EXPECT_TRUE(GV::bError);  // still pending
}

TEST_F(LoopCounterTest, KeyedNumberEndsEntryAndStaysInX) {
    bEdit = true;
    Stk[1] = RegStruct::Real(42);
    Regs[5] = RegStruct::Real(2);
    run(Key4205, "5");
    EXPECT_FALSE(bEdit);
    // The counter works beside the stack: the keyed 42 stays where it is while register 5 goes
    // from 2 to 1.
    EXPECT_EQ(Stk[1].re, 42);
    EXPECT_EQ(Regs[5].re, 1);
    ASSERT_EQ(tape.rows.size(), 2u);
    EXPECT_EQ(tape.rows[0].first, "");
}

TEST_F(LoopCounterTest, SkipOnTheLastLineLeavesMemory) {
    Regs[5] = RegStruct::Real(1);
    prgLine = 999;
    parVal = "5";
    Key4205();
    EXPECT_EQ(prgLine, 1000);
}
