#include <cmath>
#include <utility>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "numeric/AngleBrain.h"
#include "numeric/Complex_Fns.h"
#include "numeric/DoubleDouble.h"

namespace Complex_Fns {
using detail::complexMode;
using detail::newValue;
using detail::tagStep;

bool detail::complexMode() { return Calculator::bFlag[8]; }

RegStruct cAdd(RegStruct a, RegStruct b) {
    RegStruct r = a;
    r.re = a.re + b.re;
    r.im = complexMode() ? a.im + b.im : 0.0;
    return tagStep(r);
}

RegStruct cDif(RegStruct a, RegStruct b) {
    RegStruct r = a;
    r.re = a.re - b.re;
    r.im = complexMode() ? a.im - b.im : 0.0;
    return tagStep(r);
}

RegStruct cMult(RegStruct a, RegStruct b) {
    RegStruct r = newValue();
    if (complexMode()) {
        r.re = a.re * b.re - a.im * b.im;
        r.im = a.re * b.im + a.im * b.re;
        // A product past the Double range gives ∞ (or ∞ − ∞) where the
        // part itself may be finite. Such a part is formed again from the
        // arguments scaled by 2^-512 (exact), which keeps the infinity it
        // is or the finite value it has.
        const bool finiteArgs = std::isfinite(a.re) && std::isfinite(a.im) &&
                                std::isfinite(b.re) && std::isfinite(b.im);
        auto scaledSum = [](double p, double q, double u, double v) {  // p·q + u·v
            constexpr double k = 0x1p-512;
            return std::ldexp((p * k) * (q * k) + (u * k) * (v * k), 1024);
        };
        if (finiteArgs && !std::isfinite(r.re)) r.re = scaledSum(a.re, b.re, -a.im, b.im);
        if (finiteArgs && !std::isfinite(r.im)) r.im = scaledSum(a.re, b.im, a.im, b.re);
    } else {
        r.re = a.re * b.re;
    }
    return tagStep(r);
}

namespace {
using DoubleDouble::DD;

// Only a divisor whose both parts are 0 is refused: a tiny one like 1e-300
// divides, although its squared magnitude is 0 in double precision.
bool isZero(RegStruct z) { return z.re == 0 && z.im == 0; }

// A double-double times 2^e. The quotient's sums of products are formed on
// mantissas with the exponents kept aside, so that no product or sum
// overflows or underflows whatever the operands' magnitudes, and the
// quotient is rounded to a Double once, at the end.
struct Scaled {
    DD m;
    int e = 0;
};

Scaled product(double x, double y) {  // exact
    if (x == 0 || y == 0) return {};
    int ex, ey;
    const double mx = std::frexp(x, &ex);
    const double my = std::frexp(y, &ey);
    return {DoubleDouble::twoProd(mx, my), ex + ey};
}

Scaled operator+(Scaled x, Scaled y) {
    if (y.m.hi == 0) return x;
    if (x.m.hi == 0) return y;
    if (x.e < y.e) std::swap(x, y);
    const int gap = x.e - y.e;
    if (gap > 2 * 53 + 16) return x;  // y lies below x's last bit
    return {x.m + DD{std::ldexp(y.m.hi, -gap), std::ldexp(y.m.lo, -gap)}, x.e};
}

double quotient(Scaled n, Scaled d) {
    if (n.m.hi == 0) return 0.0;
    return std::ldexp((n.m / d.m).hi, n.e - d.e);
}

// (ar + ai i) / (br + bi i) as ((ar br + ai bi) + (ai br - ar bi) i) / (br²
// + bi²) with exact products: right to the last bit or so for any finite
// operands, from subnormal parts to the top of the range, and infinite
// only where the quotient itself passes the range.
void divideFinite(double ar, double ai, double br, double bi, double& re, double& im) {
    auto midRange = [](double x) { return x == 0 || (std::fabs(x) >= 0x1p-300 && std::fabs(x) <= 0x1p300); };
    if (midRange(ar) && midRange(ai) && midRange(br) && midRange(bi)) {
        // No product or sum can leave the range: the same sums without
        // the exponents kept aside, which is quicker.
        using DoubleDouble::twoProd;
        const DD den = twoProd(br, br) + twoProd(bi, bi);
        re = ((twoProd(ar, br) + twoProd(ai, bi)) / den).hi;
        im = ((twoProd(ai, br) - twoProd(ar, bi)) / den).hi;
        return;
    }
    const Scaled den = product(br, br) + product(bi, bi);
    re = quotient(product(ar, br) + product(ai, bi), den);
    im = quotient(product(ai, br) + product(-ar, bi), den);
}

// Smith's method, for operands with an infinite or undefined part: the
// divisor is scaled by its larger part, which gives 0 for a finite value
// divided by an infinite one.
void smithDivide(double ar, double ai, double br, double bi, double& re, double& im) {
    if (std::fabs(br) >= std::fabs(bi)) {
        const double t = bi / br;
        const double den = br + bi * t;
        re = (ar + ai * t) / den;
        im = (ai - ar * t) / den;
    } else {
        const double t = br / bi;
        const double den = br * t + bi;
        re = (ar * t + ai) / den;
        im = (ai * t - ar) / den;
    }
}

void divide(double ar, double ai, double br, double bi, double& re, double& im) {
    if (std::isfinite(ar) && std::isfinite(ai) && std::isfinite(br) && std::isfinite(bi))
        divideFinite(ar, ai, br, bi, re, im);
    else
        smithDivide(ar, ai, br, bi, re, im);
}
}  // namespace

RegStruct cDiv(RegStruct a, RegStruct b) {
    // The zero test looks at both parts in either mode.
    if (isZero(b)) {
        Global_Methods::RaiseError("ERROR: [ ÷ ] operation", "Divisor Magnitude = 0.0");
        return a;
    }
    RegStruct r = newValue();
    if (complexMode()) {
        divide(a.re, a.im, b.re, b.im, r.re, r.im);
    } else {
        r.re = a.re / b.re;
    }
    return tagStep(r);
}

RegStruct cRecip(RegStruct z) {
    if (isZero(z)) {
        Global_Methods::RaiseError("ERROR: [ 1/x ] function.", "Argument Magnitude = 0.0");
        return newValue();
    }
    RegStruct r = newValue();
    if (complexMode()) {
        divide(1.0, 0.0, z.re, z.im, r.re, r.im);
    } else {
        r.re = 1 / z.re;
    }
    return tagStep(r);
}

RegStruct cInt(RegStruct z) {
    z.re = Global_Methods::intPart(z.re);
    return z;
}

RegStruct cFrac(RegStruct z) {
    z.re = Global_Methods::fracPart(z.re);
    return z;
}

RegStruct cRnd(RegStruct z) {
    z.re = Global_Methods::roundTo(z.re, Settings_Vars::nDecs);
    return z;
}

RegStruct cModu(RegStruct z) {
    // hypot neither overflows nor underflows where the squares would.
    RegStruct r = newValue(std::hypot(z.re, z.im));
    r.setTag("r");
    return r;
}

double Argument(RegStruct z) {
    if (z.re == 0 && z.im == 0) return 0;
    if (z.re == 0) return z.im < 0 ? -1.5707963267948966 : 1.5707963267948966;
    // A negative zero imaginary part still gives pi, not atan2's -pi.
    if (z.im == 0) return z.re < 0 ? 3.141592653589793 : 0;
    return std::atan2(z.im, z.re);
}

RegStruct cToPolar(RegStruct z) {
    RegStruct r = newValue(std::hypot(z.re, z.im));
    r.im = AngleBrain(0, "RAD").PolarAngle(z.re, z.im);
    return tagStep(r);
}

RegStruct cToRect(RegStruct z) {
    AngleBrain angle(z.im, Global_Variables::angMode);
    RegStruct r = newValue(z.re * angle.angleCOS(), z.re * angle.angleSIN());
    return tagStep(r);
}
}  // namespace Complex_Fns
