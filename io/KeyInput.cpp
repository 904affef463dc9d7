#include "io/KeyInput.h"

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"

namespace KeyInput {
std::function<void(int)> pressKey = [](int) {};
std::function<void(int)> releaseKey = [](int) {};

namespace {
constexpr std::int64_t kSpace = 32;
constexpr std::int64_t kEscape = 27;
constexpr int kKeyCount = 39;
}  // namespace

std::int64_t FoldKeyCode(std::int64_t code) {
    if (code == 44 || code == 58 || code == 59) return 46;
    if (code < 8 || code == 10 || code == 11 || code == 12 || code == 61) return 13;
    return code;
}

std::optional<int> KeyIndexFor(std::int64_t code) {
    const auto it = Settings_Vars::keyAsciiEquiv.find(FoldKeyCode(code));
    // A hand-edited settings file may map a code to an index that names no key.
    if (it == Settings_Vars::keyAsciiEquiv.end() || it->second < 0 || it->second >= kKeyCount)
        return std::nullopt;
    return static_cast<int>(it->second);
}

std::string SpokenX() {
    const RegStruct& x = Calculator::Stk[1];
    if (x.isMatrix()) return "Matrix " + std::string(1, x.Ty[1]);
    return Global_Methods::Display(x.re);
}

void KeyDown(std::int64_t code) {
    if (code == kSpace) {
        // Pressed again and again, only the newest value is worth hearing.
        Global_Variables::objPlatform->SpeakInstead(SpokenX());
        return;
    }
    // Escape silences the voice; mapped to a key, it still presses it.
    if (code == kEscape) Global_Variables::objPlatform->StopSpeech();
    if (const auto index = KeyIndexFor(code)) {
        pressKey(*index);
    } else {
        Global_Methods::PlaySound(-1);
    }
}

void KeyUp(std::int64_t code) {
    Global_Methods::PlaySound(1);
    if (code == kSpace) return;
    if (const auto index = KeyIndexFor(code)) {
        releaseKey(*index);
    } else {
        Global_Methods::PlaySound(-1);
    }
}
}  // namespace KeyInput
