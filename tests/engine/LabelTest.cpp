/*
 * Puts label, branch and return steps into program memory and checks where the branch keys take
 * the program pointer. Tests place steps with put, set prgLine and the parameter parVal, then call
 * FetchLabel directly or through Key22 (GTO), Key32 (GSB) or Key42 (run from a letter label).
 * Key4332 (RTN) takes back the lines that Key32 pushed on GsbRtn. Results are read from globals:
 * the pointer, the return stack, the error fields and the tape. Since one call leaves its state
 * for the next, pointer, parameter and error flag are set again wherever a leftover would blur the
 * result.
 */
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <random>
#include <string>

#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "engine/Global_Variables.h"
#include "engine/Labels.h"
#include "tests/support/CoreFixture.h"

using namespace Calculator;
namespace GV = Global_Variables;

namespace {
// Goes through SetPrgLine, one of the changes the next label search must notice, so a step placed
// in the middle of a test is found.
void put(std::size_t line, const std::string& step) { SetPrgLine(line, step); }
}  // namespace

class LabelTest : public CoreTest {
protected:
    // Leaves bError set. A loop that calls this must clear the flag before the next key, or an old
    // error would pass for a new one.
    void expectError(const std::string& title, const std::string& msg) {
        EXPECT_TRUE(GV::bError);
        EXPECT_EQ(GV::errTitle, title);
        EXPECT_EQ(GV::errMsg, msg);
    }
};

TEST_F(LabelTest, SearchStartsAtTheCurrentLineAndWraps) {
    put(10, "42|21|11");
    put(50, "42|21|11");
    struct Case {
        std::int64_t from, found;
    };
    // The start line itself is searched first: from 50 the answer is 50, from 20 it is 50 as the
    // next one down, and from 60 the search wraps to 10. Starts of -1 and 1000 lie outside the 0
    // to 999 range and must still find a label.
    for (Case c : {Case{20, 50}, Case{60, 10}, Case{50, 50}, Case{10, 10}, Case{0, 10},
                   Case{-1, 10}, Case{999, 10}, Case{1000, 10}}) {
        prgLine = c.from;
        EXPECT_EQ(FetchLabel("11"), c.found) << "from " << c.from;
    }
    // -1 stands for not found; it can't be mistaken for a line, since lines begin at 0.
    EXPECT_EQ(FetchLabel("12"), -1);
}

TEST_F(LabelTest, SearchFromTheLastLineLooksAtEveryLine) {
    put(999, "42|21|.5");
    prgLine = 999;
    EXPECT_EQ(FetchLabel(".5"), 999);
    put(999, "");
    put(1, "42|21|.5");
    prgLine = 500;
    EXPECT_EQ(FetchLabel(".5"), 1);
}

// The branch targets are kept between searches; every change of program
// memory must show in the next search, and the kept answer must be the one
// a search line by line gives, from every line.
TEST_F(LabelTest, KeptLabelLinesFollowEveryChangeOfTheProgram) {
    put(10, "42|21|11");
    prgLine = 1;
    EXPECT_EQ(FetchLabel("11"), 10);
    InsertPrgLine(3, "36");
    EXPECT_EQ(FetchLabel("11"), 11);
    DeletePrgLine(1);
    DeletePrgLine(1);
    EXPECT_EQ(FetchLabel("11"), 9);
    // Overwriting the step must both remove label 11 and bring in label 12 at the same line.
    SetPrgLine(9, "42|21|12");
    EXPECT_EQ(FetchLabel("11"), -1);
    EXPECT_EQ(FetchLabel("12"), 9);
    std::array<std::string, kProgramLines> loaded{};
    loaded[0] = "42|21|12";
    LoadPrgLst(loaded);
    EXPECT_EQ(FetchLabel("12"), 0);
    ClearPrgLst();
    EXPECT_EQ(FetchLabel("12"), -1);

    const char* labels[] = {"1", "2", ".3", "11", "15", "25"};
    // A fixed seed lets a failing round be repeated in the same build.
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        ClearPrgLst();
        // Twelve draws from six labels give repeats, so the answer depends on the start line and
        // not just on whether a label exists. A later draw may also overwrite an earlier one.
        for (int k = 0; k < 12; ++k)
            put(rng() % kProgramLines, std::string("42|21|") + labels[rng() % std::size(labels)]);
        // Starts like label 1 but has one part more, so neither way of searching may take it for a
        // label.
        put(rng() % kProgramLines, "42|21|1|2");
        for (std::int64_t from : {-1, 0, 1, 2, 500, 998, 999, 1000}) {
            for (const char* label : labels) {
                prgLine = from;
                // With the caches off the search gives the reference answer. It runs first, from
                // the same prgLine, and the cached answer must equal it, -1 included.
                bPrgCaches = false;
                const std::int64_t scanned = FetchLabel(label);
                bPrgCaches = true;
                EXPECT_EQ(FetchLabel(label), scanned) << label << " from " << from;
                // Searching only reports a line; moving the pointer is left to the caller.
                EXPECT_EQ(prgLine, from);
            }
        }
    }
}

