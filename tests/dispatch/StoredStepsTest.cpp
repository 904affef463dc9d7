// In program mode every key sequence that completes an operation stores
// one step after the current line, speaking the completing key's label
// first. One row per alternative of every key that has a program step.
#include "tests/dispatch/DispatchFixture.h"

namespace {
struct StepCase {
    // Key labels separated by blanks, with a prefix such as f, g or STO as a key of its own, so
    // "STO + . 5" is four presses.
    std::string keys;
    // The parts are joined by a bar in the order of the keys. A point and its digit share one
    // part, so "STO + . 5" gives 44|40|.5 and not a separate 48.
    std::string step;        // "" = nothing stored
    // An empty text leaves speech unchecked, as for the digit 7. It doesn't claim that nothing was
    // spoken.
    std::string lastSpoken;  // the last label spoken with spoken feedback on
};

// Read a row part by part: f is 42, g is 43, STO is 44, RCL is 45, and the letters A to E are 11
// to 15, so "RCL ÷ A" gives 45|10|11. Where a pending operation doesn't accept the key, the prefix
// is dropped and the key counts on its own: "f 7 A" stores just 11, and "f 7 ." stores 48. In "f
// SIN 4" the digit is stored as 4 while the last label stays that of the prefix. The rows for "f
// ←" and "f RCL" store nothing but still speak.
const std::vector<StepCase> kSteps = {
    // Digits and ÷
    {"7", "7", ""},
    {"f 0", "42|0", "Factorial"},
    {"f 1", "42|1", "To Rectangular"},
    {"f 2", "42|2", "To Hour, Minute, Second"},
    {"f 3", "42|3", "To Radians"},
    {"g 0", "43|0", "Statistic mean"},
    {"g 1", "43|1", "To Polar"},
    {"g 2", "43|2", "To Decimal hours"},
    {"g 3", "43|3", "To Degrees"},
    {"g 7", "43|7", "Set Degrees mode"},
    {"g 8", "43|8", "Set Radians mode"},
    {"g 9", "43|9", "Set Gradians mode"},
    {"GTO 5", "22|5", "Go to"},
    {"GSB 5", "32|5", "Go Subroutine "},
    {"f 4 5", "42|4|5", "Swap X"},
    {"f 5 5", "42|5|5", "Decrement and Skip if equal"},
    {"f 6 5", "42|6|5", "Increment and Skip if greater"},
    {"f 7 4", "42|7|4", "Set Fix format"},
    {"f 8 4", "42|8|4", "Set Scientific format"},
    {"f 9 4", "42|9|4", "Set Engineering format"},
    {"f ÷ 5", "42|10|5", "Solve"},
    {"f CHS 5", "42|16|5", "Matrix"},
    {"f × 5", "42|20|5", "Integral"},
    {"f SST 3", "42|21|3", " Label"},
    {"g − 7", "43|30|7", "Test"},
    {"g 4 5", "43|4|5", "Set Flag"},
    {"g 5 5", "43|5|5", "Clear Flag"},
    {"g 6 5", "43|6|5", "Is Flag Set?"},
    {"STO 5", "44|5", "Store "},
    {"STO . 5", "44|.5", "point"},
    {"STO ÷ 5", "44|10|5", "Divide"},
    {"STO × 5", "44|20|5", "Times"},
    {"STO − 5", "44|30|5", "Minus"},
    {"STO + . 5", "44|40|.5", "point"},
    {"RCL 5", "45|5", "Recall "},
    {"RCL ÷ 5", "45|10|5", "Divide"},
    {"RCL × 5", "45|20|5", "Times"},
    {"RCL − 5", "45|30|5", "Minus"},
    {"RCL + 5", "45|40|5", "Plus"},
    {"GTO . 5", "22|.5", "point"},
    {"f ÷ . 2", "42|10|.2", "point"},
    {"f 4 . 5", "42|4|.5", "point"},
    {"f 7 .", "48", "point"},       // FIX takes no point: number entry
    {"f SIN 4", "4", "Dimension"},  // DIM takes no digit
    {"STO CHS 4", "4", "Matrix"},
    {"g ÷", "43|10", "X less than or equal to Y ?"},
    {"÷", "10", "Divide"},
    {"GTO ÷", "10", "Divide"},
    // Letter keys
    {"A", "11", "Square Root"},
    {"B", "12", "Exponential"},
    {"C", "13", "Anti Logarithm"},
    {"D", "14", "Raise Y to X"},
    {"E", "15", "Reciprocal"},
    {"g A", "43|11", "Square"},
    {"g B", "43|12", "Natural Logarithm"},
    {"g C", "43|13", "Common Logarithm"},
    {"g D", "43|14", "Percent"},
    {"g E", "43|15", "Percent Change"},
    {"f A", "32|11", "Run Label A"},
    {"f E", "32|15", "Run Label E"},
    {"GTO A", "22|11", "A"},
    {"GSB B", "32|12", "B"},
    {"f 4 C", "42|4|13", "C"},
    {"f 5 A", "42|5|11", "A"},
    {"f 6 A", "42|6|11", "A"},
    {"f ÷ A", "42|10|11", "A"},
    {"f × A", "42|20|11", "A"},
    {"f SST B", "42|21|12", "B"},
    {"f SIN A", "42|23|11", "A"},
    {"f EEX D", "42|26|14", "D"},
    {"STO A", "44|11", "Matrix A Element"},
    {"STO ÷ A", "44|10|11", "Matrix A Element"},
    {"STO CHS E", "44|16|15", "E"},
    {"STO × A", "44|20|11", "Matrix A Element"},
    {"STO − A", "44|30|11", "Matrix A Element"},
    {"STO + A", "44|40|11", "Matrix A Element"},
    {"STO g C", "44|43|13", "Matrix C Element"},
    {"RCL A", "45|11", "Matrix A Element"},
    {"RCL ÷ A", "45|10|11", "Matrix A Element"},
    {"RCL CHS E", "45|16|15", "E"},
    {"RCL × A", "45|20|11", "Matrix A Element"},
    {"RCL SIN E", "45|23|15", "Matrix E"},
    {"RCL − A", "45|30|11", "Matrix A Element"},
    {"RCL + A", "45|40|11", "Matrix A Element"},
    {"RCL g B", "45|43|12", "Matrix B Element"},
    {"f 7 A", "11", "Square Root"},  // FIX takes no letter
    {"GTO . A", "22|11", "A"},       // the letter replaces the point
    // (i)
    {"COS", "24", "Cosine"},
    {"g COS", "43|24", "Arc Cosine"},
    {"f 4 (i)", "42|4|24", "Indirect"},
    {"f 5 (i)", "42|5|24", "Indirect"},
    {"f 6 (i)", "42|6|24", "Indirect"},
    {"f GTO (i)", "42|22|24", "Cosine"},
    {"f SIN (i)", "42|23|24", "Indirect"},
    {"g GTO (i)", "43|22|24", "Cosine"},
    {"STO (i)", "44|24", "Indirect"},
    {"STO ÷ (i)", "44|10|24", "Indirect"},
    {"STO × (i)", "44|20|24", "Indirect"},
    {"STO − (i)", "44|30|24", "Indirect"},
    {"STO + (i)", "44|40|24", "Indirect"},
    {"STO g (i)", "44|43|24", "Store Indirect Matrix element "},
    {"RCL (i)", "45|24", "Indirect"},
    {"RCL ÷ (i)", "45|10|24", "Indirect"},
    {"RCL × (i)", "45|20|24", "Indirect"},
    {"RCL − (i)", "45|30|24", "Indirect"},
    {"RCL + (i)", "45|40|24", "Indirect"},
    {"RCL SIN (i)", "45|23|24", "Indirect"},
    {"RCL g (i)", "45|43|24", "Recall Indirect Matrix element "},
    {"GTO (i)", "24", "Cosine"},
    {"STO . (i)", "44|24", "Indirect"},
    // I
    {"TAN", "25", "Tangent"},
    {"GTO I", "22|25", "Index label"},
    {"GSB I", "32|25", "Index label"},
    {"f I", "42|25", "Enter Complex mode"},
    {"f 4 I", "42|4|25", "with Index register"},
    {"f 5 I", "42|5|25", "Index register"},
    {"f 6 I", "42|6|25", "Index Register"},
    {"f 7 I", "42|7|25", "Index Register"},
    {"f 8 I", "42|8|25", "Index Register"},
    {"f 9 I", "42|9|25", "Index Register"},
    {"f GTO I", "42|22|25", "Tangent"},
    {"f SIN I", "42|23|25", "Index Register"},
    {"g I", "43|25", "Arc Tangent"},
    {"g 4 I", "43|4|25", "Index Register"},
    {"g 5 I", "43|5|25", "Index Register"},
    {"g 6 I", "43|6|25", "Index Register"},
    {"g GTO I", "43|22|25", "Tangent"},
    {"STO I", "44|25", "Index Register"},
    {"STO ÷ I", "44|10|25", "Index Register"},
    {"STO × I", "44|20|25", "Index Register"},
    {"STO − I", "44|30|25", "Index Register"},
    {"STO + I", "44|40|25", "Index Register"},
    {"RCL I", "45|25", "Index Register"},
    {"RCL ÷ I", "45|10|25", "Index Register"},
    {"RCL × I", "45|20|25", "Index Register"},
    {"RCL SIN I", "45|23|25", "Index Register"},
    {"RCL − I", "45|30|25", "Index Register"},
    {"RCL + I", "45|40|25", "Index Register"},
    {"STO g I", "25", "Tangent"},
    {"STO . I", "44|25", "Index Register"},
    // CHS, ×, SIN, EEX
    {"CHS", "16", "Change sign"},
    {"g CHS", "43|16", "Absolute value"},
    {"×", "20", "Times"},
    {"g ×", "43|20", "X equal 0 ?"},
    {"SIN", "23", "Sine"},
    {"g SIN", "43|23", "Arc Sine"},
    {"f GTO SIN", "42|22|23", "Sine"},
    {"g GTO SIN", "43|22|23", "Sine"},
    {"EEX", "26", "Exponent"},
    {"g EEX", "43|26", "number PI"},
    {"STO EEX", "44|26", "Result matrix"},
    {"RCL EEX", "45|26", "Result matrix"},
    // Third row
    {"−", "30", "Minus"},
    {"f −", "42|30", "Swap Real and Inmaginary"},
    {"R/S", "31", "Program Stop"},
    {"f R/S", "42|31", "Pause"},
    {"f GSB", "42|32", "Clear Statistics"},
    {"g GSB", "43|32", "Return"},
    {"R↓", "33", "Roll stack Down"},
    {"g R↓", "43|33", "Roll stack Up"},
    {"x⇄y", "34", "Swap X by Y"},
    {"f x⇄y", "42|34", "Clear Registers"},
    {"g x⇄y", "43|34", "Round"},
    {"g ←", "43|35", "Clear Display"},
    {"f ←", "", "PREFIX"},
    {"ENTER", "36", "Enter"},
    {"f ENTER", "42|36", "Random Number"},
    {"g ENTER", "43|36", "Last X"},
    {"STO ENTER", "44|36", "Store Seed"},
    {"RCL ENTER", "45|36", "Recall Seed"},
    // Fourth row
    {"+", "40", "Plus"},
    {"f +", "42|40", "Permutations"},
    {"g +", "43|40", "Combinations"},
    {"f STO", "42|44", "Fractional part"},
    {"g STO", "43|44", "Integer part"},
    {"f RCL", "", "User mode ON"},
    // Point and Σ+
    {".", "48", "point"},
    {"f .", "42|48", "Y Estimation"},
    {"g .", "43|48", "Standard deviation"},
    {"Σ+", "49", "Sum"},
    {"f Σ+", "42|49", "Linear regression"},
    {"g Σ+", "43|49", "Sum minus"},
    {"RCL Σ+", "45|49", "Sum"},
    {"STO Σ+", "49", "Sum"},
};
}  // namespace

