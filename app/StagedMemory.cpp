/*
 * Takes a copy of the live calculator memory and display settings, and later writes that copy back
 * over the live values. Between the two, a loader changes the copy alone, so dropping it leaves
 * the calculator as it was.
 */
#include "app/StagedMemory.h"

#include "engine/Global_Variables.h"
#include "engine/ProgramMemory.h"
#include "engine/Settings_Vars.h"

StagedMemory::StagedMemory()
    : Stk(Calculator::Stk),
      Regs(Calculator::Regs),
      IdxReg(Calculator::IdxReg),
      bFlag(Calculator::bFlag),
      PrgLst(Calculator::PrgLst),
      prgLine(Calculator::prgLine),
      resultMtx(Calculator::resultMtx),
      Matrix(Calculator::Matrix),
      angMode(Global_Variables::angMode),
      fixMode(Settings_Vars::fixMode),
      nDecs(Settings_Vars::nDecs),
      nDigits(Settings_Vars::nDigits) {}

// Spends the copy, since the program and the matrices are moved out: call it once, last.
void StagedMemory::Commit() {
    Calculator::Stk = Stk;
    Calculator::Regs = Regs;
    Calculator::IdxReg = IdxReg;
    Calculator::bFlag = bFlag;
    Calculator::LoadPrgLst(std::move(PrgLst));
    // Set after LoadPrgLst, so that the staged line stands whatever the load does to it.
    Calculator::prgLine = prgLine;
    Calculator::resultMtx = resultMtx;
    Calculator::Matrix = std::move(Matrix);
    Global_Variables::angMode = angMode;
    Settings_Vars::fixMode = fixMode;
    Settings_Vars::nDecs = nDecs;
    Settings_Vars::nDigits = nDigits;
}
