// π, RAN#, STO RAN# and RCL RAN#. The generator's sequence is fixed by its
// seed, which STO RAN# sets from X and RCL RAN# brings back.
#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "functions/FunctionKeys.h"
#include "functions/OperationFrame.h"

namespace Calculator {
namespace {
void recall(const char* keyText, double value) {
    Operation op;
    op.keyText = keyText;
    RecallForm(op, RegStruct::Real(value));
}
}  // namespace

void Key4326() { recall("[ π ]→", 3.141592653589793); }

void Key4236() { recall("[ RAN# ]→", randNum.next()); }

void Key4536() { recall("[ RCL ][ RAN# ] =", randNum.seed()); }

void Key4436() {
    // No keyed-number row: the number being keyed is the seed itself.
    if (Stk[1].isMatrix()) {
        Global_Methods::RaiseError("ERROR: [ STO ] [ RAN# ]  function.", "Not allowed with Matrix arguments.");
    } else {
        randNum.setSeed(Stk[1].re);
    }
    EndOfEditing();
    PrintRow("[STO] [RAN#]", Global_Methods::DspReg(Stk[1]));
}
}  // namespace Calculator
