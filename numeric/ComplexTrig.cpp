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
using detail::unsignedZero;

namespace {
// Constants of the complex formulas.
RegStruct i() { return newValue(0, 1); }
RegStruct minusHalfI() { return newValue(0, -0.5); }

RegStruct realResult(double x) {
    RegStruct r = newValue(x);
    r.setTag("r");
    return r;
}

// Real-mode circular functions take X in the angle mode.
AngleBrain angleOf(double x) { return AngleBrain(x, Global_Variables::angMode); }

bool finite(RegStruct z) { return std::isfinite(z.re) && std::isfinite(z.im); }

using Library = std::complex<double> (*)(std::complex<double>);

// A quotient of two parts that both overflow (tan 800i, tanh 800) is not a
// number where the function itself is finite. A result of a finite
// argument with a part that is not finite comes then from the library's
// complex function, whose part is infinite only where the value itself
// passes the Double range.
RegStruct orLibrary(RegStruct formula, RegStruct z, Library fn) {
    if (finite(formula) || !finite(z)) return formula;
    const std::complex<double> v = fn({z.re, z.im});
    return tagStep(newValue(v.real(), v.imag()));
}

// f·cosh t, or f·sinh t. The parts of the circular and hyperbolic
// functions are formed this way, from the real functions, and not from
// e^z − e^(−z), which cancels for small arguments (sin 1e-10i would lose
// seven digits). Past e^709 the hyperbolic factor overflows where the
// product may not (1e-300·cosh 710 is 1.1e8): it is then formed from two
// halves of e^|t|. A factor of exactly 0 gives an exact 0 part, also when
// cosh t overflows, as the formulas' exact sines and cosines do.
enum class Hyp { Cosh, Sinh };
double timesHyp(double f, double t, Hyp h) {
    if (f == 0) return f;
    if (std::fabs(t) < 709) return f * (h == Hyp::Cosh ? std::cosh(t) : std::sinh(t));
    const double half = std::exp(std::fabs(t) / 2);
    const double sign = h == Hyp::Sinh && t < 0 ? -1.0 : 1.0;
    return (sign * f * half) * (0.5 * half);
}

// The sine and cosine of a part, in radians, with the exact values at the
// quarter turns that e^(iπ) = −1 has.
struct SinCos {
    double s, c;
};
SinCos sinCosOf(double x) {
    const AngleBrain a(x, "RAD");
    return {a.angleSIN(), a.angleCOS()};
}

// The inverse functions come from the library's complex functions, which
// keep their digits for tiny, huge and subnormal arguments where the
// textbook formulas cancel or overflow. Off the branch cuts the formulas
// give the principal values the library gives; on a cut, where an
// argument's zero part carries no sign here, the library is asked for the
// side the formula takes. A zero part is otherwise passed as +0, so that
// the result's zero parts are +0 as well, as they were from the formulas'
// sums.
RegStruct result(double re, double im) { return tagStep(newValue(unsignedZero(re), unsignedZero(im))); }
RegStruct fromLibrary(std::complex<double> v) { return result(v.real(), v.imag()); }
std::complex<double> plain(RegStruct z) { return {unsignedZero(z.re), unsignedZero(z.im)}; }

// On the real axis beyond ±1 (the cut of the arc sine and arc cosine) the
// formulas take the side below the axis for x > 1 and above it for x < −1.
std::complex<double> arcSineArgument(RegStruct z) {
    if (z.im == 0 && std::fabs(z.re) > 1) return {z.re, z.re > 0 ? -0.0 : 0.0};
    return plain(z);
}
}  // namespace

RegStruct cSin(RegStruct z) {
    if (!complexMode()) return realResult(angleOf(z.re).angleSIN());
    // sin(x + iy) = sin x cosh y + i cos x sinh y
    const SinCos x = sinCosOf(z.re);
    return result(timesHyp(x.s, z.im, Hyp::Cosh), timesHyp(x.c, z.im, Hyp::Sinh));
}

RegStruct cCos(RegStruct z) {
    if (!complexMode()) return realResult(angleOf(z.re).angleCOS());
    // cos(x + iy) = cos x cosh y − i sin x sinh y
    const SinCos x = sinCosOf(z.re);
    return result(timesHyp(x.c, z.im, Hyp::Cosh), timesHyp(-x.s, z.im, Hyp::Sinh));
}

RegStruct cTan(RegStruct z) {
    if (!complexMode()) return realResult(angleOf(z.re).angleTAN());
    RegStruct s = cSin(z);
    RegStruct c = cCos(z);
    return orLibrary(tagStep(cDiv(s, c)), z, [](std::complex<double> w) { return std::tan(w); });
}

