/*
 * Builds a new table on each call; several codes share one label (1, 2, 3, 11 and 13, or 8 and
 * 127), so a label does not identify its code.
 */
#include "settings/KeyLabels.h"

namespace KeyLabels {
std::map<std::int64_t, std::string> AsciiLabelTable() {
    const std::string enter = "\u2B90";  // ⮐
    const std::string back = "\u2190";   // ←
    std::map<std::int64_t, std::string> t;
    t[1] = enter;
    t[2] = enter;
    t[3] = enter;
    t[8] = back;
    t[9] = "TAB";
    t[10] = "LF";
    t[11] = enter;
    t[12] = "FF";
    t[13] = enter;
    t[27] = "ESC";
    t[32] = "SPACE";
    for (std::int64_t c = 33; c <= 126; ++c) t[c] = std::string(1, static_cast<char>(c));
    t[127] = back;
    return t;
}
}  // namespace KeyLabels
