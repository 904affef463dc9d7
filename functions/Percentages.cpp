// % and ∆%: a percentage of Y and the percent difference from Y. Only the
// real parts take part; the result is a plain real number in X, Y stays.
#include "engine/Calculator.h"
#include "functions/FunctionKeys.h"
#include "functions/OperationFrame.h"

namespace Calculator {
void Key4314() {
    static const Operation op = RefusingOperation("[ % ] =", "ERROR: [ % ]  function.", "Matrix arguments",
                                                  Refuses::MatrixInXOrY, Ending::Silent);
    OneOperand(op, [](RegStruct x) { return RegStruct::Real((Stk[2].re * x.re) / 100.0); });
}

void Key4315() {
    Operation op = RefusingOperation("[ ∆% ] =", "ERROR: [ ∆% ]  calculation.", "Matrix arguments",
                                     Refuses::MatrixInXOrY, Ending::Silent);
    op.titleFirst = true;

    KeyedNumberRow();
    SetTitle(op);
    if (IsRefused(op)) {
        Refuse(op);
        return;
    }
    // Only the real part is tested: a Y of 0 + 2i is refused as well.
    if (Stk[2].re == 0.0) {
        Refuse(op, "Division by 0. Y-stack = 0.0", Ending::ResultRow);
        return;
    }
    const RegStruct result = RegStruct::Real((100.0 * (Stk[1].re - Stk[2].re)) / Stk[2].re);
    Stk[0] = Stk[1];
    Stk[1] = result;
    Succeed(op);
}
}  // namespace Calculator
