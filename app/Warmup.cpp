#include "app/Warmup.h"

#include <dlfcn.h>

#include <QImageReader>

Warmup::Warmup(void (*work)()) : thread_(work) {}

Warmup::~Warmup() {
    if (thread_.joinable()) thread_.join();
}

void Warmup::FontConfiguration() {
    // The toolkit's own font library, already loaded with it; looked up by
    // name, so that the build needs no font headers. Its set-up may run on
    // any thread.
    using Init = int (*)();
    if (auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"))) init();
}

void Warmup::ImageFormats() { (void)QImageReader::supportedImageFormats(); }
