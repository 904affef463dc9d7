// √x, eˣ, 10ˣ, yˣ, 1/x and their shifted forms x², LN, LOG: one-operand
// frames (yˣ two-operand) over the complex routines, so each works on real
// numbers and, in complex mode, on complex numbers.
#include "engine/Calculator.h"
#include "functions/FunctionKeys.h"
#include "functions/OperationFrame.h"
#include "numeric/Complex_Fns.h"
#include "numeric/Matrix_Fns.h"

namespace Calculator {
namespace {
// √x, eˣ, 10ˣ and yˣ: their title stands for the reasons that the real
// square root and power report alone; a descriptor ends entry at once.
Operation rootOrPower(const char* keyText, const char* title, Refuses refuses) {
    Operation op;
    op.keyText = keyText;
    op.errTitle = title;
    op.errReason = "Wrong Argument Type.";
    op.refuses = refuses;
    op.onRefusal = Ending::Plain;
    op.onFailure = Ending::ErrorRow;
    op.titleFirst = true;
    return op;
}

// x², LN and LOG leave entry open after a refusal or a failure.
Operation squareOrLog(const char* keyText, const char* title) {
    Operation op;
    op.keyText = keyText;
    op.errTitle = title;
    op.errReason = "Matrix arguments";
    op.refuses = Refuses::MatrixInX;
    op.onRefusal = Ending::Silent;
    op.onFailure = Ending::Silent;
    op.titleFirst = true;
    return op;
}
}  // namespace

void Key11() {
    static const Operation op = rootOrPower("[ √x ] =", "ERROR: [√x] function.", Refuses::MatrixInX);
    OneOperand(op, Complex_Fns::cSqrt);
}

void Key12() {
    static const Operation op = rootOrPower("[ eˣ ] =", "ERROR: [ eˣ ] function.", Refuses::MatrixInX);
    OneOperand(op, Complex_Fns::cExp);
}

void Key13() {
    static const Operation op = rootOrPower("[ 10ˣ ] =", "ERROR: [10ˣ] function.", Refuses::MatrixInX);
    OneOperand(op, [](RegStruct x) {
        RegStruct ten;  // a number with an empty tag
        ten.re = 10.0;
        return Complex_Fns::cPow(ten, x);
    });
}

void Key14() {
    static const Operation op = rootOrPower("[ yˣ ] =", "ERROR: [ yˣ ] function.", Refuses::MatrixInXOrY);
    TwoOperand(op, Complex_Fns::cPow);
}

void Key15() {
    static const Operation op = [] {
        Operation o;
        o.keyText = "[ 1/X ] =";
        o.onFailure = Ending::ErrorRow;
        return o;
    }();
    OneOperand(op, [](RegStruct x) { return x.isMatrix() ? Matrix_Fns::mRecip(x) : Complex_Fns::cRecip(x); });
}

void Key4311() {
    static const Operation op = [] {
        Operation o = squareOrLog("[ x² ] =", "ERROR: [ x² ]  function.");
        o.testsFailure = false;  // a product cannot fail
        return o;
    }();
    OneOperand(op, [](RegStruct x) { return Complex_Fns::cMult(x, x); });
}

void Key4312() {
    static const Operation op = squareOrLog("[ LN ] =", "ERROR: [ LN ]  function.");
    OneOperand(op, Complex_Fns::cLn);
}

void Key4313() {
    static const Operation op = squareOrLog("[ LOG ] =", "ERROR: [ LOG ]  function.");
    OneOperand(op, Complex_Fns::cLog);
}
}  // namespace Calculator
