/*
 * Checks the text that program steps give on the display line and on the tape. The fixture turns
 * on program mode and printing, so one PrgCodeEntry call stores the step, rebuilds dspLine and
 * adds a tape row holding the key text and that same line. The table drives the layouts of step
 * codes one by one, and the second test reaches stored steps through Key4321 and Key4331 instead
 * of by entry.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramMemory.h"
#include "engine/RunControl.h"
#include "tests/support/CoreFixture.h"

using namespace Calculator;
namespace GV = Global_Variables;

// Steps keyed in program mode show as their line and key codes, and the
// tape pairs each step's key text with that display line.
class ProgramDisplayTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        bPrgMode = true;
        GV::bPrint = true;
    }
};

TEST_F(ProgramDisplayTest, EveryKindOfStep) {
    struct Case {
        std::int64_t after;  // the current line before entry
        const char* step;
        const char* display;
        const char* key;
    };
    // A step lands on the line after the current one, so after = 1 displays as 002. A code of four
    // parts fits none of the layouts: its line number is still shown, but the codes stay blank and
    // the key text becomes "Error".
    for (const Case& c : {
             Case{1, "36", " 002-    36", "[ENTER]"},
             Case{2, "44|1", " 003-  44 1", "[STO] 1"},
             Case{3, "5", " 004-     5", "[ 5 ]"},
             Case{4, "43|11", " 005- 43 11", "[ g ][ x² ]"},
             Case{5, "U|44|11", " 006U 44 11", "[USER][STO] [ A ]"},
             Case{6, "42|7|4", " 007-42, 7, 4", "[ f ][FIX] 4"},
             Case{7, "44|.5", " 008-  44 .5", "[STO] .5"},
             Case{8, "44|40|.5", " 009-44,40, .5", "[STO] [ + ] .5"},
             Case{9, "42|4|.5", " 010-42, 4,.5", "[ f ][X⇄] .5"},
             Case{10, "42|21|11", " 011-42,21,11", "[ f ][ LBL ] [ A ]"},
             Case{11, "43|5|25", " 012-43, 5,25", "[ g ][CF] [ I ]"},
             Case{12, "42|22|23", " 013-42,22,23", "[ f ][HYP] SIN"},
             Case{13, "1|2|3|4", " 014-      ", "Error"},
         }) {
        prgLine = c.after;
        tape.rows.clear();
        PrgCodeEntry(c.step);
        EXPECT_EQ(dspLine, c.display) << c.step;
        ASSERT_EQ(tape.rows.size(), 1u);
        EXPECT_EQ(tape.rows[0].second, c.display) << c.step;
        EXPECT_EQ(tape.rows[0].first, c.key) << c.step;
    }
}

TEST_F(ProgramDisplayTest, BackStepAndModeChangeShowTheLine) {
    PrgCodeEntry("42|21|11");
    PrgCodeEntry("36");
    Key4321();
    EXPECT_EQ(dspLine, " 001-42,21,11");
    Key4321();
    EXPECT_EQ(dspLine, " 000");
    Key4321();
    EXPECT_EQ(dspLine, " 002-    36");
    bPrgMode = false;
    prgLine = 1;
    Key4331();
    EXPECT_TRUE(bPrgMode);
    EXPECT_EQ(dspLine, " 001-42,21,11");
}
