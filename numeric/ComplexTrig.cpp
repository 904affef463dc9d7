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
}  // namespace

RegStruct cSin(RegStruct z) {
    if (!complexMode()) return realResult(angleOf(z.re).angleSIN());
    RegStruct e1 = cExp(cMult(i(), z));
    RegStruct e2 = cExp(cMult(minusI(), z));
    return tagStep(cMult(cDif(e1, e2), minusHalfI()));
}

RegStruct cCos(RegStruct z) {
    if (!complexMode()) return realResult(angleOf(z.re).angleCOS());
    RegStruct e1 = cExp(cMult(i(), z));
    RegStruct e2 = cExp(cMult(minusI(), z));
    return tagStep(cMult(cAdd(e1, e2), half()));
}

RegStruct cTan(RegStruct z) {
    if (!complexMode()) return realResult(angleOf(z.re).angleTAN());
    RegStruct s = cSin(z);
    RegStruct c = cCos(z);
    return tagStep(cDiv(s, c));
}

RegStruct cASin(RegStruct z) {
    if (!complexMode()) return realResult(angleOf(0).angleASIN(z.re));
    RegStruct q = cMult(z, z);
    RegStruct r = cSqrt(cDif(one(), q));
    return tagStep(cMult(cLn(cAdd(cMult(i(), z), r)), minusI()));
}

RegStruct cACos(RegStruct z) {
    if (!complexMode()) return realResult(angleOf(0).angleACOS(z.re));
    RegStruct q = cMult(z, z);
    RegStruct r = cSqrt(cDif(one(), q));
    return tagStep(cMult(cLn(cAdd(z, cMult(i(), r))), minusI()));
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
    return tagStep(cMult(cDif(e1, e2), half()));
}

RegStruct cHCos(RegStruct z) {
    if (!complexMode()) return realResult(Global_Methods::hypFn(z.re, "COS"));
    RegStruct e1 = cExp(z);
    RegStruct e2 = cExp(negated(z));
    return tagStep(cMult(cAdd(e1, e2), half()));
}

RegStruct cHTan(RegStruct z) {
    if (!complexMode()) return realResult(Global_Methods::hypFn(z.re, "TAN"));
    RegStruct e1 = cExp(z);
    RegStruct e2 = cExp(negated(z));
    return tagStep(cDiv(cDif(e1, e2), cAdd(e1, e2)));
}

RegStruct cHASin(RegStruct z) {
    if (!complexMode()) return realResult(Global_Methods::hypFn(z.re, "ASIN"));
    RegStruct q = cMult(z, z);
    return tagStep(cLn(cAdd(z, cSqrt(cAdd(q, one())))));
}

RegStruct cHACos(RegStruct z) {
    if (!complexMode()) return realResult(Global_Methods::hypFn(z.re, "ACOS"));
    RegStruct q = cMult(z, z);
    return tagStep(cLn(cAdd(z, cSqrt(cDif(q, one())))));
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
