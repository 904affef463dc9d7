// Digits and ÷ in run mode: number entry, shifted functions, parameters,
// the line number after GTO CHS.
#include <cmath>

#include "tests/dispatch/DispatchFixture.h"

#include "engine/ProgramMemory.h"

using Calculator::LastFn;
using Calculator::lblSeq;
using Calculator::parVal;
using Calculator::Regs;

// The second digit joins the open entry, so 7 and 2 make 72 instead of starting a new number.
TEST_F(DispatchTest, DigitStartsNumberEntry) {
    Keys("7");
    EXPECT_TRUE(Calculator::bEdit);
    EXPECT_EQ(X(), 7.0);
    Keys("2");
    EXPECT_EQ(X(), 72.0);
}

// Each format takes one more digit as its number of decimals. That digit completes the sequence,
// which is why LastFn is empty at the end and the digit is not entered into X.
TEST_F(DispatchTest, FormatDigitsSetTheDisplayFormat) {
    Keys("f 7 2");
    EXPECT_EQ(Settings_Vars::fixMode, "FIX");
    EXPECT_EQ(Settings_Vars::nDecs, 2);
    Keys("f 8 3");
    EXPECT_EQ(Settings_Vars::fixMode, "SCI");
    EXPECT_EQ(Settings_Vars::nDecs, 3);
    Keys("f 9 6");
    EXPECT_EQ(Settings_Vars::fixMode, "ENG");
    EXPECT_EQ(Settings_Vars::nDecs, 6);
    EXPECT_EQ(LastFn, "");
}

// A point is no count of decimals, so the pending format is given up: number entry opens, LastFn
// holds the point's own marker 48, and nDecs is still 4.
TEST_F(DispatchTest, FormatPrefixTakesNoPoint) {
    Keys("f 7 .");
    EXPECT_TRUE(Calculator::bEdit);
    EXPECT_EQ(LastFn, "48");
    EXPECT_EQ(Settings_Vars::nDecs, 4);
}

TEST_F(DispatchTest, AngleModesAndFlagsFromDigits) {
    Keys("g 8");
    EXPECT_EQ(Global_Variables::angMode, "RAD");
    Keys("g 9");
    EXPECT_EQ(Global_Variables::angMode, "GRAD");
    Keys("g 7");
    EXPECT_EQ(Global_Variables::angMode, "DEG");
    Keys("g 4 3");
    EXPECT_TRUE(Calculator::bFlag[3]);
    Keys("g 5 3");
    EXPECT_FALSE(Calculator::bFlag[3]);
}

TEST_F(DispatchTest, ShiftedDigitFunctionsRun) {
    SetX(5.0);
    Keys("f 0");  // x!
    EXPECT_EQ(X(), 120.0);
    SetX(180.0);
    Keys("f 3");  // →RAD
    EXPECT_NEAR(X(), M_PI, 1e-12);
    // Works on the π that the line before left in X, so the two conversions must undo each other.
    Keys("g 3");  // →DEG
    EXPECT_NEAR(X(), 180.0, 1e-9);
}

// A point before the digit adds ten to the register number: ". 5" is register 15. X stays 3
// through the stores, so register 15 goes from 3 to 3 + 3 = 6 and register 5 from 3 to 3 × 3 = 9.
// The recall then lifts the stack, which leaves 6 in X and the old 3 above it.
TEST_F(DispatchTest, RegisterDigitsStoreAndRecall) {
    SetX(3.0);
    Keys("STO 5");
    EXPECT_EQ(Regs[5].re, 3.0);
    Keys("STO . 5");
    EXPECT_EQ(Regs[15].re, 3.0);
    Keys("STO + . 5");
    EXPECT_EQ(Regs[15].re, 6.0);
    Keys("STO × 5");
    EXPECT_EQ(Regs[5].re, 9.0);
    Keys("RCL . 5");
    EXPECT_EQ(X(), 6.0);
    EXPECT_EQ(Calculator::Stk[2].re, 3.0);
    EXPECT_EQ(LastFn, "");
    EXPECT_EQ(parVal, "");
}

