// Random programs run with and without what is kept between steps (the
// label index, the decoded lines, the display line left unbuilt): every
// cell, flag, message, display line and tape row must come out the same.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Calculator.h"
#include "engine/EvalFn.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramMemory.h"
#include "engine/Settings_Vars.h"
#include "engine/StepDispatcher.h"
#include "engine/StopRequest.h"
#include "tests/programs/RandomDraws.h"
#include "tests/programs/StepKinds.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/ProgramRunner.h"

using namespace Calculator;

namespace {
// Programs that loop: labels and branches to them are frequent, and so are
// steps that change X, the settings and flag 9 between them.
class Generator : public RandomDraws {
public:
    explicit Generator(unsigned seed) : RandomDraws(seed, 9.9999999999e99) {}

    // One draw from 0 to 99 picks the kind of step, and the limits below are cumulative: 48 up to
    // 56 gives a branch, 8 in 100. What is left from 92 up comes from the odd steps.
    std::string Step() {
        static const std::vector<std::string> labels = {"0", "1", "2", "11", ".5"};
        // Display formats and flag steps. A remembered display line or decoded step must still
        // follow these when they run between two passes of a loop.
        static const std::vector<std::string> settings = {"42|7|2", "42|8|3", "42|9|1", "42|7|9", "43|4|9",
                                                           "43|5|9", "43|6|9", "43|4|8", "43|5|8"};
        // Steps that fail or end something: "1|2|3|4" is refused with the pointer left on its
        // line, and "" is an empty line, which returns from a subroutine or ends the run.
        static const std::vector<std::string> odd = {"99", "42|99", "1|2|3|4", "abc", "", "22|7", "44|100"};
        const int kind = Int(0, 99);
        if (kind < 25) return Pick(StepKinds::kOneField);
        if (kind < 40) return Pick(StepKinds::kShifted);
        if (kind < 48) return "42|21|" + Pick(labels);
        // Int(0, 3) is zero one time in four, so GTO is drawn about three times as often as GSB.
        if (kind < 56) return (Int(0, 3) ? "22|" : "32|") + Pick(labels);
        if (kind < 64) return (Int(0, 1) ? "44|" : "45|") + Pick(StepKinds::kRegisters);
        if (kind < 72) return Pick(settings);
        if (kind < 76) return "42|31";  // PSE
        if (kind < 92) {
            const StepKinds::Head& h = Pick(StepKinds::kHeads);
            return std::string(h.head) + "|" + Pick(*h.params);
        }
        return Pick(odd);
    }
};

// The parts are written as bit patterns, not as decimals: 0.0 and -0.0 then differ, two equal NaN
// patterns match, and a change in the last bit shows.
std::string Cell(const RegStruct& r) {
    std::ostringstream out;
    out << r.tag() << '|' << std::bit_cast<std::uint64_t>(r.re) << '|' << std::bit_cast<std::uint64_t>(r.im);
    return out.str();
}

// Everything a run leaves that a user or a later step can see.
std::vector<std::string> State() {
    std::vector<std::string> s;
    for (const auto& c : Stk) s.push_back(Cell(c));
    for (const auto& c : Regs) s.push_back(Cell(c));
    s.push_back(Cell(IdxReg));
    for (bool f : bFlag) s.push_back(f ? "1" : "0");
    for (const auto& [letter, m] : Matrix) {
        std::string text = letter + ":" + std::to_string(m.rows) + "x" + std::to_string(m.cols);
        for (double v : m.v) text += "," + std::to_string(std::bit_cast<std::uint64_t>(v));
        s.push_back(text);
    }
    s.push_back("line " + std::to_string(prgLine));
    for (auto r : GsbRtn) s.push_back("rtn " + std::to_string(r));
    // Run() clears bPrgRun before it takes the state of a program run, so this flag can only tell
    // runs apart on the keyboard path.
    s.push_back("edit " + std::to_string(bEdit) + editNum + " lift " + std::to_string(bLift) + " last " + LastFn +
                " par " + parVal + " run " + std::to_string(bPrgRun));
    // The texts are recorded even when bError is false, so a stale title or message left by one
    // run and not the other counts as a difference.
    s.push_back("error " + std::to_string(Global_Variables::bError) + " " + Global_Variables::errTitle + " / " +
                Global_Variables::errMsg);
    s.push_back("settings " + Settings_Vars::fixMode + std::to_string(Settings_Vars::nDecs) + " " +
                std::to_string(Settings_Vars::nDigits) + " " + Settings_Vars::decSep + Settings_Vars::thSep + " " +
                Global_Variables::angMode);
    return s;
}

struct Outcome {
    std::vector<std::string> state;
    // Stays empty unless Run() is told to read every step, so it is compared only between two such
    // runs.
    std::vector<std::string> lines;  // the display line after every step, when read
    std::vector<std::string> pauses;
    std::vector<std::string> errors;
    std::vector<std::pair<std::string, std::string>> rows;
    std::string lastLine;
};

class CacheEquivalenceTest : public CoreTest {
protected:
    ImpatientPlatform impatient;

