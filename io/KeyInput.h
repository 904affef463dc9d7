#pragma once
// Typing on the computer keyboard: each typed character is folded, looked
// up in the keyboard map and pressed or released as that calculator key.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace KeyInput {
// The code a typed character is stored and looked up under: comma, colon
// and semicolon act as the point; control codes below 8, line feed,
// vertical tab, form feed and "=" act as Return (13).
std::int64_t FoldKeyCode(std::int64_t code);

// The key index 0..38 the map gives the folded code; nothing when the map
// does not hold it or holds an index that names no key.
std::optional<int> KeyIndexFor(std::int64_t code);

// What the space bar speaks: X as the display shows a number, or
// "Matrix " and the letter for a matrix descriptor.
std::string SpokenX();

// Where presses and releases go: the keyboard grammar, set at start-up.
extern std::function<void(int keyIndex)> pressKey;
extern std::function<void(int keyIndex)> releaseKey;

// The hidden key field's handlers, given the first character's code.
void KeyDown(std::int64_t code);
void KeyUp(std::int64_t code);
}  // namespace KeyInput
