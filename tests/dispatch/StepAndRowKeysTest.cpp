// CHS, ×, SST, GTO, SIN and EEX, and the third row: single steps, the run
// start of R/S, P/R, CLEAR PREFIX and the other third-row keys.
#include <cmath>

#include "tests/dispatch/DispatchFixture.h"

#include "engine/ProgramMemory.h"

using Calculator::LastFn;
using Calculator::lblSeq;
using Calculator::prgLine;

TEST_F(DispatchTest, ChsDuringEntryChangesTheNumberBeingKeyed) {
    Keys("5 CHS");
    EXPECT_TRUE(Calculator::bEdit);
    EXPECT_EQ(X(), -5.0);
    // g CHS takes the absolute value, so -5 becomes 5.
    Keys("g CHS");
    EXPECT_EQ(X(), 5.0);
}

TEST_F(DispatchTest, TimesAndItsForms) {
    Keys("6 ENTER 7 ×");
    EXPECT_EQ(X(), 42.0);
    // Gives the test two lines it could skip over, so that an unwanted skip would move prgLine
    // away from 0.
    Calculator::SetPrgLine(1, "33");
    Calculator::SetPrgLine(2, "34");
    SetX(0.0);
    Keys("g ×");  // x=0 is true: no skip
    EXPECT_EQ(prgLine, 0);
}

TEST_F(DispatchTest, SinSetsTheHyperbolicParameterWhateverFollows) {
    Keys("f SIN");
    // parVal is set by SIN after f even though the key then means DIM, so a leftover 23 is normal.
    // It must not make a later plain SIN hyperbolic: the sine of 30 degrees at the end has to be
    // 0.5.
    EXPECT_EQ(Calculator::parVal, "23");
    EXPECT_EQ(lblSeq, "DIM _");
    Keys("RCL SIN");
    EXPECT_EQ(Calculator::parVal, "23");
    EXPECT_EQ(lblSeq, "RCL DIM _");
    SetX(1.0);
    Keys("f GTO SIN");
    EXPECT_NEAR(X(), std::sinh(1.0), 1e-12);
    SetX(30.0);
    Keys("SIN");
    EXPECT_NEAR(X(), 0.5, 1e-12);
}

TEST_F(DispatchTest, EexForms) {
    // With no mantissa keyed, EEX starts the entry with 1, so X is already 1 before any exponent
    // digit.
    Keys("EEX");
    EXPECT_TRUE(Calculator::bEdit);
    EXPECT_EQ(X(), 1.0);
    Keys("g EEX");
    EXPECT_NEAR(X(), M_PI, 1e-15);
    // STO RESULT needs a descriptor in X; a number is refused.
    Keys("STO EEX");
    EXPECT_EQ(platform.stopMessages,
              std::vector<std::string>{"ERROR: [STO][RESULT] operation.\nNot a matrix in Stack-X."});
    EXPECT_EQ(lblSeq, "");
}

TEST_F(DispatchTest, GtoReplacesAnyPendingSequence) {
    // A second GTO starts afresh rather than cancelling, unlike a second f or g.
    for (const std::string prefix : {"STO", "f 7", "GTO", "STO +", "g 4"}) {
        Fresh();
        Keys(prefix + " GTO");
        EXPECT_EQ(LastFn, "22") << prefix;
        EXPECT_EQ(lblSeq, "GTO _") << prefix;
    }
}

class SingleStepTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        Calculator::SetPrgLine(1, "2");
        Calculator::SetPrgLine(2, "36");
        Calculator::SetPrgLine(3, "3");
        Calculator::SetPrgLine(4, "40");
    }
};

TEST_F(SingleStepTest, ProgramModeAdvancesAtTheRelease) {
    Calculator::bPrgMode = true;
    prgLine = 1;
    Global_Variables::bPrint = true;
    Down("SST");
    EXPECT_EQ(prgLine, 1);
    EXPECT_EQ(LastFn, "SST");
    EXPECT_TRUE(face.numbers.empty());  // program mode draws at the release
    Up("SST");
    EXPECT_EQ(prgLine, 2);
    EXPECT_EQ(LastFn, "");
    ASSERT_EQ(tape.rows.size(), 1u);
    EXPECT_EQ(tape.rows[0].first, "[ENTER]");
    EXPECT_EQ(tape.rows[0].second, Calculator::dspLine);
}

