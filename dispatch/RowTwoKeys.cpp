// CHS, ×, SST, GTO, SIN and EEX.
#include "dispatch/Branches.h"
#include "dispatch/KeyActions.h"
#include "engine/Calculator.h"
#include "engine/ConditionalTests.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Variables.h"
#include "engine/NumberEntry.h"
#include "engine/RunControl.h"
#include "functions/FunctionKeys.h"
#include "registers/RegisterKeys.h"

namespace Dispatch::detail {
namespace {
// SST shows the line it will execute (run mode) or step past (program
// mode); the release does the step.
void SingleStep() {
    using namespace Calculator;
    Say("Step Advance");
    DisplayPrg();
    if (prgLine < 0 || prgLine >= kProgramLines || PrgLst[static_cast<std::size_t>(prgLine)].empty())
        prgLine = 0;
    if (!bPrgMode) Global_Variables::objCalc->DspNumber(dspLine);
    Global_Variables::buUpEvent = true;
    LastFn = "SST";
}

// BST shows the line it stepped back to while the key is held.
void BackStep() {
    Say("Step Back");
    Calculator::Key4321();
    ShowWhileHeld(Calculator::dspLine);
}
}  // namespace

void ChsKey() {
    // Line-number entry counts its digits in the parameter, so it starts
    // from none: a leftover such as SIN's "23" must not become the line's
    // first digits.
    if (Calculator::LastFn == "22" && Calculator::parVal != ".") Calculator::parVal.clear();
    RunRows({
        {"22", Kind::Prefix, "Line", {}, nullptr, "22|16"},
        {"42", Kind::Prefix, "Matrix", {}, nullptr, "42|16"},
        {"43", Kind::Standard, "Absolute value", "43|16", Calculator::Key4316},
        {"44", Kind::Prefix, "Matrix", {}, nullptr, "44|16"},
        {"45", Kind::Prefix, "Matrix", {}, nullptr, "45|16", false, true},
        {kOther, Kind::Standard, "Change sign", "16", Calculator::Key16, {}, false, true},
    });
}

void TimesKey() {
    RunRows({
        {"42", Kind::Prefix, "Integral", {}, nullptr, "42|20"},
        {"43", Kind::Standard, "X equal 0 ?", "43|20", Calculator::Key4320},
        {"44", Kind::Prefix, "Times", {}, nullptr, "44|20"},
        {"45", Kind::Prefix, "Times", {}, nullptr, "45|20"},
        {kOther, Kind::Standard, "Times", "20", Calculator::Key20, {}, false, true},
    });
}

void SstKey() {
    RunRows({
        {"42", Kind::Prefix, " Label", {}, nullptr, "42|21"},
        {"43", Kind::Own, {}, {}, BackStep},
        {kOther, Kind::Own, {}, {}, SingleStep},
    });
}

void GtoKey() {
    RunRows({
        {"42", Kind::Prefix, "Hyperbolic", {}, nullptr, "42|22"},
        {"43", Kind::Prefix, "Inverse Hyperbolic", {}, nullptr, "43|22"},
        {kOther, Kind::Prefix, "Go to", {}, nullptr, "22"},
    });
}

void SinKey() {
    // The hyperbolic operations read the function from the parameter.
    Calculator::parVal = "23";
    RunRows({
        {"42", Kind::Prefix, "Dimension", {}, nullptr, "42|23"},
        {"42|22", Kind::Standard, "Sine", "42|22|23", Calculator::Key4222},
        {"43", Kind::Standard, "Arc Sine", "43|23", Calculator::Key4323},
        {"43|22", Kind::Standard, "Sine", "43|22|23", Calculator::Key4322},
        {"45", Kind::Prefix, "Dimension", {}, nullptr, "45|23"},
        {kOther, Kind::Standard, "Sine", "23", Calculator::Key23},
    });
}

void EexKey() {
    RunRows({
        {"42", Kind::Prefix, "Result matrix", {}, nullptr, "42|26"},
        {"43", Kind::Standard, "number PI", "43|26", Calculator::Key4326},
        {"44", Kind::Standard, "Result matrix", "44|26", Calculator::Key4426},
        {"45", Kind::Standard, "Result matrix", "45|26", Calculator::Key4526},
        {kOther, Kind::Standard, "Exponent", "26", Calculator::Key26},
    });
}
}  // namespace Dispatch::detail