TEST_F(DispatchTest, LineNumberEntryAfterGtoChs) {
    for (bool program : {false, true}) {
        Fresh();
        Calculator::bPrgMode = program;
        Keys("GTO CHS 1");
        EXPECT_EQ(lblSeq, "GTO 1__");
        EXPECT_EQ(LastFn, "22|16");
        Keys("2");
        EXPECT_EQ(lblSeq, "GTO 12_");
        Keys("3");
        EXPECT_EQ(Calculator::prgLine, 123);
        EXPECT_EQ(lblSeq, "");
        EXPECT_EQ(LastFn, "");
        EXPECT_EQ(Line(1), "");
    }
}

// The 1 belongs to the line number and never reaches X, so ÷ finds 6 and 3 and gives 2. The
// unfinished jump leaves prgLine at 0.
TEST_F(DispatchTest, LineNumberEntryIsAbandonedByAnotherKey) {
    Keys("6 ENTER 3 GTO CHS 1 ÷");
    EXPECT_EQ(X(), 2.0);
    EXPECT_EQ(Calculator::prgLine, 0);
    EXPECT_EQ(LastFn, "");
}

// The point takes the first of the three places, so 1 and 2 already complete the entry as ".12".
// The line then becomes 0; starting from 5 shows that a jump was really made.
TEST_F(DispatchTest, LeftoverPointBecomesPartOfTheLineNumber) {
    Calculator::prgLine = 5;
    Keys("GTO . CHS 1");
    EXPECT_EQ(lblSeq, "GTO .1_");
    Keys("2");
    EXPECT_EQ(Calculator::prgLine, 0);
}

TEST_F(DispatchTest, GsbWithALabelStartsTheRun) {
    Calculator::SetPrgLine(4, "42|21|3");
    Keys("GSB 3");
    EXPECT_EQ(face.prgStarts, 1);
    EXPECT_EQ(Calculator::prgLine, 4);
    EXPECT_TRUE(platform.stopMessages.empty());
}

TEST_F(DispatchTest, GsbWithAMissingLabelStartsNothing) {
    Keys("GSB 3");
    EXPECT_EQ(face.prgStarts, 0);
    EXPECT_EQ(platform.stopMessages.size(), 1u);
}

TEST_F(DispatchTest, GtoAndLblStartNoRun) {
    Calculator::SetPrgLine(4, "42|21|3");
    Keys("GTO 3");
    EXPECT_EQ(Calculator::prgLine, 4);
    Keys("f SST 3");
    EXPECT_EQ(face.prgStarts, 0);
    EXPECT_EQ(Line(5), "");
}

TEST_F(DispatchTest, DigitAfterAPrefixWithoutDigitsEntersANumber) {
    Keys("f SIN 4");
    EXPECT_TRUE(Calculator::bEdit);
    EXPECT_EQ(X(), 4.0);
    EXPECT_EQ(LastFn, "");
}

// Ten digits fill the entry, so the 5 has no room. It is refused with the error sound before the
// prefix is dropped: LastFn and X both stay as they were.
TEST_F(DispatchTest, RefusedDigitKeepsTheAbandonedPrefixPending) {
    Keys("1 2 3 4 5 6 7 8 9 1 f SIN");
    ASSERT_EQ(LastFn, "42|23");
    platform.calls.clear();
    Keys("5");
    EXPECT_EQ(LastFn, "42|23");
    EXPECT_EQ(X(), 1234567891.0);
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"sound:Click:100", "sound:Error:50"}));
}

// Each unfinished prompt gives way to the next prefix, so the cases can follow one another without
// a fresh start.
TEST_F(DispatchTest, DivisionKey) {
    Keys("8 ENTER 2 ÷");
    EXPECT_EQ(X(), 4.0);
    Keys("f ÷");
    EXPECT_EQ(lblSeq, "SOLVE _");
    Keys("STO ÷");
    EXPECT_EQ(lblSeq, "STO÷ _");
    Keys("RCL ÷");
    EXPECT_EQ(lblSeq, "RCL÷ _");
}

// As a function of its own the shifted digit is spoken; as a register number after STO it is not.
// The blank at the end of "Store " is part of the expected text.
TEST_F(DispatchTest, DigitSpeechAfterAParameterPrefixIsSilent) {
    Settings_Vars::bSpeak = true;
    Keys("f 0");
    EXPECT_EQ(platform.spoken, (std::vector<std::string>{"F functions", "Factorial"}));
    platform.spoken.clear();
    Keys("STO 5");
    EXPECT_EQ(platform.spoken, std::vector<std::string>{"Store "});
}
