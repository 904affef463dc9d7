// DEG, RAD, GRAD and FIX, SCI, ENG: the mode changes, the stack-lift state
// they leave, their tape rows and the I form's bounds and refusal.
#include <string>

#include "engine/Global_Methods.h"
#include "engine/NumberEntry.h"
#include "engine/Settings_Vars.h"
#include "functions/FunctionKeys.h"
#include "tests/functions/FunctionTest.h"

namespace {
using namespace Calculator;
namespace SV = Settings_Vars;

class ModesTest : public FunctionTest {};

// The key under test, the unit it must leave in angMode and the text of its tape row.
struct AngleCase {
    void (*key)();
    const char* unit;
    const char* keyText;
};

TEST_F(ModesTest, AngleModesSetTheUnitOnly) {
    // DEG comes last, straight after GRAD, so its row has a different unit to change from.
    const AngleCase cases[] = {
        {Key4308, "RAD", "[ RAD ] mode"},
        {Key4309, "GRAD", "[ GRAD ] mode"},
        {Key4307, "DEG", "[ DEG ] mode"},
    };
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        // The tape keeps growing across keys, so it is emptied here to let the final check demand
        // exactly one row.
        tape.rows.clear();
        SetStack(4, 3, 2, 180, 9);
        c.key();
        EXPECT_EQ(Global_Variables::angMode, c.unit);
        EXPECT_EQ(X().re, 180);  // no value is converted
        EXPECT_EQ(Y().re, 2);
        EXPECT_EQ(LastX().re, 9);
        EXPECT_FALSE(Error());
        EXPECT_EQ(tape.rows, (Rows{{c.keyText, ""}}));
    }
}

// The keyed 12 is printed before the mode row, because ending the entry comes first. The lift flag
// is then tested both ways: it stays true after RAD and stays false after DEG.
TEST_F(ModesTest, AngleModeEndsEntryAndKeepsLift) {
    SetStack(0, 0, 0, 0);
    Keying(12);
    PrintOn();
    Key4308();
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(bLift);
    EXPECT_EQ(tape.rows, (Rows{{"", Global_Methods::DspReg(RegStruct::Real(12))}, {"[ RAD ] mode", ""}}));

    bLift = false;  // as ENTER leaves it
    Key4307();
    EXPECT_FALSE(bLift);
}

// One format key with its digit: decs is the stored setting, which can be larger than the number
// of decimals shown in valueText.
struct FormatCase {
    void (*key)();
    const char* param;
    const char* mode;
    std::int64_t decs;
    const char* keyText;
    const char* valueText;
};

TEST_F(ModesTest, FormatWithADigit) {
    // With 1234.5678, FIX 7 and FIX 9 both show six decimals, since four whole digits leave room
    // for six more in ten, yet nDecs still keeps 7 or 9. FIX 0 rounds up to 1,235 and SCI 2 cuts
    // the mantissa to 1.23.
    const FormatCase cases[] = {
        {Key4207, "7", "FIX", 7, "[ FIX ] [ 7 ] →", "+1,234.567800"},
        {Key4208, "2", "SCI", 2, "[ SCI ] [ 2 ] →", "+1.23E+03"},
        {Key4209, "0", "ENG", 0, "[ ENG ] [ 0 ] →", "+1.E+03"},
        {Key4207, "9", "FIX", 9, "[ FIX ] [ 9 ] →", "+1,234.567800"},
        {Key4207, "0", "FIX", 0, "[ FIX ] [ 0 ] →", "+1,235."},
    };
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyText);
        tape.rows.clear();
        SetStack(4, 3, 2, 1234.5678, 9);
        // Set again for each row, because the key empties parVal when it has finished.
        parVal = c.param;
        c.key();
        EXPECT_EQ(SV::fixMode, c.mode);
        EXPECT_EQ(SV::nDecs, c.decs);
        EXPECT_FALSE(Error());
        EXPECT_EQ(X().re, 1234.5678);
        EXPECT_EQ(LastX().re, 9);
        // The value text is already in the new format.
        EXPECT_EQ(tape.rows, (Rows{{c.keyText, c.valueText}}));
        EXPECT_TRUE(parVal.empty());  // cleared once the row is written
    }
}

// A value for the index register and the number of decimals it must give.
struct IndexCase {
    double i;
    std::int64_t decs;
};

