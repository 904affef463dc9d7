#include <cmath>
#include <complex>

#include "engine/Global_Methods.h"
#include "numeric/AngleBrain.h"
#include "numeric/Complex_Fns.h"

namespace Complex_Fns {
using detail::complexMode;
using detail::newValue;
using detail::tagStep;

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
    const std::complex<double> r = std::sqrt(std::complex<double>(z.re, z.im == 0 ? 0.0 : z.im));
    return tagStep(newValue(r.real(), r.imag()));
}

RegStruct cPow(RegStruct a, RegStruct b) {
    if (!complexMode()) return tagStep(newValue(Global_Methods::raiseTo(a.re, b.re)));
    // A zero base is refused by the logarithm; the chain still ends in 1.
    return tagStep(cExp(cMult(b, cLn(a))));
}
}  // namespace Complex_Fns
