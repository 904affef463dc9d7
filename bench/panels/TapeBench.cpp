// What a full tape costs (100,000 rows read from the tape file, the panel
// shown): reading and showing it, printing one row on it against printing on
// a short tape, and how resident memory changes over a long traced run at
// the cap (rss_growth_MB, from the full tape as read to the end of the run).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "engine/Global_Variables.h"
#include "panels/TapeContainer.h"

namespace {
double RssMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

std::string Value(int n) {
    return "+" + std::to_string(n % 9973) + "." + std::to_string(1000 + n % 9000);
}

// The panel shown with a tape of `rows` rows read from its file.
struct FullTape {
    QTemporaryDir dir;
    TapeContainer tape;
    explicit FullTape(int rows = TapeContainer::kMaxRows) {
        Global_Variables::AppFolder = dir.path().toStdString();
        QFile file(dir.filePath("PaperData.txt"));
        if (!file.open(QIODevice::WriteOnly)) return;
        for (int n = 0; n < rows; ++n) file.write(("[ √x ] =\t" + Value(n) + "\n").c_str());
        file.close();
        tape.resize(250, 500);
        tape.show();
        tape.Event_Open();
        QApplication::processEvents();
    }
    ~FullTape() { Global_Variables::AppFolder.clear(); }  // nothing written at the end
};

// The part of the start-up that a full tape adds: reading it and showing it.
void BM_OpenAFullTape(benchmark::State& state) {
    FullTape full;
    for (auto _ : state) {
        full.tape.Event_Open();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenAFullTape)->Unit(benchmark::kMillisecond);

// One row printed on a tape of range(0) rows, the list repainted after every
// range(1) rows (1: a key pressed with the tape shown; 100: a traced program
// running). A short tape is read again whenever it has grown by 100 rows; a
// full one stays full by itself.
void BM_PrintOnATape(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const int repaintEvery = static_cast<int>(state.range(1));
    FullTape tape(rows);
    int n = 0;
    for (auto _ : state) {
        tape.tape.PrintKey("[ ENTER ]", Value(n++));
        if (n % repaintEvery == 0) QApplication::processEvents();  // and the repaint it asks for
        if (rows < TapeContainer::kMaxRows && tape.tape.rowCount() >= rows + 100) {
            state.PauseTiming();
            tape.tape.Event_Open();
            QApplication::processEvents();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PrintOnATape)
    ->ArgsProduct({{10, TapeContainer::kMaxRows}, {1, 100}})
    ->ArgNames({"rows", "repaint_every"})
    ->Unit(benchmark::kMicrosecond);

// A traced program printing fast: the list repaints now and then, not after
// every row.
void BM_LongRunAtTheCap(benchmark::State& state) {
    for (auto _ : state) {
        FullTape full;
        const double before = RssMb();
        for (int n = 0; n < state.range(0); ++n) {
            full.tape.PrintKey("[ R/S ]", Value(n));
            if (n % 100 == 0) QApplication::processEvents();
        }
        QApplication::processEvents();
        state.counters["rss_growth_MB"] = RssMb() - before;
        state.counters["rss_end_MB"] = RssMb();
    }
}
BENCHMARK(BM_LongRunAtTheCap)->Arg(300000)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
