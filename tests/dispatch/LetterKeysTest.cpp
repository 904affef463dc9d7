// The letter keys in run mode: their functions, the run from a label, and
// the matrix elements shown while STO or RCL is held.
#include "tests/dispatch/DispatchFixture.h"

#include <cmath>

#include "dispatch/KeyActions.h"
#include "engine/ProgramMemory.h"
#include "engine/DblMatrix.h"

using Calculator::LastFn;
using Calculator::Regs;

class LetterKeysTest : public DispatchTest {
protected:
    // Keys the dimensions as a user would, rows in Y and columns in X, then f DIM A. A failed
    // ASSERT leaves only this helper, not the calling test.
    void DimA(int rows, int cols) {
        Keys(std::to_string(rows) + " ENTER " + std::to_string(cols) + " f SIN A");
        ASSERT_TRUE(Calculator::Matrix.count("A"));
    }
    // Registers 0 and 1 hold the row and the column of the element, both counted from 1.
    void Pointers(double r, double k) {
        Regs[0] = RegStruct::Real(r);
        Regs[1] = RegStruct::Real(k);
    }
    // Shifts the calculator's count from 1 to the matrix's count from 0, so ElementA(1, 2) reads
    // position (0, 1).
    double ElementA(int r, int k) { return Calculator::Matrix["A"](static_cast<std::size_t>(r - 1), static_cast<std::size_t>(k - 1)); }
};

TEST_F(LetterKeysTest, LetterAloneGivesItsFunction) {
    // The key alone takes the root of 16, g squares the 4 back to 16, and E gives 1/16, which is
    // 0.0625.
    SetX(16.0);
    Keys("A");
    EXPECT_EQ(X(), 4.0);
    Keys("g A");
    EXPECT_EQ(X(), 16.0);
    Keys("E");
    EXPECT_EQ(X(), 0.0625);
    EXPECT_EQ(face.prgStarts, 0);
}

TEST_F(LetterKeysTest, FRunsFromTheLabel) {
    // The line holds f SST A, which is LBL A: 42 for f, 21 for SST and 11 for A.
    Calculator::SetPrgLine(6, "42|21|11");
    Keys("f A");
    EXPECT_EQ(face.prgStarts, 1);
    EXPECT_EQ(Calculator::prgLine, 6);
}

TEST_F(LetterKeysTest, RunFromAMissingLabelStartsNothing) {
    Keys("f B");
    EXPECT_EQ(face.prgStarts, 0);
    EXPECT_EQ(platform.stopMessages,
              std::vector<std::string>{"ERROR: [ f ] [ B ] function.\nNon-Existent program label."});
}

TEST_F(LetterKeysTest, UserModeSwapsTheKeyAloneAndF) {
    Calculator::bUser = true;
    Calculator::SetPrgLine(6, "42|21|11");
    // The 9 tells the two uses apart: a run from the label leaves it alone, while the root turns
    // it into 3.
    SetX(9.0);
    Keys("A");
    EXPECT_EQ(face.prgStarts, 1);
    EXPECT_EQ(X(), 9.0);
    Keys("f A");
    EXPECT_EQ(X(), 3.0);
    EXPECT_EQ(face.prgStarts, 1);
    Keys("g A");  // g is the same in either mode
    EXPECT_EQ(X(), 9.0);
}

TEST_F(LetterKeysTest, PrefixWithoutLettersIsDropped) {
    SetX(25.0);
    // f 7 waits for a digit, so the letter cancels it and then acts as the plain key: the root of
    // 25 is 5, and nDecs keeps its value.
    Keys("f 7 A");
    EXPECT_EQ(X(), 5.0);
    EXPECT_EQ(LastFn, "");
    EXPECT_EQ(Settings_Vars::nDecs, 4);
}

TEST_F(LetterKeysTest, StoElementShowsItsNameWhileHeld) {
    DimA(2, 2);
    Pointers(1, 2);
    Settings_Vars::bSpeak = true;
    SetX(7.5);
    Keys("STO");
    platform.spoken.clear();
    face.numbers.clear();
    // The value is stored at the press, along with the name being shown and spoken. buUpEvent
    // marks that the release has more to do: play the second click and put X back on the display.
    Down("A");
    EXPECT_EQ(face.numbers, std::vector<std::string>{"A 1,2"});
    EXPECT_EQ(platform.spoken, std::vector<std::string>{"Matrix A 1,2"});
    EXPECT_TRUE(Global_Variables::buUpEvent);
    EXPECT_EQ(ElementA(1, 2), 7.5);
    platform.calls.clear();
    Up("A");
    EXPECT_FALSE(Global_Variables::buUpEvent);
    EXPECT_EQ(platform.calls.front(), "sound:ClickUp:100");
    EXPECT_EQ(Calculator::dspLine, XLine());
}

TEST_F(LetterKeysTest, ElementPointersAreShownAsTheyAre) {
    DimA(3, 3);
    // A fractional pointer is not rounded for the name, so the row appears as 2.5.
    Pointers(2.5, 1);
    Keys("RCL");
    face.numbers.clear();
    Keys("A");
    EXPECT_EQ(face.numbers, std::vector<std::string>{"A 2.5,1"});
}

