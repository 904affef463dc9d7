// The face's speed, offscreen: a key press and release (digit and +) with
// the painting they cause, the display line's reduction, a rescale by one View step, a resize drag, and
// the first frame of a new face. Run: QT_QPA_PLATFORM=offscreen build/qx9facebench
// (or with --grabs=FOLDER to save pictures of the face for comparing).
// The pictures are drawn on several threads while the main thread waits, so
// every figure is wall-clock time.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include "dispatch/Dispatch.h"
#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "face/CalcContainer.h"
#include "face/DisplayReduction.h"
#include "face/DisplayRender.h"
#include "face/Resources.h"

namespace {
// Until no picture is still being drawn, its news handled.
void WaitForPictures() {
    while (!Resources::PendingRasters().isEmpty()) {
        QThread::msleep(1);
        QCoreApplication::processEvents();
    }
}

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
BENCHMARK(BM_KeyDigit)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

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
BENCHMARK(BM_KeyPlus)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The display line reduced to the display's size, for each line of typing
// a number and for two results: the whole line reduced (second argument
// 0) or assembled from its glyphs' kept reductions (1); the first argument
// is the scale in % (above 100: a high-density screen's device pixels), the
// third the digit count. Process CPU time, since Qt reduces a whole line on
// its own threads.
void BM_DisplayLine(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0)) / 100.0;
    const std::int64_t nDigits = state.range(2);
    const QSize size(static_cast<int>(std::lround(static_cast<double>(nDigits * 100 + 160) * scale)),
                     static_cast<int>(std::lround(160 * scale)));
    const std::string lines[] = {" 1",        " 12",        " 12.",     " 12.3",     " 12.34",  " 12.345",
                                 " 12.3456",  " 12.34567",  " 0.0000",  "-1.234567-89", " 3.1416", "Error 0"};
    DisplayRender::Reducer reducer;
    for (auto _ : state)
        for (const std::string& line : lines)
            benchmark::DoNotOptimize(state.range(1) ? reducer.Reduced(line, nDigits, size)
                                                    : DisplayRender::Render(line, nDigits).scaled(
                                                          size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    state.SetItemsProcessed(state.iterations() * std::size(lines));
    state.counters["kept_MB"] = static_cast<double>(reducer.KeptBytes()) / (1 << 20);
}
BENCHMARK(BM_DisplayLine)
    ->ArgsProduct({{30, 100, 150, 200}, {0, 1}, {10, 16}})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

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
BENCHMARK(BM_RescaleOneStep)->Arg(25)->Arg(30)->Arg(50)->Arg(95)->Unit(benchmark::kMillisecond)->UseRealTime();

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The seconds this thread has run and has waited, runnable, for a
// processor (the machine may be busy with other work). The run time is the
// thread's CPU clock: the run time in schedstat is brought up to date only
// at the scheduler's ticks and switches, so it lags by up to a tick while
// the thread runs. The wait for a processor is counted when the thread gets
// one, so it is up to date whenever the thread reads it.
double RunAndQueued() {
    std::ifstream stat("/proc/thread-self/schedstat");
    double run = 0, queued = 0;
    stat >> run >> queued;
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9 + queued * 1e-9;
}

// A resize drag: 20 steps of 0.01 from the scale (in %), each laid out and
// painted, as the window's resize steps are. The counters give the longest
// step and the longest time the GUI thread was kept off the processor in a
// step (wall time less the time it ran or waited for a processor): waits
// for other threads, the pictures' ones above all.
void BM_ResizeDrag(benchmark::State& state) {
    const double from = static_cast<double>(state.range(0)) / 100.0;
    ShownFace shown(from);
    double longest = 0, blocked = 0;
    for (auto _ : state) {
        for (int step = 1; step <= 20; ++step) {
            const double wall = Now(), ran = RunAndQueued();
            Global_Variables::scrScale = from + 0.01 * step;
            shown.face.resize(CalcContainer::Scaled(2400), CalcContainer::Scaled(1400));
            shown.face.UpdateLayout();
            shown.face.repaint();  // the frame of this step, painted now
            const double w = Now() - wall, c = RunAndQueued() - ran;
            longest = std::max(longest, w);
            blocked = std::max(blocked, w - c);
        }
        state.PauseTiming();
        Global_Variables::scrScale = from;  // back, with its keyboard drawn
        shown.face.resize(CalcContainer::Scaled(2400), CalcContainer::Scaled(1400));
        shown.face.UpdateLayout();
        WaitForPictures();
        state.ResumeTiming();
    }
    state.counters["longest_step_ms"] = longest * 1000;
    state.counters["longest_blocked_ms"] = blocked * 1000;
}
BENCHMARK(BM_ResizeDrag)->Arg(25)->Arg(30)->Arg(50)->Arg(80)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// Drawing a keyboard picture at the size of a new scale (in %).
void BM_KeyboardPicture(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0)) / 100.0;
    bool other = false;
    for (auto _ : state) {
        const double s = other ? scale - 0.05 : scale;
        const QSize size(static_cast<int>(2400 * s), static_cast<int>(960 * s));
        benchmark::DoNotOptimize(Resources::PictureAt(QStringLiteral("KxNxN"), size).constBits());
        other = !other;
    }
}
BENCHMARK(BM_KeyboardPicture)->Arg(30)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// A new face, laid out, shown and painted once.
void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        ShownFace shown(0.3);
        benchmark::DoNotOptimize(shown.face.grab());
    }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
