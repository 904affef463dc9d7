#pragma once
// The memory and settings a memory file can change, staged: a reader takes
// a file's members onto this copy and puts it in place only once every
// member has passed, so that a damaged file changes nothing.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "engine/Calculator.h"
#include "engine/DblMatrix.h"
#include "engine/RegStruct.h"

struct StagedMemory {
    std::array<RegStruct, Calculator::kStackCells> Stk;
    std::array<RegStruct, Calculator::kRegisters> Regs;
    RegStruct IdxReg;
    std::array<bool, Calculator::kFlags> bFlag;
    std::array<std::string, Calculator::kProgramLines> PrgLst;
    std::int64_t prgLine;
    std::string resultMtx;
    std::map<std::string, DblMatrix> Matrix;
    std::string angMode;
    std::string fixMode;
    std::int64_t nDecs;
    std::int64_t nDigits;

    // A copy of the memory and settings as they are now.
    StagedMemory();
    // Puts the whole copy in place.
    void Commit();
};
