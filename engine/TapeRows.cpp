/*
 * Rows go through PrintRow, which tests the print flag itself, so callers need no check of their
 * own.
 */
#include "engine/TapeRows.h"

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"

namespace Calculator {
bool Printing() { return Global_Variables::bPrint; }

void PrintRow(const std::string& keyText, const std::string& valueText) {
    if (Global_Variables::bPrint) Global_Variables::objTape->PrintKey(keyText, valueText);
}

void ValueRow(std::string_view keyText, const RegStruct& value) {
    if (Global_Variables::bPrint) PrintRow(std::string(keyText), Global_Methods::DspReg(value));
    else ValueTextEffects(value);
}

void KeyedNumberRow() {
    // Reads X as it stands, so it must run before the operation changes the stack; outside an
    // entry it does nothing.
    if (bEdit) ValueRow("", Stk[1]);
}
}  // namespace Calculator
