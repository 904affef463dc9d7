// The display line: X laid out for the display, the program line, and the
// two procedures that end number entry.
#include <gtest/gtest.h>

#include <bit>
#include <iterator>
#include <limits>
#include <random>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Settings_Vars.h"
#include "tests/support/CoreFixture.h"

namespace {
using namespace Calculator;

// Adds nothing to the core fixture but gives these tests a name of their own.
class DisplayLineTest : public CoreTest {};

// A step of one or two parts is set flush right after the dash, and three parts are separated by
// commas, each padded to two places: 42|7|4 becomes "-42, 7, 4". U takes the place of the dash in
// a user step. Text that fits no layout, such as four parts, a part of three digits or U|4|11,
// shows a dash and blanks.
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
        SetPrgLine(7, step);
        prgLine = 7;
        DisplayPrg();
        EXPECT_EQ(dspLine, " 007" + text);
    }
}

TEST_F(DisplayLineTest, ProgramLineNumbersAndEmptyLines) {
    SetPrgLine(2, "36");
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, " 000"}, {2, " 002-    36"}, {3, " 003"}, {999, " 999"}, {1000, " 000"}, {-1, " 000"},
    };
    for (const auto& [line, text] : cases) {
        prgLine = line;
        DisplayPrg();
        EXPECT_EQ(dspLine, text) << line;
        // The pointer itself is corrected, not just its display: 1000 and -1 both become 0, while
        // 999 stays.
        EXPECT_EQ(prgLine, line < 0 || line > 999 ? 0 : line);
    }
}

TEST_F(DisplayLineTest, EndOfEditingEnablesLiftEndOfEditNeutralDoesNot) {
    // Both procedures start from the same state, so the lift flag is the one result that differs.
    for (bool neutral : {false, true}) {
        SCOPED_TRACE(neutral);
        bEdit = true;
        // Starting from false shows that EndOfEditing turns the flag on and that the neutral
        // procedure leaves it as it was.
        bLift = false;
        parVal = "5";
        // 48 is the code of the point key, here as a leftover of the number being keyed.
        LastFn = "48";
        neutral ? EndOfEditNeutral() : EndOfEditing();
        EXPECT_FALSE(bEdit);
        EXPECT_EQ(bLift, !neutral);
        EXPECT_TRUE(parVal.empty());
        EXPECT_TRUE(LastFn.empty());
    }
}

// Only the exact text 49 survives. 43|49 ends in the same code but is cleared, so the whole text
// is compared and not its last part.
TEST_F(DisplayLineTest, EndOfEntryKeepsOnlyTheSigmaPlusMarker) {
    const std::pair<std::string, std::string> cases[] = {
        {"49", "49"}, {"43|49", ""}, {"36", ""}, {"48", ""}, {"42", ""},
    };
    for (const auto& [before, after] : cases) {
        LastFn = before;
        EndOfEditing();
        EXPECT_EQ(LastFn, after) << before;
        // Set again, because the first procedure may already have cleared it.
        LastFn = before;
        EndOfEditNeutral();
        EXPECT_EQ(LastFn, after) << before;
    }
}

// In program mode ending an entry shows the current program line in place of X.
TEST_F(DisplayLineTest, EndOfEntryShowsTheProgramLineInProgramMode) {
    bPrgMode = true;
    SetPrgLine(4, "43|11");
    prgLine = 4;
    EndOfEditing();
    EXPECT_EQ(dspLine, " 004- 43 11");
    prgLine = 2000;
    EndOfEditNeutral();
    EXPECT_EQ(dspLine, " 000");
    EXPECT_EQ(prgLine, 0);
}

TEST_F(DisplayLineTest, DescriptorShowsItsText) {
    // The matrix is stored with the size the descriptor names, so both sources of the size agree
    // here.
    Matrix["B"] = DblMatrix(2, 3);
    Stk[1] = RegStruct::Descriptor('B', 2, 3);
    DisplayX();
    EXPECT_EQ(dspLine, Global_Methods::DspReg(Stk[1]));
}
}  // namespace