TEST_F(LabelTest, LabelMustMatchTheWholeStep) {
    put(5, "42|21|1");
    // The label 1 step is a prefix of this one, and this one begins with the whole label 11 step.
    // Comparing only the beginnings would give a false hit for 11.
    put(6, "42|21|11|3");
    EXPECT_EQ(FetchLabel("11"), -1);
    EXPECT_EQ(FetchLabel("1"), 5);
}

TEST_F(LabelTest, GtoByLabel) {
    GV::bPrint = true;
    put(9, "42|21|11");
    prgLine = 4;
    parVal = "11";
    Key22();
    EXPECT_FALSE(GV::bError);
    EXPECT_EQ(prgLine, 9);
    ASSERT_EQ(tape.rows.size(), 1u);
    // Parameter 11 is taped as the letter A, and the line is padded to three digits: 9 becomes
    // 009.
    EXPECT_EQ(tape.rows[0].first, "[ GTO ] [ A ]→");
    EXPECT_EQ(tape.rows[0].second, "Line: 009");
}

TEST_F(LabelTest, GtoMissingLabelKeepsThePointer) {
    GV::bPrint = true;
    prgLine = 4;
    // The message names the label as the tape does: 13 as C, while digit and dotted labels stay as
    // they are.
    for (auto [param, text] : {std::pair{"13", "C"}, std::pair{".5", ".5"}, std::pair{"3", "3"}}) {
        GV::bError = false;
        parVal = param;
        Key22();
        expectError("ERROR: [GTO] label function.", std::string("Label '") + text + "' Not Found.");
        EXPECT_EQ(prgLine, 4);
    }
    EXPECT_TRUE(tape.rows.empty());
}

TEST_F(LabelTest, GtoThroughI) {
    put(30, "42|21|3");
    put(31, "42|21|.2");
    put(32, "42|21|12");
    put(33, "42|21|13");
    put(34, "42|21|0");
    put(35, "42|21|.9");
    put(36, "42|21|15");
    struct Case {
        RegStruct i;
        std::int64_t line;
    };
    for (Case c : {Case{RegStruct::Real(3.7), 30}, Case{RegStruct::Real(12), 31},
                   Case{RegStruct::Real(21), 32}, Case{RegStruct::Real(-7), 7},
                   Case{RegStruct::Real(-7.9), 7}, Case{RegStruct::Real(0), 34},
                   Case{RegStruct::Real(19), 35}, Case{RegStruct::Real(24), 36},
                   Case{RegStruct::Real(-0.5), 34},
                   Case{RegStruct::Descriptor('C', 2, 2), 33}}) {
        GV::bError = false;
        prgLine = 1;
        IdxReg = c.i;
        parVal = "25";
        Key22();
        EXPECT_FALSE(GV::bError) << c.i.re;
        EXPECT_EQ(prgLine, c.line) << c.i.re;
    }
}

TEST_F(LabelTest, GtoThroughITapesTheIndexName) {
    GV::bPrint = true;
    put(30, "42|21|3");
    IdxReg = RegStruct::Real(3);
    parVal = "25";
    Key22();
    ASSERT_EQ(tape.rows.size(), 1u);
    // The tape names I, not the label 3 it led to.
    EXPECT_EQ(tape.rows[0].first, "[ GTO ] [ [ I ] ]→");
    EXPECT_EQ(tape.rows[0].second, "Line: 030");
}

TEST_F(LabelTest, GtoThroughIOutOfRange) {
    prgLine = 4;
    // 25 is the first value past the labels, 24 being the last. 1e300 doesn't fit in std::int64_t,
    // so the range has to be checked on the double before converting.
    for (double i : {25.0, 1e300}) {
        GV::bError = false;
        IdxReg = RegStruct::Real(i);
        parVal = "25";
        Key22();
        expectError("ERROR: [GTO] label function.", "Non-Existent Program Label.");
        EXPECT_EQ(prgLine, 4);
    }
    // A label that is not in memory, through I.
    GV::bError = false;
    // 5 is a valid label number, only absent from memory, so the message differs from the
    // out-of-range one and names I.
    IdxReg = RegStruct::Real(5);
    parVal = "25";
    Key22();
    expectError("ERROR: [GTO] label function.", "Label '[ I ]' Not Found.");
}

