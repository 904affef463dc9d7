// The display line: X laid out for the display, the program line, and the
// two procedures that end number entry.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Settings_Vars.h"
#include "tests/support/CoreFixture.h"

namespace {
using namespace Calculator;

class DisplayLineTest : public CoreTest {};

TEST_F(DisplayLineTest, ProgramLines) {
    const std::pair<std::string, std::string> cases[] = {
        {"5", "-     5"},
        {"36", "-    36"},
        {"44|1", "-  44 1"},
        {"44|.5", "-  44 .5"},
        {"43|11", "- 43 11"},
        {"U|44|11", "U 44 11"},
        {"42|7|4", "-42, 7, 4"},
        {"42|4|.5", "-42, 4,.5"},
        {"43|22|1", "-43,22, 1"},
        {"44|40|.5", "-44,40, .5"},
        {"42|21|11", "-42,21,11"},
        {"1|2|3|4", "-      "},
        {"123", "-      "},
        {"U|44|.5", "U 44 .5"},
        {"U|4|11", "-      "},
    };
    for (const auto& [step, text] : cases) {
        SCOPED_TRACE(step);
        EXPECT_EQ(StepDisplayText(step), text);
        PrgLst[7] = step;
        prgLine = 7;
        DisplayPrg();
        EXPECT_EQ(dspLine, " 007" + text);
    }
}

TEST_F(DisplayLineTest, ProgramLineNumbersAndEmptyLines) {
    PrgLst[2] = "36";
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, " 000"}, {2, " 002-    36"}, {3, " 003"}, {999, " 999"}, {1000, " 000"}, {-1, " 000"},
    };
    for (const auto& [line, text] : cases) {
        prgLine = line;
        DisplayPrg();
        EXPECT_EQ(dspLine, text) << line;
        EXPECT_EQ(prgLine, line < 0 || line > 999 ? 0 : line);
    }
}

TEST_F(DisplayLineTest, EndOfEditingEnablesLiftEndOfEditNeutralDoesNot) {
    for (bool neutral : {false, true}) {
        SCOPED_TRACE(neutral);
        bEdit = true;
        bLift = false;
        parVal = "5";
        LastFn = "48";
        neutral ? EndOfEditNeutral() : EndOfEditing();
        EXPECT_FALSE(bEdit);
        EXPECT_EQ(bLift, !neutral);
        EXPECT_TRUE(parVal.empty());
        EXPECT_TRUE(LastFn.empty());
    }
}

TEST_F(DisplayLineTest, EndOfEntryKeepsOnlyTheSigmaPlusMarker) {
    const std::pair<std::string, std::string> cases[] = {
        {"49", "49"}, {"43|49", ""}, {"36", ""}, {"48", ""}, {"42", ""},
    };
    for (const auto& [before, after] : cases) {
        LastFn = before;
        EndOfEditing();
        EXPECT_EQ(LastFn, after) << before;
        LastFn = before;
        EndOfEditNeutral();
        EXPECT_EQ(LastFn, after) << before;
    }
}

TEST_F(DisplayLineTest, EndOfEntryShowsTheProgramLineInProgramMode) {
    bPrgMode = true;
    PrgLst[4] = "43|11";
    prgLine = 4;
    EndOfEditing();
    EXPECT_EQ(dspLine, " 004- 43 11");
    prgLine = 2000;
    EndOfEditNeutral();
    EXPECT_EQ(dspLine, " 000");
    EXPECT_EQ(prgLine, 0);
}

TEST_F(DisplayLineTest, DescriptorShowsItsText) {
    Matrix["B"] = DblMatrix(2, 3);
    Stk[1] = RegStruct::Descriptor('B', 2, 3);
    DisplayX();
    EXPECT_EQ(dspLine, Global_Methods::DspReg(Stk[1]));
}
}  // namespace
