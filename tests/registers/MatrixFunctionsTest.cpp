#include <cmath>

#include "registers/RegisterKeys.h"
#include "tests/registers/RegisterFixture.h"

using namespace Calculator;

namespace {
class MatrixFunctionsTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        Global_Variables::bPrint = true;
        Stk[0] = RegStruct::Real(-1);
    }
    static DblMatrix M(std::size_t rows, std::size_t cols, std::vector<double> v) {
        DblMatrix m(rows, cols);
        m.v = std::move(v);
        return m;
    }
    static RegStruct D(char letter) { return RegStruct::Descriptor(letter, 0, 0); }
};

TEST_F(MatrixFunctionsTest, DeleteAllMatrices) {
    Put("A", 1, 1, {1});
    Put("B", 1, 1, {1});
    resultMtx = "B";
    Stk[1] = RegStruct::Descriptor('A', 1, 1);
    Run(Key4216, "0");
    ExpectNoError();
    EXPECT_TRUE(Matrix.empty());
    EXPECT_EQ(resultMtx, "B");
    EXPECT_EQ(Stk[1], RegStruct::Descriptor('A', 1, 1)) << "old counts stay in the cell";
    Run(Key4523, "11");
    EXPECT_EQ(Stk[1].re, 0);
    EXPECT_EQ(Stk[2].re, 0);
}

TEST_F(MatrixFunctionsTest, ElementPositionToOne) {
    Regs[0] = RegStruct::Real(3.5, 2);
    Regs[1] = RegStruct::Descriptor('A', 1, 1);
    Run(Key4216, "1");
    EXPECT_EQ(Regs[0], RegStruct::Real(1));
    EXPECT_EQ(Regs[1], RegStruct::Real(1));
    EXPECT_EQ(tape.rows.back().first, "[MATRIX] [1] →");
}

TEST_F(MatrixFunctionsTest, TransposeInPlace) {
    Put("A", 2, 3, {1, 2, 3, 4, 5, 6});
    Stk[1] = RegStruct::Descriptor('A', 2, 3);
    Run(Key4216, "4");
    ExpectNoError();
    EXPECT_EQ(Matrix["A"], M(3, 2, {1, 4, 2, 5, 3, 6}));
    EXPECT_EQ(Stk[1], RegStruct::Descriptor('A', 3, 2));
    EXPECT_EQ(Stk[0].re, -1) << "LAST X unchanged";
    ExpectRows({{"[MATRIX] [4] →", "A 3, 2"}});

    SetStack(5);
    Run(Key4216, "4");
    ExpectError("ERROR: [ [MATRIX] 4 operation", "No matrix in Stack-X.");
    EXPECT_EQ(Stk[1], RegStruct::Real(5));
    EXPECT_EQ(tape.rows.back(), Row("[MATRIX] [4] →", "+5.0000"));
}

TEST_F(MatrixFunctionsTest, ComplexFormsThereAndBack) {
    Put("A", 2, 2, {1, 2, 3, 4});
    Stk[1] = D('A');
    Run(Key4216, "2");
    ExpectNoError();
    EXPECT_EQ(Matrix["A"], M(2, 4, {1, 2, -3, -4, 3, 4, 1, 2}));
    EXPECT_EQ(Stk[1], RegStruct::Descriptor('A', 2, 4));
    Run(Key4216, "3");
    ExpectNoError();
    EXPECT_EQ(Matrix["A"], M(2, 2, {1, 2, 3, 4}));
    EXPECT_EQ(Stk[1], RegStruct::Descriptor('A', 2, 2));
    EXPECT_EQ(Stk[0].re, -1);

    Put("B", 2, 3, {1, 2, 3, 4, 5, 6});
    for (const char* n : {"2", "3"}) {
        Global_Variables::bError = false;
        Stk[1] = D('B');
        Run(Key4216, n);
        ExpectError(std::string("ERROR: [MATRIX] ") + n + ", Complex transformation", "Inconsistent dimensions.");
        EXPECT_EQ(Stk[1], D('B'));
        EXPECT_EQ(Matrix["B"], M(2, 3, {1, 2, 3, 4, 5, 6}));
    }
}

// Pressed again and again, MATRIX 2 doubles the matrix until the size
// bound refuses it: nothing is stored and the stack stays.
TEST_F(MatrixFunctionsTest, ComplexFormStopsAtTheSizeBound) {
    Put("A", 2, 2, {1, 2, 3, 4});
    Stk[1] = D('A');
    for (int press = 1; press <= 14; ++press) {
        Run(Key4216, "2");
        ExpectNoError();
    }
    EXPECT_EQ(Stk[1], RegStruct::Descriptor('A', 2, 32768));
    const auto before = Matrix;
    for (int press = 0; press < 3; ++press) {
        Global_Variables::bError = false;
        Run(Key4216, "2");
        ExpectError("ERROR: [MATRIX] 2, Complex transformation", "Matrix too large.");
        EXPECT_EQ(Stk[1], RegStruct::Descriptor('A', 2, 32768));
        EXPECT_EQ(Stk[0].re, -1);
        EXPECT_EQ(Matrix, before);
    }
    EXPECT_EQ(tape.rows.back(), Row("[MATRIX] [2] →", "A 2, 32768"));
}

