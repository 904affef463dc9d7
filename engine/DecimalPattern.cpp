#include "engine/DecimalPattern.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Global_Methods::DecimalPattern {
namespace {
// A number as the shortest decimal that reads back as it: the digits the
// user would key for it. Value = 0.d1 d2 d3 ... × 10^(point).
struct Shortest {
    std::string digits;  // significant digits, no leading zeros; empty for 0
    int point = 0;       // how many of them stand before the decimal point
};

Shortest shortest(double a) {
    Shortest s;
    if (a == 0.0 || !std::isfinite(a)) return s;  // no digits; callers handle the non-finite
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    const char* p = buf;
    for (; p != res.ptr && *p != 'e'; ++p)
        if (*p != '.') s.digits += *p;
    int e = 0;
    if (p != res.ptr) {
        ++p;
        if (p != res.ptr && *p == '+') ++p;
        std::from_chars(p, res.ptr, e);
    }
    s.point = e + 1;
    return s;
}

// Keeps the first `keep` significant digits, rounding the rest away; a half
// goes up, so a value rounds the way its decimal digits read. A carry can
// add a digit in front (9.99 -> 10.0).
void roundTo(Shortest& s, int keep) {
    if (keep < 0) {
        s.digits.clear();
        return;
    }
    const std::size_t k = static_cast<std::size_t>(keep);
    if (s.digits.size() <= k) return;
    const bool up = s.digits[k] >= '5';
    s.digits.resize(k);
    if (!up) return;
    std::size_t i = k;
    while (i > 0 && s.digits[i - 1] == '9') s.digits[--i] = '0';
    if (i > 0) {
        ++s.digits[i - 1];
    } else {
        s.digits.insert(0, "1");
        ++s.point;
    }
}

// The digit of s at decimal position pos (0 the units, -1 the tenths, ...).
char digitAt(const Shortest& s, int pos) {
    const int i = s.point - 1 - pos;
    return i >= 0 && i < static_cast<int>(s.digits.size()) ? s.digits[static_cast<std::size_t>(i)] : '0';
}
}  // namespace

Digits Fixed(double a, int decimals) {
    Shortest s = shortest(a);
    roundTo(s, s.point + decimals);
    Digits d;
    for (int pos = s.point - 1; pos >= 0; --pos) d.whole += digitAt(s, pos);
    if (d.whole.empty()) d.whole = "0";
    for (int pos = -1; pos >= -decimals; --pos) d.frac += digitAt(s, pos);
    return d;
}

Digits Scientific(double a, int decimals) {
    Shortest s = shortest(a);
    Digits d;
    if (s.digits.empty()) {
        d.whole = "0";
        d.frac.assign(static_cast<std::size_t>(decimals), '0');
        return d;
    }
    roundTo(s, decimals + 1);
    s.digits.resize(static_cast<std::size_t>(decimals) + 1, '0');
    d.whole = s.digits.substr(0, 1);
    d.frac = s.digits.substr(1);
    d.exp = s.point - 1;
    return d;
}

double Value(const Digits& d) {
    const std::string text = d.whole + "." + d.frac + "e" + IntegerText(d.exp);
    double v = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

std::string Grouped(const std::string& whole, const std::string& sep) {
    std::string out;
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i != 0 && (n - i) % 3 == 0) out += sep;
        out += whole[i];
    }
    return out;
}

std::string TrimmedFraction(std::string frac, std::size_t keep) {
    while (frac.size() > keep && frac.back() == '0') frac.pop_back();
    return frac;
}

std::string ExponentText(int e) {
    std::string digits = IntegerText(std::abs(e));
    if (digits.size() < 2) digits.insert(0, "0");
    return (e < 0 ? "-" : "+") + digits;
}

std::string IntegerText(long long n) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, res.ptr);
}
}  // namespace Global_Methods::DecimalPattern
