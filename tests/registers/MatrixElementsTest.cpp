#include "registers/RegisterKeys.h"
#include "tests/registers/RegisterFixture.h"

using namespace Calculator;

namespace {
const char* const kStoTitle = "ERROR: [STO] [ g ] Matrix element operation.";
const char* const kRclTitle = "ERROR: [RCL][ g ] Matrix element operation.";

class MatrixElementsTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        Global_Variables::bPrint = true;
        Put("A", 2, 3, {1, 2, 3, 4, 0, 0});
        Stk[0] = RegStruct::Real(-1);
    }
};

TEST_F(MatrixElementsTest, StoreDropsTwice) {
    SetStack(3, 2, 5, 9);
    Run(Key4443, "11");
    ExpectNoError();
    EXPECT_EQ(At("A", 2, 3), 5);
    EXPECT_EQ(Stk[1].re, 5);
    EXPECT_EQ(Stk[2].re, 9);
    EXPECT_EQ(Stk[3].re, 9);
    EXPECT_EQ(Stk[4].re, 9);
    EXPECT_EQ(Stk[0].re, -1);
    EXPECT_TRUE(bLift);
    ExpectRows({{"[STO ][ g ] A(2,3) = ", XText()}});
}

TEST_F(MatrixElementsTest, RecallDropsOnce) {
    At("A", 2, 3) = 5;
    SetStack(3, 2, 5, 9);
    Stk[1].im = 4;
    Run(Key4543, "11");
    ExpectNoError();
    EXPECT_EQ(Stk[1], RegStruct::Real(5));
    EXPECT_EQ(Stk[2].re, 5);
    EXPECT_EQ(Stk[3].re, 9);
    EXPECT_EQ(Stk[4].re, 9);
    EXPECT_EQ(Stk[0].re, -1);
    ExpectRows({{"[RCL][ g ] A(2,3) = ", XText()}});
}

TEST_F(MatrixElementsTest, IndicesAreIntegerParts) {
    SetStack(1.2, 2.9, 7);
    Run(Key4443, "11");
    EXPECT_EQ(At("A", 2, 1), 7);
    EXPECT_EQ(tape.rows.back().first, "[STO ][ g ] A(2,1) = ");

    // Z's real part only: a descriptor stores its row count.
    SetStack(1, 1);
    Stk[3] = RegStruct::Descriptor('C', 4, 2);
    Run(Key4443, "11");
    EXPECT_EQ(At("A", 1, 1), 4);
}

TEST_F(MatrixElementsTest, ThroughADescriptorInI) {
    Put("C", 1, 1, {0});
    IdxReg = RegStruct::Descriptor('C', 1, 1);
    SetStack(1, 1, 6);
    Run(Key4443, "24");
    ExpectNoError();
    EXPECT_EQ(At("C", 1, 1), 6);
    EXPECT_EQ(tape.rows.back().first, "[STO ][ g ] C(1,1) = ");
    SetStack(1, 1);
    Run(Key4543, "24");
    EXPECT_EQ(Stk[1].re, 6);
    EXPECT_EQ(tape.rows.back().first, "[RCL][ g ] C(1,1) = ");
}

TEST_F(MatrixElementsTest, RefusalsInTheirOrder) {
    struct Case {
        const char* param;
        RegStruct y, x;
        RegStruct i;
        const char* reason;
    };
    const RegStruct num = RegStruct::Real(7);
    const RegStruct desc = RegStruct::Descriptor('A', 2, 3);
    const Case cases[] = {
        {"11", desc, RegStruct::Real(1), num, "Argument can't be a Matrix"},
        {"24", RegStruct::Real(0), desc, num, "Argument can't be a Matrix"},
        {"11", RegStruct::Real(0.5), RegStruct::Real(1), num, "Index Out of Bounds."},
        {"11", RegStruct::Real(-1), RegStruct::Real(1), num, "Index Out of Bounds."},
        {"11", RegStruct::Real(1), RegStruct::Real(-1e300), num, "Index Out of Bounds."},
        {"11", RegStruct::Real(3), RegStruct::Real(1), num, "Index Out of Bounds."},
        {"11", RegStruct::Real(1), RegStruct::Real(4), num, "Index Out of Bounds."},
        {"11", RegStruct::Real(1e300), RegStruct::Real(1), num, "Index Out of Bounds."},
        {"12", RegStruct::Real(1), RegStruct::Real(1), num, "Index Out of Bounds."},  // undimensioned
        {"16", RegStruct::Real(1), RegStruct::Real(1), num, "Index Out of Bounds."},  // names no matrix
        {"24", RegStruct::Real(0), RegStruct::Real(1), num, "Index Out of Bounds."},  // index test first
        {"24", RegStruct::Real(1), RegStruct::Real(1), num, "Index Register has no matrix defined."},
        {"24", RegStruct::Real(1), RegStruct::Real(1), RegStruct::Descriptor('Z', 1, 1), "Index Out of Bounds."},
    };
    for (void (*key)() : {Key4443, Key4543}) {
        for (const Case& c : cases) {
            Reset();
            Global_Variables::bPrint = true;
            Put("A", 2, 3, {1, 2, 3, 4, 5, 6});
            IdxReg = c.i;
            Keying(0);
            Stk[1] = c.x;
            Stk[2] = c.y;
            Stk[3] = RegStruct::Real(8);
            auto stk = Stk;
            auto matrices = Matrix;
            Run(key, c.param);
            ExpectError(key == Key4443 ? kStoTitle : kRclTitle, c.reason);
            EXPECT_EQ(Stk, stk);
            EXPECT_EQ(Matrix, matrices);
            EXPECT_FALSE(bEdit);
            EXPECT_TRUE(tape.rows.empty()) << "no keyed-number row, no result row";
        }
    }
}

TEST_F(MatrixElementsTest, KeyedNumberIsLoggedOnlyByTheResultRow) {
    SetStack(0, 1);
    Keying(2);
    Run(Key4543, "11");
    ExpectRows({{"[RCL][ g ] A(1,2) = ", XText()}});
}
}  // namespace
