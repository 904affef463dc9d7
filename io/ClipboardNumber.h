#pragma once
// The one reader of numbers pasted from the clipboard, for every Paste
// command: the display's, the Edit menu's and the memory view's rows.
#include <optional>

#include <QString>

namespace ClipboardNumber {
// What every Paste says when it refuses a text.
inline constexpr const char* kRefusal = "Can't paste: the clipboard holds no number.";
// What it says for a number a Double cannot hold ("1e400", "1e-400").
inline constexpr const char* kOutOfRange = "Can't paste: the clipboard's number is outside the calculator's range.";

struct Reading {
    std::optional<double> value;
    bool outOfRange = false;  // a well-formed number beyond the Doubles
};

// The number the text stands for. Read in turn: the form Copy writes (a
// point, no grouping, a leading "+" allowed); the display's own text in the
// current format and separators ("+12,345.6700", "+1.000000E+05", a complex
// X's real part); the current locale's form with its grouping. A paper tape
// as its Copy gives it stands for the value of its last row. Empty text,
// trailing letters, NaN and infinities give none.
Reading Parse(const QString& text);

// The value of Parse alone.
std::optional<double> Read(const QString& text);

// Read, telling the user why when the text gives no number.
std::optional<double> Take(const QString& text);
}  // namespace ClipboardNumber
