// User-mode STO and RCL: the element at (R0, R1), then on to the next
// element in row order; past the last one back to (1, 1), skipping a line.
#include <string>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Variables.h"
#include "functions/OperationFrame.h"
#include "numeric/Matrix_Fns.h"
#include "registers/MatrixStore.h"
#include "registers/RegisterKeys.h"
#include "registers/RegisterOperand.h"
#include "registers/RegisterTape.h"

namespace Calculator {
namespace {
void refuse(const std::string& reason) {
    Global_Variables::bError = true;
    Global_Variables::errMsg = reason;
    EndOfEditing();
}

// Moves the program pointer one line on, as a false test does, but never
// beyond the last line of program memory.
void skipNextLine() {
    if (prgLine < kProgramLines - 1) ++prgLine;
}

// (i) with a number in I: a plain store or recall of that register.
void registerPath(bool store) {
    const char* name = store ? "[STO]" : "[RCL]";
    std::int64_t n = IndirectRegister();
    if (n >= kRegisters) {
        Global_Variables::errTitle = std::string("ERROR: ") + name + " operation.";
        refuse("Non-Existent Register R(" + IntText(n) + ").");
        PrintXRow(std::string(name) + "[( i )] ");
        return;
    }
    RegStruct& reg = Regs[static_cast<std::size_t>(n)];
    if (store) {
        reg = Stk[1];
    } else {
        if (bLift) LiftStack();
        Stk[1] = reg;
    }
    SucceedRow(std::string(name) + " [( i )] ");
}

void elementPath(bool store, const std::string& letter) {
    Global_Variables::errTitle =
        store ? "ERROR: [ STO ] Matrix element operation." : "ERROR: [RCL] Matrix element operation.";
    if (Regs[0].isMatrix() || Regs[1].isMatrix()) return refuse("Argument can't be a Matrix");
    std::int64_t r = ElementRow();
    std::int64_t c = ElementCol();
    DblMatrix* m = StoredMatrix(letter);
    if (m == nullptr || m->empty() || r < 1 || c < 1 || r > static_cast<std::int64_t>(m->rows) ||
        c > static_cast<std::int64_t>(m->cols))
        return refuse("Index Out of Bounds.");
    double& cell = (*m)(static_cast<std::size_t>(r - 1), static_cast<std::size_t>(c - 1));
    const std::string text = ElementText(letter, r, c);
    double value = cell;
    if (store) {
        cell = Stk[1].re;
        PrintXRow("[STO ] " + text + " = ");
    }

    if (++c > static_cast<std::int64_t>(m->cols)) {
        c = 1;
        ++r;
    }
    if (r > static_cast<std::int64_t>(m->rows)) {
        r = 1;
        c = 1;
        skipNextLine();
    }
    Regs[0].re = static_cast<double>(r);
    Regs[1].re = static_cast<double>(c);

    if (!store) {
        if (bLift) LiftStack();
        Stk[1] = RegStruct::Real(value);
        PrintXRow("[RCL] " + text + " = ");
    }
    EndOfEditing();
}

void userStep(bool store) {
    if (parVal == "24" && !IdxReg.isMatrix()) return registerPath(store);
    std::string letter = parVal == "24" ? IdxReg.matrixLetter() : LetterOfKeyCode(parVal);
    if (!Matrix_Fns::isMatrixLetter(letter)) {
        // Only a step read from a file, or a descriptor from one, gets here.
        Global_Variables::errTitle = store ? "ERROR: [STO] operation." : "ERROR: [RCL] operation.";
        return refuse("Non-Existent Operation.");
    }
    elementPath(store, letter);
}
}  // namespace

void KeyU44() { userStep(true); }
void KeyU45() { userStep(false); }
}  // namespace Calculator
