// The display line is remembered between the ends of entry of a running
// program; it must never show a line made under other settings.
#include <gtest/gtest.h>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Settings_Vars.h"
#include "tests/support/CoreFixture.h"

using namespace Calculator;

namespace {
class DisplayLineMemoTest : public CoreTest {
protected:
    std::string lineFor(double x) {
        Stk[1] = RegStruct::Real(x);
        DisplayX();
        return dspLine;
    }
};
}  // namespace

TEST_F(DisplayLineMemoTest, FollowsTheSettings) {
    const std::string fix4 = lineFor(1234.5);
    Settings_Vars::nDecs = 2;
    EXPECT_NE(lineFor(1234.5), fix4);
    Settings_Vars::fixMode = "SCI";
    const std::string sci2 = lineFor(1234.5);
    EXPECT_NE(sci2.find("+03"), std::string::npos) << sci2;
    Settings_Vars::fixMode = "FIX";
    Settings_Vars::nDecs = 4;
    EXPECT_EQ(lineFor(1234.5), fix4);
    Settings_Vars::decSep = ",";
    Settings_Vars::thSep = ".";
    EXPECT_NE(lineFor(1234.5), fix4);
    EXPECT_NE(lineFor(1234.5).find(','), std::string::npos);
    EXPECT_NE(lineFor(1234.25), lineFor(1234.5));
}

TEST_F(DisplayLineMemoTest, KeepsTheFormattingsSideEffects) {
    // An overflow sets flag 9 each time the line is made, also after the
    // flag was cleared in between.
    lineFor(1e100);
    EXPECT_TRUE(bFlag[9]);
    bFlag[9] = false;
    lineFor(1e100);
    EXPECT_TRUE(bFlag[9]);

    // An unknown format is mended to FIX each time.
    Settings_Vars::fixMode = "XYZ";
    const std::string first = lineFor(2.5);
    EXPECT_EQ(Settings_Vars::fixMode, "FIX");
    Settings_Vars::fixMode = "XYZ";
    EXPECT_EQ(lineFor(2.5), first);
    EXPECT_EQ(Settings_Vars::fixMode, "FIX");
}
