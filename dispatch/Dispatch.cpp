#include "dispatch/Dispatch.h"

#include <array>

namespace Dispatch {
namespace {
KeyboardHost defaultHost;
ApplicationHost defaultAppHost;
KeyboardHost* host = &defaultHost;
ApplicationHost* appHost = &defaultAppHost;

// Key index -> key code, fixed by the face layout.
constexpr std::array<int, 39> kKeyCodes = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,            // digits, ÷
    11, 12, 13, 14, 15, 16, 20,                            // √x .. CHS, ×
    21, 22, 23, 24, 25, 26, 30,                            // SST .. EEX, −
    31, 32, 33, 34, 35, 36, 40,                            // R/S .. ENTER, +
    41, 42, 43, 44, 45, 48, 49};                           // ON .. RCL, ., Σ+
}  // namespace

int KeyCode(int keyIndex) {
    if (keyIndex < 0 || keyIndex >= static_cast<int>(kKeyCodes.size())) return -1;
    return kKeyCodes[static_cast<std::size_t>(keyIndex)];
}

void SetHost(KeyboardHost* h) { host = h ? h : &defaultHost; }
void SetAppHost(ApplicationHost* h) { appHost = h ? h : &defaultAppHost; }
KeyboardHost& Host() { return *host; }
ApplicationHost& AppHost() { return *appHost; }

void kbdDown(int) {}
void kbdUp(int) {}
}  // namespace Dispatch
