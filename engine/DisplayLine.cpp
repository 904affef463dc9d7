// Placeholder until number entry and the display line are built.
#include "engine/DisplayLine.h"

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"

namespace Calculator {
void DisplayX() { dspLine = Global_Methods::DspReg(Stk[1]); }
void DisplayEdit() { dspLine = editNum; }
void DisplayPrg() { dspLine = PrgLst[prgLine < 0 || prgLine > 999 ? 0 : prgLine]; }
void EndOfEditing() {
    bEdit = false;
    bLift = true;
    if (bPrgMode) DisplayPrg(); else DisplayX();
}
void EndOfEditNeutral() {
    bEdit = false;
    if (bPrgMode) DisplayPrg(); else DisplayX();
}
}  // namespace Calculator
