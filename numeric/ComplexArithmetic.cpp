#include <cmath>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "numeric/AngleBrain.h"
#include "numeric/Complex_Fns.h"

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
    } else {
        r.re = a.re * b.re;
    }
    return tagStep(r);
}

RegStruct cDiv(RegStruct a, RegStruct b) {
    // The zero test looks at both parts in either mode.
    double d = b.re * b.re + b.im * b.im;
    if (d == 0) {
        Global_Variables::bError = true;
        Global_Variables::errTitle = "ERROR: [ ÷ ] operation";
        Global_Variables::errMsg = "Divisor Magnitude = 0.0";
        return a;
    }
    RegStruct r = newValue();
    if (complexMode()) {
        r.re = (a.re * b.re + a.im * b.im) / d;
        r.im = (a.im * b.re - a.re * b.im) / d;
    } else {
        r.re = a.re / b.re;
    }
    return tagStep(r);
}

RegStruct cRecip(RegStruct z) {
    double d = z.re * z.re + z.im * z.im;
    if (d == 0) {
        Global_Variables::bError = true;
        Global_Variables::errTitle = "ERROR: [ 1/x ] function.";
        Global_Variables::errMsg = "Argument Magnitude = 0.0";
        return newValue();
    }
    RegStruct r = newValue();
    if (complexMode()) {
        r.re = z.re / d;
        r.im = -z.im / d;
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
    RegStruct r = newValue(std::sqrt(z.re * z.re + z.im * z.im));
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
    RegStruct r = newValue(std::sqrt(z.re * z.re + z.im * z.im));
    r.im = AngleBrain(0, "RAD").PolarAngle(z.re, z.im);
    return tagStep(r);
}

RegStruct cToRect(RegStruct z) {
    AngleBrain angle(z.im, Global_Variables::angMode);
    RegStruct r = newValue(z.re * angle.angleCOS(), z.re * angle.angleSIN());
    return tagStep(r);
}
}  // namespace Complex_Fns
