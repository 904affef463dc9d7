#pragma once
// The one place where numbers are rounded to decimal digits. Every value
// text (display formats, exchange text) and the decimal rounding helpers
// are built from these digit strings; separators are put in by the caller,
// so no locale ever takes part.
//
// A number is rounded as the shortest decimal that reads back as it, that
// is as the user keyed it, and a half goes up: 2.675 to two decimals is
// 2.68 although the nearest double lies a little below 2.675.
#include <string>

namespace Global_Methods::DecimalPattern {
// A non-negative finite number as decimal digits.
struct Digits {
    std::string whole;  // integer digits, at least one ("0" for values below 1)
    std::string frac;   // fraction digits
    int exp = 0;        // decimal exponent of the scientific form, else 0
};

// a rounded to `decimals` fraction digits.
Digits Fixed(double a, int decimals);
// a in scientific form: one leading digit (not 0 unless a is 0) and
// `decimals` fraction digits.
Digits Scientific(double a, int decimals);
// The number the digits stand for (exponent included).
double Value(const Digits& d);

// Integer digits grouped by threes from the right with sep between groups.
std::string Grouped(const std::string& whole, const std::string& sep);
// Drops trailing zeros of a fraction, keeping at least `keep` digits.
std::string TrimmedFraction(std::string frac, std::size_t keep);
// An exponent with its sign always and at least two digits: +00, -12, +100.
std::string ExponentText(int e);
// A whole number in plain decimal digits.
std::string IntegerText(long long n);
}  // namespace Global_Methods::DecimalPattern
