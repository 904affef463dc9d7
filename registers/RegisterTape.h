#pragma once
// Tape rows of the register and matrix keys.
#include <string>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"

namespace RegisterTape {
// The number being keyed, logged before the operation's own row.
inline void KeyedNumberRow() {
    if (Global_Variables::bPrint && Calculator::bEdit)
        Global_Variables::objTape->PrintKey("", Global_Methods::DspReg(Calculator::Stk[1]));
}
// A row with the key text and the text of X.
inline void ResultRow(const std::string& key) {
    if (Global_Variables::bPrint)
        Global_Variables::objTape->PrintKey(key, Global_Methods::DspReg(Calculator::Stk[1]));
}
// A row with another value text.
inline void Row(const std::string& key, const std::string& value) {
    if (Global_Variables::bPrint) Global_Variables::objTape->PrintKey(key, value);
}
}  // namespace RegisterTape
