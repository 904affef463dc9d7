#pragma once
// Program memory: the one owner of the stored steps, and storing a new step
// in program mode.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Calculator.h"

namespace Calculator {
inline constexpr std::int64_t kLastProgramLine = 999;

// Every change of program memory goes through these, so that whatever is
// derived from the steps (the label index, the decoded steps) is rebuilt.
// Reads stay direct, through Calculator::PrgLst. A line outside 0..999 is
// ignored.
void SetPrgLine(std::size_t line, std::string step);
// Puts the step on the line; that line and those below move down one, the
// step on the last line is lost.
void InsertPrgLine(std::size_t line, std::string step);
// Removes the line; those below move up one and the last line empties.
void DeletePrgLine(std::size_t line);
// Empties every line.
void ClearPrgLst();
// Replaces the whole of program memory at once.
void LoadPrgLst(std::array<std::string, kProgramLines> lines);
// Whether a line can be inserted: not when that would push the step on the
// last line out of memory, which raises "Program Memory Full".
bool PrgRoomToInsert();

// Changes with every write: a cache compares it with the revision it was
// built from.
std::uint64_t PrgRevision();

// Whether what is derived from the steps is kept between steps (the label
// index, the decoded steps, the display line left unformatted while a
// program runs). On by default; tests switch it off to compare a run with
// and without.
extern bool bPrgCaches;

// Stores a program step on the line after the current one (inserting or
// overwriting, by the program-insert setting) and makes it the current
// line. Refused when no line is left: the pointer is at the last line, or
// in insert mode the last line already holds a step that would be pushed
// out; program memory is then unchanged.
void PrgCodeEntry(const std::string& code);
}  // namespace Calculator