TEST_F(ModesTest, FormatFromIndexRegister) {
    // The sign is dropped, the fraction is cut and the result is held to 9: 3.7 gives 3, 0.5 gives
    // 0 and -12 gives 9. A value a hair below a whole number counts as that number, so
    // 2.99999999999999 gives 3, not 2. 1e300 does not fit a 64-bit integer, so it has to be
    // bounded before it is converted.
    const IndexCase cases[] = {{3.7, 3}, {-12, 9}, {0.5, 0}, {9, 9}, {2.99999999999999, 3}, {1e300, 9}};
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.i);
        tape.rows.clear();
        IdxReg = RegStruct::Real(c.i, 55.0);  // the imaginary part plays no part
        // The parameter 25 selects the index register instead of a digit, which the [ I ] in the
        // tape text confirms.
        parVal = "25";
        Key4207();
        EXPECT_EQ(SV::nDecs, c.decs);
        EXPECT_EQ(SV::fixMode, "FIX");
        ASSERT_EQ(tape.rows.size(), 1u);
        EXPECT_EQ(tape.rows[0].first, "[ FIX ] [ [ I ] ] →");
    }
}

TEST_F(ModesTest, FormatRefusesDescriptorInIndexRegister) {
    const struct {
        void (*key)();
        const char* title;
    } cases[] = {
        {Key4207, "ERROR: [FIX][ I ] function"},
        {Key4208, "ERROR: [SCI][ I ] function"},
        {Key4209, "ERROR: [ENG][ I ] function"},
    };
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ClearError();
        tape.rows.clear();
        // Known settings to start from, so the checks after the key show that a refusal changes
        // neither the mode nor the decimals.
        SV::fixMode = "FIX";
        SV::nDecs = 4;
        IdxReg = RegStruct::Descriptor('C', 2, 2);
        Keying(5);
        parVal = "25";
        c.key();
        EXPECT_TRUE(Error());
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(Reason(), "Matrix Descriptor in Index Register.");
        EXPECT_EQ(SV::fixMode, "FIX");
        EXPECT_EQ(SV::nDecs, 4);
        EXPECT_TRUE(bEdit);  // the error display ends entry
        // The number being keyed is still printed, but the refused key adds no row of its own.
        EXPECT_EQ(tape.rows, (Rows{{"", Global_Methods::DspReg(RegStruct::Real(5))}}));
    }
}

TEST_F(ModesTest, FormatWhileKeyingEndsEntryWithLiftEnabled) {
    Keying(3.25);
    PrintOn();
    parVal = "2";
    Key4208();
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(bLift);
    // One row for the keyed 3.25 and one for the format key.
    EXPECT_EQ(tape.rows.size(), 2u);

    // With no entry in progress a format key must not turn the lift on, or a number keyed after
    // ENTER would push the stack up.
    bLift = false;
    parVal = "4";
    Key4207();
    EXPECT_FALSE(bLift);
}

// ENTER leaves 7 in both X and Y with the lift off. If RAD turned it on, keying 2 would lift again
// and leave 7 in Z as well, so the 0 in Z is the telling check.
TEST_F(ModesTest, EnterThenAngleModeKeepsLiftDisabled) {
    SetStack(0, 0, 0, 0);
    Key0_9("7");
    Key36();
    Key4308();
    Key0_9("2");  // replaces the copy of 7 in X
    EXPECT_EQ(X().re, 2);
    EXPECT_EQ(Y().re, 7);
    EXPECT_EQ(Z().re, 0);
}

TEST_F(ModesTest, DisplayFormatDuringEntryThenTheNextNumberLifts) {
    SetStack(0, 0, 0, 0);
    Key0_9("4");
    parVal = "2";
    Key4208();
    EXPECT_EQ(dspLine, "+4.00    +00");  // SCI 2, the exponent without its E
    // The format key ended the entry of 4, so 9 starts a new number and lifts 4 into Y; had entry
    // stayed open, X would be 49.
    Key0_9("9");
    EXPECT_EQ(X().re, 9);
    EXPECT_EQ(Y().re, 4);
}

// A parameter given as text is bounded to 0 through 15: 40 becomes 15 and -3 becomes 0. This upper
// limit is wider than the 9 that applies to the index register.
TEST_F(ModesTest, FormatFromAFileStepStaysWithinTheDisplayRange) {
    parVal = "40";
    Key4207();
    EXPECT_EQ(SV::nDecs, 15);
    parVal = "-3";
    Key4208();
    EXPECT_EQ(SV::nDecs, 0);
}
}  // namespace