TEST_F(LetterKeysTest, UserModeStoAdvancesThePointers) {
    DimA(2, 2);
    Pointers(1, 1);
    // In user mode the store also moves on to the next element: after 1,1 the column pointer
    // becomes 2 and the row stays at 1.
    Calculator::bUser = true;
    SetX(4.0);
    Keys("STO A");
    EXPECT_EQ(ElementA(1, 1), 4.0);
    EXPECT_EQ(Regs[0].re, 1.0);
    EXPECT_EQ(Regs[1].re, 2.0);
}

TEST_F(LetterKeysTest, RclGElementUsesYAndX) {
    DimA(3, 3);
    // Position (1, 2) counted from 0 is element 2,3, which the keys below address through Y and X.
    // The pointer registers play no part.
    Calculator::Matrix["A"](1, 2) = 8.0;
    Keys("2 ENTER 3 RCL g");
    face.numbers.clear();
    Keys("A");
    EXPECT_EQ(face.numbers, std::vector<std::string>{"A 2,3"});
    EXPECT_EQ(X(), 8.0);
}

TEST_F(LetterKeysTest, ElementRowsInProgramModeShowNothing) {
    Calculator::bPrgMode = true;
    // The element sequence is recorded as 44|10|11 instead of being carried out, so there is no
    // name to show and no extra work at the release.
    Keys("STO ÷");
    face.numbers.clear();
    Down("A");
    EXPECT_TRUE(face.numbers.empty());
    EXPECT_FALSE(Global_Variables::buUpEvent);
    Up("A");
    EXPECT_EQ(Line(1), "44|10|11");
}

TEST_F(LetterKeysTest, RefusedElementStillShowsTheNameFirst) {
    DimA(2, 2);
    // Row 5 and column 5 lie outside the 2 by 2 matrix. The name is drawn before the access is
    // refused, and the message waits for the release.
    Pointers(5, 5);
    Keys("STO");
    face.numbers.clear();
    Down("A");
    EXPECT_EQ(face.numbers, std::vector<std::string>{"A 5,5"});
    EXPECT_TRUE(Global_Variables::bError);
    Up("A");
    EXPECT_EQ(platform.stopMessages.size(), 1u);
}

TEST_F(LetterKeysTest, MatrixLabelsSpeakTheLetter) {
    Settings_Vars::bSpeak = true;
    DimA(1, 1);
    platform.spoken.clear();
    // Recalling the dimensions speaks "Matrix A", whereas the two MATRIX forms, whose prefix
    // already said the word, speak just the letter.
    Keys("RCL SIN A");
    EXPECT_EQ(platform.spoken.back(), "Matrix A");
    Keys("STO CHS A");
    EXPECT_EQ(platform.spoken.back(), "A");
    Keys("RCL CHS A");
    EXPECT_EQ(platform.spoken.back(), "A");
    EXPECT_TRUE(Calculator::Stk[1].isMatrix());
}

TEST_F(LetterKeysTest, ResultAndLabelKeys) {
    Keys("f EEX C");
    EXPECT_EQ(Calculator::resultMtx, "C");
    SetX(2.0);
    // In run mode a label does nothing but close the number entry, so X keeps its 2 and no run
    // starts.
    Keys("ENTER f SST B");  // LBL B only ends entry
    EXPECT_FALSE(Calculator::bEdit);
    EXPECT_EQ(X(), 2.0);
    EXPECT_EQ(face.prgStarts, 0);
}

TEST(NumberText, PlainNumberToText) {
    // Whole numbers come out without a decimal point, here up to fifteen digits, while very large
    // and very small values switch to an exponent.
    const std::vector<std::pair<double, std::string>> cases = {
        {1.0, "1"}, {0.0, "0"}, {-3.0, "-3"}, {2.5, "2.5"}, {0.1, "0.1"},
        {123456789012345.0, "123456789012345"}, {1e20, "1e+20"}, {-1.25e-7, "-1.25e-07"}};
    for (const auto& [x, text] : cases) EXPECT_EQ(Dispatch::detail::NumberText(x), text) << x;
}

// 0 ENTER 1.7e308 f I 10ˣ: a value on the unit circle, no error (the
// exponent keys take two digits, so 1.7e308 is put into X directly).
TEST_F(LetterKeysTest, TenToAHugeImaginaryNumberFromTheKeyboard) {
    // Y supplies the real part 0 and X the imaginary part, so the modulus of the result is 10 to
    // the power 0, which is 1 whatever the angle. The angle is 1.7e308 times ln 10, about 3.9e308,
    // which is too large for a double, so multiplying it out directly would give infinity and no
    // usable sine or cosine.
    Keys("0 ENTER");
    SetX(1.7e308);
    Keys("f I 10ˣ");
    EXPECT_FALSE(Global_Variables::bError);
    const RegStruct x = Calculator::Stk[1];
    EXPECT_NEAR(std::hypot(x.re, x.im), 1, 1e-15) << x.re << " + " << x.im << "i";
    EXPECT_EQ(XLine().find("Error"), std::string::npos) << XLine();
}
