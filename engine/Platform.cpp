/*
 * Hands out the do-nothing collaborators, each a function-local static built on first call and
 * shared by later callers.
 */
#include "engine/Platform.h"

namespace Platform {
FaceInterface* DefaultFace() {
    static FaceInterface face;
    return &face;
}
TapeInterface* DefaultTape() {
    static TapeInterface tape;
    return &tape;
}
PlatformInterface* DefaultPlatform() {
    static PlatformInterface platform;
    return &platform;
}
}  // namespace Platform
