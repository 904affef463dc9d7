// The frame on its own, with stand-in routines: the order of its steps,
// the stack update of each form and the four endings.
#include <string>

#include "engine/Global_Methods.h"
#include "functions/OperationFrame.h"
#include "tests/functions/FunctionTest.h"

namespace {
using namespace Calculator;
namespace GV = Global_Variables;

const std::string kKey = "[ OP ] =";

// Refusal and failure get separate endings, so a test can give the path it examines one ending and
// the other path another. Tests that need a different refusal rule or title order change the
// returned copy.
Operation MakeOp(Ending refusal, Ending failure) {
    Operation op;
    op.keyText = kKey;
    op.errTitle = "ERROR: [OP] function.";
    op.errReason = "Wrong Argument Type.";
    op.refuses = Refuses::MatrixInX;
    op.onRefusal = refusal;
    op.onFailure = failure;
    return op;
}

RegStruct Twice(RegStruct x) {
    x.re *= 2.0;
    return x;
}

// Reports failure the way a routine does, through the error flag, and sets a reason but no title,
// which the title tests below depend on. The -999 is a marker that must never reach the stack.
RegStruct Fails(RegStruct) {
    GV::bError = true;
    GV::errMsg = "reason alone";
    return RegStruct::Real(-999.0);
}


class FrameTest : public FunctionTest {};

TEST_F(FrameTest, OneOperandSavesLastXAndReplacesXOnly) {
    SetStack(4, 3, 2, 5, 9);
    Keying(5);
    PrintOn();
    OneOperand(MakeOp(Ending::Plain, Ending::ErrorRow), Twice);
    EXPECT_EQ(X().re, 10);
    EXPECT_EQ(LastX().re, 5);
    EXPECT_EQ(Y().re, 2);
    EXPECT_EQ(Z().re, 3);
    EXPECT_EQ(T().re, 4);
    EXPECT_FALSE(Error());
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(bLift);
    // The keyed number is printed first and the result second, each on its own row.
    EXPECT_EQ(tape.rows, (Rows{{"", Text(5)}, {kKey, Text(10)}}));
}

// The first operation turns X from 1 into 2, and the second combines Y = 2 and X = 2 into 22. The
// drop then moves 3 into Y and 4 into Z while T keeps its 4. LAST X holds the 2 that was in X just
// before the second operation.
TEST_F(FrameTest, TwoOperandPutsResultInYAndDrops) {
    SetStack(4, 3, 2, 1, 9);
    OneOperand(MakeOp(Ending::Plain, Ending::ErrorRow), Twice);  // X = 2
    TwoOperand(MakeOp(Ending::Plain, Ending::ErrorRow),
               [](RegStruct y, RegStruct x) { return RegStruct::Real(y.re * 10 + x.re); });
    EXPECT_EQ(X().re, 22);  // Y is the left operand
    EXPECT_EQ(Y().re, 3);
    EXPECT_EQ(Z().re, 4);
    EXPECT_EQ(T().re, 4);
    EXPECT_EQ(LastX().re, 2);
}

TEST_F(FrameTest, NoRowsWithoutPrinting) {
    SetStack(0, 0, 0, 1);
    // Entry is open here, so this also shows that the keyed-number row is left out when printing
    // is off.
    Keying(1);
    OneOperand(MakeOp(Ending::Plain, Ending::ErrorRow), Twice);
    EXPECT_TRUE(tape.rows.empty());
}

TEST_F(FrameTest, NoKeyedNumberRowWhenNotKeying) {
    SetStack(0, 0, 0, 1);
    PrintOn();
    OneOperand(MakeOp(Ending::Plain, Ending::ErrorRow), Twice);
    EXPECT_EQ(tape.rows, (Rows{{kKey, Text(2)}}));
}

// Each ending, after a refusal and after a failure: which rows follow the
// keyed-number row and whether entry is ended.
struct EndingCase {
    Ending ending;
    // Whether bEdit must be false afterwards; the tests set it to true before the operation.
    bool entryEnded;
    const char* secondValue;  // value text of the row after the keyed row; null: none
};

class EndingTest : public FunctionTest, public ::testing::WithParamInterface<EndingCase> {};

// X holds a matrix descriptor, which MakeOp refuses. The ending under test is given for refusals
// only and the failure ending is fixed at Plain, so the rows seen come from the refusal path.
TEST_P(EndingTest, Refusal) {
    const EndingCase c = GetParam();
    SetStack(4, 3, 2, 0, 9);
    X() = RegStruct::Descriptor('B', 2, 2);
    bEdit = true;
    PrintOn();
    const RegStruct before = X();
    OneOperand(MakeOp(c.ending, Ending::Plain), Twice);
    EXPECT_TRUE(Error());
    EXPECT_EQ(Title(), "ERROR: [OP] function.");
    EXPECT_EQ(Reason(), "Wrong Argument Type.");
    EXPECT_EQ(X(), before);
    EXPECT_EQ(LastX().re, 9);
    EXPECT_EQ(bEdit, !c.entryEnded);
    // This row is expected for all four endings, Silent included, so the keyed number is printed
    // before the ending is chosen.
    Rows expected{{"", Global_Methods::DspReg(before)}};
    if (c.secondValue) {
        // Testing the first character tells an empty string from "Error": the empty one is
        // replaced by the text of the unchanged X. A null pointer never gets here, as the if above
        // skips it.
        const std::string v = *c.secondValue ? c.secondValue : Global_Methods::DspReg(before);
        expected.emplace_back(kKey, v);
    }
    EXPECT_EQ(tape.rows, expected);
}

// Here the routine does run and raises the error flag. X, Y and LAST X must keep their values, so
// the frame may store a result only after it has tested the flag.
TEST_P(EndingTest, Failure) {
    const EndingCase c = GetParam();
    SetStack(4, 3, 2, 7, 9);
    Keying(7);
    PrintOn();
    OneOperand(MakeOp(Ending::Plain, c.ending), Fails);
    EXPECT_TRUE(Error());
    EXPECT_EQ(X().re, 7);
    EXPECT_EQ(Y().re, 2);
    EXPECT_EQ(LastX().re, 9);
    EXPECT_EQ(bEdit, !c.entryEnded);
    Rows expected{{"", Text(7)}};
    if (c.secondValue) expected.emplace_back(kKey, *c.secondValue ? c.secondValue : Text(7));
    EXPECT_EQ(tape.rows, expected);
}

// A failure must stop the drop as well as the store: a drop made too early would leave 3 in Y
// instead of 2.
TEST_P(EndingTest, TwoOperandFailureLeavesStack) {
    const EndingCase c = GetParam();
    SetStack(4, 3, 2, 7, 9);
    TwoOperand(MakeOp(Ending::Plain, c.ending), [](RegStruct y, RegStruct) { return Fails(y); });
    EXPECT_EQ(X().re, 7);
    EXPECT_EQ(Y().re, 2);
    EXPECT_EQ(Z().re, 3);
    EXPECT_EQ(T().re, 4);
    EXPECT_EQ(LastX().re, 9);
}

// Supplies the suffix googletest adds to each test name; the suffixes must be unique and free of
// spaces.
std::string EndingName(const ::testing::TestParamInfo<EndingCase>& info) {
    switch (info.param.ending) {
    case Ending::Plain: return "Plain";
    case Ending::ErrorRow: return "ErrorRow";
    case Ending::ResultRow: return "ResultRow";
    case Ending::Silent: return "Silent";
    }
    // Reached only for a value outside the four enumerators; it gives every path a return value.
    return "";
}

// An empty second value stands for "the text of the unchanged X".
INSTANTIATE_TEST_SUITE_P(Endings, EndingTest,
                         ::testing::Values(EndingCase{Ending::Plain, true, nullptr},
                                           EndingCase{Ending::ErrorRow, true, "Error"},
                                           EndingCase{Ending::ResultRow, true, ""},
                                           EndingCase{Ending::Silent, false, nullptr}),
                         EndingName);

TEST_F(FrameTest, TwoOperandRefusesDescriptorInY) {
    SetStack(4, 3, 0, 1, 9);
    Y() = RegStruct::Descriptor('A', 1, 1);
    Operation op = MakeOp(Ending::Plain, Ending::Plain);
    op.refuses = Refuses::MatrixInXOrY;
    // Set inside the routine, so it proves that the operands are checked before the routine is
    // called.
    bool called = false;
    TwoOperand(op, [&](RegStruct y, RegStruct) {
        called = true;
        return y;
    });
    EXPECT_FALSE(called);
    EXPECT_TRUE(Error());
    EXPECT_EQ(X().re, 1);
    EXPECT_TRUE(Y().isMatrix());
}

// With Refuses::Nothing the routine receives the descriptor itself. LAST X must then keep it as a
// descriptor, not as a plain number.
TEST_F(FrameTest, NothingRefusedPassesDescriptorsToTheRoutine) {
    X() = RegStruct::Descriptor('A', 1, 1);
    Operation op = MakeOp(Ending::Plain, Ending::Plain);
    op.refuses = Refuses::Nothing;
    OneOperand(op, [](RegStruct) { return RegStruct::Real(1); });
    EXPECT_FALSE(Error());
    EXPECT_EQ(X().re, 1);
    EXPECT_TRUE(LastX().isMatrix());
}

// Fails sets no title, so without titleFirst the old one would remain beside the new reason.
TEST_F(FrameTest, TitleFirstStandsForAReasonAlone) {
    Operation op = MakeOp(Ending::Plain, Ending::Plain);
    op.titleFirst = true;
    GV::errTitle = "an old title";
    OneOperand(op, Fails);
    EXPECT_EQ(Title(), "ERROR: [OP] function.");
    EXPECT_EQ(Reason(), "reason alone");
}

// The operation's title is written before the routine runs, so a title set by the routine comes
// later and wins.
TEST_F(FrameTest, TitleFirstIsReplacedByTheRoutinesOwnTitle) {
    Operation op = MakeOp(Ending::Plain, Ending::Plain);
    op.titleFirst = true;
    OneOperand(op, [](RegStruct x) {
        GV::bError = true;
        GV::errTitle = "routine title";
        return x;
    });
    EXPECT_EQ(Title(), "routine title");
}

// The counterpart of the two tests above: with titleFirst off, the frame leaves the title alone
// when a routine fails.
TEST_F(FrameTest, WithoutTitleFirstAnOldTitleStays) {
    GV::errTitle = "an old title";
    OneOperand(MakeOp(Ending::Plain, Ending::Plain), Fails);
    EXPECT_EQ(Title(), "an old title");
}

TEST_F(FrameTest, AnOperationThatCannotFailIgnoresAPendingFlag) {
    // Inside a program function evaluation a failed earlier step leaves the
    // flag set; an operation whose routine cannot fail still completes.
    Operation op = MakeOp(Ending::Plain, Ending::Silent);
    // With the failure test off, the flag already set is not taken for a failure of this routine.
    // Otherwise the Silent ending would apply and X would stay at 3 instead of becoming 6.
    op.testsFailure = false;
    SetStack(0, 0, 0, 3);
    GV::bError = true;
    OneOperand(op, Twice);
    EXPECT_EQ(X().re, 6);
    EXPECT_EQ(LastX().re, 3);
}

// With the lift on, 1, 2 and 3 each move up a level, the 4 in T is lost and 8 enters X. With it
// off, 7 simply overwrites the 8 and Y keeps its 1. LAST X stays at 9, because a recall uses up no
// operand.
TEST_F(FrameTest, RecallFormLiftsOnlyWhenLiftIsEnabled) {
    SetStack(4, 3, 2, 1, 9);
    PrintOn();
    bLift = true;
    RecallForm(MakeOp(Ending::Plain, Ending::Plain), RegStruct::Real(8));
    EXPECT_EQ(X().re, 8);
    EXPECT_EQ(Y().re, 1);
    EXPECT_EQ(Z().re, 2);
    EXPECT_EQ(T().re, 3);
    EXPECT_EQ(LastX().re, 9);
    EXPECT_TRUE(bLift);
    EXPECT_EQ(tape.rows, (Rows{{kKey, Text(8)}}));

    bLift = false;  // as after ENTER
    RecallForm(MakeOp(Ending::Plain, Ending::Plain), RegStruct::Real(7));
    EXPECT_EQ(X().re, 7);
    EXPECT_EQ(Y().re, 1);
}

TEST_F(FrameTest, RefuseWithAnotherReasonAndEnding) {
    SetStack(0, 0, 0, 5);
    PrintOn();
    // The reason and ending passed here take precedence over those in the operation. Its own
    // Silent ending would write no row, whereas ResultRow prints the key text with the unchanged
    // 5.
    Refuse(MakeOp(Ending::Silent, Ending::Silent), "Division by 0.", Ending::ResultRow);
    EXPECT_TRUE(Error());
    EXPECT_EQ(Title(), "ERROR: [OP] function.");
    EXPECT_EQ(Reason(), "Division by 0.");
    EXPECT_EQ(tape.rows, (Rows{{kKey, Text(5)}}));
}

// Reading stops at the first character that cannot belong to the number, so "12abc" gives 12. A
// sign or a leading decimal point is accepted, and text with no number at its start gives 0
// instead of an error.
TEST(ParameterValue, ReadsTheLeadingNumber) {
    EXPECT_EQ(ParameterValue("25"), 25);
    EXPECT_EQ(ParameterValue("7"), 7);
    EXPECT_EQ(ParameterValue(".5"), 0.5);
    EXPECT_EQ(ParameterValue("+3"), 3);
    EXPECT_EQ(ParameterValue("-2"), -2);
    EXPECT_EQ(ParameterValue("12abc"), 12);
    EXPECT_EQ(ParameterValue(""), 0);
    EXPECT_EQ(ParameterValue("abc"), 0);
}
}  // namespace
