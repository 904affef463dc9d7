// STO ÷ × − + (register := register op X) and RCL ÷ × − + (X := X op register).
#include <string>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Variables.h"
#include "functions/OperationFrame.h"
#include "numeric/Complex_Fns.h"
#include "numeric/Matrix_Fns.h"
#include "registers/RegisterKeys.h"
#include "registers/RegisterOperand.h"
#include "registers/RegisterTape.h"

namespace Calculator {
namespace {
using Kind = RegisterOperand::Kind;

enum class Op { Div, Mult, Dif, Add };

struct ArithKey {
    Op op;
    const char* sym;  // the operator in the key text and for the element store
};
// These strings also reach STOItem as the operator, so changing one for the look of the tape
// changes the element arithmetic's input too.
constexpr ArithKey kDiv{Op::Div, "÷"};
constexpr ArithKey kMult{Op::Mult, "x"};
constexpr ArithKey kDif{Op::Dif, "-"};
constexpr ArithKey kAdd{Op::Add, "+"};

// Computes a op b, and the order matters for Div and Dif. With 10 in the register and 2 in X, STO
// ÷ passes the register first and leaves 5 there; RCL ÷ passes X first and leaves 0.2 in X.
RegStruct routine(Op op, RegStruct a, RegStruct b) {
    switch (op) {
    case Op::Div: return Complex_Fns::cDiv(a, b);
    case Op::Mult: return Complex_Fns::cMult(a, b);
    case Op::Dif: return Complex_Fns::cDif(a, b);
    // Addition is done after the switch, so that every path returns a value.
    case Op::Add: break;
    }
    return Complex_Fns::cAdd(a, b);
}

const char* const kImproper = "Improper Matrix Operation.";

void refuse(const char* reason) {
    Global_Variables::bError = true;
    Global_Variables::errMsg = reason;
}

// The register or I that an operand names (not an element).
RegStruct& cellOf(const RegisterOperand& op) {
    // Call only when isCell holds. Other kinds would fall through to Regs with a number that is
    // either the default 0 or out of range.
    return op.kind == Kind::Index ? IdxReg : Regs[static_cast<std::size_t>(op.reg)];
}

bool isCell(const RegisterOperand& op) { return op.kind == Kind::Register || op.kind == Kind::Index; }

// register := register op X. Refusals and failures change nothing and
// leave number entry open for the error display to end.
void storeArithmetic(const ArithKey& k) {
    const std::string key = std::string("[STO][ ") + k.sym + " ] ";
    Global_Variables::errTitle = "ERROR: " + key + "operation.";
    // Set before any check, so the matrix refusal below only has to raise the flag.
    // RefuseRegisterOperand replaces it with its own reason.
    Global_Variables::errMsg = kImproper;
    if (Stk[1].isMatrix()) {
        Global_Variables::bError = true;
        return;
    }
    RegisterOperand op = ResolveRegisterOperand(parVal);
    if (isCell(op)) {
        RegStruct& cell = cellOf(op);
        if (cell.isMatrix()) return refuse(kImproper);
        // Kept apart from the cell until the error flag has been read, so a failed operation
        // leaves the old value in place.
        RegStruct result = routine(k.op, cell, Stk[1]);
        if (Global_Variables::bError) return;
        cell = result;
    } else if (op.kind == Kind::Element) {
        // The element store does the arithmetic itself from the symbol, so routine is not called
        // on this path.
        Matrix_Fns::STOItem(Stk[1], k.sym, op.letter, op.row, op.col);
        if (Global_Variables::bError) return;
    } else {
        return RefuseRegisterOperand(op);
    }
    std::string row = key + RegisterText(op, RegisterTextStyle::StoArith) + " ";
    SucceedRow(row);
}

// X := X op register; the stack does not move.
void recallArithmetic(const ArithKey& k) {
    const std::string key = std::string("[RCL][ ") + k.sym + " ] ";
    Global_Variables::errTitle = "ERROR: " + key + "operation.";
    if (Stk[1].isMatrix()) return refuse(kImproper);
    RegisterOperand op = ResolveRegisterOperand(parVal);
    RegStruct value;
    if (isCell(op)) {
        value = cellOf(op);
    } else if (op.kind == Kind::Element) {
        // Here the empty symbol asks for the bare element; the arithmetic follows in routine, the
        // same way as for a register.
        value = Matrix_Fns::RCLItem(RegStruct{}, "", op.letter, op.row, op.col);
        if (Global_Variables::bError) return;
    } else {
        return RefuseRegisterOperand(op);
    }
    if (value.isMatrix()) return refuse(kImproper);
    RegStruct result = routine(k.op, Stk[1], value);
    if (Global_Variables::bError) return;
    // Reached only with the error flag clear, so X survives a failed operation.
    Stk[1] = result;
    std::string row = key + RegisterText(op, RegisterTextStyle::RclArith) + " ";
    SucceedRow(row);
}
}  // namespace

// The 44 keys change the operand and the 45 keys change X; both groups share the four constants
// and take the operand from parVal.
void Key4410() { storeArithmetic(kDiv); }
void Key4420() { storeArithmetic(kMult); }
void Key4430() { storeArithmetic(kDif); }
void Key4440() { storeArithmetic(kAdd); }
void Key4510() { recallArithmetic(kDiv); }
void Key4520() { recallArithmetic(kMult); }
void Key4530() { recallArithmetic(kDif); }
void Key4540() { recallArithmetic(kAdd); }
}  // namespace Calculator
