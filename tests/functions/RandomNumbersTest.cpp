// π, RAN#, STO RAN# and RCL RAN#: stack lift, the seed that fixes the
// sequence, the range of the draws, and the refusal of STO RAN#.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Global_Methods.h"
#include "functions/FunctionKeys.h"
#include "tests/functions/FunctionTest.h"

namespace {
using namespace Calculator;

// Tests the random-number keys through their visible effects: a seed is stored from X, draws are
// read back from X, and equal seeds must give equal lists. The generator state lasts from one key
// call to the next, so a test that compares sequences first stores a seed or resets memory. Draw
// and StoreSeed work on Stk[1], the X cell, directly and bypass number entry, which makes them
// overwrite whatever X held. The lift tests share one table that also includes π, since it enters
// the stack in the same way.
std::vector<double> Draw(int count) {
    std::vector<double> out;
    for (int i = 0; i < count; ++i) {
        Key4236();
        out.push_back(Stk[1].re);
    }
    return out;
}

void StoreSeed(double seed) {
    // Writing X directly leaves entry closed; the key then takes its seed from this cell.
    Stk[1] = RegStruct::Real(seed);
    Key4436();
}

class RandomNumbersTest : public FunctionTest {};

struct RecallCase {
    const char* name;
    void (*key)();
    const char* keyText;
};

// Used for both lift states, so a new recall key added here gets both checks.
const RecallCase kRecalls[] = {
    {"π", Key4326, "[ π ]→"},
    {"RAN#", Key4236, "[ RAN# ]→"},
    {"RCL RAN#", Key4536, "[ RCL ][ RAN# ] ="},
};

TEST_F(RandomNumbersTest, RecallsLiftWhenLiftIsEnabled) {
    PrintOn();
    for (const auto& c : kRecalls) {
        SCOPED_TRACE(c.name);
        tape.rows.clear();
        SetStack(4, 3, 2, 1, 9);
        bLift = true;
        c.key();
        EXPECT_EQ(Y().re, 1);
        EXPECT_EQ(Z().re, 2);
        EXPECT_EQ(T().re, 3);  // the old T is lost
        EXPECT_EQ(LastX().re, 9);
        EXPECT_EQ(X().tag(), "r");
        EXPECT_EQ(X().im, 0);
        EXPECT_TRUE(bLift);
        EXPECT_EQ(tape.rows, (Rows{{c.keyText, Text(X())}}));
    }
}

TEST_F(RandomNumbersTest, RecallsOverwriteXWhenLiftIsDisabled) {
    for (const auto& c : kRecalls) {
        SCOPED_TRACE(c.name);
        SetStack(4, 3, 2, 0, 9);
        // A complex number is left in X on purpose: overwriting must also clear the imaginary part
        // and the tag, not just the real part.
        X() = RegStruct::Real(5, 6);
        X().setTag("c");
        bLift = false;  // as after ENTER
        c.key();
        // Y and T are unchanged, which shows that nothing was pushed.
        EXPECT_EQ(Y().re, 2);
        EXPECT_EQ(T().re, 4);
        EXPECT_EQ(LastX().re, 9);
        EXPECT_EQ(X().tag(), "r");
        EXPECT_EQ(X().im, 0);
    }
}

TEST_F(RandomNumbersTest, PiIsTheNearestDouble) {
    Key4326();
    EXPECT_EQ(X().re, 3.141592653589793);
}

TEST_F(RandomNumbersTest, RandomNumberDuringEntryLiftsTheKeyedNumber) {
    PrintOn();
    SetStack(0, 0, 0, 0);
    Keying(12);
    Key4236();
    // The draw closes entry and pushes the 12 up, so a keyed operand is not lost.
    EXPECT_EQ(Y().re, 12);
    EXPECT_GE(X().re, 0.0);
    EXPECT_LT(X().re, 1.0);
    EXPECT_FALSE(bEdit);
    // The draw is not known beforehand, so the second row is compared with X itself.
    EXPECT_EQ(tape.rows, (Rows{{"", Text(RegStruct::Real(12))}, {"[ RAN# ]→", Text(X())}}));
}

TEST_F(RandomNumbersTest, TheSeedFixesTheSequence) {
    StoreSeed(42);
    const std::vector<double> first = Draw(3);
    StoreSeed(42);
    EXPECT_EQ(Draw(3), first);

    StoreSeed(43);
    EXPECT_NE(Draw(3), first);
    // Nearby seeds, a negative and a fractional one are seeds of their own.
    StoreSeed(42.000000000000007);
    // This seed is the next Double above 42, so a single changed last bit must already lead to
    // another sequence.
    EXPECT_NE(Draw(3), first);
    StoreSeed(-42);
    EXPECT_NE(Draw(3), first);
}

TEST_F(RandomNumbersTest, AfterAMemoryResetTheSequenceIsThatOfSeedZero) {
    InitMemory();
    const std::vector<double> fromReset = Draw(5);
    StoreSeed(0);
    EXPECT_EQ(Draw(5), fromReset);
    // Guards against a generator that repeats one value, which would satisfy the comparison above.
    EXPECT_NE(fromReset[0], fromReset[1]);
}

TEST_F(RandomNumbersTest, DrawsLieInTheHalfOpenUnitInterval) {
    // The seeds include zero, a negative fraction and 1e300, which is far beyond any integer type.
    for (double seed : {0.0, 1.0, -7.25, 1e300}) {
        StoreSeed(seed);
        // Each starts at the opposite end, so the first draw replaces both. With 2000 uniform
        // draws the chance of none below 0.01 is about 2e-9, and fixed seeds make the outcome
        // repeatable.
        double low = 1.0, high = 0.0;
        for (double v : Draw(2000)) {
            ASSERT_GE(v, 0.0);
            ASSERT_LT(v, 1.0);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // Spread over the interval, not stuck in a corner of it.
        EXPECT_LT(low, 0.01);
        EXPECT_GT(high, 0.99);
    }
}

TEST_F(RandomNumbersTest, StoreAndRecallTheSeedUnchanged) {
    PrintOn();
    // The last seed lies above 2^53, where Doubles skip odd integers; the recall must return the
    // same Double, not the digits typed here.
    for (double seed : {0.123456789, -2.5, 1e-300, 12345678901234567.0}) {
        SCOPED_TRACE(seed);
        tape.rows.clear();
        SetStack(4, 3, 2, seed, 9);
        Keying(seed);
        Key4436();
        EXPECT_FALSE(Error());
        EXPECT_EQ(X().re, seed);  // no stack cell changes
        EXPECT_EQ(Y().re, 2);
        EXPECT_FALSE(bEdit);
        // No keyed-number row: the number keyed is the seed.
        EXPECT_EQ(tape.rows, (Rows{{"[STO] [RAN#]", Text(X())}}));
        Draw(2);  // drawing does not change the seed recalled
        Key4536();
        EXPECT_EQ(X().re, seed);
    }
}

TEST_F(RandomNumbersTest, StoreSeedUsesOnlyTheRealPart) {
    bFlag[8] = true;
    X() = RegStruct::Real(7, 3);
    X().setTag("c");
    Key4436();
    const std::vector<double> first = Draw(2);
    StoreSeed(7);
    // Seed 7 + 3i must give the sequence of seed 7.
    EXPECT_EQ(Draw(2), first);
}

TEST_F(RandomNumbersTest, StoreSeedRefusesADescriptor) {
    StoreSeed(5);
    PrintOn();
    Calculator::Matrix["C"] = DblMatrix(2, 3);
    SetStack(4, 3, 2, 0, 9);
    Keying(0);
    // Placed after Keying so that entry is open when the key refuses; the key must close it.
    X() = RegStruct::Descriptor('C', 2, 3);
    const auto before = Stk;
    Key4436();
    EXPECT_TRUE(Error());
    EXPECT_EQ(Title(), "ERROR: [ STO ] [ RAN# ]  function.");
    EXPECT_EQ(Reason(), "Not allowed with Matrix arguments.");
    EXPECT_EQ(Stk, before);
    EXPECT_FALSE(bEdit);
    // The refusal still prints the key's row, with the descriptor as its text, and adds no error
    // row.
    EXPECT_EQ(tape.rows, (Rows{{"[STO] [RAN#]", Text(before[1])}}));
    ClearError();
    Key4536();
    EXPECT_EQ(X().re, 5);  // the seed stayed
}
}  // namespace
