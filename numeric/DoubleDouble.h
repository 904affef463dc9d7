#pragma once
// Double-double arithmetic: a value held as the unevaluated sum hi + lo of
// two Doubles, |lo| at most half an ulp of hi, about 106 bits in all. The
// error-free sum and product (the latter from the fused multiply-add) make
// the extra bits; the operations here lose a few of them at most.
#include <cmath>

namespace DoubleDouble {
struct DD {
    double hi = 0.0;
    double lo = 0.0;
};

// a + b exactly, for any a and b.
inline DD twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly, where |a| >= |b| (or a is 0).
inline DD fastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a · b exactly, while the product stays in the normal range.
inline DD twoProd(double a, double b) {
    const double p = a * b;
    return {p, std::fma(a, b, -p)};
}

inline DD operator-(DD x) { return {-x.hi, -x.lo}; }

inline DD operator+(DD x, DD y) {
    DD s = twoSum(x.hi, y.hi);
    const DD t = twoSum(x.lo, y.lo);
    s = fastTwoSum(s.hi, s.lo + t.hi);
    return fastTwoSum(s.hi, s.lo + t.lo);
}

inline DD operator-(DD x, DD y) { return x + -y; }

inline DD operator*(DD x, DD y) {
    const DD p = twoProd(x.hi, y.hi);
    return fastTwoSum(p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi));
}

inline DD operator*(DD x, double y) {
    const DD p = twoProd(x.hi, y);
    return fastTwoSum(p.hi, p.lo + x.lo * y);
}

inline DD operator*(double x, DD y) { return y * x; }

inline DD operator/(DD x, double y) {
    const double q1 = x.hi / y;
    const DD r = x - twoProd(q1, y);
    const double q2 = r.hi / y;
    return fastTwoSum(q1, q2 + (r - twoProd(q2, y)).hi / y);
}

inline DD operator/(DD x, DD y) {
    const double q1 = x.hi / y.hi;
    const DD r = x - y * q1;
    const double q2 = r.hi / y.hi;
    return fastTwoSum(q1, q2 + (r - y * q2).hi / y.hi);
}

// ln 2 and π/2 to 106 bits.
inline constexpr DD kLn2{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
inline constexpr DD kHalfPi{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};

// e^x for |x| <= 2.1: e^(x - n ln 2) from the series of e^s - 1 on a
// 1024th of the reduced argument, squared back as (1 + u)² - 1 = u(2 + u),
// which keeps the relative error of u; then times 2^n.
inline DD expSmall(double x) {
    const int n = static_cast<int>(std::nearbyint(x / kLn2.hi));
    const DD s = (DD{x, 0.0} - kLn2 * n) * 0x1p-10;
    DD u{0.0, 0.0};  // Horner form of s + s²/2! + ... + s⁹/9!
    for (int i = 9; i >= 1; --i) u = (DD{1.0, 0.0} + u) * s / i;
    for (int i = 0; i < 10; ++i) u = u * (DD{2.0, 0.0} + u);
    const DD e = DD{1.0, 0.0} + u;
    return {std::ldexp(e.hi, n), std::ldexp(e.lo, n)};
}

// sin r and cos r for |r| <= π/4 (and a little beyond), from their series.
inline void sinCosSmall(DD r, DD& s, DD& c) {
    const DD r2 = r * r;
    DD ps{1.0, 0.0};
    for (int n = 13; n >= 1; --n) ps = DD{1.0, 0.0} - ps * r2 / static_cast<double>((2 * n) * (2 * n + 1));
    DD pc{1.0, 0.0};
    for (int n = 14; n >= 1; --n) pc = DD{1.0, 0.0} - pc * r2 / static_cast<double>((2 * n - 1) * (2 * n));
    s = r * ps;
    c = pc;
}
}  // namespace DoubleDouble
