#include "registers/RegisterKeys.h"
#include "tests/registers/RegisterFixture.h"

using namespace Calculator;

namespace {
const char* const kDimMessage =
    "This function is not requiered. The calculator always has 100 storage registers and 1000 program steps.";

class MatrixDimsTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        Global_Variables::bPrint = true;
    }
    static DblMatrix M(std::size_t rows, std::size_t cols, std::vector<double> v) {
        DblMatrix m(rows, cols);
        m.v = std::move(v);
        return m;
    }
};

TEST_F(MatrixDimsTest, DimensionFromYAndX) {
    struct Case {
        double y, x;
        std::size_t rows, cols;
        const char* text;
    };
    const Case cases[] = {
        {2, 3, 2, 3, "A(2,3)"},   {2.9, -3.2, 2, 3, "A(2,3)"}, {10, 10, 10, 10, "A(10,10)"},
        {-1, 100, 1, 100, "A(1,100)"}, {500, 0, 0, 0, "A(0,0)"}, {0.5, 0.9, 0, 0, "A(0,0)"},
        {0, 5, 0, 0, "A(0,0)"},
    };
    for (const Case& c : cases) {
        Reset();
        Global_Variables::bPrint = true;
        SetStack(c.x, c.y, 4, 5);
        Run(Key4223, "11");
        ExpectNoError();
        ASSERT_TRUE(Matrix.contains("A"));
        EXPECT_EQ(Matrix["A"].rows, c.rows) << c.text;
        EXPECT_EQ(Matrix["A"].cols, c.cols) << c.text;
        for (double e : Matrix["A"].v) EXPECT_EQ(e, 0);
        EXPECT_EQ(Stk[1].re, c.x);
        EXPECT_EQ(Stk[2].re, c.y);
        ExpectRows({{"[DIM] → ", c.text}});
    }
}

TEST_F(MatrixDimsTest, RedimensionKeepsRowOrder) {
    struct Case {
        double y, x;
        DblMatrix expect;
    };
    const Case cases[] = {
        {3, 2, M(3, 2, {1, 2, 3, 4, 5, 6})},
        {2, 2, M(2, 2, {1, 2, 3, 4})},
        {2, 4, M(2, 4, {1, 2, 3, 4, 5, 6, 0, 0})},
        {1, 6, M(1, 6, {1, 2, 3, 4, 5, 6})},
    };
    for (const Case& c : cases) {
        Put("E", 2, 3, {1, 2, 3, 4, 5, 6});
        SetStack(c.x, c.y);
        Run(Key4223, "15");
        EXPECT_EQ(Matrix["E"], c.expect) << c.y << "x" << c.x;
    }
}

TEST_F(MatrixDimsTest, DimRefusals) {
    struct Case {
        RegStruct x, y;
        const char* reason;
    };
    const Case cases[] = {
        {RegStruct::Real(10), RegStruct::Real(11), "Number of Elements > 100."},
        {RegStruct::Real(101), RegStruct::Real(1), "Number of Elements > 100."},
        {RegStruct::Real(1e300), RegStruct::Real(1e300), "Number of Elements > 100."},
        {RegStruct::Real(1e19), RegStruct::Real(1), "Number of Elements > 100."},
        {RegStruct::Real(3), RegStruct::Descriptor('B', 1, 1), "Incompatible Matrix arguments."},
        {RegStruct::Descriptor('B', 1, 1), RegStruct::Real(3), "Incompatible Matrix arguments."},
    };
    for (const char* param : {"11", "24"}) {
        for (const Case& c : cases) {
            Reset();
            Global_Variables::bPrint = true;
            Put("A", 1, 1, {7});
            Keying(0);
            Stk[1] = c.x;
            Stk[2] = c.y;
            Run(Key4223, param);
            ExpectError("ERROR: [DIM]  function.", c.reason);
            EXPECT_EQ(Matrix["A"], M(1, 1, {7}));
            EXPECT_FALSE(bEdit);
            EXPECT_TRUE(platform.messages.empty()) << "the tests come before the parameter";
            ASSERT_EQ(tape.rows.size(), 1u);  // the keyed-number row only
            EXPECT_EQ(tape.rows[0].first, "");
        }
    }
}

