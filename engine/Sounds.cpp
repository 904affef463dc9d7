#include <array>

#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"

namespace Global_Methods {
void PlaySound(std::int64_t type) {
    static const std::array<const char*, 7> kNames = {
        "Click", "ClickUp", "Glass", "RunStop", "StaplerDown", "Swift", "TypeReturn"};
    const char* name = "Error";
    bool gate = true;
    std::int64_t volume = Settings_Vars::iEffVol;
    if (type == 0 || type == 1) {
        name = kNames[static_cast<std::size_t>(type)];
        gate = Settings_Vars::bClickSnd;
        volume = Settings_Vars::iClickVol;
    } else if (type >= 2 && type <= 6) {
        name = kNames[static_cast<std::size_t>(type)];
        gate = Settings_Vars::bEffSnd;
    }
    if (!gate) return;
    Global_Variables::objPlatform->PlaySound(name, static_cast<int>(volume));
}

void RaiseError(const std::string& title, const std::string& msg) {
    Global_Variables::bError = true;
    Global_Variables::errTitle = title;
    Global_Variables::errMsg = msg;
}

void ShowError(const std::string& title, const std::string& msg) {
    RaiseError(title, msg);
    ShowErrorMessage();
}

void ShowErrorMessage() {
    const std::string text = Global_Variables::errTitle + "\n" + Global_Variables::errMsg;
    // The error leaves the channel before it is reported: the box lets the
    // event loop run, and a key or mouse release that arrives meanwhile must
    // not find it pending and report it again.
    Global_Variables::bError = false;
    Calculator::EndOfEditing();
    if (Global_Variables::bPrint) {
        Global_Variables::objTape->PrintKey(Global_Variables::errTitle, "");
        Global_Variables::objTape->PrintKey(Global_Variables::errMsg, "");
    }
    if (Settings_Vars::bSpeak) Global_Variables::objPlatform->Speak(text);
    Global_Variables::objPlatform->ShowStopMessage(text);
}
}  // namespace Global_Methods
