// How long one refresh of the memory view takes with a full memory: a
// 999-line program, a hundred registers and five 10 x 10 matrices, the view
// shown as the face refreshes it after every key, its repaint included.
// With --write-full-memory=FOLDER it writes that memory as the calculator's
// memory file in the data folder under FOLDER (taken as HOME), for the
// whole-program measurements (bench/face/measure_process.py quit).
#include <benchmark/benchmark.h>

#include <string>

#include <QApplication>
#include <QDir>

#include "io/DataFiles.h"
#include "app/MemoryFile.h"

#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramMemory.h"
#include "engine/Settings_Vars.h"
#include "panels/MemoryContainer.h"

namespace {
void FullMemory() {
    Calculator::ResetToLoad();
    Settings_Vars::ResetToLoad();
    Global_Variables::ResetToLoad();
    Settings_Vars::InitSettings();
    Calculator::InitMemory();
    const char* steps[] = {"42|21|11", "44|1", "36", "5", "22|11", "42|7|4", "U|44|11", "30", "43|32"};
    for (std::size_t n = 1; n < Calculator::PrgLst.size(); ++n) Calculator::SetPrgLine(n, steps[n % 9]);
    for (std::size_t n = 0; n < Calculator::Regs.size(); ++n)
        Calculator::Regs[n] = RegStruct::Real(1234.5678 * static_cast<double>(n) - 40000.0);
    for (const char* letter : {"A", "B", "C", "D", "E"}) {
        DblMatrix m(10, 10);
        for (std::size_t i = 0; i < m.v.size(); ++i) m.v[i] = 0.125 * static_cast<double>(i);
        Calculator::Matrix[letter] = m;
    }
    Calculator::resultMtx = "A";
}

struct ShownView {
    MemoryContainer view;
    explicit ShownView(int list) {
        FullMemory();
        view.resize(850, 300);
        view.show();
        view.Event_Open();
        view.UpdLayout();
        view.ChooseList(list);
        QApplication::processEvents();
    }
};

// A key that changes nothing the view shows (the common case).
void BM_RefreshUnchanged(benchmark::State& state) {
    ShownView shown(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        shown.view.UpdValues();
        QApplication::processEvents();  // and the repaint it asks for
    }
}
BENCHMARK(BM_RefreshUnchanged)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A key that changes X, one register and one program line.
void BM_RefreshAfterAStore(benchmark::State& state) {
    ShownView shown(0);
    double x = 0.0;
    for (auto _ : state) {
        x += 1.0;
        Calculator::Stk[1] = RegStruct::Real(x);
        Calculator::Regs[7] = RegStruct::Real(x);
        Calculator::SetPrgLine(500, (static_cast<long>(x) % 2) ? "44|7" : "45|7");
        shown.view.UpdValues();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RefreshAfterAStore)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (!arg.startsWith(QLatin1String("--write-full-memory="))) continue;
        FullMemory();
        const QString home = arg.section(QLatin1Char('='), 1);
        Global_Variables::AppFolder =
            DataFiles::MakeAppFolder(QDir(home).filePath(QStringLiteral(".local/share"))).toStdString();
        return !Global_Variables::AppFolder.empty() && MemoryFile::Write() ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