namespace {
using namespace Calculator;

class DisplayXTest : public CoreTest {
protected:
    // Runs the setup again inside one test, so a table row doesn't inherit settings or flags from
    // the row before.
    void Restart() { SetUp(); }
};

// Not counting thousands separators, each line is nDigits + 2 characters long: the sign, the
// digits and the point, filled with blanks where needed. With 10 digits, 12.34 gives "+12.3400"
// and four blanks. Decimals give way to whole digits: -1234567.5 needs seven, which leaves three
// of the four decimals. 1e10 has eleven whole digits, so it changes to an exponent. A negative
// value that rounds to zero keeps its sign.
TEST_F(DisplayXTest, NumbersLaidOutInEveryFormat) {
    struct Case {
        std::string format;
        std::int64_t digits, decimals;
        std::string decSep;
        double x;
        std::string line;
    };
    const Case cases[] = {
        {"FIX", 10, 4, ".", 12.34, "+12.3400    "},
        {"FIX", 10, 4, ".", -1234.5, "-1,234.5000  "},
        {"FIX", 10, 4, ".", 0, "+0.0000     "},
        {"FIX", 10, 4, ".", 1.0 / 3.0, "+0.3333     "},
        {"FIX", 10, 4, ".", 1e10, "+1.0000  +10"},
        {"FIX", 10, 4, ".", 9.999999999e99, "+9.9999  +99"},
        {"FIX", 10, 4, ".", -1e-120, "-0.0000     "},
        {"FIX", 10, 4, ".", 9999999999.4, "+9,999,999,999."},
        {"FIX", 12, 2, ".", 9999999999.4, "+9,999,999,999.40"},
        {"FIX", 16, 4, ".", 123456789012.5, "+123,456,789,012.5000"},
        {"FIX", 10, 0, ".", 2.5, "+3.         "},
        {"FIX", 10, 4, ",", 1234.5678, "+1.234,5678  "},
        {"FIX", 10, 4, ",", -1234567.5, "-1.234.567,500"},
        {"SCI", 10, 4, ".", 1234.5678, "+1.2346  +03"},
        {"SCI", 10, 4, ".", 0.00001, "+1.0000  -05"},
        {"SCI", 10, 4, ",", -2.5, "-2,5000  +00"},
        {"ENG", 10, 4, ".", 12345.678, "+12.346  +03"},
        {"ENG", 10, 4, ".", 1.0 / 3.0, "+333.33  -03"},
        {"ALL", 10, 4, ".", 2.5, "+2.5        "},
        {"ALL", 10, 4, ".", 0, "+0.         "},
        {"ALL", 10, 4, ".", 123456789.123, "+123,456,789.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format + " " + c.line);
        Restart();
        Settings_Vars::fixMode = c.format;
        Settings_Vars::nDigits = c.digits;
        Settings_Vars::nDecs = c.decimals;
        Settings_Vars::decSep = c.decSep;
        // The two separators change together, or a point could stand for both.
        Settings_Vars::thSep = c.decSep == "." ? "," : ".";
        Stk[1] = RegStruct::Real(c.x, 5);  // the imaginary part is never shown here
        // Complex mode is on to show that even then the line holds just the real part.
        bFlag[8] = true;
        DisplayX();
        EXPECT_EQ(dspLine, c.line);
    }
}

// 9.999999999e99 still shows normally with 10 digits, but with two more nines it would round to
// 1e100, which has no place in a two-digit exponent. The line then fills with nines, keeps the
// sign of X and leaves no blanks before the exponent.
TEST_F(DisplayXTest, OverflowShowsNinesAndSetsTheFlag) {
    struct Case {
        std::int64_t digits;
        double x;
        std::string line;
    };
    const Case cases[] = {{10, 9.99999999999e99, "+9.999999+99"},
                          {10, -1e250, "-9.999999+99"},
                          {16, 1e100, "+9.999999999999+99"}};
    for (const auto& [digits, x, line] : cases) {
        // A flag 9 left by the first row would make the check of the later rows worthless.
        Restart();
        Settings_Vars::nDigits = digits;
        Stk[1] = RegStruct::Real(x);
        DisplayX();
        EXPECT_EQ(dspLine, line);
        EXPECT_TRUE(bFlag[9]);
    }
}

// The layout into columns is skipped for such a value, and the line is the plain formatted text.
TEST_F(DisplayXTest, NotANumberShowsTheFormattedTextAsItIs) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Stk[1] = RegStruct::Real(nan);
    DisplayX();
    EXPECT_EQ(dspLine, Global_Methods::Display(nan));
}

TEST_F(DisplayXTest, DescriptorText) {
    Matrix["A"] = DblMatrix(2, 3);
    // The size 7 by 7 in the cell is wrong on purpose. The line must show 2, 3 from the stored
    // matrix.
    Stk[1] = RegStruct::Descriptor('A', 7, 7);
    EndOfEditing();
    EXPECT_EQ(dspLine, "A 2, 3");
    // No matrix C was stored, so its size shows as 0, 0 whatever the cell says.
    Stk[1] = RegStruct::Descriptor('C', 1, 1);
    EndOfEditing();
    EXPECT_EQ(dspLine, "C 0, 0");
}

// A row left unbuilt with printing off must leave the calculator as the
// value's text would have: the same flag 9 and display format, for every
// kind of number, digit budget and format.
TEST_F(DisplayLineTest, ValueTextEffectsMatchTheValueText) {
    // The values crowd around 1e100, where the number of digits decides whether rounding
    // overflows, and add zeros, infinities, a NaN and the smallest positive double.
    std::vector<double> values = {0.0, -0.0, 1.0, 9.99e99, 9.9999999994e99, 9.9999999995e99,
                                  9.999999999999999e99, 1e100, -1e100, 1.5e300,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(), 5e-324};
    // A fixed seed gives the same values in each run, so a mismatch can be reproduced.
    std::mt19937_64 rng(99);
    for (int i = 0; i < 3000; ++i) {
        // Random bits read as a double reach all magnitudes and also NaN patterns, which a uniform
        // range would hardly do.
        values.push_back(std::bit_cast<double>(rng()));
        // Spreads values from 9.99e99 to about 1.009e100, on both sides of the overflow limit.
        values.push_back(9.99e99 + static_cast<double>(rng() % 1000000) * 1e92);
    }
    // Lower-case "fix" is not one of the four formats. Such a name is included because the display
    // format is part of the state compared.
    const char* modes[] = {"FIX", "SCI", "ENG", "ALL", "", "fix"};
    std::size_t mismatches = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        RegStruct cell = RegStruct::Real(values[i]);
        // The imaginary part is another value of the same list, picked by a fixed rule: cell 0
        // gets values[3], which is 9.99e99.
        cell.im = values[(i * 7 + 3) % values.size()];
        const std::string mode = modes[i % std::size(modes)];
        const bool complex = i % 3 == 0;
        for (std::int64_t digits = 9; digits <= 17; ++digits) {
            // Puts flag 9, complex mode, format and digits back to the same start before each of
            // the two calls. Without that, the second call would begin with what the first one
            // changed and the comparison would prove nothing.
            auto state = [&](auto apply) {
                bFlag.fill(false);
                bFlag[8] = complex;
                Settings_Vars::fixMode = mode;
                Settings_Vars::nDigits = digits;
                apply();
                return std::make_pair(bFlag[9], Settings_Vars::fixMode);
            };
            // The text is thrown away, since only what building it does to the calculator matters.
            const auto byText = state([&] { (void)Global_Methods::DspReg(cell); });
            const auto byEffects = state([&] { ValueTextEffects(cell); });
            // The counter rises only on a mismatch, and the first ten are reported in full. Over
            // 54,000 comparisons run here, so the rest are just counted. Hexadecimal output shows
            // the exact double.
            if (byText != byEffects && ++mismatches <= 10)
                ADD_FAILURE() << std::hexfloat << cell.re << " " << cell.im << " " << mode << " " << digits;
        }
    }
    EXPECT_EQ(mismatches, 0u);
    // A descriptor's text decides nothing.
    bFlag.fill(false);
    // An unknown format name would reveal any attempt to put the format right.
    Settings_Vars::fixMode = "odd";
    ValueTextEffects(RegStruct::Descriptor('A', 0, 0));
    EXPECT_EQ(Settings_Vars::fixMode, "odd");
}
}  // namespace

