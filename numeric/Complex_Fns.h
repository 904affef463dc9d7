#pragma once
// Arithmetic and elementary functions on single values, each written once
// for both kinds of number: flag 8 (complex mode) decides at every call
// whether the imaginary parts take part. Arguments come by value, results
// are new values; refusals go through the error channel, and the caller
// tests Global_Variables::bError after the call. No routine here tests for
// a matrix descriptor: the callers refuse those first.
#include "engine/RegStruct.h"

namespace Complex_Fns {
// --- Arithmetic and conversions ---------------------------------------------
RegStruct cAdd(RegStruct a, RegStruct b);
RegStruct cDif(RegStruct a, RegStruct b);
RegStruct cMult(RegStruct a, RegStruct b);
// Refuses a divisor of magnitude 0 and then returns a.
RegStruct cDiv(RegStruct a, RegStruct b);
// Refuses 0 and then returns a zeroed value.
RegStruct cRecip(RegStruct z);
// Integer, fractional and rounded real part; im and tag kept.
RegStruct cInt(RegStruct z);
RegStruct cFrac(RegStruct z);
RegStruct cRnd(RegStruct z);
// |z| as a real number, whatever the mode.
RegStruct cModu(RegStruct z);
// Principal angle of z in radians, -pi to pi.
double Argument(RegStruct z);
// (modulus, angle in the angle mode) and back, whatever the mode.
RegStruct cToPolar(RegStruct z);
RegStruct cToRect(RegStruct z);

// --- Exponentials, logarithms, roots and powers -----------------------------
RegStruct cExp(RegStruct z);
RegStruct cLn(RegStruct z);
RegStruct cLog(RegStruct z);
RegStruct cSqrt(RegStruct z);
// a raised to b.
RegStruct cPow(RegStruct a, RegStruct b);

// --- Trigonometric and hyperbolic functions ---------------------------------
// Real mode: circular functions in the angle mode; complex mode: radians.
RegStruct cSin(RegStruct z);
RegStruct cCos(RegStruct z);
RegStruct cTan(RegStruct z);
RegStruct cASin(RegStruct z);
RegStruct cACos(RegStruct z);
RegStruct cATan(RegStruct z);
RegStruct cHSin(RegStruct z);
RegStruct cHCos(RegStruct z);
RegStruct cHTan(RegStruct z);
RegStruct cHASin(RegStruct z);
RegStruct cHACos(RegStruct z);
RegStruct cHATan(RegStruct z);

namespace detail {
// A new value: empty tag, 0, 0.
inline RegStruct newValue(double re = 0.0, double im = 0.0) {
    RegStruct r;
    r.re = re;
    r.im = im;
    return r;
}
// A result with no imaginary part is marked as a real number; otherwise
// its tag stays.
inline RegStruct tagStep(RegStruct r) {
    if (r.im == 0.0) r.setTag("r");
    return r;
}
// A zero as +0: a zero part carries no sign in the calculator's values.
inline double unsignedZero(double v) { return v == 0 ? 0.0 : v; }
bool complexMode();
}  // namespace detail
}  // namespace Complex_Fns