TEST_F(MatrixDimsTest, DimThroughTheIndexRegister) {
    SetStack(2, 2);
    IdxReg = RegStruct::Descriptor('B', 0, 0);
    Run(Key4223, "25");
    ExpectNoError();
    EXPECT_EQ(Matrix["B"], M(2, 2, {0, 0, 0, 0}));
    ExpectRows({{"[DIM] → ", "B(2,2)"}});

    // A number in I, (i), and parameters that name no matrix change nothing
    // and report nothing.
    for (const char* param : {"25", "24", "17", "10", ""}) {
        Reset();
        IdxReg = RegStruct::Real(12);
        SetStack(2, 2);
        Keying(2);
        Run(Key4223, param);
        ExpectNoError();
        EXPECT_TRUE(Matrix.empty()) << param;
        EXPECT_FALSE(bEdit);
        EXPECT_TRUE(tape.rows.empty());
        EXPECT_EQ(platform.messages.size(), std::string(param) == "24" ? 1u : 0u) << param;
    }

    Reset();
    Run(Key4223, "24");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], kDimMessage);
    EXPECT_TRUE(platform.stopMessages.empty());

    // A descriptor in I naming no matrix, as a file may hold.
    Reset();
    IdxReg = RegStruct::Descriptor('Q', 1, 1);
    SetStack(2, 2);
    Run(Key4223, "25");
    ExpectError("ERROR: [DIM]  function.", "Non-Existent Operation.");
    EXPECT_TRUE(Matrix.empty());
}

TEST_F(MatrixDimsTest, RecallDimensionsLiftsOnceOrTwice) {
    Put("A", 2, 3, {0, 0, 0, 0, 0, 0});
    SetStack(7, 8, 9, 10);
    Stk[0] = RegStruct::Real(1);
    bLift = true;
    Run(Key4523, "11");
    ExpectNoError();
    EXPECT_EQ(Stk[1], RegStruct::Real(3));
    EXPECT_EQ(Stk[2], RegStruct::Real(2));
    EXPECT_EQ(Stk[3].re, 7);
    EXPECT_EQ(Stk[4].re, 8);
    EXPECT_EQ(Stk[0].re, 1);
    EXPECT_TRUE(bLift);
    ExpectRows({{"[ RCL ][ DIM ] A", "+3.0000"}});

    SetStack(7, 7, 8, 9);  // after ENTER
    bLift = false;
    Run(Key4523, "11");
    EXPECT_EQ(Stk[1].re, 3);
    EXPECT_EQ(Stk[2].re, 2);
    EXPECT_EQ(Stk[3].re, 7);
    EXPECT_EQ(Stk[4].re, 8);

    Run(Key4523, "14");  // undimensioned
    EXPECT_EQ(Stk[1].re, 0);
    EXPECT_EQ(Stk[2].re, 0);

    Put("C", 4, 1, {1, 2, 3, 4});
    IdxReg = RegStruct::Real(13.7);
    Run(Key4523, "24");
    EXPECT_EQ(Stk[1].re, 1);
    EXPECT_EQ(Stk[2].re, 4);
    EXPECT_EQ(tape.rows.back().first, "[ RCL ][ DIM ] [ ( i ) ]");
}

TEST_F(MatrixDimsTest, RecallDimensionsRefusesWhatNamesNoMatrix) {
    struct Case {
        const char* param;
        RegStruct i;
    };
    const Case cases[] = {
        {"25", RegStruct::Descriptor('A', 1, 1)},
        {"24", RegStruct::Real(10.9)},
        {"24", RegStruct::Real(16)},
        {"24", RegStruct::Descriptor('A', 1, 1)},  // its row count, 1
        {"3", RegStruct::Real(0)},
        {"16", RegStruct::Real(0)},
    };
    for (const Case& c : cases) {
        Reset();
        IdxReg = c.i;
        SetStack(1, 2, 3, 4);
        auto stk = Stk;
        Keying(1);
        Run(Key4523, c.param);
        ExpectError("ERROR: [RCL][DIM]  function.", "Illegal Matrix  ");
        EXPECT_EQ(Stk, stk);
        EXPECT_FALSE(bEdit);
        EXPECT_TRUE(tape.rows.empty());
    }
}

