/*
 * Turns stored text back into calculator values and vets short texts read from files. Cell cuts a
 * value text at its bars and checks the tag before Number reads the other two fields. No state is
 * kept between calls.
 */
#include "io/ValueText.h"

#include <charconv>
#include <limits>

#include "engine/ProgramSupport.h"

namespace ValueText {
double Number(std::string_view text) {
    // The exchange text writes infinities and NaN as words.
    std::size_t i = 0;
    bool negative = false;
    // The sign is skipped only for the word test; TextValue still gets the whole text, sign
    // included.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::string_view word = text.substr(i, 3);
    if (word == "inf") return negative ? -std::numeric_limits<double>::infinity()
                                       : std::numeric_limits<double>::infinity();
    if (word == "nan") return std::numeric_limits<double>::quiet_NaN();
    return ProgramSupport::TextValue(text);
}

std::string ShortTextFault(std::string_view text, std::size_t maxBytes) {
    if (text.size() > maxBytes) return "text of " + std::to_string(text.size()) + " bytes";
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
        // character.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return "text with control characters";
    }
    return {};
}

bool IsMatrixLetter(std::string_view letter) {
    return letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'E';
}

std::optional<RegStruct> Cell(std::string_view text) {
    std::string_view fields[3];
    std::size_t n = 0;
    std::size_t start = 0;
    while (n < 3) {
        const std::size_t bar = text.find('|', start);
        // In "r|3|4|5" the third field ends at the bar after 4 and the rest is dropped.
        fields[n++] = text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    const std::string_view tag = fields[0];
    if (tag.size() > 2) return std::nullopt;
    // A lone "m" is refused too, its letter being empty.
    if (!tag.empty() && tag[0] == 'm' && !IsMatrixLetter(tag.substr(1))) return std::nullopt;
    RegStruct r;
    r.setTag(tag);
    r.re = Number(fields[1]);
    r.im = Number(fields[2]);
    return r;
}
}  // namespace ValueText
