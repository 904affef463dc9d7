// ÷ × − +: the two-operand frame in its plainest state. Y is the left
// operand; a matrix descriptor in either cell selects the matrix routine.
#include "engine/Calculator.h"
#include "functions/FunctionKeys.h"
#include "functions/OperationFrame.h"
#include "numeric/Complex_Fns.h"
#include "numeric/Matrix_Fns.h"

namespace Calculator {
namespace {
// The arithmetic keys refuse nothing and show the unchanged X after a
// failure of their routine.
Operation arithmetic(const char* keyText) {
    Operation op;
    op.keyText = keyText;
    op.onFailure = Ending::ResultRow;
    return op;
}

bool eitherMatrix(const RegStruct& y, const RegStruct& x) { return y.isMatrix() || x.isMatrix(); }
}  // namespace

void Key10() {
    static const Operation op = arithmetic("[ ÷ ] =");
    TwoOperand(op, [](RegStruct y, RegStruct x) {
        return eitherMatrix(y, x) ? Matrix_Fns::mDiv(y, x) : Complex_Fns::cDiv(y, x);
    });
}

void Key20() {
    static const Operation op = arithmetic("[ x ] =");
    TwoOperand(op, [](RegStruct y, RegStruct x) {
        return eitherMatrix(y, x) ? Matrix_Fns::mMult(y, x) : Complex_Fns::cMult(y, x);
    });
}

void Key30() {
    static const Operation op = arithmetic("[ - ] =");
    TwoOperand(op, [](RegStruct y, RegStruct x) {
        return eitherMatrix(y, x) ? Matrix_Fns::mDif(y, x) : Complex_Fns::cDif(y, x);
    });
}

void Key40() {
    static const Operation op = arithmetic("[ + ] =");
    TwoOperand(op, [](RegStruct y, RegStruct x) {
        return eitherMatrix(y, x) ? Matrix_Fns::mAdd(y, x) : Complex_Fns::cAdd(y, x);
    });
}
}  // namespace Calculator