TEST_F(LabelTest, NegativeIGoesToThatLine) {
    GV::bPrint = true;
    bEdit = true;
    IdxReg = RegStruct::Real(-7);
    parVal = "25";
    Key22();
    EXPECT_EQ(prgLine, 7);
    // The keyed number is taped once, then the line row.
    ASSERT_EQ(tape.rows.size(), 2u);
    EXPECT_EQ(tape.rows[0].first, "");
    EXPECT_EQ(tape.rows[1].first, "[ GTO ] Line");
    EXPECT_EQ(tape.rows[1].second, "007");
    // Beyond the last line: refused, pointer unchanged.
    for (double i : {-1000.0, -1e300}) {
        GV::bError = false;
        IdxReg = RegStruct::Real(i);
        parVal = "25";
        Key22();
        expectError("ERROR: [GTO] Line number", "Non-Existen Program Line");
        EXPECT_EQ(prgLine, 7);
    }
}

TEST_F(LabelTest, GsbPushesTheCallingLine) {
    GV::bPrint = true;
    put(40, "42|21|.3");
    prgLine = 12;
    parVal = ".3";
    Key32();
    EXPECT_EQ(prgLine, 40);
    ASSERT_EQ(GsbRtn.size(), 1u);
    // The line of the GSB itself is pushed, not the one after it.
    EXPECT_EQ(GsbRtn[0], 12);
    ASSERT_EQ(tape.rows.size(), 1u);
    EXPECT_EQ(tape.rows[0].first, "[ GSB ] [ .3 ]→");
    EXPECT_EQ(tape.rows[0].second, "Line: 040");
}

TEST_F(LabelTest, GsbMissingLabelOrIOutOfRange) {
    // A return line is there beforehand, so a refused GSB that pushed or popped would be noticed.
    GsbRtn = {3};
    prgLine = 12;
    parVal = "14";
    Key32();
    expectError("ERROR: [GSB] label function.", "Non-Existent Program Label.");
    GV::bError = false;
    IdxReg = RegStruct::Real(30);
    parVal = "25";
    Key32();
    expectError("ERROR: [GSB] label function.", "Non-Existent Program Label.");
    EXPECT_EQ(prgLine, 12);
    EXPECT_EQ(GsbRtn, std::vector<std::int64_t>{3});
}

TEST_F(LabelTest, GsbNegativeIPushesNothing) {
    IdxReg = RegStruct::Real(-7);
    parVal = "25";
    prgLine = 3;
    Key32();
    EXPECT_EQ(prgLine, 7);
    // Through a negative I, GSB acts as a plain jump to the line: nothing is left for a later RTN
    // to come back to.
    EXPECT_TRUE(GsbRtn.empty());
}

TEST_F(LabelTest, ReturnStackIsBounded) {
    put(20, "42|21|1");
    // One entry short of the limit: the first call fills the stack and succeeds, the second is
    // refused and leaves it at the limit.
    GsbRtn.assign(kMaxReturnDepth - 1, 20);
    prgLine = 20;
    parVal = "1";
    Key32();
    EXPECT_FALSE(GV::bError);
    EXPECT_EQ(GsbRtn.size(), kMaxReturnDepth);
    parVal = "1";
    Key32();
    expectError("ERROR: [GSB] label function.", "Too Many Nested Subroutines.");
    EXPECT_EQ(GsbRtn.size(), kMaxReturnDepth);
    EXPECT_EQ(prgLine, 20);
}

TEST_F(LabelTest, NestedSubroutinesReturnInOrder) {
    // 1 LBL A, 2 GSB 1, 3 RTN ... 10 LBL 1, 11 GSB 2, 12 RTN, 20 LBL 2, 21 RTN.
    put(1, "42|21|11");
    put(2, "32|1");
    put(3, "43|32");
    put(10, "42|21|1");
    put(11, "32|2");
    put(12, "43|32");
    put(20, "42|21|2");
    put(21, "43|32");
    bPrgRun = true;
    prgLine = 2;
    parVal = "1";
    Key32();
    EXPECT_EQ(prgLine, 10);
    prgLine = 11;
    parVal = "2";
    Key32();
    EXPECT_EQ(prgLine, 20);
    // The newest call is last, so the first RTN takes 11 and the second 2. The third finds the
    // stack empty and ends the run with the pointer at -1.
    EXPECT_EQ(GsbRtn, (std::vector<std::int64_t>{2, 11}));
    Key4332();
    EXPECT_EQ(prgLine, 11);  // the dispatcher's advance resumes at 12
    Key4332();
    EXPECT_EQ(prgLine, 2);
    EXPECT_TRUE(bPrgRun);
    Key4332();
    EXPECT_FALSE(bPrgRun);
    EXPECT_EQ(prgLine, -1);
}