RegStruct cASin(RegStruct z) {
    if (!complexMode()) return realResult(angleOf(0).angleASIN(z.re));
    return fromLibrary(std::asin(arcSineArgument(z)));
}

RegStruct cACos(RegStruct z) {
    if (!complexMode()) return realResult(angleOf(0).angleACOS(z.re));
    return fromLibrary(std::acos(arcSineArgument(z)));
}

RegStruct cATan(RegStruct z) {
    if (!complexMode()) return realResult(angleOf(0).angleATAN(z.re));
    if (z.re == 0 && (z.im == 1 || z.im == -1)) {
        // −½i·ln((i − z) ÷ (i + z)): at −i the quotient refuses its zero
        // divisor, at i the logarithm its zero argument.
        RegStruct n = cDif(i(), z);
        RegStruct d = cAdd(i(), z);
        return tagStep(cMult(cLn(cDiv(n, d)), minusHalfI()));
    }
    // On the imaginary axis beyond ±i the formula gives a real part of
    // +π/2 on both sides.
    return fromLibrary(std::atan(plain(z)));
}

RegStruct cHSin(RegStruct z) {
    if (!complexMode()) return realResult(Global_Methods::hypFn(z.re, "SIN"));
    // sinh(x + iy) = sinh x cos y + i cosh x sin y
    const SinCos y = sinCosOf(z.im);
    return result(timesHyp(y.c, z.re, Hyp::Sinh), timesHyp(y.s, z.re, Hyp::Cosh));
}

RegStruct cHCos(RegStruct z) {
    if (!complexMode()) return realResult(Global_Methods::hypFn(z.re, "COS"));
    // cosh(x + iy) = cosh x cos y + i sinh x sin y
    const SinCos y = sinCosOf(z.im);
    return result(timesHyp(y.c, z.re, Hyp::Cosh), timesHyp(y.s, z.re, Hyp::Sinh));
}

RegStruct cHTan(RegStruct z) {
    if (!complexMode()) return realResult(Global_Methods::hypFn(z.re, "TAN"));
    RegStruct s = cHSin(z);
    RegStruct c = cHCos(z);
    return orLibrary(tagStep(cDiv(s, c)), z, [](std::complex<double> w) { return std::tanh(w); });
}

RegStruct cHASin(RegStruct z) {
    if (!complexMode()) return realResult(Global_Methods::hypFn(z.re, "ASIN"));
    // On the imaginary axis beyond ±i, ln(z + √(z² + 1)) takes the side
    // right of the axis above i and left of it below −i.
    if (z.re == 0 && std::fabs(z.im) > 1)
        return fromLibrary(std::asinh(std::complex<double>(z.im > 0 ? 0.0 : -0.0, z.im)));
    return fromLibrary(std::asinh(plain(z)));
}

RegStruct cHACos(RegStruct z) {
    if (!complexMode()) return realResult(Global_Methods::hypFn(z.re, "ACOS"));
    // ln(z + √(z² − 1)) is one of ±acosh z, the two logarithms of the
    // roots w and 1/w of w² − 2zw + 1 = 0: the principal one (real part
    // 0 or more) where the principal root √(z² − 1) is √(z + 1)·√(z − 1),
    // that is for Re z > 0, on the real segment [−1, 1] and on the upper
    // imaginary axis; elsewhere its negative, with +πi kept on the real
    // axis below −1, where the formula's logarithm takes the angle π.
    const std::complex<double> a = std::acosh(plain(z));
    const bool principal =
        z.re > 0 || (z.im == 0 && std::fabs(z.re) <= 1) || (z.re == 0 && z.im >= 0);
    if (principal) return fromLibrary(a);
    std::complex<double> b = -a;
    if (z.im == 0) b.imag(-b.imag());  // −(a + πi) is −a − πi: the formula gives −a + πi
    return fromLibrary(b);
}

RegStruct cHATan(RegStruct z) {
    // At +-1 the result is shown as an overflow: the largest value with the
    // argument's sign, and flag 9 set to make the display blink.
    if ((z.re == 1 || z.re == -1) && z.im == 0) {
        Calculator::bFlag[9] = true;
        return realResult(z.re > 0 ? 1e100 : -1e100);
    }
    if (!complexMode()) return realResult(Global_Methods::hypFn(z.re, "ATAN"));
    // On the real axis beyond ±1, ½·ln((1 + z) ÷ (1 − z)) has an
    // imaginary part of +π/2 on both sides.
    return fromLibrary(std::atanh(plain(z)));
}
}  // namespace Complex_Fns
