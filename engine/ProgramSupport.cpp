#include "engine/ProgramSupport.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"

namespace ProgramSupport {
namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

namespace {
// Exact powers of ten: a whole number of up to 15 digits over one of them
// is one correctly rounded division, the same double as reading the text.
constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The plain parameters of program steps ("3", ".5", "25"): digits with at
// most one point, no sign, no exponent, at most 15 digits. False for
// anything else, which is read in full.
bool plainValue(std::string_view text, double& value) {
    if (text.size() == 1 && isDigit(text[0])) {
        value = text[0] - '0';
        return true;
    }
    if (text.empty() || text.size() > 16) return false;
    std::uint64_t n = 0;
    std::size_t digits = 0, decimals = 0;
    bool point = false;
    for (char c : text) {
        if (isDigit(c)) {
            n = n * 10 + static_cast<std::uint64_t>(c - '0');
            ++digits;
            if (point) ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0 || digits > 15) return false;
    value = static_cast<double>(n) / kPow10[decimals];
    return true;
}
}  // namespace

double TextValue(std::string_view text) {
    if (double v = 0.0; plainValue(text, v)) return v;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Find the longest prefix that is a decimal number: digits, one point,
    // digits, then an exponent only when at least one digit follows its sign.
    std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            end = j;
        }
    }
    double value = 0.0;
    auto res = std::from_chars(text.data() + start, text.data() + end, value);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: an exponent that large is
        // saturated, one that small reads as 0.
        bool tiny = false;
        for (std::size_t k = start; k < end; ++k) {
            if (text[k] == '-' && k > start) tiny = true;
        }
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

std::int64_t TextInt(std::string_view text) { return Global_Methods::toInt64(TextValue(text)); }

std::string LineText(std::int64_t line) {
    // Magnitude computed unsigned so that the most negative value is safe.
    std::uint64_t mag = line < 0 ? 0 - static_cast<std::uint64_t>(line) : static_cast<std::uint64_t>(line);
    std::string digits = std::to_string(mag);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return (line < 0 ? "-" : "") + digits;
}

std::string LetterOf(std::int64_t code) {
    if (code < 11 || code > 15) return {};
    return std::string(1, static_cast<char>('A' + (code - 11)));
}

void SkipNextLine() {
    if (Calculator::prgLine < std::numeric_limits<std::int64_t>::max()) ++Calculator::prgLine;
}
}  // namespace ProgramSupport
