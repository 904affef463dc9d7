// The face's speed, offscreen: a key press and release (digit and +) with
// the painting they cause, a rescale by one View step, and the first frame
// of a new face. Run: QT_QPA_PLATFORM=offscreen build/qx9facebench
#include <benchmark/benchmark.h>

#include <QApplication>

#include "dispatch/Dispatch.h"
#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "face/CalcContainer.h"

namespace {
void ResetCalculator() {
    Calculator::ResetToLoad();
    Settings_Vars::ResetToLoad();
    Global_Variables::ResetToLoad();
    Settings_Vars::InitSettings();
    Calculator::InitMemory();
}

// Whatever painting a change has asked for is done before the clock stops.
void Flush() { QCoreApplication::sendPostedEvents(); }

// A face shown at a scale, as the application shows it.
struct ShownFace {
    explicit ShownFace(double scale) {
        ResetCalculator();
        Global_Variables::scrScale = scale;
        face.resize(CalcContainer::Scaled(2400), CalcContainer::Scaled(1400));
        face.UpdateLayout();
        Global_Variables::objCalc = &face;
        Dispatch::SetHost(&face);
        face.show();
        face.UpdateDisplay();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    ~ShownFace() {
        Dispatch::SetHost(nullptr);
        Global_Variables::ResetToLoad();
    }
    void Key(int index) {
        Dispatch::kbdDown(index);
        Flush();
        Dispatch::kbdUp(index);
        Flush();
    }
    CalcContainer face;
};

constexpr int kSeven = 7, kPlus = 31, kEnter = 30;

void BM_KeyDigit(benchmark::State& state) {
    ShownFace shown(static_cast<double>(state.range(0)) / 100.0);
    int n = 0;
    for (auto _ : state) {
        shown.Key(kSeven);
        if (++n == 8) {  // keep the entry short
            state.PauseTiming();
            shown.Key(kEnter);
            n = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_KeyDigit)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_KeyPlus(benchmark::State& state) {
    ShownFace shown(static_cast<double>(state.range(0)) / 100.0);
    for (auto _ : state) {
        state.PauseTiming();
        shown.Key(kSeven);
        shown.Key(kEnter);
        state.ResumeTiming();
        shown.Key(kPlus);
    }
}
BENCHMARK(BM_KeyPlus)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

// One View step up and down (0.05); the argument is the start scale in %.
void BM_RescaleOneStep(benchmark::State& state) {
    const double from = static_cast<double>(state.range(0)) / 100.0;
    ShownFace shown(from);
    bool up = true;
    for (auto _ : state) {
        Global_Variables::scrScale = up ? from + 0.05 : from;
        shown.face.resize(CalcContainer::Scaled(2400), CalcContainer::Scaled(1400));
        shown.face.UpdateLayout();
        Flush();
        up = !up;
    }
}
BENCHMARK(BM_RescaleOneStep)->Arg(25)->Arg(30)->Arg(50)->Arg(95)->Unit(benchmark::kMillisecond);

// A new face, laid out, shown and painted once.
void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        ShownFace shown(0.3);
        benchmark::DoNotOptimize(shown.face.grab());
    }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
