/*
 * Turns the parameter text of a register key into an operand that callers can act on, and builds
 * the texts that tape rows and messages use for it. ResolveRegisterOperand reads I, R0 and R1 at
 * the moment of the call, so its result is a snapshot that does not follow later changes. A caller
 * branches on the kind and passes the same operand on to RegisterText or RefuseRegisterOperand.
 * Only the refusal writes shared state, the error flag and message.
 */
#include "registers/RegisterOperand.h"

#include <charconv>
#include <cmath>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "numeric/Matrix_Fns.h"

namespace Calculator {
namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Takes the operand by value, so the param and indirect already set are kept. The position is not
// compared with the matrix size here.
RegisterOperand elementOperand(RegisterOperand op, const std::string& letter) {
    op.kind = RegisterOperand::Kind::Element;
    op.letter = letter;
    op.row = ElementRow();
    op.col = ElementCol();
    return op;
}
}  // namespace

std::string IntText(std::int64_t n) {
    // The longest 64-bit value takes 20 characters with its sign, so the buffer always suffices.
    // to_chars writes no terminator, hence the end pointer below.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, r.ptr);
}

std::string LetterOfKeyCode(const std::string& param) {
    if (param.size() == 2 && param[0] == '1' && param[1] >= '1' && param[1] <= '5')
        return std::string(1, static_cast<char>('A' + (param[1] - '1')));
    return {};
}

std::int64_t ElementRow() { return Global_Methods::toInt64(Global_Methods::intPart(Regs[0].re)); }
std::int64_t ElementCol() { return Global_Methods::toInt64(Global_Methods::intPart(Regs[1].re)); }

std::int64_t IndirectRegister() {
    return Global_Methods::toInt64(Global_Methods::intPart(std::fabs(IdxReg.re)));
}

std::string ElementText(const std::string& letter, std::int64_t row, std::int64_t col) {
    return letter + "(" + IntText(row) + "," + IntText(col) + ")";
}

RegisterOperand ResolveRegisterOperand(const std::string& param) {
    using Kind = RegisterOperand::Kind;
    RegisterOperand op;
    op.param = param;
    if (param.size() == 1 && isDigit(param[0])) {
        op.kind = Kind::Register;
        op.reg = param[0] - '0';
    } else if (param.size() == 2 && param[0] == '.' && isDigit(param[1])) {
        op.kind = Kind::Register;
        // ".7" gives register 17.
        op.reg = 10 + (param[1] - '0');
    } else if (param == "25") {
        op.kind = Kind::Index;
    } else if (param == "24") {
        // Set before the branches below, so refused operands carry it as well.
        op.indirect = true;
        if (IdxReg.isMatrix()) {
            std::string letter = IdxReg.matrixLetter();
            if (!Matrix_Fns::isMatrixLetter(letter)) {
                op.kind = Kind::BadDescriptor;
                return op;
            }
            return elementOperand(op, letter);
        }
        op.reg = IndirectRegister();
        op.kind = op.reg < kRegisters ? Kind::Register : Kind::NoRegister;
    } else if (std::string letter = LetterOfKeyCode(param); !letter.empty()) {
        return elementOperand(op, letter);
    }
    return op;
}

void RefuseRegisterOperand(const RegisterOperand& op) {
    Global_Variables::bError = true;
    if (op.kind == RegisterOperand::Kind::NoRegister)
        Global_Variables::errMsg = "Non-Existent Register R(" + IntText(op.reg) + ").";
    else
        Global_Variables::errMsg = "Non-Existent Operation.";
}

std::string RegisterText(const RegisterOperand& op, RegisterTextStyle style) {
    using Kind = RegisterOperand::Kind;
    using Style = RegisterTextStyle;
    switch (op.kind) {
    case Kind::Index:
        return "[ I ]";
    case Kind::Register:
        // A direct register shows the parameter as keyed, so register 17 appears as ".7".
        if (!op.indirect) return op.param;
        return style == Style::Exchange ? "[(i)]" : "[( i )]";
    case Kind::Element:
        if (op.indirect && (style == Style::StoRcl || style == Style::RclArith)) return "[( i )]";
        // Under StoRcl an indirect element has already returned, so param is a key code here: "13"
        // gives "13(2,3)" where the other styles give "C(2,3)".
        return ElementText(style == Style::StoRcl ? op.param : op.letter, op.row, op.col);
    default:
        return op.param;
    }
}
}  // namespace Calculator
