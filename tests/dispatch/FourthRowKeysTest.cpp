// ON, f, g, STO, RCL, +, the point and Σ+.
#include "tests/dispatch/DispatchFixture.h"

#include "engine/Global_Methods.h"
#include "engine/ProgramMemory.h"

using Calculator::LastFn;
using Calculator::lblSeq;
using Calculator::parVal;

// Switching off also closes the open entry of 5, clears flag 9 and hides the menus. The second
// press brings the menus back, and the word spoken names the state just reached, not the one left.
TEST_F(DispatchTest, OnSwitchesOffAndOnAndSpeaksTheNewState) {
    Settings_Vars::bSpeak = true;
    Calculator::bFlag[9] = true;
    Keys("5 ON");
    EXPECT_TRUE(Global_Variables::bOFF);
    EXPECT_FALSE(Calculator::bFlag[9]);
    EXPECT_FALSE(Calculator::bEdit);
    EXPECT_EQ(platform.spoken.back(), "OFF");
    EXPECT_EQ(app.calls, std::vector<std::string>{"menus:0"});
    Keys("ON");
    EXPECT_FALSE(Global_Variables::bOFF);
    EXPECT_EQ(platform.spoken.back(), "ON");
    EXPECT_EQ(app.calls, (std::vector<std::string>{"menus:0", "menus:1"}));
}

// With the quit setting, ON asks the application to quit instead of switching off: bOFF stays
// false and the menus are not touched, but flag 9 is still cleared.
TEST_F(DispatchTest, OnQuitsWhenSetSo) {
    Settings_Vars::bOnKeyQuit = true;
    Settings_Vars::bSpeak = true;
    Calculator::bFlag[9] = true;
    Keys("ON");
    EXPECT_EQ(app.calls, std::vector<std::string>{"quit"});
    EXPECT_FALSE(Global_Variables::bOFF);
    EXPECT_FALSE(Calculator::bFlag[9]);
    EXPECT_EQ(platform.spoken.back(), "Exit");
}

// Only the press is sent, so the "up:32" must come from the press itself; 32 is the index of ON.
// Unlike ON alone, this form leaves flag 9 set, though it does close the entry.
TEST_F(DispatchTest, FOnOpensTheWebPageWithTheKeyDrawnReleased) {
    Settings_Vars::bOnKeyQuit = true;  // f and g ON still work
    Calculator::bFlag[9] = true;
    Keys("5 f");
    host.calls.clear();
    face.updates = 0;
    Down("ON");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"down:32", "up:32"}));  // no keyboard redraw
    EXPECT_EQ(app.calls, std::vector<std::string>{"web:" + Global_Variables::appWebPage});
    EXPECT_EQ(face.updates, 1);
    EXPECT_FALSE(Calculator::bEdit);
    EXPECT_TRUE(Calculator::bFlag[9]);
    EXPECT_FALSE(Global_Variables::bOFF);
}

// Like f ON, the press draws its own key released, but here a redraw of the keyboard follows.
TEST_F(DispatchTest, GOnShowsTheSettingsWindow) {
    Settings_Vars::bSpeak = true;
    Keys("g");
    host.calls.clear();
    Down("ON");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"down:32", "up:32", "keyboard"}));
    EXPECT_EQ(app.calls, std::vector<std::string>{"settings"});
    EXPECT_EQ(platform.spoken.back(), "Show The Calculator's settings");
}

TEST_F(DispatchTest, FRclSwitchesUserModeInBothModes) {
    for (bool program : {false, true}) {
        Fresh();
        Settings_Vars::bSpeak = true;
        Global_Variables::bPrint = true;
        Calculator::bPrgMode = program;
        SetX(3.0);
        Keys("f");
        host.calls.clear();
        Down("RCL");
        EXPECT_TRUE(Calculator::bUser);
        EXPECT_EQ(platform.spoken.back(), "User mode ON");
        EXPECT_EQ(Count(host.calls, "keyboard"), 2);  // at once and at the end of the press
        Up("RCL");
        EXPECT_EQ(Line(1), "");
        ASSERT_EQ(tape.rows.size(), 1u);
        EXPECT_EQ(tape.rows[0].first, "[ USER ]→ON");
        EXPECT_EQ(tape.rows[0].second, Global_Methods::DspReg(Calculator::Stk[1]));
        Keys("f RCL");
        EXPECT_FALSE(Calculator::bUser);
        EXPECT_EQ(tape.rows.back().first, "[ USER ]→OFF");
        EXPECT_EQ(platform.spoken.back(), "User mode OFF");
    }
}

TEST_F(DispatchTest, MemShowsTheFreeMemoryOnlyWhileHeld) {
    Calculator::SetPrgLine(1, "36");
    Keys("g");
    Down("RCL");
    ASSERT_EQ(face.numbers.size(), 1u);
    EXPECT_EQ(face.numbers[0], Calculator::dspLine);
    // A search from position 0 backwards can match only at the start, so this asks that the text
    // begins with " P-".
    EXPECT_EQ(face.numbers[0].rfind(" P-", 0), 0u);
    // Marks that the release has something to undo: the display goes back to X when RCL is let go.
    EXPECT_TRUE(Global_Variables::buUpEvent);
    Up("RCL");
    EXPECT_EQ(Calculator::dspLine, XLine());
}

// Both parts keep the sign and cut toward zero: -2.75 splits into -0.75 and -2, where rounding
// down would give -3.
TEST_F(DispatchTest, StoAndRclShiftedForms) {
    SetX(-2.75);
    Keys("f STO");
    EXPECT_EQ(X(), -0.75);
    SetX(-2.75);
    Keys("g STO");
    EXPECT_EQ(X(), -2.0);
}

