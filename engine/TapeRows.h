#pragma once
// The two rows every operation writes on the paper tape, only while
// printing is on.
#include <string>

namespace Calculator {
// One tape row.
void PrintRow(const std::string& keyText, const std::string& valueText);
// The number that was being keyed, before the operation's own row.
void KeyedNumberRow();
}  // namespace Calculator
