// MATRIX 0 to 9: delete, element position, complex forms, transpose,
// transpose product, residual, norms and determinant.
#include <string>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Variables.h"
#include "functions/OperationFrame.h"
#include "numeric/Matrix_Fns.h"
#include "registers/RegisterKeys.h"
#include "registers/RegisterTape.h"

namespace Calculator {
namespace {
// The one-operand functions that save LAST X on success.
void withLastX(RegStruct result) {
    if (Global_Variables::bError) return;
    Stk[0] = Stk[1];
    Stk[1] = result;
}
}  // namespace

void Key4216() {
    KeyedNumberRow();
    Global_Variables::errTitle = "ERROR: [MATRIX] function.";
    const std::string param = parVal;
    const RegStruct x = Stk[1];
    const RegStruct y = Stk[2];
    if (param == "0") {
        Matrix = {};
    } else if (param == "1") {
        Regs[0] = RegStruct::Real(1.0);
        Regs[1] = RegStruct::Real(1.0);
    } else if (param == "2") {
        RegStruct r = Matrix_Fns::mZpToZn(x);
        if (!Global_Variables::bError) Stk[1] = r;
    } else if (param == "3") {
        RegStruct r = Matrix_Fns::mZnToZp(x);
        if (!Global_Variables::bError) Stk[1] = r;
    } else if (param == "4") {
        // A refusing transpose returns X as it was.
        Stk[1] = Matrix_Fns::mTranspose(x);
    } else if (param == "5") {
        withLastX(Matrix_Fns::mTransMult(y, x));
    } else if (param == "6") {
        withLastX(Matrix_Fns::mResidual(y, x));
    } else if (param == "7" || param == "8") {
        // For a number the norms also move the program pointer one line
        // on; it must stay inside program memory.
        std::int64_t line = prgLine;
        withLastX(param == "7" ? Matrix_Fns::mRowNorm(x) : Matrix_Fns::mFrobenius(x));
        if (prgLine > line && prgLine > kProgramLines - 1) prgLine = kProgramLines - 1;
    } else if (param == "9") {
        withLastX(Matrix_Fns::mDeterminant(x));
    } else {
        Global_Variables::bError = true;
        Global_Variables::errMsg = "Invalid argument.";
    }
    PrintXRow("[MATRIX] [" + param + "] →");
    EndOfEditing();
}
}  // namespace Calculator
