// DEG, RAD, GRAD and FIX, SCI, ENG: mode keys change no value and leave the
// stack-lift state as the previous operation left it.
#include <cmath>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "functions/FunctionKeys.h"
#include "functions/OperationFrame.h"

namespace Calculator {
namespace {
void angleMode(const char* unit, const char* keyText) {
    KeyedNumberRow();
    Global_Variables::angMode = unit;
    EndOfEditNeutral();
    PrintRow(keyText, "");
}

// The parameter is a digit or "25" for I, whose integer part (at most 9)
// gives the decimals.
void displayFormat(const char* format) {
    const std::string name = format;
    Operation op;
    op.errTitle = "ERROR: [" + name + "][ I ] function";
    op.errReason = "Matrix Descriptor in Index Register.";
    op.onRefusal = Ending::Silent;

    KeyedNumberRow();
    std::int64_t n = Global_Methods::toInt64(ParameterValue(parVal));
    if (n == 25) {
        if (IdxReg.isMatrix()) {
            Refuse(op);
            return;
        }
        const double whole = Global_Methods::intPart(std::fabs(IdxReg.re));
        n = whole > 9.0 ? 9 : Global_Methods::toInt64(whole);
        parVal = "[ I ]";
    }
    // Only a step read from a file can carry another number; the display
    // formats know 0 to 15 decimals.
    if (n < 0) n = 0;
    if (n > 15) n = 15;
    Settings_Vars::nDecs = n;
    Settings_Vars::fixMode = name;
    // The row comes first: ending entry clears the parameter it shows.
    PrintRow("[ " + name + " ] [ " + parVal + " ] →", Global_Methods::DspReg(Stk[1]));
    EndOfEditNeutral();
}
}  // namespace

void Key4307() { angleMode("DEG", "[ DEG ] mode"); }
void Key4308() { angleMode("RAD", "[ RAD ] mode"); }
void Key4309() { angleMode("GRAD", "[ GRAD ] mode"); }

void Key4207() { displayFormat("FIX"); }
void Key4208() { displayFormat("SCI"); }
void Key4209() { displayFormat("ENG"); }
}  // namespace Calculator
