#pragma once
// Names of the computer keys that the keyboard editor shows, and the folding
// of a typed character code before it is stored in or looked up in the
// keyboard map. Plain C++, so the main window's key field can fold alike.
#include <cstdint>
#include <map>
#include <string>

namespace KeyLabels {
// Character code -> the editor's name of that computer key (106 entries:
// 1, 2, 3, 8 to 13, 27, 32 to 127). Codes without an entry cannot be assigned.
std::map<std::int64_t, std::string> AsciiLabelTable();

// Comma, colon and semicolon type the point; every code below 8, and line
// feed, vertical tab, form feed and the equals sign type return.
std::int64_t FoldCode(std::int64_t code);
}  // namespace KeyLabels
