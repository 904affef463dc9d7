#pragma once
// One calculator value: a number (tag "r", "c" or empty), or a matrix
// descriptor (tag "m" + letter, with the row and column counts in re, im).
#include <array>
#include <string>
#include <string_view>

struct RegStruct {
    std::array<char, 2> Ty{};  // type tag; both zero for a record created zeroed
    double re = 0.0;
    double im = 0.0;

    // The tag as text: the stored characters up to the first zero.
    std::string tag() const;
    // A one-character tag goes first and clears the second character;
    // characters beyond the second are dropped.
    void setTag(std::string_view t);

    // Only the first character of the tag is ever tested.
    bool isMatrix() const { return Ty[0] == 'm'; }
    // The matrix letter of a descriptor (its tag's last character).
    std::string matrixLetter() const;

    static RegStruct Real(double re, double im = 0.0);
    static RegStruct Descriptor(char letter, double rows, double cols);

    bool operator==(const RegStruct&) const = default;
};
