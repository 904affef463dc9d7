// +, ON, the prefix keys f and g, STO and RCL.
#include "dispatch/Branches.h"
#include "dispatch/Dispatch.h"
#include "dispatch/KeyActions.h"
#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/RunControl.h"
#include "engine/Settings_Vars.h"
#include "engine/TapeRows.h"
#include "functions/FunctionKeys.h"

namespace Dispatch::detail {
namespace {
// f ON and g ON end entry and draw the key released before the other
// window takes the focus.
void BeforeOtherWindow(std::string_view label) {
    Say(label);
    Calculator::EndOfEditing();
    Host().SetKeyDown(CurrentPress().index, false);
    Global_Variables::objCalc->UpdateDisplay();
}

void WebPage() {
    BeforeOtherWindow("Show Help view");
    AppHost().OpenWebPage(Global_Variables::appWebPage);
    CurrentPress().keepKeyboard = true;
}

void SettingsWindow() {
    BeforeOtherWindow("Show The Calculator's settings");
    AppHost().ShowSettingsWindow();
}

void PowerSwitch() {
    Calculator::bFlag[9] = false;  // the overflow blink stops
    if (Settings_Vars::bOnKeyQuit) {
        Say("Exit");
        AppHost().QuitApplication();
        return;
    }
    Global_Variables::bOFF = !Global_Variables::bOFF;
    Say(Global_Variables::bOFF ? "OFF" : "ON");
    Calculator::EndOfEditing();
    AppHost().SetMenusVisible(!Global_Variables::bOFF);
}

void UserMode() {
    Calculator::bUser = !Calculator::bUser;
    const std::string state = Calculator::bUser ? "ON" : "OFF";
    Say("User mode " + state);
    Calculator::EndOfEditing();
    Calculator::PrintRow("[ USER ]→" + state, Global_Methods::DspReg(Calculator::Stk[1]));
    Host().RedrawKeyboard();  // user mode has its own keyboard picture
}

void AvailableMemory() {
    Say("Available Memory");
    Calculator::Key4345();
    ShowWhileHeld(Calculator::dspLine);
}

// f and g set a shift only where no register or label sequence is waiting:
// the pending value is not part of "22,32,44,45" (empty counts as not
// part) and holds no f or g of a longer sequence.
bool ShiftMayStart(const std::string& pending) {
    constexpr std::string_view kWaiting = "22,32,44,45";
    const bool partOfWaiting = !pending.empty() && kWaiting.find(pending) != std::string_view::npos;
    return !partOfWaiting && pending.find("42") == std::string::npos && pending.find("43") == std::string::npos;
}
}  // namespace

void PlusKey() {
    RunRows({
        {"42", Kind::Standard, "Permutations", "42|40", Calculator::Key4240},
        {"43", Kind::Standard, "Combinations", "43|40", Calculator::Key4340},
        {"44", Kind::Prefix, "Plus", {}, nullptr, "44|40"},
        {"45", Kind::Prefix, "Plus", {}, nullptr, "45|40"},
        {kOther, Kind::Standard, "Plus", "40", Calculator::Key40},
    });
}

void OnKey() {
    RunRows({
        {"42", Kind::Own, {}, {}, WebPage},
        {"43", Kind::Own, {}, {}, SettingsWindow},
        {kOther, Kind::Own, {}, {}, PowerSwitch},
    });
}

void FKey() {
    Say("F functions");
    std::string& pending = Calculator::LastFn;
    if (ShiftMayStart(pending) || pending == "43")
        pending = "42";
    else if (pending == "42")
        pending.clear();
}

void GKey() {
    Say("G functions");
    std::string& pending = Calculator::LastFn;
    if (pending == "44" || pending == "45") {
        pending += "|43";
        Calculator::lblSeq = PromptOf(pending);
    } else if (ShiftMayStart(pending) || pending == "42") {
        pending = "43";
    } else if (pending == "43") {
        pending.clear();
    }
}

void StoKey() {
    RunRows({
        {"42", Kind::Standard, "Fractional part", "42|44", Calculator::Key4244},
        {"43", Kind::Standard, "Integer part", "43|44", Calculator::Key4344},
        {kOther, Kind::Prefix, "Store ", {}, nullptr, "44"},
    });
}

void RclKey() {
    RunRows({
        {"42", Kind::Own, {}, {}, UserMode},
        {"43", Kind::Own, {}, {}, AvailableMemory},
        {kOther, Kind::Prefix, "Recall ", {}, nullptr, "45"},
    });
}
}  // namespace Dispatch::detail
