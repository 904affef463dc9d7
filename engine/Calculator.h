#pragma once
// The whole state of the simulated calculator. Operations live in the
// per-topic headers beside this one (and in functions/, registers/); they
// all work on this state directly.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/DblMatrix.h"
#include "engine/DisplayText.h"
#include "engine/RandomGen.h"
#include "engine/RegStruct.h"

namespace Calculator {
inline constexpr int kStackCells = 5;    // 0 LAST X, 1 X, 2 Y, 3 Z, 4 T
inline constexpr int kRegisters = 100;
inline constexpr int kFlags = 10;
inline constexpr int kProgramLines = 1000;

extern std::array<RegStruct, kStackCells> Stk;
extern std::array<RegStruct, kRegisters> Regs;
extern RegStruct IdxReg;
extern std::map<std::string, DblMatrix> Matrix;  // "A".."E"
extern std::string resultMtx;
extern std::array<bool, kFlags> bFlag;
// Program memory, read only: it is written through the functions of
// engine/ProgramMemory.h.
extern const std::array<std::string, kProgramLines>& PrgLst;
extern std::int64_t prgLine;
extern std::vector<std::int64_t> GsbRtn;
extern bool bEdit;
extern std::string editNum;
extern bool bLift;
extern std::string LastFn;
extern std::string parVal;
extern std::string lblSeq;
extern DisplayText dspLine;
extern bool bPrgMode;
extern bool bPrgRun;
extern bool bPause;
extern bool bUser;
extern RandomGen randNum;

// Resets the calculator's memory.
void InitMemory();
// T := Z, Z := Y, Y := X; then stack lift is disabled.
void LiftStack();
// X := Y, Y := Z, Z := T; T keeps its value.
void DropStack();

// Every property back to its value at program start.
void ResetToLoad();
}  // namespace Calculator
