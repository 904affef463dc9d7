#include <QFile>
#include <gtest/gtest.h>

#include "app/QtPlatform.h"

namespace {
bool Mapped(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// The multimedia libraries are no part of the start-up: the desktop does not
// link them, and the first sound loads the module that does.
TEST(SoundModule, TheFirstSoundLoadsTheMultimediaLibraries) {
    QtPlatform platform;
    // A name without a file: the module is loaded, and nothing plays.
    platform.PlaySound("NoSuchSound", 0);
    EXPECT_TRUE(Mapped("libqx9sound"));
    EXPECT_TRUE(Mapped("libQt6Multimedia"));
}
}  // namespace
