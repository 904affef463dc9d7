#include <cmath>

#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "numeric/AngleBrain.h"
#include "numeric/Complex_Fns.h"

namespace Complex_Fns {
using detail::complexMode;
using detail::newValue;
using detail::tagStep;

namespace {
void refuse(const char* title, const char* msg) {
    Global_Variables::bError = true;
    Global_Variables::errTitle = title;
    Global_Variables::errMsg = msg;
}

// The logarithm of z scaled by 1/divisor (1 for ln, ln 10 for log).
// Zero is refused in both modes; a negative number is refused in real mode,
// where its logarithm has no real value.
RegStruct scaledLn(RegStruct z, double divisor, const char* title) {
    double m = std::sqrt(z.re * z.re + z.im * z.im);
    if (m <= 0) {
        refuse(title, "Divisor Magnitude ≤ 0.0");
        return newValue();
    }
    bool complex = complexMode();
    if (!complex && z.re < 0) {
        refuse(title, "Logarithm of a Negative Number");
        return newValue();
    }
    RegStruct r = newValue(std::log(m) / divisor);
    if (complex) r.im = Argument(z) / divisor;
    return tagStep(r);
}
}  // namespace

RegStruct cExp(RegStruct z) {
    RegStruct r = newValue();
    double e = std::exp(z.re);
    if (complexMode()) {
        // The angle object's exact values make e^(i pi) exactly -1.
        AngleBrain angle(z.im, "RAD");
        r.re = e * angle.angleCOS();
        r.im = e * angle.angleSIN();
    } else {
        r.re = e;
    }
    return tagStep(r);
}

RegStruct cLn(RegStruct z) { return scaledLn(z, 1.0, "ERROR: [ LN ] function."); }

RegStruct cLog(RegStruct z) { return scaledLn(z, std::log(10.0), "ERROR: [ LOG ] function."); }

RegStruct cSqrt(RegStruct z) {
    if (!complexMode()) return tagStep(newValue(Global_Methods::sqRoot(z.re)));
    if (z.re * z.re + z.im * z.im == 0) return z;
    return tagStep(cExp(cMult(newValue(0.5), cLn(z))));
}

RegStruct cPow(RegStruct a, RegStruct b) {
    if (!complexMode()) return tagStep(newValue(Global_Methods::raiseTo(a.re, b.re)));
    // A zero base is refused by the logarithm; the chain still ends in 1.
    return tagStep(cExp(cMult(b, cLn(a))));
}
}  // namespace Complex_Fns
