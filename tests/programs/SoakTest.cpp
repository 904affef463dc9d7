// Thousands of random programs, mixing every kind of step with malformed
// ones, each under a step bound: nothing may crash, hang or leave the
// calculator's state out of shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "engine/StepDispatcher.h"
#include "engine/StopRequest.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/ProgramRunner.h"
#include "tests/programs/RandomDraws.h"
#include "tests/programs/StepKinds.h"

using namespace Calculator;

namespace {
const std::vector<std::string> kMalformed = {
    "", "|", "|||", "1|2|3|4", "42|21|11|", "99", "-1", "1e400", "nan", "inf", "abc", "42",
    "42|99", "43|31", "42|33", "21", "35", "41", "7|1", "99|1|2", "42|50|1", "44|26|1",
    "U|40|11", "22|", "32|", "44|", "45|", "U|44|", "42|7|999999999999", "42|7|-3", "44|-1",
    "45|1e999", "44|100", "45|99", "22|99", "32|-5", "42|16|77", "42|23|99", "43|4|12",
    "42|21|", "→|∫|Σ", "\xff\xfe", std::string(300, '9'), std::string(200, '|'), "42|10|",
    "42|20|99", "44|.", "45|.x", "U|45|0", "43|30|x"};

class Generator : public RandomDraws {
public:
    explicit Generator(unsigned seed) : RandomDraws(seed, 1e300) {}

    std::string Step() {
        const int kind = Int(0, 99);
        if (kind < 30) return Pick(StepKinds::kOneField);
        if (kind < 50) return Pick(StepKinds::kShifted);
        if (kind < 58) return (Int(0, 1) ? "22|" : "32|") + Pick(StepKinds::kLabels);
        if (kind < 66) return (Int(0, 1) ? "44|" : "45|") + Pick(StepKinds::kRegisters);
        if (kind < 90) {
            const StepKinds::Head& h = Pick(StepKinds::kHeads);
            return std::string(h.head) + "|" + Pick(*h.params);
        }
        return Pick(kMalformed);
    }
};

void expectInvariants(const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(Stk.size(), 5u);
    EXPECT_EQ(Regs.size(), 100u);
    EXPECT_EQ(bFlag.size(), 10u);
    EXPECT_EQ(PrgLst.size(), 1000u);
    EXPECT_GE(prgLine, -1);
    EXPECT_LE(prgLine, 999);
    EXPECT_FALSE(SearchActive());
    EXPECT_GE(Settings_Vars::nDecs, 0);
    EXPECT_LE(Settings_Vars::nDecs, 15);
    for (const auto& [letter, m] : Matrix) {
        EXPECT_TRUE(letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'E') << letter;
        EXPECT_LE(m.rows * m.cols, 100u);
    }
}
}  // namespace

class SoakTest : public CoreTest {};

TEST_F(SoakTest, RandomProgramsKeepTheCalculatorSound) {
    ImpatientPlatform impatient;
    Generator gen(20261221);
    constexpr int kPrograms = 3000;
    constexpr std::int64_t kStepBound = 400;
    for (int p = 0; p < kPrograms; ++p) {
        ResetCore();
        Global_Variables::objCalc = &face;
        Global_Variables::objTape = &tape;
        Global_Variables::objPlatform = &impatient;
        tape.rows.clear();
        face.numbers.clear();
        face.visibility.clear();

        const int length = gen.Int(1, 40);
        std::vector<std::string> program;
        for (int i = 0; i < length; ++i) program.push_back(gen.Step());
        EnterProgram(program);
        for (int i = 1; i <= 4; ++i) Stk[static_cast<std::size_t>(i)] = RegStruct::Real(gen.Value());
        for (int r = 0; r < 10; ++r) Regs[static_cast<std::size_t>(r)] = RegStruct::Real(gen.Value());
        IdxReg = RegStruct::Real(gen.Value());
        Global_Variables::bPrint = gen.Int(0, 1) == 1;
        bFlag[8] = gen.Int(0, 7) == 0;  // complex mode now and then

        std::string where = "program " + std::to_string(p) + ":";
        for (const auto& s : program) where += " " + s;

        if (p % 2 == 0) {
            // The face's run timer; after an error the user starts it again.
            for (int restart = 0; restart < 4; ++restart) {
                Global_Variables::bError = false;
                RunFromLine(prgLine < 0 ? 0 : prgLine, kStepBound);
            }
        } else {
            // Single steps from the keyboard, errors shown and passed over.
            for (std::int64_t i = 0; i < kStepBound; ++i) {
                ExecuteCommand();
                Global_Variables::bError = false;
                if (prgLine < 0) prgLine = 0;
            }
        }
        // A skip on the last line leaves the pointer past it until the next
        // step, which treats that as the end of program memory.
        if (prgLine > 999) ExecuteCommand();
        expectInvariants(where);
        if (::testing::Test::HasFailure()) break;
    }
}