// The same with nothing loaded yet: run it alone (--benchmark_filter=Cold).
BENCHMARK(BM_FirstFrame)->Name("BM_FirstFrameCold")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Saves grabs of the face at several scales and states into a folder, to
// compare the looks of two builds (ImageMagick: compare -metric AE -fuzz).
void SaveGrabs(const QString& folder) {
    for (double s : {0.25, 0.3, 0.35, 0.5, 0.75, 1.0}) {
        ShownFace shown(s);
        struct Look {
            const char* name;
            std::string lastFn;
            bool user;
            int down;
        };
        for (const Look& look : {Look{"plain", "", false, -1}, Look{"f", "42", false, -1}, Look{"g", "43", false, -1},
                                 Look{"userf", "42", true, -1}, Look{"down", "", false, 20},
                                 Look{"userg", "43", true, 30}}) {
            Calculator::LastFn = look.lastFn;
            Calculator::bUser = look.user;
            Calculator::lblSeq = look.lastFn == "42" ? "STO _" : "";
            shown.face.UpdateDisplay();
            if (look.down >= 0) shown.face.SetKeyDown(look.down, true);
            shown.face.RedrawKeyboard();
            Flush();
            // No picture stands in for one still being drawn.
            WaitForPictures();
            shown.face.grab().save(QStringLiteral("%1/%2-%3.png").arg(folder).arg(s).arg(QLatin1String(look.name)));
            if (look.down >= 0) shown.face.SetKeyDown(look.down, false);
        }
        // The window as a resize drag to this scale leaves it, from the
        // backing store: painted through the regions the window repaints.
        Calculator::LastFn.clear();
        Calculator::bUser = false;
        Calculator::lblSeq.clear();
        shown.face.UpdateDisplay();
        for (int step = 5; step >= 0; --step) {
            Global_Variables::scrScale = s - 0.01 * step;
            shown.face.resize(CalcContainer::Scaled(2400), CalcContainer::Scaled(1400));
            shown.face.UpdateLayout();
            shown.face.repaint();
        }
        WaitForPictures();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        shown.face.screen()->grabWindow(shown.face.winId()).save(QStringLiteral("%1/%2-dragged.png").arg(folder).arg(s));
    }
}

// The yardstick of a key press in measure_process.py: a plain window with
// a label where the calculator has its display (at scale 0.3), showing
// the keys typed, BackSpace taking the last one away.
class TypedLabel : public QWidget {
public:
    TypedLabel() : label_(this) { label_.setGeometry(27, 36, 348, 48); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString text = label_.text();
        label_.setText(event->key() == Qt::Key_Backspace ? text.chopped(std::min<qsizetype>(1, text.size()))
                                                         : text + event->text());
    }

private:
    QLabel label_;
};

// Shows the yardstick at the size "WxH" in the middle of the screen, as
// the calculator's window opens, until it is closed.
int ShowCentred(QWidget& window, const QString& size) {
    const QStringList wh = size.split(QLatin1Char('x'));
    window.resize(wh.value(0).toInt(), wh.value(1).toInt());
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
}  // namespace

// With --grabs=FOLDER, saves the grabs instead of measuring; with
// --bare-window=WxH or --bare-label=WxH, shows a plain window or a label
// that shows the keys typed (bench/face/measure_process.py).
int main(int argc, char** argv) {
    const bool onScreen = argc > 1 && (QByteArray(argv[1]).startsWith("--bare-window=") ||
                                       QByteArray(argv[1]).startsWith("--bare-label="));
    if (!onScreen && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--grabs="))) {
            SaveGrabs(arg.mid(8));
            return 0;
        }
        if (arg.startsWith(QLatin1String("--bare-window="))) {
            QWidget window;  // the yardstick of the first frame
            return ShowCentred(window, arg.mid(14));
        }
        if (arg.startsWith(QLatin1String("--bare-label="))) {
            TypedLabel label;
            return ShowCentred(label, arg.mid(13));
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
