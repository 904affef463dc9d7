#pragma once
// Number texts the panels exchange with the user and the clipboard.
#include <cstdint>

#include <QString>

namespace Panels {
// A number as plain text, the same whatever the locale and the display
// settings: the shortest digits that read back to the same value.
QString NumberText(double x);
// The index register's row of the register list: explicit sign, no
// grouping, exactly five decimals.
QString IndexRowText(double x);
// A line number as three digits ("007").
QString LineNumberText(std::int64_t n);
}  // namespace Panels
