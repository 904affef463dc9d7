// →R, →P, →H.MS, →H, →RAD, →DEG and Re⇄Im. The polar pair works in the angle
// unit on X and Y in real mode and on X alone in complex mode; the unit
// conversions use fixed units and change only the real part of X.
#include <cmath>
#include <utility>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Variables.h"
#include "functions/FunctionKeys.h"
#include "functions/OperationFrame.h"
#include "numeric/AngleBrain.h"
#include "numeric/Complex_Fns.h"

namespace Calculator {
namespace {
bool complexMode() { return bFlag[8]; }

// Nothing a conversion calls can fail.
Operation conversion(const char* keyText, const char* title, const char* reason, Ending onRefusal) {
    return RefusingOperation(keyText, title, reason, Refuses::MatrixInX, onRefusal);
}

// In real mode the polar pair reads and writes Y as well, so a descriptor
// there is refused too (under the same "Stack-X" reason).
bool polarRefused() {
    return Stk[1].isMatrix() || (!complexMode() && Stk[2].isMatrix());
}

// The real part of X read in one unit and given in another.
void unitConversion(const Operation& op, const char* from, const char* to) {
    OneOperand(op, [from, to](RegStruct x) {
        x.re = AngleBrain(x.re, from).ValueInUnit(to);
        return x;
    });
}
}  // namespace

void Key4201() {
    static const Operation op = conversion("[→R]→", "ERROR: [→R] function.",
                                           "Stack-X is a Matrix Descriptor.", Ending::Silent);
    KeyedNumberRow();
    if (polarRefused()) {
        Refuse(op);
        return;
    }
    Stk[0] = Stk[1];
    if (complexMode()) {
        Stk[1] = Complex_Fns::cToRect(Stk[1]);
    } else {
        AngleBrain angle(Stk[2].re, Global_Variables::angMode);
        const double r = Stk[1].re;
        Stk[1].re = r * angle.angleCOS();
        Stk[2].re = r * angle.angleSIN();
    }
    Succeed(op);
}

void Key4301() {
    static const Operation op = conversion("[ →P ]→", "ERROR: [→P] function.",
                                           "Stack-X is a Matrix Descriptor.", Ending::Plain);
    KeyedNumberRow();
    if (polarRefused()) {
        Refuse(op);
        return;
    }
    Stk[0] = Stk[1];
    if (complexMode()) {
        Stk[1] = Complex_Fns::cToPolar(Stk[1]);
    } else {
        const double x = Stk[1].re;
        const double y = Stk[2].re;
        AngleBrain angle(0.0, "RAD");
        Stk[2].re = angle.PolarAngle(x, y);
        Stk[1].re = std::hypot(x, y);  // no overflow or underflow of the squares
    }
    Succeed(op);
}

void Key4202() {
    static const Operation op = conversion("[→HMS] =", "ERROR: [→H.MS]  function.",
                                           "Stack-X is a Matrix Descriptor.", Ending::Silent);
    unitConversion(op, "DEG", "DMS");
}

void Key4302() {
    static const Operation op = conversion("[ →H ] =", "ERROR: [→H ]  function.",
                                           "Matrix arguments", Ending::Plain);
    unitConversion(op, "DMS", "DEG");
}

void Key4203() {
    static const Operation op = conversion("[→RAD] =", "ERROR: [→RAD]  function.",
                                           "Stack-X is a Matrix Descriptor.", Ending::Silent);
    unitConversion(op, "DEG", "RAD");
}

void Key4303() {
    static const Operation op = conversion("[ →DEG ] =", "ERROR: [→DEG ]  function.",
                                           "Matrix arguments", Ending::Plain);
    unitConversion(op, "RAD", "DEG");
}

// Re⇄Im also turns complex mode on, starting every stack cell with an
// imaginary part of 0; it leaves LAST X alone.
void Key4230() {
    static const Operation op = conversion("Im→", "ERROR: [Re⇄Im] function.",
                                           "Incompatible Argument.", Ending::Plain);
    KeyedNumberRow();
    if (IsRefused(op)) {
        Refuse(op);
        return;
    }
    if (!complexMode()) {
        for (auto& cell : Stk) cell.im = 0.0;
        bFlag[8] = true;
    }
    std::swap(Stk[1].re, Stk[1].im);
    Succeed(op);
}
}  // namespace Calculator
