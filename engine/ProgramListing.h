#pragma once
// The readable key text of a program step, for the tape and the memory view.
#include <string>

namespace Calculator {
// "42|7|4" gives "[ f ][FIX] 4". A text that is not a step gives "Error"
// (or a prefix's text followed by "Error"); the empty step gives "".
std::string PrgToKeySeq(const std::string& step);
}  // namespace Calculator