namespace {
using namespace Calculator;

// While a program runs the display line is built on its first read. The
// text must be the one built at once, even when the settings, X or flag 9
// changed in between, and a line written directly replaces it.
class UnbuiltDisplayLineTest : public CoreTest {
protected:
    // The display line of X built at once, outside a run.
    std::string Immediate() {
        // With no program running DisplayX builds the text at once. The flag stays off afterwards,
        // so a test that wants a delayed line must turn it on again.
        bPrgRun = false;
        DisplayX();
        return dspLine;
    }
};

// Takes the expected text outside a run, makes the same line due inside a run, changes something
// and only then reads it.
TEST_F(UnbuiltDisplayLineTest, ReadsSeeTheTextOfTheMomentItWasDue) {
    struct Case {
        const char* name;
        // A plain function pointer, so a change can act only on the shared calculator state, never
        // on locals of the test.
        void (*between)();
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"X changes", [] { Stk[1] = RegStruct::Real(-7.25); }},
        {"decimals change", [] { Settings_Vars::nDecs = 6; }},
        {"format changes", [] { Settings_Vars::fixMode = "SCI"; }},
        {"separators change", [] { Settings_Vars::decSep = ","; Settings_Vars::thSep = "."; }},
        {"flag 9 clears", [] { bFlag[9] = false; }},
    };
    // The middle value overflows and sets flag 9, which gives the flag checks a case where it must
    // be on.
    for (double x : {1234.5678, 9.99999999999e99, -0.000123}) {
        for (const Case& c : cases) {
            ResetCore();
            Stk[1] = RegStruct::Real(x);
            const std::string wanted = Immediate();
            // Kept before the flag is cleared, as the answer the delayed line has to match.
            const bool flag9 = bFlag[9];
            bFlag[9] = false;
            DisplayX();  // outside a run: builds the memo from these settings
            // Cleared once more, so that the check below sees what the call inside the run does
            // and not this one.
            bFlag[9] = false;
            bPrgRun = true;
            DisplayX();
            EXPECT_EQ(bFlag[9], flag9) << c.name;  // decided when due, as before
            c.between();
            // Taken after the change and before the first read, because that read builds the text
            // and must not leave the older settings behind.
            const auto settings = std::make_tuple(Settings_Vars::fixMode, Settings_Vars::nDecs,
                                                  Settings_Vars::decSep, Settings_Vars::thSep, bFlag[9]);
            // This is the first read, so the text is built here, from the values that held when
            // the line became due.
            EXPECT_EQ(dspLine, wanted) << c.name << " " << x;
            // Reading changes nothing but the line itself.
            EXPECT_EQ(std::make_tuple(Settings_Vars::fixMode, Settings_Vars::nDecs, Settings_Vars::decSep,
                                      Settings_Vars::thSep, bFlag[9]),
                      settings)
                << c.name;
        }
    }
}

