// x̄, s, L.R. and ŷ,r: results from the sums in R2 to R7. Each puts two
// results into Y and X and logs three rows. The registers are only read.
#include <cfloat>
#include <cmath>
#include <initializer_list>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "functions/FunctionKeys.h"
#include "functions/OperationFrame.h"

namespace Calculator {
namespace GV = Global_Variables;

namespace {
struct Sums {
    double n, sx, sxx, sy, syy, sxy;
    double A, B, N;  // n·Σx² − (Σx)², n·Σy² − (Σy)², n·Σxy − Σx·Σy
};

// n·Σx² − (Σx)² cancels to a few units of rounding when all values are
// equal (1.3 keyed three times gives about −1.8e−15); such a remainder is
// zero, not a negative or a tiny positive variance.
double cancelled(double a, double b) {
    const double d = a - b;
    return std::fabs(d) <= 4.0 * DBL_EPSILON * std::fmax(std::fabs(a), std::fabs(b)) ? 0.0 : d;
}

Sums readSums() {
    Sums s{};
    s.n = Regs[2].re;
    s.sx = Regs[3].re;
    s.sxx = Regs[4].re;
    s.sy = Regs[5].re;
    s.syy = Regs[6].re;
    s.sxy = Regs[7].re;
    s.A = cancelled(s.n * s.sxx, s.sx * s.sx);
    s.B = cancelled(s.n * s.syy, s.sy * s.sy);
    s.N = cancelled(s.n * s.sxy, s.sx * s.sy);
    return s;
}

// A descriptor in any register read (or in X) refuses the operation and
// ends entry; nothing else changes.
bool descriptorRefused(std::initializer_list<int> regs, bool testX) {
    bool hit = testX && Stk[1].isMatrix();
    for (int r : regs) hit = hit || Regs[r].isMatrix();
    if (!hit) return false;
    GV::bError = true;
    GV::errMsg = "Incompatible Arguments";
    EndOfEditing();
    return true;
}

// The guards do not stop at the first failure: the last reason stands.
void guard(bool& failed, bool condition, const char* reason) {
    if (!condition) return;
    failed = true;
    GV::bError = true;
    GV::errMsg = reason;
}

struct Rows {
    const char* firstKey;
    const char* firstValue;
    const char* yLabel;
    const char* xLabel;
};

void printRows(const Rows& rows) {
    PrintRow(rows.firstKey, rows.firstValue);
    PrintRow(rows.yLabel, Global_Methods::Display(Stk[2].re));
    PrintRow(rows.xLabel, Global_Methods::Display(Stk[1].re));
}

// x̄, s and L.R. keep what stood in X and Y (in Z and T) when stack lift
// is enabled; otherwise X is overwritten like a recalled value.
void placeTwo(double y, double x) {
    if (bLift) LiftStack();
    LiftStack();
    Stk[2] = RegStruct::Real(y);
    Stk[1] = RegStruct::Real(x);
}

void finish(const Rows& rows) {
    EndOfEditing();
    printRows(rows);
}

// A·B ≤ 0, told from the signs of A and B: the product itself overflows
// or underflows (data scaled by 1e77 or 1e-160) where neither is 0. A
// quantity that is not a number fails no guard, as its product would not.
bool productNotPositive(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return false;
    return a == 0 || b == 0 || std::signbit(a) != std::signbit(b);
}

// √(A·B) for A·B > 0: the root of the product where that is a normal
// Double, else the product of the roots, which neither overflows nor
// underflows.
double rootOfProduct(double a, double b) {
    const double p = a * b;
    if (p >= DBL_MIN && p <= DBL_MAX) return std::sqrt(p);
    return std::sqrt(std::fabs(a)) * std::sqrt(std::fabs(b));
}

// The estimate ŷ = (Σy·A + N·(n·x − Σx)) / (n·A) for the x given (the
// intercept of the line is ŷ at 0). Its products leave the Double range
// for data far from 1 (Σy·A is 1e-478 for data of 1e-160, and 1e-160 is
// taken as 0); the same estimate is then formed as ȳ + (N / A)·(x − x̄),
// without products of the sums.
double estimate(const Sums& s, double x) {
    const double spread = s.n * x - s.sx;
    const double t1 = s.sy * s.A;
    const double t2 = s.N * spread;
    const double den = s.n * s.A;
    auto kept = [](double product, double a, double b) {
        return std::isfinite(product) && (std::fabs(product) >= DBL_MIN || a == 0 || b == 0);
    };
    if (kept(t1, s.sy, s.A) && kept(t2, s.N, spread) && kept(den, s.n, s.A)) return (t1 + t2) / den;
    return s.sy / s.n + (s.N / s.A) * (x - s.sx / s.n);
}

const char* const kNoData = "Insufficient number of data samples. 'R₂' = 0";
}  // namespace

void Key4300() {
    const Rows rows{"[ ẍ ]→", "Mean", "Y-mean =", "X-mean ="};
    KeyedNumberRow();
    GV::errTitle = "ERROR: [ ẍ ] function.";
    if (descriptorRefused({2, 3, 5}, false)) return;
    const Sums s = readSums();
    bool failed = false;
    guard(failed, s.n == 0.0, kNoData);
    if (failed) return;  // silent: the error display ends entry
    placeTwo(s.sy / s.n, s.sx / s.n);
    finish(rows);
}

void Key4348() {
    const Rows rows{"[ s ]→", "", "Sy =", "Sx ="};
    KeyedNumberRow();
    GV::errTitle = "ERROR: [ s ] calculation";
    if (descriptorRefused({2, 3, 4, 5, 6}, false)) return;
    const Sums s = readSums();
    bool failed = false;
    guard(failed, s.n < 2.0, "Insufficient number of data samples. 'R₂' < 2");
    guard(failed, s.A < 0.0, "n•∑x^2 - (∑x)^2 < 0");
    guard(failed, s.B < 0.0, "n•∑y^2 - (∑y)^2 < 0");
    if (failed) return finish(rows);  // the rows show the unchanged Y and X
    const double D = s.n * (s.n - 1.0);
    placeTwo(std::sqrt(s.B / D), std::sqrt(s.A / D));
    finish(rows);
}

void Key4249() {
    const Rows rows{"[ L.R. ] →", "", "Slope =", "Y-intercept ="};
    KeyedNumberRow();
    GV::errTitle = "ERROR: [ L.R. ] calculation.";
    if (descriptorRefused({2, 3, 4, 5, 7}, false)) return;
    const Sums s = readSums();
    bool failed = false;
    guard(failed, s.A == 0.0, "n•∑x^2 - (∑x)^2 = 0");
    if (failed) return;  // silent
    placeTwo(s.N / s.A, estimate(s, 0.0));
    finish(rows);
}

void Key4248() {
    const Rows rows{"[ Ŷ,r ]→", "", "r =", "Ŷ ="};
    KeyedNumberRow();
    GV::errTitle = "ERROR: [ Ŷ,r ] calculation";
    if (descriptorRefused({2, 3, 4, 5, 6, 7}, true)) return;
    const Sums s = readSums();
    bool failed = false;
    guard(failed, s.n == 0.0, kNoData);
    // N = 0 is valid data without correlation: r = 0 and ŷ is the mean of
    // y, so it is not refused.
    guard(failed, productNotPositive(s.A, s.B), "[R₂•∑x^2-(∑x)^2]•[R₂•∑y^2-(∑y)^2] ≤ 0");
    if (failed) return finish(rows);
    const double x = Stk[1].re;
    const double yHat = estimate(s, x);
    const double r = s.N / rootOfProduct(s.A, s.B);
    Stk[0] = Stk[1];
    // One lift only: the x of the estimate stays in LAST X alone.
    LiftStack();
    Stk[2] = RegStruct::Real(r);
    Stk[1] = RegStruct::Real(yHat);
    finish(rows);
}
}  // namespace Calculator