TEST_F(MatrixDimsTest, ResultMatrixNameAndDescriptor) {
    Put("C", 2, 1, {1, 2});
    Run(Key4226, "13");
    EXPECT_EQ(resultMtx, "C");
    ExpectRows({{"[RESULT]→", "[ C ]"}});
    SetStack(5, 6);
    bLift = true;
    Run(Key4526, "26");
    EXPECT_EQ(Stk[1], RegStruct::Descriptor('C', 2, 1));
    EXPECT_EQ(Stk[2].re, 5);
    EXPECT_EQ(tape.rows.back(), Row("[RCL][RESULT] ", XText()));

    for (const char* other : {"16", "25", ""}) {
        resultMtx = "D";
        Run(Key4226, other);
        EXPECT_EQ(resultMtx, "A") << other;
    }

    // STO RESULT takes the letter of a descriptor in X, counts stale or not.
    Stk[1] = RegStruct::Descriptor('E', 9, 9);
    Run(Key4426, "26");
    ExpectNoError();
    EXPECT_EQ(resultMtx, "E");
    EXPECT_EQ(tape.rows.back().first, "[ STO ][RESULT] ");
}

TEST_F(MatrixDimsTest, StoreResultRefusesANumberButStillWritesItsRow) {
    for (RegStruct x : {RegStruct::Real(5), RegStruct::Descriptor('Z', 1, 1)}) {
        Reset();
        Global_Variables::bPrint = true;
        resultMtx = "B";
        Stk[1] = x;
        Keying(5);
        Stk[1] = x;
        Run(Key4426, "26");
        ExpectError("ERROR: [STO][RESULT] operation.", "Not a matrix in Stack-X.");
        EXPECT_EQ(resultMtx, "B");
        EXPECT_FALSE(bEdit);
        ExpectRows({{"[ STO ][RESULT] ", XText()}});
    }
}

TEST_F(MatrixDimsTest, StoreMatrixCopiesOrFills) {
    Put("A", 2, 1, {1, 2});
    Stk[1] = RegStruct::Descriptor('A', 5, 5);  // stale counts play no part
    Run(Key4416, "12");
    ExpectNoError();
    EXPECT_EQ(Matrix["B"], M(2, 1, {1, 2}));
    ExpectRows({{"[ STO ][MATRIX] B ", XText()}});
    At("A", 1, 1) = 9;
    EXPECT_EQ(At("B", 1, 1), 1);

    Stk[1] = RegStruct::Descriptor('A', 2, 1);
    Run(Key4416, "11");  // onto itself
    EXPECT_EQ(Matrix["A"], M(2, 1, {9, 2}));

    Stk[1] = RegStruct::Descriptor('D', 2, 1);  // undimensioned source
    Run(Key4416, "12");
    EXPECT_TRUE(Matrix["B"].empty());

    Stk[1] = RegStruct::Real(5, 3);
    Run(Key4416, "11");
    EXPECT_EQ(Matrix["A"], M(2, 1, {5, 5}));
    Run(Key4416, "13");
    ASSERT_TRUE(Matrix.contains("C"));
    EXPECT_TRUE(Matrix["C"].empty());
}

TEST_F(MatrixDimsTest, RecallMatrixObeysStackLift) {
    Put("D", 1, 3, {1, 2, 3});
    SetStack(4, 5);
    bLift = false;
    Run(Key4516, "14");
    EXPECT_EQ(Stk[1], RegStruct::Descriptor('D', 1, 3));
    EXPECT_EQ(Stk[2].re, 5);
    ExpectRows({{"[ RCL ][MATRIX]", "D 1, 3"}});
    Run(Key4516, "12");
    EXPECT_EQ(Stk[1], RegStruct::Descriptor('B', 0, 0));
    EXPECT_EQ(Stk[2], RegStruct::Descriptor('D', 1, 3));
}

TEST_F(MatrixDimsTest, StoreAndRecallMatrixRefuseParametersThatNameNoMatrix) {
    struct Case {
        void (*key)();
        const char* title;
    };
    for (const Case& c : {Case{Key4416, "ERROR: [ STO ][MATRIX] operation."},
                          Case{Key4516, "ERROR: [ RCL ][MATRIX] operation."}}) {
        for (const char* param : {"10", "16", "25", ""}) {
            Reset();
            SetStack(5);
            auto stk = Stk;
            Run(c.key, param);
            ExpectError(c.title, "Non-Existent Operation.");
            EXPECT_EQ(Stk, stk);
            EXPECT_TRUE(Matrix.empty());
        }
    }
}
}  // namespace