// Runs each row from a new start and checks three results: the program lines with their pointer,
// the last spoken label, and the pending key state.
TEST_F(DispatchTest, ProgramModeStoresOneStepPerSequence) {
    for (const StepCase& c : kSteps) {
        Fresh();
        // Set again for each row before its keys are pressed, because the last column holds what
        // is heard with speech on.
        Settings_Vars::bSpeak = true;
        Program(c.keys);
        EXPECT_EQ(Line(1), c.step) << c.keys;
        EXPECT_EQ(Line(2), "") << c.keys;
        // The pointer follows the stored step: it goes from 0 to 1 with a step and stays at 0 when
        // nothing is stored.
        EXPECT_EQ(Calculator::prgLine, c.step.empty() ? 0 : 1) << c.keys;
        if (!c.lastSpoken.empty()) {
            // back() needs at least one element, so an empty list ends the whole test here, with
            // the rows that follow left unrun.
            ASSERT_FALSE(platform.spoken.empty()) << c.keys;
            // Labels spoken earlier in the sequence are not compared. For "STO ÷ 5" the text is
            // the label of ÷, since the closing digit adds none after it.
            EXPECT_EQ(platform.spoken.back(), c.lastSpoken) << c.keys;
        }
        // A completed step must leave no key pending, or the next key would be read as the
        // continuation of this one. Rows that store nothing make no claim about these two fields.
        if (!c.step.empty()) {
            EXPECT_EQ(Calculator::LastFn, "") << c.keys;
            EXPECT_EQ(Calculator::parVal, "") << c.keys;
        }
    }
}

