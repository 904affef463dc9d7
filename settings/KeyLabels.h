#pragma once
// Names of the computer keys that the keyboard editor shows. Plain C++.
#include <cstdint>
#include <map>
#include <string>

namespace KeyLabels {
// Character code -> the editor's name of that computer key (106 entries:
// 1, 2, 3, 8 to 13, 27, 32 to 127). Codes without an entry cannot be assigned.
std::map<std::int64_t, std::string> AsciiLabelTable();
}  // namespace KeyLabels
