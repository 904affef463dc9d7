// DIM, RCL DIM, RESULT, STO/RCL RESULT and STO/RCL MATRIX: the size of a
// matrix, the RESULT matrix and descriptors between the stack and the store.
#include <cmath>
#include <string>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "functions/OperationFrame.h"
#include "numeric/Matrix_Fns.h"
#include "registers/MatrixStore.h"
#include "registers/RegisterKeys.h"
#include "registers/RegisterOperand.h"
#include "registers/RegisterTape.h"

namespace Calculator {
namespace {
void refuse(const char* reason) {
    Global_Variables::bError = true;
    Global_Variables::errMsg = reason;
}

// The integer part of |x| as a count.
std::int64_t countOf(double x) {
    return Global_Methods::toInt64(Global_Methods::intPart(std::fabs(x)));
}

RegStruct descriptorOf(const std::string& letter) {
    auto [rows, cols] = StoredCounts(letter);
    return RegStruct::Descriptor(letter[0], static_cast<double>(rows), static_cast<double>(cols));
}

// RCL RESULT and RCL MATRIX: the descriptor into X, obeying stack lift.
void recallDescriptor(const std::string& letter, const std::string& key) {
    KeyedNumberRow();
    if (bLift) LiftStack();
    Stk[1] = descriptorOf(letter);
    SucceedRow(key);
}

// STO MATRIX and RCL MATRIX take the letter from a matrix key; a step read
// from a file may carry anything else.
bool refuseNonMatrixKey(const std::string& letter, const char* title) {
    if (!letter.empty()) return false;
    Global_Methods::RaiseError(title, "Non-Existent Operation.");
    EndOfEditing();
    return true;
}
}  // namespace

void Key4223() {
    KeyedNumberRow();
    Global_Variables::errTitle = "ERROR: [DIM]  function.";
    if (Stk[1].isMatrix() || Stk[2].isMatrix()) {
        refuse("Incompatible Matrix arguments.");
        EndOfEditing();
        return;
    }
    std::int64_t rows = countOf(Stk[2].re);
    std::int64_t cols = countOf(Stk[1].re);
    // A matrix without elements is 0 by 0 (rows 0 with columns left would
    // show a column count that no element backs).
    if (cols == 0 || rows == 0) rows = cols = 0;
    // rows × cols > 100, without forming a product that could overflow.
    if (cols != 0 && rows > Matrix_Fns::kMaxElements / cols) {
        refuse("Number of Elements > 100.");
        EndOfEditing();
        return;
    }
    std::string letter;
    if (parVal == "25") {
        if (!IdxReg.isMatrix()) {
            EndOfEditing();
            return;
        }
        letter = IdxReg.matrixLetter();
        if (!Matrix_Fns::isMatrixLetter(letter)) {
            // A descriptor read from a file may name no matrix.
            refuse("Non-Existent Operation.");
            EndOfEditing();
            return;
        }
    } else if (parVal == "24") {
        Global_Variables::objPlatform->ShowMessage(
            "This function is not requiered. The calculator always has 100 storage registers and 1000 "
            "program steps.");
        EndOfEditing();
        return;
    } else {
        letter = LetterOfKeyCode(parVal);
        if (letter.empty()) {
            EndOfEditing();
            return;
        }
    }
    Matrix_Fns::mDim(Matrix[letter], rows, cols);
    PrintRow("[DIM] → ", ElementText(letter, rows, cols));
    EndOfEditing();
}

void Key4523() {
    KeyedNumberRow();
    std::int64_t n = 0;
    std::string label;
    if (!LetterOfKeyCode(parVal).empty()) {
        n = 10 + (parVal[1] - '0');
        label = LetterOfKeyCode(parVal);
    } else if (parVal == "24") {
        // I's tag is not looked at: a descriptor gives its row count.
        n = countOf(IdxReg.re);
        label = "[ ( i ) ]";
    } else if (parVal == "25") {
        n = 100;
    }
    if (n < 11 || n > 15) {
        Global_Methods::RaiseError("ERROR: [RCL][DIM]  function.", "Illegal Matrix  ");
        EndOfEditing();
        return;
    }
    std::string letter(1, static_cast<char>('A' + (n - 11)));
    auto [rows, cols] = StoredCounts(letter);
    if (bLift) LiftStack();
    LiftStack();
    Stk[2] = RegStruct::Real(static_cast<double>(rows));
    Stk[1] = RegStruct::Real(static_cast<double>(cols));
    SucceedRow("[ RCL ][ DIM ] " + label);
}

void Key4226() {
    KeyedNumberRow();
    std::string letter = LetterOfKeyCode(parVal);
    resultMtx = letter.empty() ? "A" : letter;
    PrintRow("[RESULT]→", "[ " + resultMtx + " ]");
    EndOfEditing();
}

void Key4426() {
    if (Stk[1].isMatrix() && Matrix_Fns::isMatrixLetter(Stk[1].matrixLetter())) {
        resultMtx = Stk[1].matrixLetter();
    } else {
        // Also a descriptor read from a file whose letter names no matrix.
        Global_Methods::RaiseError("ERROR: [STO][RESULT] operation.", "Not a matrix in Stack-X.");
    }
    SucceedRow("[ STO ][RESULT] ");
}

void Key4526() { recallDescriptor(resultMtx, "[RCL][RESULT] "); }

void Key4516() {
    std::string letter = LetterOfKeyCode(parVal);
    if (refuseNonMatrixKey(letter, "ERROR: [ RCL ][MATRIX] operation.")) return;
    recallDescriptor(letter, "[ RCL ][MATRIX]");
}

void Key4416() {
    std::string letter = LetterOfKeyCode(parVal);
    if (refuseNonMatrixKey(letter, "ERROR: [ STO ][MATRIX] operation.")) return;
    if (Stk[1].isMatrix()) {
        // A private copy: later changes to either matrix leave the other.
        DblMatrix copy = Matrix_Fns::mFn_GetMtx(Stk[1]);
        Matrix[letter] = copy;
    } else {
        DblMatrix& m = Matrix[letter];
        for (double& e : m.v) e = Stk[1].re;
    }
    std::string key = "[ STO ][MATRIX] " + letter + " ";
    SucceedRow(key);
}
}  // namespace Calculator
