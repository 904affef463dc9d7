// STO and RCL: copy X into a register, I or a matrix element, and back.
#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Variables.h"
#include "functions/OperationFrame.h"
#include "numeric/Matrix_Fns.h"
#include "registers/RegisterKeys.h"
#include "registers/RegisterOperand.h"
#include "registers/RegisterTape.h"

namespace Calculator {
using Kind = RegisterOperand::Kind;

void Key44() {
    Global_Variables::errTitle = "ERROR: [STO] operation.";
    RegisterOperand op = ResolveRegisterOperand(parVal);
    switch (op.kind) {
    case Kind::Register:
        Regs[static_cast<std::size_t>(op.reg)] = Stk[1];
        break;
    case Kind::Index:
        IdxReg = Stk[1];
        break;
    case Kind::Element:
        Matrix_Fns::STOItem(Stk[1], "", op.letter, op.row, op.col);
        if (Global_Variables::bError) return;
        break;
    default:
        RefuseRegisterOperand(op);
        return;
    }
    std::string key = "[STO] " + RegisterText(op, RegisterTextStyle::StoRcl) + " ";
    SucceedRow(key);
}

void Key45() {
    Global_Variables::errTitle = "ERROR: [RCL] operation.";
    RegisterOperand op = ResolveRegisterOperand(parVal);
    RegStruct value;
    switch (op.kind) {
    case Kind::Register:
        value = Regs[static_cast<std::size_t>(op.reg)];
        break;
    case Kind::Index:
        value = IdxReg;
        break;
    case Kind::Element:
        // A cleared carrier: the element comes back as a number with im 0.
        value = Matrix_Fns::RCLItem(RegStruct{}, "", op.letter, op.row, op.col);
        if (Global_Variables::bError) return;
        break;
    default:
        RefuseRegisterOperand(op);
        return;
    }
    if (bLift) LiftStack();
    Stk[1] = value;
    // After ENTER, Σ+ or Σ− the recalled value enters as a real number.
    if (LastFn == "36" || LastFn == "49" || LastFn == "43|49") Stk[1].im = 0.0;
    std::string key = "[RCL] " + RegisterText(op, RegisterTextStyle::StoRcl) + " ";
    SucceedRow(key);
}
}  // namespace Calculator
