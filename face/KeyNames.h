#pragma once
// The names under which the key tooltips show the computer keys.
#include <cstdint>
#include <optional>

#include <QString>

namespace KeyNames {
// "←" for 8, "Tab", "LF", "FF", "⮐" for 13, "ESC", "space", the character
// itself for 33 to 126, "DEL" for 127; no name for any other code.
std::optional<QString> Name(std::int64_t charCode);
}  // namespace KeyNames
