// X⇄ (exchange X with a register, I or a matrix element) and CLEAR REG.
#include <string>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Variables.h"
#include "functions/OperationFrame.h"
#include "numeric/Matrix_Fns.h"
#include "registers/RegisterKeys.h"
#include "registers/RegisterOperand.h"
#include "registers/RegisterTape.h"

namespace Calculator {
namespace {
void refuse(const std::string& reason) {
    Global_Variables::bError = true;
    Global_Variables::errMsg = reason;
}
}  // namespace

void Key4204() {
    using Kind = RegisterOperand::Kind;
    KeyedNumberRow();
    Global_Variables::errTitle = "ERROR: [X⇄] operation";
    RegisterOperand op = ResolveRegisterOperand(parVal);
    const RegStruct oldX = Stk[1];
    switch (op.kind) {
    case Kind::Element: {
        // The element takes X's real part; X keeps its tag and im. Both
        // calls run so that a missing element reports the store's title.
        RegStruct t = Matrix_Fns::RCLItem(oldX, "", op.letter, op.row, op.col);
        Matrix_Fns::STOItem(oldX, "", op.letter, op.row, op.col);
        if (Global_Variables::bError) return;
        Stk[1] = t;
        break;
    }
    case Kind::Register: {
        RegStruct& reg = Regs[static_cast<std::size_t>(op.reg)];
        Stk[1] = reg;
        reg = oldX;
        break;
    }
    case Kind::Index:
        Stk[1] = IdxReg;
        IdxReg = oldX;
        break;
    case Kind::NoRegister:
        refuse("Non-Existent Storage Register → R(" + IntText(op.reg) + ").");
        EndOfEditing();
        return;
    case Kind::BadDescriptor:
        return refuse("Wrong Descriptor in Index Register");
    case Kind::NoOperation:
        // Only a step read from a file can carry such a parameter.
        return refuse("Non-Existent Operation.");
    }
    std::string key = "[ X⇄ ] " + RegisterText(op, RegisterTextStyle::Exchange) + " =";
    SucceedRow(key);
}

void Key4234() {
    KeyedNumberRow();
    for (auto& r : Regs) r = RegStruct::Real(0.0);
    IdxReg = RegStruct::Real(0.0);
    EndOfEditNeutral();
    PrintXRow("Clear [ REG ]");
}
}  // namespace Calculator
