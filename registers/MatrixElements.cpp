// STO g and RCL g: the matrix element at row Y, column X.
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
// What findElement hands to the two keys. The cell pointer leads straight into the stored matrix,
// so writing through it changes the store; it must be used before anything resizes or replaces
// that matrix.
struct Element {
    std::string letter;
    std::int64_t row = 0;  // from 1
    std::int64_t col = 0;
    double* cell = nullptr;
};

// Finds the element that Y and X address in the matrix the parameter
// names. A refusal sets the reason, ends number entry and gives false.
bool findElement(Element& e) {
    // Gives false so that each check can refuse and leave in one statement. Number entry is
    // already ended here, so the keys just return.
    auto refuse = [](const char* reason) {
        Global_Variables::bError = true;
        Global_Variables::errMsg = reason;
        EndOfEditing();
        return false;
    };
    // Checked before the indices are read: a descriptor carries its row count in re, which would
    // otherwise pass for an index.
    if (Stk[1].isMatrix() || Stk[2].isMatrix()) return refuse("Argument can't be a Matrix");
    // Fractions are cut off before the range test: 2.9 addresses row 2, while 0.5 becomes 0 and is
    // refused.
    e.row = Global_Methods::toInt64(Global_Methods::intPart(Stk[2].re));
    e.col = Global_Methods::toInt64(Global_Methods::intPart(Stk[1].re));
    if (e.row < 1 || e.col < 1) return refuse("Index Out of Bounds.");
    if (parVal == "24") {
        if (!IdxReg.isMatrix()) return refuse("Index Register has no matrix defined.");
        e.letter = IdxReg.matrixLetter();
    } else {
        e.letter = LetterOfKeyCode(parVal);  // empty: no matrix
    }
    DblMatrix* m = Matrix_Fns::isMatrixLetter(e.letter) ? StoredMatrix(e.letter) : nullptr;
    if (m == nullptr || m->empty() || e.row > static_cast<std::int64_t>(m->rows) ||
        e.col > static_cast<std::int64_t>(m->cols))
        return refuse("Index Out of Bounds.");
    // The keys count from 1 and the array from 0. The bounds were tested above, so subtracting 1
    // cannot wrap around in the unsigned conversion.
    e.cell = &(*m)(static_cast<std::size_t>(e.row - 1), static_cast<std::size_t>(e.col - 1));
    return true;
}
}  // namespace

void Key4443() {
    Global_Variables::errTitle = "ERROR: [STO] [ g ] Matrix element operation.";
    Element e;
    if (!findElement(e)) return;
    *e.cell = Stk[3].re;
    // Two drops use up the column and the row, which brings the stored value from the third level
    // into X, where the row below prints it.
    DropStack();
    DropStack();
    PrintXRow("[STO ][ g ] " + ElementText(e.letter, e.row, e.col) + " = ");
    EndOfEditing();
}

void Key4543() {
    Global_Variables::errTitle = "ERROR: [RCL][ g ] Matrix element operation.";
    Element e;
    if (!findElement(e)) return;
    // Copied out before the stack moves. One drop and one overwrite then replace two indices by
    // one result: with 2 in Y and 3 in X, element (2,3) ends in X.
    double value = *e.cell;
    DropStack();
    Stk[1] = RegStruct::Real(value);
    PrintXRow("[RCL][ g ] " + ElementText(e.letter, e.row, e.col) + " = ");
    EndOfEditing();
}
}  // namespace Calculator