TEST_F(LabelTest, ReturnWithAnEmptyStackEndsTheRun) {
    GV::bPrint = true;
    bPrgRun = true;
    prgLine = 21;
    Key4332();
    EXPECT_FALSE(bPrgRun);
    EXPECT_EQ(prgLine, -1);
    ASSERT_EQ(tape.rows.size(), 1u);
    EXPECT_EQ(tape.rows[0].first, "[ RTN ]->");
    EXPECT_EQ(tape.rows[0].second, "Line: -001");
}

TEST_F(LabelTest, ReturnToLineZeroEndsTheRun) {
    // A GSB from the keyboard at line 0 pushes 0; its RTN ends the run.
    GsbRtn = {0};
    bPrgRun = true;
    prgLine = 30;
    Key4332();
    EXPECT_FALSE(bPrgRun);
    EXPECT_EQ(prgLine, -1);
    // The 0 is taken off the stack although the run ends, so no old entry is left for the next
    // run.
    EXPECT_TRUE(GsbRtn.empty());
}

TEST_F(LabelTest, GotoLineNumber) {
    GV::bPrint = true;
    // 0 and 999 are the two ends of memory. 42 comes last because the refused numbers below must
    // leave the pointer there.
    for (auto [text, line] : {std::pair{"0", 0}, std::pair{"999", 999}, std::pair{"42", 42}}) {
        parVal = text;
        GotoLine();
        EXPECT_FALSE(GV::bError);
        EXPECT_EQ(prgLine, line);
    }
    EXPECT_EQ(tape.rows.back(), (std::pair<std::string, std::string>{"[ GTO ] Line", "042"}));
    tape.rows.clear();
    for (const char* text : {"1000", "-1"}) {
        GV::bError = false;
        parVal = text;
        GotoLine();
        expectError("ERROR: [GTO] Line number", "Non-Existen Program Line");
        EXPECT_EQ(prgLine, 42);
    }
    EXPECT_TRUE(tape.rows.empty());
}

TEST_F(LabelTest, LblTapesItsLabel) {
    GV::bPrint = true;
    for (auto [param, text] : {std::pair{".5", "[ LBL ] .5"}, std::pair{"12", "[ LBL ] [ B ]"},
                               std::pair{"3", "[ LBL ] 3"}}) {
        // No step holding these labels is put in memory: LBL only tapes its name and reports no
        // error.
        parVal = param;
        Key4221();
        EXPECT_EQ(tape.rows.back(), (std::pair<std::string, std::string>{text, ""}));
    }
    EXPECT_FALSE(GV::bError);
}

TEST_F(LabelTest, RunFromALetterLabel) {
    GV::bPrint = true;
    GV::bError = true;  // a stale error is cleared when the label is found
    put(14, "42|21|12");
    parVal = "12";
    prgLine = 3;
    Key42();
    EXPECT_FALSE(GV::bError);
    EXPECT_EQ(prgLine, 14);
    // Running from a label is no call, so no return line is pushed.
    EXPECT_TRUE(GsbRtn.empty());
    ASSERT_EQ(tape.rows.size(), 1u);
    EXPECT_EQ(tape.rows[0].first, "RUN Label [ B ]");

    parVal = "11";
    Key42();
    expectError("ERROR: [ f ] [ A ] function.", "Non-Existent program label.");
    EXPECT_EQ(prgLine, 0);
}

TEST_F(LabelTest, KeyedNumberIsTapedFirst) {
    GV::bPrint = true;
    bEdit = true;
    put(9, "42|21|11");
    parVal = "11";
    Key22();
    ASSERT_EQ(tape.rows.size(), 2u);
    // The row with the empty name is the number being keyed; the GTO row follows it and entry is
    // closed.
    EXPECT_EQ(tape.rows[0].first, "");
    EXPECT_FALSE(bEdit);
}