    struct Setup {
        unsigned seed;
        // Run() does not read this field. It takes its own print argument, which lets one setup
        // run both with and without printing.
        bool print;
        std::string decSep, thSep;
    };

    // One run of the program from a fresh calculator; the same setup gives
    // the same start every time.
    Outcome Run(const std::vector<std::string>& program, const Setup& setup, bool caches, bool readEveryStep,
                bool print, void (*keyboard)() = nullptr) {
        ResetCore();
        Global_Variables::objCalc = &face;
        Global_Variables::objTape = &tape;
        Global_Variables::objPlatform = &impatient;
        tape.rows.clear();
        // Start values come from a generator of their own, seeded by the setup. The order of the
        // draws below is part of the start: moving one changes the values after it.
        Generator values(setup.seed);
        EnterProgram(program);
        for (int i = 1; i <= 4; ++i) Stk[static_cast<std::size_t>(i)] = RegStruct::Real(values.Value());
        for (int r = 0; r < 10; ++r) Regs[static_cast<std::size_t>(r)] = RegStruct::Real(values.Value());
        IdxReg = RegStruct::Real(values.Value());
        bFlag[8] = values.Int(0, 5) == 0;
        Settings_Vars::decSep = setup.decSep;
        Settings_Vars::thSep = setup.thSep;
        Global_Variables::bPrint = print;
        // Switched after the program is stored. Both ways out of Run() set it back to true, so the
        // next run again stores its program with caches on.
        bPrgCaches = caches;

        Outcome out;
        if (keyboard) {
            // A search from the keyboard: its function runs as a program
            // does, but no run is on.
            parVal = "11";
            keyboard();
            out.lastLine = dspLine;
            out.state = State();
            out.rows = tape.rows;
            bPrgCaches = true;
            return out;
        }
        prgLine = 1;
        bPrgRun = true;
        std::int64_t before = -1;
        // Generated programs may loop for ever, so the count bounds them. 1500 steps still let a
        // straight pass through 999 lines reach the branch back and go on into a second pass.
        for (std::int64_t steps = 0; steps < 1500; ++steps) {
            // Checked ahead of the next step, which could change the line the pause showed, and
            // ahead of the exit below, so a pause on a step that ends the run is still noted.
            if (bPause) {
                out.pauses.push_back(dspLine);
                bPause = false;
            }
            if (Global_Variables::bError) {
                // As a user would: note the message, then run on past the
                // step that failed.
                out.errors.push_back(Global_Variables::errTitle + " / " + Global_Variables::errMsg);
                if (out.errors.size() > 20) break;
                // The dispatcher does not clear the flag itself; left set, it would log the same
                // failure again after each later step.
                Global_Variables::bError = false;
                bPrgRun = true;
                if (prgLine == before) ++prgLine;
            }
            if (!bPrgRun || prgLine > kLastProgramLine || prgLine < 0) break;
            before = prgLine;
            ExecuteCommand();
            if (readEveryStep) out.lines.push_back(dspLine);
        }
        bPrgRun = false;
        // Read before State(), so that whatever is set by making the line is already in the state
        // compared.
        out.lastLine = dspLine;
        out.state = State();
        out.rows = tape.rows;
        bPrgCaches = true;
        return out;
    }
};

TEST_F(CacheEquivalenceTest, RandomProgramsRunTheSameWithAndWithoutKeptSteps) {
    Generator gen(20261226);
    // Only the separators matter here; seed and print are placeholders, drawn anew for each
    // program.
    const Setup separators[] = {{0, false, ".", ","}, {0, false, ",", "."}, {0, false, ".", ""}};
    for (int p = 0; p < 600; ++p) {
        std::vector<std::string> program;
        const int length = gen.Int(2, 40);
        for (int i = 0; i < length; ++i) program.push_back(gen.Step());
        // Now and then a program runs all through memory to a branch back.
        if (p % 50 == 0) {
            program.insert(program.begin(), "42|21|0");
            while (program.size() < 998) program.push_back(gen.Step());
            program.push_back("22|0");
        }
        Setup setup = separators[p % 3];
        setup.seed = static_cast<unsigned>(gen.Int(0, 1 << 30));
        setup.print = gen.Int(0, 1) == 1;

        std::string where = "program " + std::to_string(p) + ":";
        for (const auto& s : program) where += " " + s;
        SCOPED_TRACE(where);

        // The reference for the four comparisons: no caches, and the display line read after each
        // step.
        const Outcome plain = Run(program, setup, false, true, setup.print);
        const Outcome kept = Run(program, setup, true, true, setup.print);
        EXPECT_EQ(kept.state, plain.state);
        EXPECT_EQ(kept.lines, plain.lines);
        EXPECT_EQ(kept.pauses, plain.pauses);
        EXPECT_EQ(kept.errors, plain.errors);
        EXPECT_EQ(kept.rows, plain.rows);
        EXPECT_EQ(kept.lastLine, plain.lastLine);

        // The display line read only when the run pauses and ends.
        const Outcome unread = Run(program, setup, true, false, setup.print);
        EXPECT_EQ(unread.state, plain.state);
        EXPECT_EQ(unread.pauses, plain.pauses);
        EXPECT_EQ(unread.errors, plain.errors);
        EXPECT_EQ(unread.rows, plain.rows);
        EXPECT_EQ(unread.lastLine, plain.lastLine);

        // Rows left unbuilt change nothing else.
        const Outcome unprinted = Run(program, setup, true, false, !setup.print);
        EXPECT_EQ(unprinted.state, plain.state);
        EXPECT_EQ(unprinted.pauses, plain.pauses);
        EXPECT_EQ(unprinted.errors, plain.errors);
        EXPECT_EQ(unprinted.lastLine, plain.lastLine);
        // EXPECT failures do not end the loop, so it stops here after the first program that
        // differs, keeping its trace easy to find.
        if (::testing::Test::HasFailure()) break;
    }
}

TEST_F(CacheEquivalenceTest, SearchesFromTheKeyboardRunTheSameWithAndWithoutKeptSteps) {
    Generator gen(7);
    for (int p = 0; p < 80; ++p) {
        // The label matches the "11" that Run() puts in parVal, and the closing RTN gives the
        // searched function a normal end.
        std::vector<std::string> program = {"42|21|11"};
        const int length = gen.Int(1, 12);
        for (int i = 0; i < length; ++i) program.push_back(gen.Step());
        program.push_back("43|32");
        Setup setup{static_cast<unsigned>(gen.Int(0, 1 << 30)), gen.Int(0, 1) == 1, ".", ","};
        std::string where = "program " + std::to_string(p) + ":";
        for (const auto& s : program) where += " " + s;
        SCOPED_TRACE(where);
        // SOLVE and the integral each start from a fresh Run() of the same program and setup, so
        // the first search leaves nothing for the second.
        for (void (*search)() : {Key4210, Key4220}) {
            const Outcome plain = Run(program, setup, false, false, setup.print, search);
            const Outcome kept = Run(program, setup, true, false, setup.print, search);
            EXPECT_EQ(kept.state, plain.state);
            EXPECT_EQ(kept.rows, plain.rows);
            EXPECT_EQ(kept.lastLine, plain.lastLine);
        }
        if (::testing::Test::HasFailure()) break;
    }
}
}  // namespace
