// The ten digit keys and ÷: shifted functions, parameter prefixes, the
// register, label, flag and format numbers, the line number after GTO CHS,
// and number entry.
#include "dispatch/Branches.h"
#include "dispatch/KeyActions.h"
#include "engine/Calculator.h"
#include "engine/ConditionalTests.h"
#include "engine/Flags.h"
#include "engine/EvalFn.h"
#include "engine/Labels.h"
#include "engine/LoopCounters.h"
#include "engine/NumberEntry.h"
#include "engine/ProgramMemory.h"
#include "functions/FunctionKeys.h"
#include "registers/RegisterKeys.h"

namespace Dispatch::detail {
namespace {
struct ShiftedDigit {
    std::string_view label;
    Op op;                  // a function; nullptr: records the prefix below
    std::string_view next;  // the prefix recorded instead
};

constexpr ShiftedDigit kF[] = {
    {"Factorial", Calculator::Key4200, ""},
    {"To Rectangular", Calculator::Key4201, ""},
    {"To Hour, Minute, Second", Calculator::Key4202, ""},
    {"To Radians", Calculator::Key4203, ""},
    {"Swap X", nullptr, "42|4"},
    {"Decrement and Skip if equal", nullptr, "42|5"},
    {"Increment and Skip if greater", nullptr, "42|6"},
    {"Set Fix format", nullptr, "42|7"},
    {"Set Scientific format", nullptr, "42|8"},
    {"Set Engineering format", nullptr, "42|9"},
};

constexpr ShiftedDigit kG[] = {
    {"Statistic mean", Calculator::Key4300, ""},
    {"To Polar", Calculator::Key4301, ""},
    {"To Decimal hours", Calculator::Key4302, ""},
    {"To Degrees", Calculator::Key4303, ""},
    {"Set Flag", nullptr, "43|4"},
    {"Clear Flag", nullptr, "43|5"},
    {"Is Flag Set?", nullptr, "43|6"},
    {"Set Degrees mode", Calculator::Key4307, ""},
    {"Set Radians mode", Calculator::Key4308, ""},
    {"Set Gradians mode", Calculator::Key4309, ""},
};

// The prefixes a digit completes. Register and label numbers append the
// digit to a "." the point key left (".5" is register or label 15);
// counts, flags and tests take the digit alone.
struct DigitParameter {
    std::string_view pending;
    bool append;
    Op op;
    bool runStarts = false;
};

constexpr DigitParameter kParameters[] = {
    {"22", true, Calculator::Key22},
    {"32", true, Calculator::Key32, true},
    {"42|4", true, Calculator::Key4204},
    {"42|5", true, Calculator::Key4205},
    {"42|6", true, Calculator::Key4206},
    {"42|7", false, Calculator::Key4207},
    {"42|8", false, Calculator::Key4208},
    {"42|9", false, Calculator::Key4209},
    {"42|10", true, Calculator::Key4210},
    {"42|16", false, Calculator::Key4216},
    {"42|20", true, Calculator::Key4220},
    {"42|21", true, Calculator::Key4221},
    {"43|30", false, Calculator::Key4330},
    {"43|4", false, Calculator::Key4304},
    {"43|5", false, Calculator::Key4305},
    {"43|6", false, Calculator::Key4306},
    {"44", true, Calculator::Key44},
    {"44|10", true, Calculator::Key4410},
    {"44|20", true, Calculator::Key4420},
    {"44|30", true, Calculator::Key4430},
    {"44|40", true, Calculator::Key4440},
    {"45", true, Calculator::Key45},
    {"45|10", true, Calculator::Key4510},
    {"45|20", true, Calculator::Key4520},
    {"45|30", true, Calculator::Key4530},
    {"45|40", true, Calculator::Key4540},
};

void Shifted(const ShiftedDigit& s, const std::string& step) {
    if (s.op)
        StandardAction(s.label, step, s.op);
    else
        PrefixAction(s.label, s.next);
}

// GTO CHS d d d: two digits collect in the parameter and the prompt, the
// third goes to the line (a "." left before CHS stays part of the number).
void LineNumberDigit(const std::string& d) {
    using Calculator::parVal;
    if (parVal.empty()) {
        parVal = d;
        Calculator::lblSeq = "GTO " + d + "__";
    } else if (parVal.size() == 1) {
        parVal += d;
        Calculator::lblSeq = "GTO " + parVal + "_";
    } else {
        parVal += d;
        Calculator::GotoLine();
    }
}
}  // namespace

void DigitKey(int digit) {
    const std::string d = CurrentPress().keyText;
    const std::string& pending = Calculator::LastFn;
    const auto i = static_cast<std::size_t>(digit);
    if (pending == "42") {
        Shifted(kF[i], "42|" + d);
        return;
    }
    if (pending == "43") {
        Shifted(kG[i], "43|" + d);
        return;
    }
    if (pending == "22|16") {
        LineNumberDigit(d);
        return;
    }
    for (const DigitParameter& p : kParameters) {
        if (p.pending != pending) continue;
        // Only a "." left by the point key takes the digit after it; any
        // other leftover (SIN leaves "23" for HYP) would make a register
        // or label that was never keyed.
        if (p.append && Calculator::parVal == ".")
            Calculator::parVal += d;
        else
            Calculator::parVal = d;
        StandardAction({}, pending + "|" + Calculator::parVal, p.op, p.runStarts);
        return;
    }
    // Number entry; in program mode the digit alone is the step.
    if (Calculator::bPrgMode)
        Calculator::PrgCodeEntry(d);
    else
        Calculator::Key0_9(d);
}

void DivideKey() {
    RunRows({
        {"42", Kind::Prefix, "Solve", {}, nullptr, "42|10"},
        {"43", Kind::Standard, "X less than or equal to Y ?", "43|10", Calculator::Key4310},
        {"44", Kind::Prefix, "Divide", {}, nullptr, "44|10"},
        {"45", Kind::Prefix, "Divide", {}, nullptr, "45|10"},
        {kOther, Kind::Standard, "Divide", "10", Calculator::Key10},
    });
}
}  // namespace Dispatch::detail
