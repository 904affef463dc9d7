#include "engine/Calculator.h"

#include "engine/ProgramMemory.h"

namespace Calculator {
std::array<RegStruct, kStackCells> Stk{};
std::array<RegStruct, kRegisters> Regs{};
RegStruct IdxReg{};
std::map<std::string, DblMatrix> Matrix;
std::string resultMtx = "A";
std::array<bool, kFlags> bFlag{};
std::int64_t prgLine = -1;
std::vector<std::int64_t> GsbRtn;
bool bEdit = false;
std::string editNum;
bool bLift = false;
std::string LastFn;
std::string parVal;
std::string lblSeq;
DisplayText dspLine = "0.00";
bool bPrgMode = false;
bool bPrgRun = false;
bool bPause = false;
bool bUser = false;
RandomGen randNum;

void InitMemory() {
    bEdit = false;
    bLift = true;
    bUser = false;
    editNum.clear();
    parVal.clear();
    prgLine = 0;
    for (auto& c : Stk) c = RegStruct::Real(0.0);
    for (auto& c : Regs) c = RegStruct::Real(0.0);
    IdxReg = RegStruct::Real(0.0);
    bFlag.fill(false);
    ClearPrgLst();
    prgLine = 0;
    GsbRtn.clear();
    randNum.setSeed(0.0);
    Matrix.clear();
    resultMtx = "A";
}

// Copies from T downward so no cell is overwritten before it moves on: X to T of 1, 2, 3, 4 become
// 1, 1, 2, 3.
void LiftStack() {
    Stk[4] = Stk[3];
    Stk[3] = Stk[2];
    Stk[2] = Stk[1];
    bLift = false;
}

// Copies from X upward for the same reason: 1, 2, 3, 4 become 2, 3, 4, 4.
void DropStack() {
    Stk[1] = Stk[2];
    Stk[2] = Stk[3];
    Stk[3] = Stk[4];
}

void ResetToLoad() {
    Stk.fill(RegStruct{});
    Regs.fill(RegStruct{});
    IdxReg = RegStruct{};
    Matrix.clear();
    resultMtx = "A";
    bFlag.fill(false);
    ClearPrgLst();
    prgLine = -1;
    GsbRtn.clear();
    bEdit = false;
    editNum.clear();
    bLift = false;
    LastFn.clear();
    parVal.clear();
    lblSeq.clear();
    dspLine = "0.00";
    bPrgMode = bPrgRun = bPause = bUser = false;
    randNum = RandomGen{};
    // While on, display lines may stay unbuilt during a run.
    bPrgCaches = true;
}
}  // namespace Calculator
