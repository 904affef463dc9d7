// The COS key: cosine, the imaginary part of X under f, COS⁻¹ under g, and
// the indirect operand (i) after the register prefixes.
#include "dispatch/Branches.h"
#include "dispatch/KeyActions.h"
#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "engine/LoopCounters.h"
#include "engine/ProgramMemory.h"
#include "engine/StackKeys.h"
#include "functions/FunctionKeys.h"
#include "registers/RegisterKeys.h"

namespace Dispatch::detail {
namespace {
// STO, RCL and their arithmetic forms with (i): when I holds a matrix
// descriptor the element's name stays on the display while the key is held.
struct IndirectRow {
    std::string_view pending;
    Op op;
    Op userOp = nullptr;  // plain STO and RCL in user mode
};

constexpr IndirectRow kIndirect[] = {
    {"44", Calculator::Key44, Calculator::KeyU44},
    {"44|10", Calculator::Key4410},
    {"44|20", Calculator::Key4420},
    {"44|30", Calculator::Key4430},
    {"44|40", Calculator::Key4440},
    {"45", Calculator::Key45, Calculator::KeyU45},
    {"45|10", Calculator::Key4510},
    {"45|20", Calculator::Key4520},
    {"45|30", Calculator::Key4530},
    {"45|40", Calculator::Key4540},
};

void IndirectElement(const IndirectRow& row) {
    const std::string& pending = Calculator::LastFn;
    Say("Indirect");
    if (Calculator::bPrgMode) {
        const bool user = row.userOp && Calculator::bUser;
        // The arithmetic forms leave the keyboard picture to the release.
        if (!row.userOp) CurrentPress().keepKeyboard = true;
        Calculator::PrgCodeEntry((user ? "U|" : "") + pending + "|24");
        return;
    }
    const RegStruct& i = Calculator::IdxReg;
    if (!i.isMatrix()) {
        row.op();
        return;
    }
    const std::string letter(1, i.Ty[1]);
    const std::string name = letter + " " + NumberText(Calculator::Regs[0].re) + "," +
                             NumberText(Calculator::Regs[1].re);
    Say("Matrix " + name);
    ShowWhileHeld(name);
    (row.userOp && Calculator::bUser ? row.userOp : row.op)();
}

// STO g (i) and RCL g (i): the element at row Y, column X of the matrix I
// names.
void IndirectElementYX(bool store) {
    if (Calculator::bPrgMode) {
        Say(store ? "Store Indirect Matrix element " : "Recall Indirect Matrix element ");
        Calculator::PrgCodeEntry(Calculator::LastFn + "|24");
        return;
    }
    const std::string yx = NumberText(Calculator::Stk[2].re) + "," + NumberText(Calculator::Stk[1].re);
    Say((store ? "Store Matrix element " : "Recall Indirect Matrix element ") + yx);
    ShowWhileHeld(CurrentPress().keyText + " " + yx);
    (store ? Calculator::Key4443 : Calculator::Key4543)();
}

// f (i): the imaginary part of X while the key is held, in both modes.
void ImaginaryPart() {
    Say("Inmaginary");
    Calculator::Key4224();
    ShowWhileHeld(Calculator::dspLine);
}
}  // namespace

void IndirectKey() {
    Calculator::parVal = "24";
    const std::string& pending = Calculator::LastFn;
    for (const IndirectRow& row : kIndirect) {
        if (row.pending == pending) {
            IndirectElement(row);
            return;
        }
    }
    if (pending == "44|43" || pending == "45|43") {
        IndirectElementYX(pending == "44|43");
        return;
    }
    RunRows({
        {"42", Kind::Own, {}, {}, ImaginaryPart},
        {"42|4", Kind::Standard, "Indirect", "42|4|24", Calculator::Key4204},
        {"42|5", Kind::Standard, "Indirect", "42|5|24", Calculator::Key4205},
        {"42|6", Kind::Standard, "Indirect", "42|6|24", Calculator::Key4206},
        {"42|22", Kind::Standard, "Cosine", "42|22|24", Calculator::Key4222},
        {"42|23", Kind::Standard, "Indirect", "42|23|24", Calculator::Key4223},
        {"43", Kind::Standard, "Arc Cosine", "43|24", Calculator::Key4324},
        {"43|22", Kind::Standard, "Cosine", "43|22|24", Calculator::Key4322},
        {"45|23", Kind::Standard, "Indirect", "45|23|24", Calculator::Key4523},
        {kOther, Kind::Standard, "Cosine", "24", Calculator::Key24},
    });
}
}  // namespace Dispatch::detail