TEST_F(UnbuiltDisplayLineTest, NumberBeingKeyedAndDirectWrites) {
    Stk[1] = RegStruct::Real(-3.0);
    // Differs from X, so the line shows whether the keyed text or X was used.
    editNum = "-12.5E-3";
    DisplayEdit();
    const std::string keyed = dspLine;
    DisplayX();  // the memo, from these settings
    bPrgRun = true;
    DisplayEdit();
    // Digits, keyed text and X all change before the first read, and none of them may reach the
    // line.
    Settings_Vars::nDigits = 12;
    editNum = "7";
    Stk[1] = RegStruct::Real(7.0);
    EXPECT_EQ(dspLine, keyed);

    DisplayX();
    // The line from DisplayX is still unbuilt here. A direct write must cancel it, or the next
    // read would build it over the new text.
    dspLine = "written";  // as (i) and PREFIX do after ending entry
    EXPECT_EQ(dspLine, "written");

    Stk[1] = RegStruct::Real(5.0);
    const std::string five = Immediate();
    // Immediate turned the run off, and the copy below has to be taken from an unbuilt line.
    bPrgRun = true;
    DisplayX();
    const DisplayText copy = dspLine;  // a copy holds the text, built
    Stk[1] = RegStruct::Real(1.0);
    DisplayX();
    EXPECT_EQ(copy, five);
    // The line has moved on to the new X, while the copy kept the text of 5.
    EXPECT_NE(dspLine, five);
}
}  // namespace
