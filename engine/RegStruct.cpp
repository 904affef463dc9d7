/*
 * Builds values and converts between the fixed two-character tag and text; an unused tag character
 * is zero and ends the text.
 */
#include "engine/RegStruct.h"

std::string RegStruct::tag() const {
    std::string t;
    for (char c : Ty) {
        if (c == '\0') break;
        t += c;
    }
    return t;
}

void RegStruct::setTag(std::string_view t) {
    Ty = {};
    for (std::size_t i = 0; i < Ty.size() && i < t.size(); ++i) Ty[i] = t[i];
}

std::string RegStruct::matrixLetter() const {
    std::string t = tag();
    // Does not test for a matrix: tag "mB" gives "B", but "r" gives "r".
    return t.empty() ? std::string() : t.substr(t.size() - 1);
}

RegStruct RegStruct::Real(double re, double im) {
    RegStruct r;
    r.setTag("r");
    r.re = re;
    r.im = im;
    return r;
}

RegStruct RegStruct::Descriptor(char letter, double rows, double cols) {
    RegStruct r;
    r.Ty = {'m', letter};
    r.re = rows;
    r.im = cols;
    return r;
}
