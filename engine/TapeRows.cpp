#include "engine/TapeRows.h"

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"

namespace Calculator {
void PrintRow(const std::string& keyText, const std::string& valueText) {
    if (Global_Variables::bPrint) Global_Variables::objTape->PrintKey(keyText, valueText);
}

void KeyedNumberRow() {
    if (bEdit) PrintRow("", Global_Methods::DspReg(Stk[1]));
}
}  // namespace Calculator
