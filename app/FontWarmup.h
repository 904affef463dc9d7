#pragma once
// Reads the system's font configuration on a thread of its own while the
// program connects to the window system: the menu bar needs the fonts for
// the first frame, and reading the configuration files is a good part of
// the start-up's own time.
#include <thread>

class FontWarmup {
public:
    FontWarmup();
    ~FontWarmup();
    FontWarmup(const FontWarmup&) = delete;
    FontWarmup& operator=(const FontWarmup&) = delete;

private:
    std::thread thread_;
};