TEST_F(SingleStepTest, ProgramModeFromAnEmptyLineStartsAgainAtTheTop) {
    Calculator::bPrgMode = true;
    prgLine = 5;
    Keys("SST");
    EXPECT_EQ(prgLine, 1);
}

TEST_F(SingleStepTest, ProgramModeFromTheLastLineShowsLineZero) {
    Calculator::bPrgMode = true;
    Calculator::SetPrgLine(999, "36");
    prgLine = 999;
    Keys("SST");
    EXPECT_EQ(prgLine, 0);
}

TEST_F(SingleStepTest, RunModeShowsTheLineAndExecutesItAtTheRelease) {
    prgLine = 1;
    Down("SST");
    ASSERT_EQ(face.numbers.size(), 1u);
    const std::string shown = face.numbers[0];
    // Builds the expected text by drawing the same line in program mode. The mode must be switched
    // back before the release, which would otherwise move a line instead of running one.
    Calculator::bPrgMode = true;
    Calculator::DisplayPrg();
    Calculator::bPrgMode = false;
    EXPECT_EQ(shown, Calculator::dspLine);
    EXPECT_EQ(X(), 0.0);  // nothing ran yet
    Up("SST");
    EXPECT_EQ(X(), 2.0);
    EXPECT_EQ(prgLine, 2);
    EXPECT_EQ(Calculator::dspLine, XLine());
    Keys("SST SST SST");
    EXPECT_EQ(X(), 5.0);
}

TEST_F(SingleStepTest, BackStepShowsTheLineWhileHeldAndTapesItInProgramMode) {
    Calculator::bPrgMode = true;
    Global_Variables::bPrint = true;
    prgLine = 3;
    Keys("g");
    Down("SST");
    EXPECT_EQ(prgLine, 2);
    EXPECT_EQ(face.numbers.size(), 1u);
    EXPECT_TRUE(Global_Variables::buUpEvent);
    tape.rows.clear();
    Up("SST");
    EXPECT_EQ(prgLine, 2);
    ASSERT_EQ(tape.rows.size(), 1u);
    EXPECT_EQ(tape.rows[0].first, "[ENTER]");
}

TEST_F(DispatchTest, RunStopStartsTheProgram) {
    // Each pair is the line before and the line the run starts from: 0 and -1 both become 1, while
    // 7 stays.
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {{0, 1}, {7, 7}, {-1, 1}};
    for (auto [from, to] : cases) {
        Fresh();
        prgLine = from;
        // Leaves a number being keyed, to show that R/S does not end the entry.
        Keys("4");
        Keys("R/S");
        EXPECT_TRUE(Calculator::bPrgRun);
        EXPECT_EQ(prgLine, to);
        EXPECT_EQ(face.numbers, std::vector<std::string>{"  RUNNIN9  "});
        EXPECT_EQ(Count(host.calls, "timer"), 1);
        EXPECT_TRUE(Calculator::bEdit);  // entry goes on into the run
        EXPECT_TRUE(tape.rows.empty());  // printing off
    }
    Fresh();
    Global_Variables::bPrint = true;
    Keys("R/S");
    EXPECT_EQ(tape.rows, (std::vector<std::pair<std::string, std::string>>{{"RUN→", ""}}));
}

TEST_F(DispatchTest, ProgramModeKeySpeaksTheNewState) {
    Settings_Vars::bSpeak = true;
    Keys("g R/S");
    EXPECT_TRUE(Calculator::bPrgMode);
    EXPECT_EQ(platform.spoken.back(), "Program Mode ON");
    Keys("g R/S");
    EXPECT_FALSE(Calculator::bPrgMode);
    EXPECT_EQ(platform.spoken.back(), "Program Mode OFF");
    EXPECT_EQ(Line(1), "");
}