TEST_F(MatrixFunctionsTest, TransposeProductIntoResult) {
    Put("A", 3, 2, {1, 2, 3, 4, 5, 6});
    Put("B", 3, 2, {1, 0, 0, 1, 1, 1});
    resultMtx = "C";
    Stk[2] = D('A');
    Stk[1] = D('B');
    Run(Key4216, "5");
    ExpectNoError();
    // Aᵀ·B = [[1+0+5, 0+3+5], [2+0+6, 0+4+6]]
    EXPECT_EQ(Matrix["C"], M(2, 2, {6, 8, 8, 10}));
    EXPECT_EQ(Stk[1], RegStruct::Descriptor('C', 2, 2));
    EXPECT_EQ(Stk[0], D('B'));
    EXPECT_EQ(Stk[2], D('A'));

    Put("B", 2, 2, {1, 0, 0, 1});
    Stk[0] = RegStruct::Real(-1);
    Stk[1] = D('B');
    Run(Key4216, "5");
    ExpectError("ERROR: [ x ] operation", "Incompatible Dimensions.");
    EXPECT_EQ(Stk[1], D('B'));
    EXPECT_EQ(Stk[0].re, -1);
    EXPECT_EQ(Matrix["C"], M(2, 2, {6, 8, 8, 10}));
}

TEST_F(MatrixFunctionsTest, Residual) {
    Put("A", 2, 1, {1, 2});          // Y
    Put("B", 1, 2, {3, 4});          // X: B·A = [[11]]
    Put("C", 1, 1, {20});
    resultMtx = "C";
    Stk[2] = D('A');
    Stk[1] = D('B');
    Run(Key4216, "6");
    ExpectNoError();
    EXPECT_EQ(Matrix["C"], M(1, 1, {9}));
    EXPECT_EQ(Stk[1], RegStruct::Descriptor('C', 1, 1));
    EXPECT_EQ(Stk[0], D('B'));

    for (int which : {1, 2}) {
        Global_Variables::bError = false;
        Stk[0] = RegStruct::Real(-1);
        Stk[2] = which == 2 ? D('C') : D('A');
        Stk[1] = which == 1 ? D('C') : D('B');
        Run(Key4216, "6");
        ExpectError("ERROR: [MATRIX] 6, Residual", "Result Matrix can't be an argument.");
        EXPECT_EQ(Stk[0].re, -1);
        EXPECT_EQ(Matrix["C"], M(1, 1, {9}));
    }
}

TEST_F(MatrixFunctionsTest, Norms) {
    Put("A", 2, 2, {1, -2, 3, 4});
    Stk[1] = D('A');
    Run(Key4216, "7");
    EXPECT_EQ(Stk[1], RegStruct::Real(7));
    EXPECT_EQ(Stk[0], D('A'));
    Stk[1] = D('A');
    Run(Key4216, "8");
    EXPECT_NEAR(Stk[1].re, 5.477225575051661, 1e-15);  // √30
    EXPECT_EQ(Stk[1].tag(), "r");
    EXPECT_EQ(Stk[0], D('A'));
}

TEST_F(MatrixFunctionsTest, NormOfANumberIsItsModulusAndStaysInsideProgramMemory) {
    for (const char* n : {"7", "8"}) {
        prgLine = 10;
        Stk[1] = RegStruct::Real(3, 4);
        Run(Key4216, n);
        ExpectNoError();
        EXPECT_EQ(Stk[1], RegStruct::Real(5));
        EXPECT_EQ(Stk[0], RegStruct::Real(3, 4));
        EXPECT_EQ(prgLine, 11) << "the step after it is skipped";
        prgLine = 999;
        Run(Key4216, n);
        EXPECT_LE(prgLine, 999);
    }
}

TEST_F(MatrixFunctionsTest, Determinant) {
    struct Case {
        std::vector<double> v;
        double det;
    };
    const Case cases[] = {
        {{2, 0, 0, 0, 3, 0, 0, 0, 4}, 24},
        {{1, 2, 3, 4, 5, 6, 7, 8, 10}, -3},
        {{0, 1, 0, 1, 0, 0, 0, 0, 1}, -1},
        {{2, -1, 0, -1, 2, -1, 0, -1, 2}, 4},
    };
    for (const Case& c : cases) {
        Put("B", 3, 3, c.v);
        Stk[1] = D('B');
        Stk[0] = RegStruct::Real(-1);
        Run(Key4216, "9");
        ExpectNoError();
        EXPECT_NEAR(Stk[1].re, c.det, 1e-12);
        EXPECT_EQ(Stk[0], D('B'));
        EXPECT_EQ(Matrix["B"].v, c.v) << "the source stays";
        EXPECT_EQ(Matrix["A"].rows, 3u);
        EXPECT_EQ(Matrix["A"].cols, 4u);
    }
}

TEST_F(MatrixFunctionsTest, DeterminantRefusals) {
    Put("B", 3, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    Put("A", 1, 1, {42});
    for (RegStruct x : {D('B'), RegStruct::Real(2), D('D')}) {
        Global_Variables::bError = false;
        Stk[1] = x;
        Run(Key4216, "9");
        ExpectError("ERROR: [MATRIX] 9, function", "Improper Matrix Argument.");
        EXPECT_EQ(Stk[1], x);
        EXPECT_EQ(Stk[0].re, -1);
        EXPECT_EQ(Matrix["A"], M(1, 1, {42}));
    }
}

TEST_F(MatrixFunctionsTest, UnknownFunctionIsRefusedWithItsRow) {
    Keying(4);
    Run(Key4216, "12");
    ExpectError("ERROR: [MATRIX] function.", "Invalid argument.");
    EXPECT_FALSE(bEdit);
    ExpectRows({{"", "+4.0000"}, {"[MATRIX] [12] →", "+4.0000"}});
}
}  // namespace
