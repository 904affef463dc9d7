#pragma once
// What the Edit and Format menu commands do to the calculator.
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

namespace MenuCommands {
// Seams the application fills in at start-up.
extern std::function<void()> clearTape;        // deletes every row of the tape
extern std::function<void()> redrawFrame;      // repaints the display frame for the digits
extern std::function<void(const QString&)> setClipboardText;
extern std::function<QString()> clipboardText;

// X's real part to the clipboard; a matrix descriptor is refused.
void Copy();
// The clipboard's number into X; a text that is no number is refused.
void Paste();
// The whole calculator memory and the tape cleared.
void Reset();
// Display format "FIX", "SCI", "ENG" or "ALL".
void SetFormat(const std::string& mode);
// The number of display digits (9..16 accepted) and of decimals.
void SetDigits(std::int64_t n);
void SetDecimals(std::int64_t n);

// The clipboard text of a number: round-trip digits, a point, no grouping.
QString CopyText(double x);
}  // namespace MenuCommands
