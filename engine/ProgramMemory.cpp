/*
 * Keeps the program steps in one private array that other code reads through a constant reference.
 * The write functions raise the revision after changing the array, which is how caches learn that
 * they are stale. PrgCodeEntry builds on them: it resets the entry state, checks for room, and
 * only then moves the pointer and stores the step.
 */
#include "engine/ProgramMemory.h"

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/ProgramListing.h"
#include "engine/TapeRows.h"
#include "engine/Settings_Vars.h"

namespace Calculator {
namespace {
std::array<std::string, kProgramLines> store{};
std::uint64_t revision = 0;

void refuseFull() { Global_Methods::RaiseError("ERROR: Program Memory Overflow", "Program Memory Full"); }
}  // namespace

const std::array<std::string, kProgramLines>& PrgLst = store;
bool bPrgCaches = true;

void SetPrgLine(std::size_t line, std::string step) {
    if (line >= store.size()) return;
    store[line] = std::move(step);
    ++revision;
}

void InsertPrgLine(std::size_t line, std::string step) {
    if (line >= store.size()) return;
    // Runs from the end down so that each step is moved on before its place is overwritten; going
    // upward would destroy steps still to be moved.
    for (std::size_t i = store.size() - 1; i > line; --i) store[i] = std::move(store[i - 1]);
    store[line] = std::move(step);
    ++revision;
}

void DeletePrgLine(std::size_t line) {
    if (line >= store.size()) return;
    for (std::size_t i = line; i + 1 < store.size(); ++i) store[i] = std::move(store[i + 1]);
    // The loop leaves the last line moved from, with unspecified contents, so it is emptied
    // explicitly.
    store.back().clear();
    ++revision;
}

void ClearPrgLst() {
    for (auto& step : store) step.clear();
    ++revision;
}

void LoadPrgLst(std::array<std::string, kProgramLines> lines) {
    store = std::move(lines);
    ++revision;
}

std::uint64_t PrgRevision() { return revision; }

bool PrgRoomToInsert() {
    if (PrgLst[kLastProgramLine].empty()) return true;
    refuseFull();
    return false;
}

void PrgCodeEntry(const std::string& code) {
    if (prgLine < 1) {
        SetPrgLine(0, "");
        prgLine = 0;
    }
    bEdit = false;
    parVal.clear();
    bLift = true;
    LastFn.clear();

    // Checked before moving the pointer, so that a pointer beyond the last
    // line (from a file) cannot overflow and no line is ever indexed.
    if (prgLine >= kLastProgramLine) {
        prgLine = kLastProgramLine;
        refuseFull();
        return;
    }
    // Checked before the pointer moves, so a refused insertion leaves prgLine where it was.
    if (Settings_Vars::bPrgIns && !PrgRoomToInsert()) return;
    ++prgLine;
    auto line = static_cast<std::size_t>(prgLine);
    if (Settings_Vars::bPrgIns) InsertPrgLine(line, code);
    else SetPrgLine(line, code);
    DisplayPrg();
    Calculator::PrintRow(PrgToKeySeq(code), dspLine);
}
}  // namespace Calculator
