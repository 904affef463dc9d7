#pragma once
// The text form of one value cell in the memory files ("tag|re|im"), and
// the number reading both memory files and the keyboard-map text use.
#include <optional>
#include <string>
#include <string_view>

#include "engine/RegStruct.h"

namespace ValueText {
// The leading number of a text, whatever the locale ("+1.25E+01", "-inf",
// "7abc" -> 7); 0 for a text that does not begin with one.
double Number(std::string_view text);

// The cell a value text describes: field 1 the tag, fields 2 and 3 the
// real and imaginary parts (a missing field reads 0). A text whose tag
// names a matrix descriptor of a letter other than A..E, or a tag longer
// than two characters, comes from no writer of ours: it is refused.
std::optional<RegStruct> Cell(std::string_view text);

// True for the letters of the five matrices.
bool IsMatrixLetter(std::string_view letter);

// Texts that the calculator makes itself and a file hands back: what is
// wrong with one read from a file, in words for a message ("text of 40
// bytes"), when it is longer than maxBytes or holds a control character;
// empty when the calculator could have made it. Such a text, written back
// (JSON writes each control character as six), could outgrow what the
// files may hold.
std::string ShortTextFault(std::string_view text, std::size_t maxBytes);
// The keys store steps of at most three short fields ("45|40|.9"). A step
// of a kind within this loads as it is, even one that names no operation:
// the dispatcher refuses it when it runs.
inline constexpr std::size_t kMaxStepBytes = 32;
// The angle mode is "DEG", "RAD" or "GRAD"; another short text is kept as
// it is.
inline constexpr std::size_t kMaxAngleBytes = 16;
}  // namespace ValueText
