// Σ+, Σ−, CLEAR Σ and RCL Σ+: the sums of two-variable statistics in R2 to
// R7 (n, Σx, Σx², Σy, Σy², Σxy). While the one-variable marker "49" stands
// in LastFn (left by Σ+ and RCL Σ+, kept by number entry), Σ+ and Σ− leave
// the y sums alone, so a series x₁ Σ+ x₂ Σ+ ... adds no stray y values.
#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "functions/FunctionKeys.h"
#include "functions/OperationFrame.h"

namespace Calculator {
namespace GV = Global_Variables;

namespace {
const char* const kOneVariable = "49";

void refuse(const char* reason) {
    GV::bError = true;
    GV::errMsg = reason;
    EndOfEditing();
}

// Adds (sign +1) or removes (sign -1) the point of X and Y. Only the real
// parts of the registers change; their tags and imaginary parts stay.
void accumulate(double sign) {
    const double x = Stk[1].re;
    const double y = Stk[2].re;
    Regs[2].re = Regs[2].re + sign;
    Regs[3].re = Regs[3].re + sign * x;
    Regs[4].re = Regs[4].re + sign * (x * x);
    if (LastFn != kOneVariable) {
        Regs[5].re = Regs[5].re + sign * y;
        Regs[6].re = Regs[6].re + sign * (y * y);
        Regs[7].re = Regs[7].re + sign * (x * y);
    }
    Stk[0] = Stk[1];
    Stk[1] = RegStruct::Real(Regs[2].re);
}
}  // namespace

void Key49() {
    KeyedNumberRow();
    GV::errTitle = "ERROR: [ ∑+ ]  function.";
    // Y is tested even while the marker keeps it out of the sums.
    if (Stk[1].isMatrix()) return refuse("Matrix in Stack-X.");
    if (Stk[2].isMatrix()) return refuse("Matrix in Stack-Y.");
    accumulate(+1.0);
    EndOfEditing();
    // n stays in X to be replaced by the next number keyed.
    bLift = false;
    LastFn = kOneVariable;
    PrintRow("[ ∑+ ]", Global_Methods::DspReg(Stk[1]));
}

void Key4349() {
    KeyedNumberRow();
    GV::errTitle = "ERROR: [ ∑- ]  operation.";
    bool refused = Stk[1].isMatrix() || Regs[2].isMatrix() || Regs[3].isMatrix() ||
                   Regs[4].isMatrix();
    if (LastFn != kOneVariable)
        refused = refused || Stk[2].isMatrix() || Regs[5].isMatrix() || Regs[6].isMatrix() ||
                  Regs[7].isMatrix();
    if (refused) return refuse("Incompatible Arguments.");
    accumulate(-1.0);
    EndOfEditing();
    LastFn = "43|49";
    bLift = false;
    PrintRow("[ ∑- ] =", Global_Methods::DspReg(Stk[1]));
}

void Key4232() {
    // No keyed-number row: the number being keyed is cleared with the rest.
    for (int r = 2; r <= 7; ++r) Regs[r] = RegStruct::Real(0.0);
    IdxReg = RegStruct::Real(0.0);
    for (int c = 1; c < kStackCells; ++c) Stk[c] = RegStruct::Real(0.0);
    EndOfEditNeutral();
    PrintRow("Clear [ ∑ ]", Global_Methods::DspReg(Stk[1]));
}

void Key4549() {
    KeyedNumberRow();
    if (bLift) LiftStack();
    LiftStack();
    Stk[2] = RegStruct::Real(Regs[5].re);
    Stk[1] = RegStruct::Real(Regs[3].re);
    EndOfEditing();
    LastFn = kOneVariable;
    PrintRow("[RCL][ ∑+ ]→", "");
    PrintRow("∑y =", Global_Methods::Display(Stk[2].re));
    PrintRow("∑x =", Global_Methods::Display(Stk[1].re));
}
}  // namespace Calculator
