#pragma once
// The one reader of numbers pasted from the clipboard, for every Paste
// command: the display's, the Edit menu's and the memory view's rows.
#include <optional>

#include <QString>

namespace ClipboardNumber {
// What every Paste says when it refuses a text.
inline constexpr const char* kRefusal = "Can't paste: the clipboard holds no number.";

// The number the whole text, trimmed, stands for: first in the form Copy
// writes (a point, no grouping, whatever the locale), then in the current
// locale's form with its grouping. Empty text, trailing letters, NaN,
// infinities and numbers out of range give none.
std::optional<double> Read(const QString& text);

// Read, telling the user when the text holds no number.
std::optional<double> Take(const QString& text);
}  // namespace ClipboardNumber
