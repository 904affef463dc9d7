/*
 * Checks the keys that control a program: stop, pause, program mode, back step, clear and the
 * memory report. The handlers are called directly and work on shared state, namely the run, pause
 * and mode flags, prgLine and the stored steps. Their results are read from that state and from
 * the recorded tape rows, display line and spoken texts. Whether a program is running or program
 * mode is on decides what several of these keys do.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "engine/Global_Variables.h"
#include "engine/RunControl.h"
#include "engine/Settings_Vars.h"
#include "tests/support/CoreFixture.h"

using namespace Calculator;
namespace GV = Global_Variables;
using Row = std::pair<std::string, std::string>;

class RunControlTest : public CoreTest {
protected:
    void fillLines(int last) {
        for (int i = 1; i <= last; ++i) SetPrgLine(static_cast<std::size_t>(i), "36");
    }
};

TEST_F(RunControlTest, RunStopStepStopsTheRun) {
    GV::bPrint = true;
    bPrgRun = true;
    bEdit = true;
    bLift = false;
    Key31();
    EXPECT_FALSE(bPrgRun);
    EXPECT_FALSE(bEdit);
    EXPECT_FALSE(bLift);  // stack lift is left as it was
    // The number being keyed gets its own row with an empty key text, and the key's row follows
    // it.
    ASSERT_EQ(tape.rows.size(), 2u);
    EXPECT_EQ(tape.rows[0].first, "");
    EXPECT_EQ(tape.rows[1], (Row{"[R/S]", ""}));
}

TEST_F(RunControlTest, PauseOnlyWhileRunning) {
    GV::bPrint = true;
    bEdit = true;
    bLift = false;
    // With no program running the key sets no pause and prints nothing, yet it still ends number
    // entry and allows the stack lift. During a run it sets bPause and leaves the lift flag alone.
    Key4231();
    EXPECT_FALSE(bPause);
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(bLift);
    EXPECT_TRUE(tape.rows.empty());

    bPrgRun = true;
    bLift = false;
    Key4231();
    EXPECT_TRUE(bPause);
    EXPECT_FALSE(bLift);
    ASSERT_EQ(tape.rows.size(), 1u);
    EXPECT_EQ(tape.rows[0].first, "[PSE] →");
}

TEST_F(RunControlTest, ProgramModeOnAndOff) {
    GV::bPrint = true;
    bEdit = true;  // P/R tapes no keyed number
    prgLine = 17;
    LastFn = "42";
    Key4331();
    EXPECT_TRUE(bPrgMode);
    EXPECT_EQ(prgLine, 17);
    EXPECT_TRUE(LastFn.empty());
    EXPECT_FALSE(bEdit);
    Key4331();
    EXPECT_FALSE(bPrgMode);
    EXPECT_EQ(prgLine, 0);
    ASSERT_EQ(tape.rows.size(), 2u);
    EXPECT_EQ(tape.rows[0], (Row{"[ P/R ] -> ON", ""}));
    EXPECT_EQ(tape.rows[1].first, "[ P/R ] -> OFF");
    EXPECT_FALSE(tape.rows[1].second.empty());
}

TEST_F(RunControlTest, BackStep) {
    GV::bPrint = true;
    fillLines(12);
    prgLine = 0;
    Key4321();
    EXPECT_EQ(prgLine, 12);
    Key4321();
    EXPECT_EQ(prgLine, 11);
    prgLine = 1;
    Key4321();
    EXPECT_EQ(prgLine, 0);
    EXPECT_EQ(tape.rows.back(), (Row{"[ BST ] ", ""}));
    // The last step line is found even with gaps and a step on line 999.
    SetPrgLine(999, "40");
    prgLine = 0;
    Key4321();
    EXPECT_EQ(prgLine, 999);
}

TEST_F(RunControlTest, BackStepInEmptyMemoryStaysAtTheTop) {
    // Without steps there is nothing to wrap to, and a negative pointer counts as the top. The
    // smallest 64-bit value must not be decremented, as that would overflow.
    for (std::int64_t start : {std::int64_t{0}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::min()}) {
        prgLine = start;
        Key4321();
        EXPECT_EQ(prgLine, 0);
    }
}

TEST_F(RunControlTest, ClearProgramOnlyInProgramMode) {
    GV::bPrint = true;
    fillLines(12);
    prgLine = 7;
    Key4233();
    EXPECT_EQ(prgLine, 0);
    EXPECT_EQ(PrgLst[12], "36");
    bPrgMode = true;
    prgLine = 7;
    Key4233();
    EXPECT_EQ(prgLine, 0);
    for (const auto& line : PrgLst) EXPECT_TRUE(line.empty());
    EXPECT_EQ(tape.rows.back(), (Row{"Clear [PRGM]", ""}));
}

TEST_F(RunControlTest, MemoryReport) {
    GV::bPrint = true;
    Settings_Vars::bSpeak = true;
    Key4345();
    EXPECT_EQ(dspLine, " P-1000 r-99");
    fillLines(12);
    Key4345();
    EXPECT_EQ(dspLine, " P-988 r-99");
    ASSERT_EQ(tape.rows.size(), 2u);
    EXPECT_EQ(tape.rows[1], (Row{"[ MEM ] ", " P-988 r-99"}));
    ASSERT_EQ(platform.spoken.size(), 2u);
    EXPECT_EQ(platform.spoken[1], "988 Free program lines, 100 storage registers");
    // 999 steps leave only line 0.
    fillLines(999);
    Key4345();
    EXPECT_EQ(dspLine, " P-001 r-99");
}

TEST_F(RunControlTest, MemoryReportIsSilentWithoutSpeech) {
    Key4345();
    EXPECT_TRUE(platform.spoken.empty());
    EXPECT_TRUE(tape.rows.empty());
}
