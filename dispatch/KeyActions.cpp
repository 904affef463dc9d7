/*
 * Carries out a key's action once its branch has been chosen. RunRows picks a row by LastFn, and
 * Perform turns it into a stored step or operation, a new prefix with its prompt, or a direct
 * call. State passes through the Calculator globals and one shared Press, which the key frame
 * fills before the branch and reads after it.
 */
#include "dispatch/KeyActions.h"

#include <charconv>
#include <cmath>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramMemory.h"
#include "engine/Settings_Vars.h"

namespace Dispatch::detail {
Press& CurrentPress() {
    static Press press;
    return press;
}

void Say(std::string_view text) {
    if (Settings_Vars::bSpeak && !text.empty()) Global_Variables::objPlatform->Speak(std::string(text));
}

void StandardAction(std::string_view label, const std::string& step, Op op, bool runStarts) {
    Say(label);
    if (Calculator::bPrgMode && !step.empty()) {
        Calculator::PrgCodeEntry(step);
        return;
    }
    if (op) op();
    // An empty step lets op run in program mode too, so the mode is tested again here. op goes
    // first because an error it sets must keep the run from starting.
    if (runStarts && !Calculator::bPrgMode) StartRunUnlessError();
}

void PrefixAction(std::string_view label, std::string_view next) {
    Say(label);
    Calculator::LastFn = std::string(next);
    Calculator::lblSeq = PromptOf(next);
}

void Perform(const KeyRow& row) {
    switch (row.kind) {
    case Kind::Standard: StandardAction(row.label, std::string(row.step), row.op, row.runStarts); break;
    case Kind::Prefix: PrefixAction(row.label, row.next); break;
    // An Own row must supply op, as there is no null test here.
    case Kind::Own: row.op(); break;
    }
    if (row.keepsKeyboard) CurrentPress().keepKeyboard = true;
}

bool RunRows(std::initializer_list<KeyRow> rows) {
    const KeyRow* other = nullptr;
    for (const KeyRow& row : rows) {
        if (row.pending == kOther) {
            other = &row;
        } else if (row.pending == Calculator::LastFn) {
            Perform(row);
            return true;
        }
    }
    if (!other) return false;
    Perform(*other);
    return true;
}

void StartRunUnlessError() {
    if (!Global_Variables::bError) Global_Variables::objCalc->PrgStart();
}

std::string NumberText(double x) {
    char buf[64];
    // Whole numbers of any size the shortest form would write with an
    // exponent are still written as their digits up to 1e15.
    if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 1e15) {
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, Global_Methods::toInt64(x));
        return std::string(buf, ec == std::errc() ? end : buf);
    }
    // Fractions, infinities, NaN and magnitudes from 1e15 up get here, so 1e15 gives 1e+15.
    // Without the branch above, 100000 would come out as 1e+05.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, ec == std::errc() ? end : buf);
}

void ShowWhileHeld(const std::string& text) {
    Global_Variables::objCalc->DspNumber(text);
    // kbdUp tests this flag and calls CompleteOnRelease, which clears it.
    Global_Variables::buUpEvent = true;
}
}  // namespace Dispatch::detail