TEST_F(DispatchTest, ClearPrefixInProgramModeOnlyDropsTheF) {
    Calculator::bPrgMode = true;
    Calculator::DisplayPrg();
    // Kept to compare after the release: in program mode the key drops the f without showing a
    // mantissa or storing a line.
    const std::string before = Calculator::dspLine;
    Keys("f");
    host.calls.clear();
    Down("←");
    EXPECT_EQ(LastFn, "");
    EXPECT_EQ(Count(host.calls, "keyboard"), 0);
    Up("←");
    EXPECT_EQ(Calculator::dspLine, before);
    EXPECT_EQ(Line(1), "");
    EXPECT_TRUE(face.numbers.empty());
}

TEST_F(DispatchTest, ClearPrefixInRunModeShowsTheMantissaWhileHeld) {
    // 2/3 is 0.666..., so its ten-digit mantissa ends in a rounded 7. It is shown without a
    // decimal point until the release brings X back.
    SetX(2.0 / 3.0);
    Keys("f");
    Down("←");
    ASSERT_EQ(face.numbers.size(), 1u);
    EXPECT_EQ(face.numbers[0], "+6666666667");
    EXPECT_TRUE(Global_Variables::buUpEvent);
    Up("←");
    EXPECT_EQ(Calculator::dspLine, XLine());
}

TEST_F(DispatchTest, ClearProgramActsInProgramModeAndStoresNothing) {
    Calculator::bPrgMode = true;
    // A stored line and a pointer away from 0 let the test see both being reset.
    Calculator::SetPrgLine(1, "36");
    prgLine = 1;
    Keys("f R↓");
    EXPECT_EQ(Line(1), "");
    EXPECT_EQ(prgLine, 0);
}

TEST_F(DispatchTest, BackArrowDeletesTheLineInProgramMode) {
    Calculator::bPrgMode = true;
    Keys("1 2");
    Keys("←");
    EXPECT_EQ(Line(1), "1");
    EXPECT_EQ(Line(2), "");
}

TEST_F(DispatchTest, ThirdRowStackKeys) {
    // The swap leaves X at 1 and Y at 2. Rolling down brings 2 to X, and g R↓ rolls it back up to
    // 1. Then 1 minus 9 gives -8, g ← clears X, and LAST X is still the 9 that was subtracted.
    Keys("1 ENTER 2 x⇄y");
    EXPECT_EQ(X(), 1.0);
    EXPECT_EQ(Calculator::Stk[2].re, 2.0);
    Keys("R↓");
    EXPECT_EQ(X(), 2.0);
    Keys("g R↓");
    EXPECT_EQ(X(), 1.0);
    Keys("9 −");
    EXPECT_EQ(X(), -8.0);
    Keys("g ←");
    EXPECT_EQ(X(), 0.0);
    Keys("g ENTER");  // LAST X
    EXPECT_EQ(X(), 9.0);
}

TEST_F(DispatchTest, EnterLeavesItsMarkerAndStoEnterSeeds) {
    Keys("5 ENTER");
    // ENTER leaves its own code 36 in LastFn, which does not count as a pending prefix: the STO
    // that follows starts a new sequence.
    EXPECT_EQ(LastFn, "36");
    Keys("STO ENTER");
    EXPECT_EQ(lblSeq, "");
    EXPECT_EQ(LastFn, "");
    // Recalls the seed that STO ENTER took from X, so it comes back as the same 5.
    Keys("RCL ENTER");
    EXPECT_EQ(X(), 5.0);
}

TEST_F(DispatchTest, GsbPrefixKeys) {
    Calculator::GsbRtn = {4};
    prgLine = 9;
    Keys("g GSB");  // RTN: back to the calling line
    EXPECT_EQ(prgLine, 4);
    EXPECT_TRUE(Calculator::GsbRtn.empty());
    // Register 2 is one of those that CLEAR Σ sets to zero.
    Calculator::Regs[2] = RegStruct::Real(3.0);
    Keys("f GSB");  // CLEAR Σ
    EXPECT_EQ(Calculator::Regs[2].re, 0.0);
}
