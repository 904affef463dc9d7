// Percentages, π and the statistics keys driven the way a user keys them,
// with real number entry and ENTER: the one-variable marker across keyed
// numbers and the stack-lift state each key leaves for the next number.
#include <string>

#include "engine/Global_Methods.h"
#include "engine/NumberEntry.h"
#include "functions/FunctionKeys.h"
#include "tests/functions/FunctionTest.h"

namespace {
using namespace Calculator;

// Keys a number digit by digit ("." the decimal point).
void Type(const std::string& number) {
    for (char c : number) {
        if (c == '.')
            Key48();
        else
            Key0_9(std::string(1, c));
    }
}

class KeyedSequencesTest : public FunctionTest {
protected:
    static double R(int r) { return Regs[r].re; }
};

TEST_F(KeyedSequencesTest, NumberKeyedAfterSigmaPlusReplacesN) {
    Type("3");
    Key36();
    Type("2");
    Key49();
    EXPECT_EQ(X().re, 1);
    EXPECT_EQ(Y().re, 3);
    Type("5");
    EXPECT_EQ(X().re, 5);
    EXPECT_EQ(Y().re, 3);  // no lift: 5 took the place of n

    // 5 Σ+ right away: the marker survived the keyed number.
    Key49();
    EXPECT_EQ(R(2), 2);
    EXPECT_EQ(R(3), 7);
    EXPECT_EQ(R(4), 29);
    EXPECT_EQ(R(5), 3);
    EXPECT_EQ(R(6), 9);
    EXPECT_EQ(R(7), 6);
}

TEST_F(KeyedSequencesTest, SingleValuesAddAStrayYAtMostOnce) {
    SetStack(0, 0, 8, 0);
    bLift = false;
    for (const char* x : {"1", "2", "3"}) {
        Type(x);
        Key49();
    }
    EXPECT_EQ(R(2), 3);
    EXPECT_EQ(R(3), 6);
    EXPECT_EQ(R(4), 14);
    EXPECT_EQ(R(5), 8);  // the 8 in Y, at the first Σ+ only
    EXPECT_EQ(R(7), 8);
}

TEST_F(KeyedSequencesTest, PairsKeyedWithEnterAddEveryY) {
    for (const char* point : {"2 1", "4 2", "6 3"}) {
        const std::string p = point;
        Type(p.substr(0, 1));
        Key36();
        Type(p.substr(2));
        Key49();
    }
    EXPECT_EQ(R(2), 3);
    EXPECT_EQ(R(5), 12);
    EXPECT_EQ(R(7), 28);
    Key4300();  // x̄
    EXPECT_EQ(Y().re, 4);
    EXPECT_EQ(X().re, 2);
}

TEST_F(KeyedSequencesTest, NumberEntryClearsTheSigmaMinusMark) {
    Type("3");
    Key36();
    Type("2");
    Key49();
    Type("3");
    Key36();
    Type("2");
    Key4349();
    EXPECT_EQ(LastFn, "43|49");
    // A number keyed now clears "43|49": the next Σ+ adds its y again.
    Type("4");
    Key49();
    EXPECT_EQ(R(2), 1);
    EXPECT_EQ(R(3), 4);
    EXPECT_EQ(R(5), 3);  // Y still holds the 3 keyed before
}

TEST_F(KeyedSequencesTest, RecallSumsLeavesTheMarker) {
    Regs[3] = RegStruct::Real(10);
    Regs[5] = RegStruct::Real(20);
    Key4549();
    Type("4");
    Key49();
    EXPECT_EQ(R(3), 14);
    EXPECT_EQ(R(5), 20);
}

TEST_F(KeyedSequencesTest, ClearSigmaAfterEnterKeepsLiftDisabled) {
    Type("7");
    Key36();
    Key4232();
    Type("5");
    EXPECT_EQ(X().re, 5);
    EXPECT_EQ(Y().re, 0);  // not lifted
}

TEST_F(KeyedSequencesTest, MeanAfterEnterOverwritesX) {
    Regs[2] = RegStruct::Real(1);
    Type("7");
    Key36();
    Key4300();
    EXPECT_EQ(Z().re, 7);
    EXPECT_EQ(T().re, 0);

    // After a result (lift enabled) the 7 in X and the 0 in Y move up.
    SetStack(0, 0, 0, 7);
    bLift = true;
    Key4300();
    EXPECT_EQ(Z().re, 7);
}

TEST_F(KeyedSequencesTest, PiAfterEnterReplacesX) {
    Type("2");
    Key36();
    Key4326();
    EXPECT_EQ(X().re, 3.141592653589793);
    EXPECT_EQ(Y().re, 2);
    EXPECT_EQ(Z().re, 0);
}

TEST_F(KeyedSequencesTest, RefusedPercentLeavesEntryToTheErrorDisplay) {
    Calculator::Matrix["A"] = DblMatrix(1, 1);
    Y() = RegStruct::Descriptor('A', 1, 1);
    bLift = false;
    Type("12");
    Key4314();
    EXPECT_TRUE(Error());
    EXPECT_TRUE(bEdit);
    Global_Methods::ShowErrorMessage();
    Type("4");
    EXPECT_EQ(X().re, 4);  // a new number, not 124
    EXPECT_EQ(Y().re, 12);
}
}  // namespace
