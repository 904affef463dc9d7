// What a fast program run costs in the window: LBL A, DSE 0, GTO A, 7, RTN
// with R0 = 1,000,000 (three million steps), started with R/S on the face
// of the whole application off-screen, through the real run timer, until
// the timer has stopped and the display shows the result. The time is the
// process's CPU time; "step" is the CPU time of one step. The same program
// run straight by the engine, and bench/ProgramBench.cpp's counting loop
// in the engine benchmark, are what it compares with.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include "app/App.h"
#include "app/DesktopWiring.h"
#include "dispatch/Dispatch.h"
#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramMemory.h"
#include "engine/Settings_Vars.h"
#include "engine/StepDispatcher.h"
#include "face/CalcContainer.h"

namespace {
constexpr double kLoops = 1'000'000;
constexpr double kSteps = 3 * kLoops + 2;  // the loop's three steps, then 7 and RTN

void LoadProgram() {
    Calculator::ClearPrgLst();
    const std::vector<std::string> program = {"42|21|11", "42|5|0", "22|11", "7", "43|32"};
    std::size_t line = 1;
    for (const auto& step : program) Calculator::SetPrgLine(line++, step);
}

// Ready for R/S at the top of the program.
void Rearm() {
    Calculator::Regs[0] = RegStruct::Real(kLoops);
    Calculator::prgLine = 0;
    Global_Variables::bError = false;
}

int KeyIndexOf(int code) {
    for (int i = 0; i < 39; ++i)
        if (Dispatch::KeyCode(i) == code) return i;
    return -1;
}

// The application as the program starts it, on an empty data folder, with
// FAST on and the paper tape and the memory view shown or hidden.
struct Window {
    QTemporaryDir folder;
    App app;
    Window() {
        DesktopWiring::Install(app);
        app.Event_Open(folder.path());
        Settings_Vars::bFast = true;
        LoadProgram();
        QApplication::processEvents();
    }
    ~Window() { DesktopWiring::Uninstall(); }
    void ShowPanels(bool shown) {
        if (Global_Variables::bWinTape != shown) app._mViewTape_Action();
        if (Global_Variables::bWinMem != shown) app._mViewMem_Action();
        QApplication::processEvents();
    }
};
std::optional<Window> window;

void BM_FastRunInTheWindow(benchmark::State& state) {
    window->ShowPanels(state.range(0) != 0);
    const int runStop = KeyIndexOf(31);
    CalcContainer* face = CalcContainer::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        Rearm();
        QApplication::processEvents();
        state.ResumeTiming();
        Dispatch::kbdDown(runStop);
        Dispatch::kbdUp(runStop);
        while (face->RSTimer()->isActive()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (Global_Variables::bError || Calculator::Stk[1].re != 7.0) state.SkipWithError("the run did not end with 7");
    state.counters["step"] = benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_FastRunInTheWindow)->ArgName("panels")->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The same run by the engine alone, one step after another.
void BM_FastRunInTheEngine(benchmark::State& state) {
    window->ShowPanels(false);
    for (auto _ : state) {
        state.PauseTiming();
        Rearm();
        state.ResumeTiming();
        Calculator::bPrgRun = true;
        while (Calculator::bPrgRun) Calculator::ExecuteCommand();
    }
    if (Global_Variables::bError || Calculator::Stk[1].re != 7.0) state.SkipWithError("the run did not end with 7");
    state.counters["step"] = benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_FastRunInTheEngine)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("NorvikSoftware"));
    QApplication::setApplicationName(QStringLiteral("Norvik-QX9 Scientific Calculator"));
    benchmark::Initialize(&argc, argv);
    window.emplace();
    benchmark::RunSpecifiedBenchmarks();
    window.reset();
    benchmark::Shutdown();
    return 0;
}
