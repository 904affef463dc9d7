#include <cmath>
#include <complex>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "numeric/AngleBrain.h"
#include "numeric/Complex_Fns.h"

namespace Complex_Fns {
using detail::complexMode;
using detail::newValue;
using detail::tagStep;

namespace {
// Constants of the complex formulas.
RegStruct one() { return newValue(1, 0); }
RegStruct i() { return newValue(0, 1); }
RegStruct minusI() { return newValue(0, -1); }
RegStruct half() { return newValue(0.5, 0); }
RegStruct minusHalfI() { return newValue(0, -0.5); }

RegStruct realResult(double x) {
    RegStruct r = newValue(x);
    r.setTag("r");
    return r;
}

// Real-mode circular functions take X in the angle mode.
AngleBrain angleOf(double x) { return AngleBrain(x, Global_Variables::angMode); }

RegStruct negated(RegStruct z) { return newValue(-z.re, -z.im); }

bool finite(RegStruct z) { return std::isfinite(z.re) && std::isfinite(z.im); }

using Library = std::complex<double> (*)(std::complex<double>);

// The formulas go through e^z and e^-z, which overflow (e^710) where the
// function itself may not: sin(710i) is 1.1e308i, tanh 710 is 1. A result
// of a finite argument with a part that is not finite comes then from the
// library's complex function, whose part is infinite only where the value
// itself passes the Double range.
RegStruct orLibrary(RegStruct formula, RegStruct z, Library fn) {
    if (finite(formula) || !finite(z)) return formula;
    const std::complex<double> v = fn({z.re, z.im});
    return tagStep(newValue(v.real(), v.imag()));
}

// √(s·z² + c) for s and c of ±1, as the formulas take it. Past 1e150 the
// square would overflow, and c is far below its last digit: the root is
// then ±z (s = 1) or ±iz (s = −1), with the sign of the principal root.
RegStruct rootOfSquare(RegStruct z, double s, double c) {
    if (std::hypot(z.re, z.im) < 1e150) {
        const RegStruct q = cMult(z, z);
        return cSqrt(cAdd(s > 0 ? q : negated(q), newValue(c, 0)));
    }
    RegStruct w = s > 0 ? z : newValue(-z.im, z.re);
    if (w.re < 0 || (w.re == 0 && w.im < 0)) w = negated(w);
    return w;
}

// ln(p + q) for the inverse functions, where p² − q² = d is ±1: when p and
// q nearly cancel (asinh of −1e8 adds −1e8 and 1e8), the same number is
// d / (p − q), without the cancellation.
RegStruct lnOfSum(RegStruct p, RegStruct q, double d) {
    const RegStruct sum = cAdd(p, q);
    const RegStruct dif = cDif(p, q);
    if (std::hypot(sum.re, sum.im) < std::hypot(dif.re, dif.im)) return cLn(cDiv(newValue(d, 0), dif));
    return cLn(sum);
}
}  // namespace

RegStruct cSin(RegStruct z) {
    if (!complexMode()) return realResult(angleOf(z.re).angleSIN());
    RegStruct e1 = cExp(cMult(i(), z));
    RegStruct e2 = cExp(cMult(minusI(), z));
    return orLibrary(tagStep(cMult(cDif(e1, e2), minusHalfI())), z,
                     [](std::complex<double> w) { return std::sin(w); });
}

RegStruct cCos(RegStruct z) {
    if (!complexMode()) return realResult(angleOf(z.re).angleCOS());
    RegStruct e1 = cExp(cMult(i(), z));
    RegStruct e2 = cExp(cMult(minusI(), z));
    return orLibrary(tagStep(cMult(cAdd(e1, e2), half())), z,
                     [](std::complex<double> w) { return std::cos(w); });
}

RegStruct cTan(RegStruct z) {
    if (!complexMode()) return realResult(angleOf(z.re).angleTAN());
    RegStruct s = cSin(z);
    RegStruct c = cCos(z);
    return orLibrary(tagStep(cDiv(s, c)), z, [](std::complex<double> w) { return std::tan(w); });
}

RegStruct cASin(RegStruct z) {
    if (!complexMode()) return realResult(angleOf(0).angleASIN(z.re));
    // −i·ln(iz + √(1 − z²)), and (iz)² − (1 − z²) = −1
    return tagStep(cMult(lnOfSum(cMult(i(), z), rootOfSquare(z, -1, 1), -1), minusI()));
}

RegStruct cACos(RegStruct z) {
    if (!complexMode()) return realResult(angleOf(0).angleACOS(z.re));
    // −i·ln(z + i√(1 − z²)), and z² − (i√(1 − z²))² = 1
    return tagStep(cMult(lnOfSum(z, cMult(i(), rootOfSquare(z, -1, 1)), 1), minusI()));
}

RegStruct cATan(RegStruct z) {
    if (!complexMode()) return realResult(angleOf(0).angleATAN(z.re));
    RegStruct n = cDif(i(), z);
    RegStruct d = cAdd(i(), z);
    return tagStep(cMult(cLn(cDiv(n, d)), minusHalfI()));
}

RegStruct cHSin(RegStruct z) {
    if (!complexMode()) return realResult(Global_Methods::hypFn(z.re, "SIN"));
    RegStruct e1 = cExp(z);
    RegStruct e2 = cExp(negated(z));
    return orLibrary(tagStep(cMult(cDif(e1, e2), half())), z,
                     [](std::complex<double> w) { return std::sinh(w); });
}

RegStruct cHCos(RegStruct z) {
    if (!complexMode()) return realResult(Global_Methods::hypFn(z.re, "COS"));
    RegStruct e1 = cExp(z);
    RegStruct e2 = cExp(negated(z));
    return orLibrary(tagStep(cMult(cAdd(e1, e2), half())), z,
                     [](std::complex<double> w) { return std::cosh(w); });
}

RegStruct cHTan(RegStruct z) {
    if (!complexMode()) return realResult(Global_Methods::hypFn(z.re, "TAN"));
    RegStruct e1 = cExp(z);
    RegStruct e2 = cExp(negated(z));
    return orLibrary(tagStep(cDiv(cDif(e1, e2), cAdd(e1, e2))), z,
                     [](std::complex<double> w) { return std::tanh(w); });
}

RegStruct cHASin(RegStruct z) {
    if (!complexMode()) return realResult(Global_Methods::hypFn(z.re, "ASIN"));
    // ln(z + √(z² + 1)), and z² − (z² + 1) = −1
    return tagStep(lnOfSum(z, rootOfSquare(z, 1, 1), -1));
}

RegStruct cHACos(RegStruct z) {
    if (!complexMode()) return realResult(Global_Methods::hypFn(z.re, "ACOS"));
    // ln(z + √(z² − 1)), and z² − (z² − 1) = 1
    return tagStep(lnOfSum(z, rootOfSquare(z, 1, -1), 1));
}

RegStruct cHATan(RegStruct z) {
    // At +-1 the result is shown as an overflow: the largest value with the
    // argument's sign, and flag 9 set to make the display blink.
    if ((z.re == 1 || z.re == -1) && z.im == 0) {
        Calculator::bFlag[9] = true;
        return realResult(z.re > 0 ? 1e100 : -1e100);
    }
    if (!complexMode()) return realResult(Global_Methods::hypFn(z.re, "ATAN"));
    RegStruct l = cLn(cDiv(cAdd(one(), z), cDif(one(), z)));
    return tagStep(newValue(0.5 * l.re, 0.5 * l.im));
}
}  // namespace Complex_Fns
