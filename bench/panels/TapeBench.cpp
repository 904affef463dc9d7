// What a full tape costs (100,000 rows read from the tape file, the panel
// shown): reading and showing it, printing one row with its repaint, and how resident
// memory changes over a long traced run at the cap (rss_growth_MB, from the
// full tape as read to the end of the run).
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

struct FullTape {
    QTemporaryDir dir;
    TapeContainer tape;
    FullTape() {
        Global_Variables::AppFolder = dir.path().toStdString();
        QFile file(dir.filePath("PaperData.txt"));
        if (!file.open(QIODevice::WriteOnly)) return;
        for (int n = 0; n < TapeContainer::kMaxRows; ++n) file.write(("[ √x ] =\t" + Value(n) + "\n").c_str());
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

void BM_PrintOnAFullTape(benchmark::State& state) {
    FullTape full;
    int n = 0;
    for (auto _ : state) {
        full.tape.PrintKey("[ ENTER ]", Value(n++));
        QApplication::processEvents();  // and the repaint it asks for
    }
}
BENCHMARK(BM_PrintOnAFullTape)->Unit(benchmark::kMicrosecond);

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
