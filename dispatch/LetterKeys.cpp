// The keys √x, eˣ, 10ˣ, yˣ and 1/x: their own and g functions, the letters
// A to E (labels, matrices and matrix elements) after a prefix, and the run
// from a letter label (f, or the key alone in user mode).
#include "dispatch/Branches.h"
#include "dispatch/KeyActions.h"
#include "engine/Calculator.h"
#include "engine/EvalFn.h"
#include "engine/Global_Variables.h"
#include "engine/Labels.h"
#include "engine/LoopCounters.h"
#include "engine/ProgramMemory.h"
#include "functions/FunctionKeys.h"
#include "registers/RegisterKeys.h"

namespace Dispatch::detail {
namespace {
struct LetterFunctions {
    std::string_view label;
    Op op;
    std::string_view gLabel;
    Op gOp;
};

constexpr LetterFunctions kFunctions[] = {
    {"Square Root", Calculator::Key11, "Square", Calculator::Key4311},
    {"Exponential", Calculator::Key12, "Natural Logarithm", Calculator::Key4312},
    {"Anti Logarithm", Calculator::Key13, "Common Logarithm", Calculator::Key4313},
    {"Raise Y to X", Calculator::Key14, "Percent", Calculator::Key4314},
    {"Reciprocal", Calculator::Key15, "Percent Change", Calculator::Key4315},
};

enum class Speech {
    Letter,        // L
    MatrixLetter,  // "Matrix " + L
    Element,       // element action, pointers R0, R1
    ElementYX,     // element action, pointers Y, X
};

struct LetterRow {
    std::string_view pending;
    Speech speech;
    Op op;
    Op userOp = nullptr;  // plain STO and RCL in user mode
    bool runStarts = false;
};

constexpr LetterRow kRows[] = {
    {"22", Speech::Letter, Calculator::Key22},
    {"32", Speech::Letter, Calculator::Key32, nullptr, true},
    {"42|4", Speech::Letter, Calculator::Key4204},
    {"42|5", Speech::Letter, Calculator::Key4205},
    {"42|6", Speech::Letter, Calculator::Key4206},
    {"42|10", Speech::Letter, Calculator::Key4210},
    {"42|20", Speech::Letter, Calculator::Key4220},
    {"42|21", Speech::Letter, Calculator::Key4221},
    {"42|23", Speech::Letter, Calculator::Key4223},
    {"42|26", Speech::Letter, Calculator::Key4226},
    {"44", Speech::Element, Calculator::Key44, Calculator::KeyU44},
    {"44|10", Speech::Element, Calculator::Key4410},
    {"44|16", Speech::Letter, Calculator::Key4416},
    {"44|20", Speech::Element, Calculator::Key4420},
    {"44|30", Speech::Element, Calculator::Key4430},
    {"44|40", Speech::Element, Calculator::Key4440},
    {"44|43", Speech::ElementYX, Calculator::Key4443},
    {"45", Speech::Element, Calculator::Key45, Calculator::KeyU45},
    {"45|10", Speech::Element, Calculator::Key4510},
    {"45|16", Speech::Letter, Calculator::Key4516},
    {"45|20", Speech::Element, Calculator::Key4520},
    {"45|23", Speech::MatrixLetter, Calculator::Key4523},
    {"45|30", Speech::Element, Calculator::Key4530},
    {"45|40", Speech::Element, Calculator::Key4540},
    {"45|43", Speech::ElementYX, Calculator::Key4543},
};

// STO or RCL of a matrix element: in run mode the element's name stays on
// the display while the key is held.
void ElementAction(const LetterRow& row, const std::string& letter, const std::string& step) {
    const bool user = row.userOp && Calculator::bUser;
    if (Calculator::bPrgMode) {
        Say("Matrix " + letter + " Element");
        Calculator::PrgCodeEntry(user ? "U|" + step : step);
        return;
    }
    const bool fromStack = row.speech == Speech::ElementYX;
    const std::string r = NumberText(fromStack ? Calculator::Stk[2].re : Calculator::Regs[0].re);
    const std::string k = NumberText(fromStack ? Calculator::Stk[1].re : Calculator::Regs[1].re);
    Say("Matrix " + letter + " " + r + "," + k);
    ShowWhileHeld(letter + " " + r + "," + k);
    (user ? row.userOp : row.op)();
}
}  // namespace

void LetterKey(int code) {
    const std::string p = CurrentPress().keyText;  // "11".."15"
    const std::string letter(1, static_cast<char>('A' + (code - 11)));
    const LetterFunctions& fn = kFunctions[static_cast<std::size_t>(code - 11)];
    Calculator::parVal = p;
    const std::string& pending = Calculator::LastFn;

    for (const LetterRow& row : kRows) {
        if (row.pending != pending) continue;
        const std::string step = pending + "|" + p;
        switch (row.speech) {
        case Speech::Letter: StandardAction(letter, step, row.op, row.runStarts); break;
        case Speech::MatrixLetter: StandardAction("Matrix " + letter, step, row.op); break;
        case Speech::Element:
        case Speech::ElementYX: ElementAction(row, letter, step); break;
        }
        return;
    }
    if (pending == "43") {
        StandardAction(fn.gLabel, "43|" + p, fn.gOp);
        return;
    }
    // f runs from the label, the key alone gives its function; user mode
    // swaps the two.
    if ((pending == "42") != Calculator::bUser)
        StandardAction("Run Label " + letter, "32|" + p, Calculator::Key42, true);
    else
        StandardAction(fn.label, p, fn.op);
}
}  // namespace Dispatch::detail
