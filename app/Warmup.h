#pragma once
// Work the toolkit would do on the main thread before the first frame,
// done ahead on a thread of its own while the start-up goes on; the later
// call on the main thread finds it done. The thread is waited for when the
// object goes.
#include <thread>

class Warmup {
public:
    explicit Warmup(void (*work)());
    ~Warmup();
    Warmup(const Warmup&) = delete;
    Warmup& operator=(const Warmup&) = delete;

    // Reads the system's font configuration: the menu bar needs the fonts
    // for the first frame, and reading the configuration files is a good
    // part of the start-up's own time. Runs before the application object.
    static void FontConfiguration();
    // Loads the image-format plugins, which the menu bar's first icon look-up
    // loads one by one otherwise. Runs once the application object exists.
    static void ImageFormats();

private:
    std::thread thread_;
};
