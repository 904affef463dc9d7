#include <cmath>
#include <limits>

#include "registers/RegisterOperand.h"
#include "tests/registers/RegisterFixture.h"

using namespace Calculator;
using Kind = RegisterOperand::Kind;

namespace {
struct Case {
    const char* param;
    double i;  // value of I (a number)
    Kind kind;
    std::int64_t reg;
};

class OperandTest : public RegisterTest {};

TEST_F(OperandTest, ParametersAndIndirectNumbers) {
    const Case cases[] = {
        {"0", 0, Kind::Register, 0},
        {"9", 0, Kind::Register, 9},
        {".0", 0, Kind::Register, 10},
        {".9", 0, Kind::Register, 19},
        {"25", 0, Kind::Index, 0},
        {"24", 3, Kind::Register, 3},
        {"24", -7.5, Kind::Register, 7},
        {"24", 19.999999999999, Kind::Register, 20},  // 11 significant digits
        {"24", 99.9, Kind::Register, 99},
        {"24", 100, Kind::NoRegister, 100},
        {"24", 1e300, Kind::NoRegister, std::numeric_limits<std::int64_t>::max()},
        {"24", -INFINITY, Kind::NoRegister, std::numeric_limits<std::int64_t>::max()},
        // Texts no key sequence makes: only a step read from a file has them.
        {"10", 0, Kind::NoOperation, 0},
        {"16", 0, Kind::NoOperation, 0},
        {"23", 0, Kind::NoOperation, 0},
        {"26", 0, Kind::NoOperation, 0},
        {"-1", 0, Kind::NoOperation, 0},
        {"05", 0, Kind::NoOperation, 0},
        {"1.5", 0, Kind::NoOperation, 0},
        {".10", 0, Kind::NoOperation, 0},
        {" 3", 0, Kind::NoOperation, 0},
        {"", 0, Kind::NoOperation, 0},
        {"x", 0, Kind::NoOperation, 0},
    };
    for (const Case& c : cases) {
        IdxReg = RegStruct::Real(c.i);
        RegisterOperand op = ResolveRegisterOperand(c.param);
        EXPECT_EQ(op.kind, c.kind) << c.param << " I=" << c.i;
        if (c.kind == Kind::Register || c.kind == Kind::NoRegister) {
            EXPECT_EQ(op.reg, c.reg) << c.param << " I=" << c.i;
        }
        EXPECT_FALSE(Global_Variables::bError);
    }
}

TEST_F(OperandTest, MatrixFormsTakeThePositionFromR0AndR1) {
    Position(2.7, 1);
    RegisterOperand a = ResolveRegisterOperand("11");
    EXPECT_EQ(a.kind, Kind::Element);
    EXPECT_EQ(a.letter, "A");
    EXPECT_EQ(a.row, 2);
    EXPECT_EQ(a.col, 1);
    EXPECT_FALSE(a.indirect);
    EXPECT_EQ(ResolveRegisterOperand("15").letter, "E");

    Position(-3, 0);
    IdxReg = RegStruct::Descriptor('B', 1, 1);
    RegisterOperand b = ResolveRegisterOperand("24");
    EXPECT_EQ(b.kind, Kind::Element);
    EXPECT_EQ(b.letter, "B");
    EXPECT_EQ(b.row, -3);  // the sign stays
    EXPECT_EQ(b.col, 0);
    EXPECT_TRUE(b.indirect);
}

TEST_F(OperandTest, DescriptorInIWithoutAMatrixLetterNamesNothing) {
    IdxReg = RegStruct::Descriptor('Z', 1, 1);
    EXPECT_EQ(ResolveRegisterOperand("24").kind, Kind::BadDescriptor);
    IdxReg.setTag("m");
    EXPECT_EQ(ResolveRegisterOperand("24").kind, Kind::BadDescriptor);
}

TEST_F(OperandTest, RefusalTexts) {
    RefuseRegisterOperand(ResolveRegisterOperand("16"));
    ExpectError("", "Non-Existent Operation.");
    IdxReg = RegStruct::Real(100);
    RefuseRegisterOperand(ResolveRegisterOperand("24"));
    EXPECT_EQ(Global_Variables::errMsg, "Non-Existent Register R(100).");
}

TEST_F(OperandTest, RegisterTextsDifferByFamily) {
    using S = RegisterTextStyle;
    Position(2, 3);
    struct T {
        const char* param;
        RegStruct i;
        const char* stoRcl;
        const char* stoArith;
        const char* rclArith;
        const char* exchange;
    };
    const T cases[] = {
        {"3", RegStruct::Real(0), "3", "3", "3", "3"},
        {".3", RegStruct::Real(0), ".3", ".3", ".3", ".3"},
        {"25", RegStruct::Real(0), "[ I ]", "[ I ]", "[ I ]", "[ I ]"},
        {"24", RegStruct::Real(5), "[( i )]", "[( i )]", "[( i )]", "[(i)]"},
        {"24", RegStruct::Descriptor('B', 0, 0), "[( i )]", "B(2,3)", "[( i )]", "B(2,3)"},
        {"11", RegStruct::Real(0), "11(2,3)", "A(2,3)", "A(2,3)", "A(2,3)"},
    };
    for (const T& c : cases) {
        IdxReg = c.i;
        RegisterOperand op = ResolveRegisterOperand(c.param);
        EXPECT_EQ(RegisterText(op, S::StoRcl), c.stoRcl) << c.param;
        EXPECT_EQ(RegisterText(op, S::StoArith), c.stoArith) << c.param;
        EXPECT_EQ(RegisterText(op, S::RclArith), c.rclArith) << c.param;
        EXPECT_EQ(RegisterText(op, S::Exchange), c.exchange) << c.param;
    }
    Position(-1, 12);
    EXPECT_EQ(RegisterText(ResolveRegisterOperand("13"), S::StoRcl), "13(-1,12)");
}
}  // namespace
