#include "app/FontWarmup.h"

#include <dlfcn.h>

FontWarmup::FontWarmup() {
    // The toolkit's own font library, already loaded with it; looked up by
    // name, so that the build needs no font headers. Its set-up may run on
    // any thread, and the toolkit's later call finds it done.
    using Init = int (*)();
    if (auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"))) thread_ = std::thread(init);
}

FontWarmup::~FontWarmup() {
    if (thread_.joinable()) thread_.join();
}
