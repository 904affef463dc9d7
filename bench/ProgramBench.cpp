// How fast stored programs run: steps per second of a counting loop and of
// a loop through all of program memory, and the time of one SOLVE and one
// ∫ from the keyboard.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Calculator.h"
#include "engine/EvalFn.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramMemory.h"
#include "engine/Settings_Vars.h"
#include "engine/StepDispatcher.h"

namespace {
void freshCalculator(const std::vector<std::string>& program) {
    Calculator::ResetToLoad();
    Settings_Vars::ResetToLoad();
    Global_Variables::ResetToLoad();
    Settings_Vars::InitSettings();
    Calculator::InitMemory();
    std::size_t line = 1;
    for (const auto& step : program) Calculator::SetPrgLine(line++, step);
}

// Runs the loaded program from line 1, one step an iteration.
void runSteps(benchmark::State& state) {
    Calculator::prgLine = 1;
    Calculator::bPrgRun = true;
    for (auto _ : state) {
        Calculator::ExecuteCommand();
        if (Global_Variables::bError) {
            state.SkipWithError("a step of the loop failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// LBL 1, ISG 0, GTO 1; when the counter passes 999: .999 STO 0, GTO 1.
void BM_CountingLoop(benchmark::State& state) {
    freshCalculator({"42|21|1", "42|6|0", "22|1", "48", "9", "9", "9", "44|0", "22|1"});
    Calculator::Regs[0] = RegStruct::Real(0.999);
    runSteps(state);
}
BENCHMARK(BM_CountingLoop);

// LBL 0, then 997 ordinary steps (digits, arithmetic, stack moves, STO and
// RCL), GTO 0 on the last line.
void BM_LongLoop(benchmark::State& state) {
    const std::vector<std::string> cycle = {"1", "40", "44|1", "34", "33", "45|1", "36", "43|35", "2", "20"};
    std::vector<std::string> program = {"42|21|0"};
    for (std::size_t i = 0; program.size() < 998; ++i) program.push_back(cycle[i % cycle.size()]);
    program.push_back("22|0");
    freshCalculator(program);
    runSteps(state);
}
BENCHMARK(BM_LongLoop);

// The time of a search per evaluation of its function. The count comes
// from one run on a copy of the function that first adds 1 to R9 (1,
// STO + 9, R↓ leave x in X as it was).
void perEvaluation(benchmark::State& state, std::vector<std::string> program, void (*search)()) {
    program.insert(program.begin() + 1, {"1", "44|40|9", "33"});
    freshCalculator(program);
    search();
    const double evaluations = Calculator::Regs[9].re;
    state.counters["evaluations"] = evaluations;
    state.counters["per evaluation"] = benchmark::Counter(
        evaluations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const std::vector<std::string> kSquareMinusTwo = {"42|21|11", "43|11", "2", "30", "43|32"};
const std::vector<std::string> kExp = {"42|21|11", "12", "43|32"};

// SOLVE x² − 2 from the estimates 1 and 2.
void solveFromOneAndTwo() {
    Calculator::Stk[2] = RegStruct::Real(1.0);
    Calculator::Stk[1] = RegStruct::Real(2.0);
    Calculator::parVal = "11";
    Calculator::Key4210();
    Global_Variables::bError = false;  // in case a search ever ends with an error
}

void BM_SolveSquareMinusTwo(benchmark::State& state) {
    perEvaluation(state, kSquareMinusTwo, solveFromOneAndTwo);
    freshCalculator(kSquareMinusTwo);
    for (auto _ : state) solveFromOneAndTwo();
}
BENCHMARK(BM_SolveSquareMinusTwo)->Unit(benchmark::kMicrosecond);

// ∫ eˣ over 0..1 at FIX 4.
void integrateFromZeroToOne() {
    Settings_Vars::fixMode = "FIX";
    Settings_Vars::nDecs = 4;
    Calculator::Stk[2] = RegStruct::Real(0.0);
    Calculator::Stk[1] = RegStruct::Real(1.0);
    Calculator::parVal = "11";
    Calculator::Key4220();
}

void BM_IntegrateExp(benchmark::State& state) {
    perEvaluation(state, kExp, integrateFromZeroToOne);
    freshCalculator(kExp);
    for (auto _ : state) {
        integrateFromZeroToOne();
        if (Global_Variables::bError) {
            state.SkipWithError("the integration failed");
            break;
        }
    }
}
BENCHMARK(BM_IntegrateExp)->Unit(benchmark::kMicrosecond);
}  // namespace
