// The decimal point (also the dot of the register and label numbers .0 to
// .9) and Σ+.
#include "dispatch/Branches.h"
#include "dispatch/KeyActions.h"
#include "engine/Calculator.h"
#include "engine/NumberEntry.h"
#include "functions/FunctionKeys.h"

namespace Dispatch::detail {
namespace {
struct PointForm {
    std::string_view pending;
    std::string_view prompt;  // empty: built from the prompt shown before
};

// The "1" of these prompts is the tens digit the point supplies: .d is
// register or label 10 + d.
constexpr PointForm kPointForms[] = {
    {"22", "GTO 1_"},    {"32", "GSB 1_"},     {"42|4", "X⇄ 1_"},    {"42|5", "DSE 1_"},
    {"42|6", "ISG 1_"},  {"42|10", "SOLVE 1_"}, {"42|20", "∫y,x 1_"}, {"42|21", "LBL 1_"},
    {"44", ""},          {"44|10", "STO÷ 1_"}, {"44|20", "STOx 1_"}, {"44|30", "STO- 1_"},
    {"44|40", "STO+ 1_"}, {"45", ""},          {"45|10", "RCL÷ 1_"}, {"45|20", "RCLx 1_"},
    {"45|30", "RCL- 1_"}, {"45|40", "RCL+ 1_"},
};

// STO . and RCL . show the first word of the prompt the press found
// ("STO _" gives "STO1_"), or "1_" alone when none was shown.
std::string PromptAfterPlainPoint() {
    const std::string& before = CurrentPress().promptBefore;
    return before.substr(0, before.find(' ')) + "1_";
}
}  // namespace

void PointKey() {
    Say("point");
    for (const PointForm& form : kPointForms) {
        if (form.pending != Calculator::LastFn) continue;
        Calculator::parVal = ".";
        Calculator::lblSeq = form.prompt.empty() ? PromptAfterPlainPoint() : std::string(form.prompt);
        return;
    }
    RunRows({
        {"42", Kind::Standard, "Y Estimation", "42|48", Calculator::Key4248},
        {"43", Kind::Standard, "Standard deviation", "43|48", Calculator::Key4348},
        {kOther, Kind::Standard, {}, "48", Calculator::Key48},
    });
}

void SumKey() {
    RunRows({
        {"42", Kind::Standard, "Linear regression", "42|49", Calculator::Key4249},
        {"43", Kind::Standard, "Sum minus", "43|49", Calculator::Key4349},
        {"45", Kind::Standard, "Sum", "45|49", Calculator::Key4549},
        {kOther, Kind::Standard, "Sum", "49", Calculator::Key49},
    });
}
}  // namespace Dispatch::detail
