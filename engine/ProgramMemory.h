#pragma once
// Program memory: storing a new step in program mode.
#include <cstdint>
#include <string>

namespace Calculator {
inline constexpr std::int64_t kLastProgramLine = 999;

// Stores a program step on the line after the current one (inserting or
// overwriting, by the program-insert setting) and makes it the current
// line. Refused when no line is left: the pointer is at the last line, or
// in insert mode the last line already holds a step that would be pushed
// out; program memory is then unchanged.
void PrgCodeEntry(const std::string& code);
}  // namespace Calculator