// User mode exchanges the plain and the f meaning of a letter key: A alone gives 32|11, which
// takes f A in the other mode, and f A gives 11. The g meaning stays as it is. The mark U goes
// before plain STO and RCL steps with a letter or (i), but not before steps with arithmetic, with
// g or with I: "STO A" gives U|44|11, "STO + A" gives 44|40|11.
TEST_F(DispatchTest, UserModeSwapsTheLetterKeysAndStoresUserSteps) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"A", "32|11"},        {"f A", "11"},          {"g A", "43|11"},      {"STO A", "U|44|11"},
        {"RCL C", "U|45|13"},  {"STO + A", "44|40|11"}, {"STO (i)", "U|44|24"}, {"RCL (i)", "U|45|24"},
        {"STO ÷ (i)", "44|10|24"}, {"STO I", "44|25"},   {"STO g A", "44|43|11"},
    };
    for (const auto& [keys, step] : cases) {
        Fresh();
        // The mode has to be on before the keys are pressed, because it decides which step a
        // letter becomes and whether the step gets its U.
        Calculator::bUser = true;
        Program(keys);
        EXPECT_EQ(Line(1), step) << keys;
    }
}

// With printing on, storing a step adds one row to the tape. The row pairs the key names with the
// program line as displayed.
TEST_F(DispatchTest, StoredStepsGoOnTheTape) {
    Global_Variables::bPrint = true;
    Program("f 7 4");
    // The row is read by index below, so a tape of another length must stop the test first.
    ASSERT_EQ(tape.rows.size(), 1u);
    // The digit 7 after f appears under the name of its operation, FIX, while the closing 4 stays
    // a plain digit.
    EXPECT_EQ(tape.rows[0].first, "[ f ][FIX] 4");
    // Compared with the live display line and not with a fixed text, so this test doesn't depend
    // on how a step is laid out.
    EXPECT_EQ(tape.rows[0].second, Calculator::dspLine);
}

