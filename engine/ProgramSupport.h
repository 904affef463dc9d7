#pragma once
// Small pieces shared by the program operations (step entry, labels, run
// control, tests, flags and loop counters): reading a step field as a
// number, the three-digit line text, the conditional skip and the tape rows.
#include <cstdint>
#include <string>
#include <string_view>

namespace ProgramSupport {
// The numeric value of a step field or parameter, read the way the
// calculator reads any text: a leading decimal number with optional sign,
// point and exponent, reading stopping at the first character that cannot
// continue it; a text that does not begin with a number reads as 0.
double TextValue(std::string_view text);
// The same, truncated toward zero (saturating; NaN gives 0).
std::int64_t TextInt(std::string_view text);

// A line number in three digits with leading zeros ("007", "-001", "1000").
std::string LineText(std::int64_t line);

// The letter text of a label or matrix key code 11..15 ("A".."E"); empty
// for any other value.
std::string LetterOf(std::int64_t code);

// A conditional skip: the program pointer one line on. The dispatcher's own
// advance then passes over the next line; the pointer may leave program
// memory (line 1000), which ends the run, but the integer never wraps.
void SkipNextLine();
}  // namespace ProgramSupport
