#include <cmath>
#include <complex>
#include <limits>
#include <optional>

#include "engine/Global_Methods.h"
#include "numeric/AngleBrain.h"
#include "numeric/Complex_Fns.h"
#include "numeric/DoubleDouble.h"

namespace Complex_Fns {
using detail::complexMode;
using detail::newValue;
using detail::tagStep;
using detail::unsignedZero;

namespace {
// ln |z|. The library's complex logarithm keeps its digits where the log
// of the modulus would not: near |z| = 1, where the modulus rounds away
// what the logarithm keeps (ln(1 + 1e-8i) is 5e-17 + 1e-8i, the modulus
// 1), and for subnormal parts, whose modulus carries few digits
// (5e-324 + 5e-324i).
double logModulus(RegStruct z) {
    if (z.im == 0) return std::log(std::fabs(z.re));
    return std::log(std::complex<double>(z.re, z.im)).real();
}

// The logarithm of z scaled by 1/divisor (1 for ln, ln 10 for log).
// Zero is refused in both modes; a negative number is refused in real mode,
// where its logarithm has no real value.
RegStruct scaledLn(RegStruct z, double divisor, const char* title) {
    const double m = std::hypot(z.re, z.im);
    if (m <= 0) {
        Global_Methods::RaiseError(title, "Divisor Magnitude ≤ 0.0");
        return newValue();
    }
    bool complex = complexMode();
    if (!complex && z.re < 0) {
        Global_Methods::RaiseError(title, "Logarithm of a Negative Number");
        return newValue();
    }
    RegStruct r = newValue(logModulus(z) / divisor);
    if (complex) r.im = Argument(z) / divisor;
    return tagStep(r);
}

// --- Powers with large exponents b·ln a -------------------------------------
// e^(b ln a) loses to the rounding of w = b ln a as many ulps as w is
// large: an error of half an ulp of Im w turns the result by that angle,
// one of Re w scales it by that factor. Where the products in w are large,
// w is formed to about 106 bits instead (ln a and the products in
// double-double), and e^w taken from it.
using DoubleDouble::DD;

// Bound on the products b.re·ln|a|, b.im·arg a, ... below which the power
// stays the chain of Doubles it always was, to the bit (10^2, products of
// 4.6, stays 100.00000000000004). Measured against 400-digit references,
// the chain keeps there up to about 6 ulps, and up to about 12 for bases
// near 1 raised to exponents near 1/|a - 1|, where the library's logarithm
// is an ulp or so off; the products, not w, are bounded, so that a w made
// small by cancellation of large products takes the wide form.
constexpr double kWideExponent = 8;

bool needsWideExponent(RegStruct a, RegStruct b, RegStruct lnA) {
    if (!std::isfinite(a.re) || !std::isfinite(a.im) || !std::isfinite(b.re) || !std::isfinite(b.im))
        return false;
    if (a.re == 0 && a.im == 0) return false;  // refused by the logarithm
    const double reTerms = std::fabs(b.re * lnA.re) + std::fabs(b.im * lnA.im);
    const double imTerms = std::fabs(b.re * lnA.im) + std::fabs(b.im * lnA.re);
    return !(reTerms < kWideExponent && imTerms < kWideExponent);
}

// The angle of a base on an axis in quarter turns, as Argument gives it
// (the negative real axis is +π); nothing off the axes.
std::optional<int> axisQuarters(RegStruct a) {
    if (a.im == 0) return a.re > 0 ? 0 : 2;
    if (a.re == 0) return a.im > 0 ? 1 : -1;
    return std::nullopt;
}

// a scaled by a power of two (exact) so that its larger part lies in [1, 2).
void scaleToUnit(RegStruct a, double& x, double& y, int& k) {
    k = std::ilogb(std::fmax(std::fabs(a.re), std::fabs(a.im)));
    x = std::ldexp(a.re, -k);
    y = std::ldexp(a.im, -k);
}

// ln|a| for a finite nonzero a: k ln 2 + ½ ln m with m the squared modulus
// of the scaled base (1 to 8, to about 106 bits), and ln m from the
// library's logarithm corrected by m / e^ln(m) - 1.
DD lnModulusDD(RegStruct a) {
    double x, y;
    int k;
    scaleToUnit(a, x, y, k);
    const DD m = DoubleDouble::twoProd(x, x) + DoubleDouble::twoProd(y, y);
    const double l0 = std::log(m.hi);
    const DD t = m * DoubleDouble::expSmall(-l0) - DD{1.0, 0.0};  // about 2^-53
    const DD lnM = DD{l0, 0.0} + DD{t.hi - t.hi * t.hi / 2, t.lo};
    return DoubleDouble::kLn2 * k + lnM * 0.5;
}

// The sine and cosine of the Double t, |t| <= π, to about 106 bits: the
// series on t less its nearest quarter turn, turned back by that turn.
void sinCosDD(double t, DD& s, DD& c) {
    const int n = static_cast<int>(std::nearbyint(t / DoubleDouble::kHalfPi.hi));
    DD rs, rc;
    DoubleDouble::sinCosSmall(DD{t, 0.0} - DoubleDouble::kHalfPi * n, rs, rc);
    switch ((n % 4 + 4) % 4) {
        case 0: s = rs; c = rc; break;
        case 1: s = rc; c = -rs; break;
        case 2: s = -rs; c = -rc; break;
        default: s = -rc; c = rs; break;
    }
}

// arg a to about 106 bits, on the branch of Argument: exact quarter turns
// on the axes; elsewhere the library's angle t0 turned by the small angle
// between it and a, whose tangent is (y cos t0 - x sin t0) / (x cos t0 +
// y sin t0).
DD argumentDD(RegStruct a) {
    if (const auto q = axisQuarters(a)) return DoubleDouble::kHalfPi * *q;
    const double t0 = Argument(a);
    double x, y;
    int k;
    scaleToUnit(a, x, y, k);
    DD s, c;
    sinCosDD(t0, s, c);
    const DD num = y * c - x * s;
    const DD den = x * c + y * s;
    return DoubleDouble::fastTwoSum(t0, num.hi / den.hi);
}

// cos v and sin v of a double-double angle: the library's values of v.hi,
// reduced exactly however large v.hi is, turned by the small angle v.lo.
void sinCosOf(DD v, double& c, double& s) {
    const double sh = std::sin(v.hi);
    const double ch = std::cos(v.hi);
    const double sl = std::sin(v.lo);
    const double half = std::sin(v.lo / 2);
    const double cm1 = -2 * half * half;  // cos v.lo - 1
    s = sh + (ch * sl + sh * cm1);
    c = ch + (ch * cm1 - sh * sl);
}

// cos and sin of t quarter turns, t a Double: exact at whole quarter turns
// (so that a real or imaginary power has an exact 0 part), elsewhere from
// t reduced to less than a whole turn, which is exact.
void sinCosQuarters(double t, double& c, double& s) {
    const double r = std::fmod(t, 4.0);
    if (r == std::nearbyint(r)) {
        static constexpr double kCos[] = {1, 0, -1, 0};
        const int q = (static_cast<int>(r) % 4 + 4) % 4;
        c = kCos[q];
        s = kCos[(q + 3) % 4];
        return;
    }
    sinCosOf(DoubleDouble::kHalfPi * r, c, s);
}

DD scaledBy(DD v, int k) { return {std::ldexp(v.hi, k), std::ldexp(v.lo, k)}; }

// x1·y1 + x2·y2. A product past the Double range is not a number in
// double-double (∞ - ∞ in its low part); the sum is then formed 2^16
// lower, on the large factor where it is large (which is exact), and
// raised again, so that it is infinite only where it passes the range.
DD sumOfProducts(DD x1, double y1, DD x2, double y2) {
    const DD w = x1 * y1 + x2 * y2;
    if (std::isfinite(w.hi)) return w;
    auto lowered = [](DD x, double y) {
        return std::fabs(y) > 0x1p1000 ? x * std::ldexp(y, -16) : scaledBy(x * y, -16);
    };
    return scaledBy(lowered(x1, y1) + lowered(x2, y2), 16);
}

// a^b = e^w, w = b ln a in double-double.
RegStruct widePower(RegStruct a, RegStruct b) {
    const DD lnRe = lnModulusDD(a);
    const DD lnIm = argumentDD(a);
    const DD wRe = sumOfProducts(lnRe, b.re, -lnIm, b.im);
    DD wIm = sumOfProducts(lnIm, b.re, lnRe, b.im);

    double c, s;
    const auto q = axisQuarters(a);
    const bool unitBase = std::fabs(a.re) + std::fabs(a.im) == 1;
    if (q && (b.im == 0 || unitBase)) {
        // Im w is then b.re quarter turns of the base's angle exactly;
        // b.re is reduced first, so that no product overflows.
        sinCosQuarters(*q * std::fmod(b.re, 4.0), c, s);
    } else {
        // Im w carries about 106 bits: from about 2^105 (4e31) on they end
        // above the radian and the angle has no digit left. One past the
        // Double range is taken as the largest Double, so that the value
        // still has its modulus.
        if (!std::isfinite(wIm.hi)) wIm = DD{std::copysign(std::numeric_limits<double>::max(), wIm.hi), 0.0};
        sinCosOf(wIm, c, s);
    }

    // e^Re w = 2^n e^r, r = Re w - n ln 2 at most ln 2 / 2; 2^n is applied
    // last, so that a part in the Double range stays finite however large
    // the modulus, and a part past it is infinite.
    const bool clamped = !(std::fabs(wRe.hi) <= 2000);
    const DD re = clamped ? DD{std::copysign(2000.0, wRe.hi), 0.0} : wRe;
    const int n = static_cast<int>(std::nearbyint(re.hi / DoubleDouble::kLn2.hi));
    const DD r = re - DoubleDouble::kLn2 * n;
    const double er = std::exp(r.hi);
    const double e = er + er * r.lo;
    auto part = [&](double f) { return f == 0 ? 0.0 : unsignedZero(std::ldexp(e * f, n)); };
    return tagStep(newValue(part(c), part(s)));
}
}  // namespace

RegStruct cExp(RegStruct z) {
    RegStruct r = newValue();
    double e = std::exp(z.re);
    if (complexMode()) {
        // The angle object's exact values make e^(i pi) exactly -1.
        // A zero cosine or sine gives an exact 0 part, also when e^re
        // overflows: e^1000 is then infinite with no imaginary part, not
        // infinity times 0 (not a number).
        AngleBrain angle(z.im, "RAD");
        const double c = angle.angleCOS();
        const double s = angle.angleSIN();
        // Past e^709 the modulus overflows, but its product with a small
        // cosine or sine may not: e^710 times -1e-300 is -2.2e8.
        auto scaled = [&](double f) {
            if (f == 0) return f;
            if (std::isfinite(e)) return e * f;
            const double half = std::exp(z.re / 2);
            return half * f * half;
        };
        r.re = scaled(c);
        r.im = scaled(s);
    } else {
        r.re = e;
    }
    return tagStep(r);
}

RegStruct cLn(RegStruct z) { return scaledLn(z, 1.0, "ERROR: [ LN ] function."); }

RegStruct cLog(RegStruct z) { return scaledLn(z, std::log(10.0), "ERROR: [ LOG ] function."); }

RegStruct cSqrt(RegStruct z) {
    if (!complexMode()) return tagStep(newValue(Global_Methods::sqRoot(z.re)));
    if (z.re == 0 && z.im == 0) return z;
    // The principal root e^(½ ln z), from the library's root, which keeps
    // its digits for huge, tiny and subnormal parts; a zero imaginary part
    // counts as +0, so a negative number has a root with a positive
    // imaginary part.
    const std::complex<double> r = std::sqrt(std::complex<double>(z.re, unsignedZero(z.im)));
    return tagStep(newValue(r.real(), r.imag()));
}

RegStruct cPow(RegStruct a, RegStruct b) {
    if (!complexMode()) return tagStep(newValue(Global_Methods::raiseTo(a.re, b.re)));
    // A zero base is refused by the logarithm; the chain still ends in 1.
    const RegStruct lnA = cLn(a);
    if (needsWideExponent(a, b, lnA)) return widePower(a, b);
    return tagStep(cExp(cMult(b, lnA)));
}
}  // namespace Complex_Fns
