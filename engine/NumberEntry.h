#pragma once
// Keying a number: digits, decimal point, EEX, CHS, back arrow and ENTER.
// The number being keyed is held as text in Calculator::editNum (sign,
// mantissa with "." as its point, then optionally "E", sign and two
// digits); X follows its value at every key that changes it.
#include <string>

namespace Calculator {
// A digit key; digit is "0" to "9".
void Key0_9(const std::string& digit);
// Decimal point.
void Key48();
// EEX.
void Key26();
// CHS.
void Key16();
// Back arrow (keyboard only).
void DelDigit();
// ENTER.
void Key36();

// The value of a number text in the form of editNum (a lone sign, or a
// mantissa without digits, reads as 0).
double EditValue(const std::string& text);
}  // namespace Calculator
