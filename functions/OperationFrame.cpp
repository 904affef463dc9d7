/*
 * Runs a key operation from its Operation description, so the key functions supply only texts,
 * choices and a routine. OneOperand and TwoOperand test the operands, call the routine on copies,
 * and write the stack only once nothing can stop the operation. Refusals and failures leave
 * through TakeEnding, successes through Succeed. All work on the shared stack Stk, where index 0
 * is LAST X, 1 is X and 2 is Y.
 */
#include "functions/OperationFrame.h"

#include <charconv>
#include <utility>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"

namespace Calculator {
namespace GV = Global_Variables;

void SetTitle(const Operation& op) {
    if (op.titleFirst) GV::errTitle = op.errTitle;
}

bool IsRefused(const Operation& op) {
    switch (op.refuses) {
    case Refuses::Nothing: return false;
    case Refuses::MatrixInX: return Stk[1].isMatrix();
    case Refuses::MatrixInXOrY: return Stk[1].isMatrix() || Stk[2].isMatrix();
    }
    return false;
}

void Refuse(const Operation& op) {
    Refuse(op, op.errReason, op.onRefusal);
}

// The ending is passed apart from op.onRefusal because one key may end differently by reason: ∆%
// is silent for a matrix but shows the result row for Y = 0.
void Refuse(const Operation& op, const std::string& reason, Ending ending) {
    Global_Methods::RaiseError(op.errTitle, reason);
    TakeEnding(ending, op);
}

void TakeEnding(Ending ending, const Operation& op) {
    switch (ending) {
    case Ending::Plain:
        EndOfEditing();
        break;
    case Ending::ErrorRow:
        EndOfEditing();
        PrintRow(op.keyText, "Error");
        break;
    case Ending::ResultRow:
        Succeed(op);
        break;
    case Ending::Silent:
        break;
    }
}

void Succeed(const Operation& op) {
    EndOfEditing();
    ValueRow(op.keyText, Stk[1]);
}

void OneOperand(const Operation& op, const UnaryRoutine& routine) {
    KeyedNumberRow();
    SetTitle(op);
    if (IsRefused(op)) {
        Refuse(op);
        return;
    }
    const RegStruct result = routine(Stk[1]);
    if (op.testsFailure && GV::bError) {
        TakeEnding(op.onFailure, op);
        return;
    }
    // LAST X must be saved before X is overwritten.
    Stk[0] = Stk[1];
    Stk[1] = result;
    Succeed(op);
}

void TwoOperand(const Operation& op, const BinaryRoutine& routine) {
    KeyedNumberRow();
    SetTitle(op);
    if (IsRefused(op)) {
        Refuse(op);
        return;
    }
    const RegStruct result = routine(Stk[2], Stk[1]);
    if (op.testsFailure && GV::bError) {
        TakeEnding(op.onFailure, op);
        return;
    }
    // For yˣ with Y = 2 and X = 3, LAST X becomes 3, Y becomes 8, and the drop brings 8 into X.
    Stk[0] = Stk[1];
    Stk[2] = result;
    DropStack();
    Succeed(op);
}

Operation RefusingOperation(std::string keyText, std::string title, std::string reason, Refuses refuses,
                            Ending onRefusal) {
    return {.keyText = std::move(keyText),
            .errTitle = std::move(title),
            .errReason = std::move(reason),
            .refuses = refuses,
            .onRefusal = onRefusal,
            .testsFailure = false};
}

void RecallForm(const Operation& op, const RegStruct& value) {
    KeyedNumberRow();
    // Lifting must come before the store, or the old X would be lost.
    if (bLift) LiftStack();
    Stk[1] = value;
    Succeed(op);
}

double ParameterValue(const std::string& text) {
    double v = 0.0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a minus but no plus; a step read from a file may
    // carry one.
    if (first != last && *first == '+') ++first;
    // Only the error code is tested, so trailing text is ignored: "2a" gives 2, while empty or
    // out-of-range text gives 0.
    if (std::from_chars(first, last, v).ec != std::errc()) return 0.0;
    return v;
}
}  // namespace Calculator