// With 5 and 2, f + counts ordered choices, 5 × 4 = 20, and g + unordered ones, 20 / 2 = 10.
TEST_F(DispatchTest, PlusAndItsForms) {
    Keys("2 ENTER 3 +");
    EXPECT_EQ(X(), 5.0);
    Keys("5 ENTER 2 f +");
    EXPECT_EQ(X(), 20.0);
    Keys("5 ENTER 2 g +");
    EXPECT_EQ(X(), 10.0);
}

// The point appears in the prompt as a leading 1, since dotted numbers stand for ten and up, while
// parVal keeps the point itself. Two entries are special: "STO f" has lost its name and shows only
// "1_", and in "GTO . STO" the new prefix drops the earlier point.
TEST_F(DispatchTest, PointPromptsInsideRegisterAndLabelSequences) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"GTO", "GTO 1_"},      {"GSB", "GSB 1_"},      {"f 4", "X⇄ 1_"},    {"f 5", "DSE 1_"},
        {"f 6", "ISG 1_"},      {"f ÷", "SOLVE 1_"},    {"f ×", "∫y,x 1_"},  {"f SST", "LBL 1_"},
        {"STO", "STO1_"},       {"STO ÷", "STO÷ 1_"},   {"STO ×", "STOx 1_"}, {"STO −", "STO- 1_"},
        {"STO +", "STO+ 1_"},   {"RCL", "RCL1_"},       {"RCL ÷", "RCL÷ 1_"}, {"RCL ×", "RCLx 1_"},
        {"RCL −", "RCL- 1_"},   {"RCL +", "RCL+ 1_"},   {"STO f", "1_"},     {"GTO . STO", "STO1_"},
    };
    for (bool program : {false, true}) {
        for (const auto& [prefix, prompt] : cases) {
            Fresh();
            Calculator::bPrgMode = program;
            Keys(prefix);
            // The key codes differ from prefix to prefix, so the pending value is noted here and
            // must be the same after the point.
            const std::string pending = LastFn;
            Keys(".");
            EXPECT_EQ(lblSeq, prompt) << prefix;
            EXPECT_EQ(parVal, ".") << prefix;
            EXPECT_EQ(LastFn, pending) << prefix;
            EXPECT_FALSE(Calculator::bEdit) << prefix;
            EXPECT_EQ(Line(1), "") << prefix;
        }
    }
}

// STO ÷ divides the register by X: 12 / 4 = 3 in register 13. A dotted label, though, is stored
// with its point, as ".5", and GTO must find it in that form.
TEST_F(DispatchTest, DottedRegistersAndLabels) {
    Calculator::Regs[13] = RegStruct::Real(12.0);
    SetX(4.0);
    Keys("STO ÷ . 3");
    EXPECT_EQ(Calculator::Regs[13].re, 3.0);
    Calculator::SetPrgLine(8, "42|21|.5");
    Keys("GTO . 5");
    EXPECT_EQ(Calculator::prgLine, 8);
}

// Unlike a digit, the point is spoken even as a parameter after GTO. Under f it is spoken as a key
// first and then as the function.
TEST_F(DispatchTest, PointSpeech) {
    Settings_Vars::bSpeak = true;
    Calculator::bPrgMode = true;  // no statistics to refuse
    Keys("f .");
    EXPECT_EQ(platform.spoken, (std::vector<std::string>{"F functions", "point", "Y Estimation"}));
    platform.spoken.clear();
    Keys("GTO .");
    EXPECT_EQ(platform.spoken, (std::vector<std::string>{"Go to", "point"}));
}

TEST_F(DispatchTest, PointStartsEntryAndLeavesItsMarker) {
    Keys(". 5");
    EXPECT_EQ(X(), 0.5);
    // ENTER closes the entry of .5, so this point opens a new one and leaves 48 in LastFn.
    Keys("ENTER .");
    EXPECT_EQ(LastFn, "48");
}

// Register 2 counts the points. With 3 in Y and 4 in X the count becomes 1, and the recall brings
// back the sums 4 and 3.
TEST_F(DispatchTest, SumKeyForms) {
    Keys("3 ENTER 4 STO Σ+");  // no STO Σ+: a point is added
    EXPECT_EQ(Calculator::Regs[2].re, 1.0);
    EXPECT_EQ(LastFn, "49");
    EXPECT_EQ(lblSeq, "");
    Keys("RCL Σ+");
    EXPECT_EQ(X(), 4.0);  // Σx
    EXPECT_EQ(Calculator::Stk[2].re, 3.0);  // Σy
    EXPECT_EQ(LastFn, "49");
    // The same pair is keyed again so that g Σ+ takes out exactly the point added above, and the
    // count returns to 0.
    Keys("3 ENTER 4 g Σ+");
    EXPECT_EQ(Calculator::Regs[2].re, 0.0);
    EXPECT_EQ(LastFn, "43|49");
    Keys("f");  // ignored after Σ−
    EXPECT_EQ(LastFn, "43|49");
    Keys("7");
    EXPECT_TRUE(Calculator::bEdit);
    EXPECT_EQ(X(), 7.0);
}

// The marker 49 left by Σ+ gives way to f, while the 43|49 left by Σ− does not.
TEST_F(DispatchTest, SumMarkerLetsFWork) {
    Keys("1 Σ+ f");
    EXPECT_EQ(LastFn, "42");
}
