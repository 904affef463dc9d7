#pragma once
// The two rows every operation writes on the paper tape, only while
// printing is on.
#include <string>
#include <string_view>

#include "engine/RegStruct.h"

namespace Calculator {
// Whether rows reach the tape: a row's texts are worth building only then.
bool Printing();
// One tape row.
void PrintRow(const std::string& keyText, const std::string& valueText);
// A row with the text of a value cell. With printing off only what the
// value's text would decide besides the text is applied (flag 9 on an
// overflow), so the calculator ends in the same state either way.
void ValueRow(std::string_view keyText, const RegStruct& value);
// The number that was being keyed, before the operation's own row.
void KeyedNumberRow();
}  // namespace Calculator