// Each sequence starts an operation that leaves 23 behind, abandons it, and keys another one that
// takes a number. If the 23 survived, a following 5 could be appended to it and the last part
// would become 235.
TEST_F(DispatchTest, ALeftoverParameterNeverJoinsTheNextNumber) {
    // SIN leaves "23" in the parameter for HYP, also under RCL DIM and DIM.
    const struct {
        // The first two keys open the abandoned operation and the rest is the one that must be
        // stored.
        const char* keys;
        // The abandoned keys leave no trace: the step holds only the second operation, with its
        // own digit.
        const char* step;
    } cases[] = {
        {"RCL SIN f 4 5", "42|4|5"},
        {"RCL SIN STO . 5", "44|.5"},
        {"f SIN GSB 3", "32|3"},
    };
    for (const auto& c : cases) {
        Fresh();
        Program(c.keys);
        EXPECT_EQ(Line(1), c.step) << c.keys;
    }
    // The same leftover is tried on an operation that collects several digits. GTO CHS builds a
    // line number from three digits, so the pointer is checked here and not a stored step.
    Fresh();
    Keys("f SIN GTO CHS 1 2 3");
    // Exactly 123: an extra 23 in front of the digits would give another target.
    EXPECT_EQ(Calculator::prgLine, 123);
}
