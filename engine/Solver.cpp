// SOLVE: a root of the program function at a label, from the estimates in
// Y and X. Bisection while the values at the two estimates differ in sign,
// secant steps otherwise.
#include <cmath>
#include <utility>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/EvalFn.h"
#include "engine/Global_Variables.h"

namespace Calculator {
namespace {
using Global_Variables::bError;

double sign(double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); }

void fail(const char* msg) {
    bError = true;
    Global_Variables::errMsg = msg;
}

// Makes u the point of the three whose value is nearest to zero; u wins a
// tie, being the newest evaluation.
void closestToZero(double& u, double& fu, double a, double fa, double b, double fb) {
    for (auto [p, fp] : {std::pair{a, fa}, std::pair{b, fb}}) {
        if (std::fabs(fp) < std::fabs(fu)) {
            u = p;
            fu = fp;
        }
    }
}

// Whether f changes sign at u, seen from the two Doubles beside it: one of
// them gives 0 or the sign opposite to fu. u then becomes the best of the
// three points by |f|. A neighbour where the function fails tells nothing.
bool signChangesBeside(const FnSearch& fs, double& u, double& fu) {
    const double below = std::nextafter(u, -INFINITY);
    const double above = std::nextafter(u, INFINITY);
    bool changes = false;
    auto valueAt = [&](double p) {
        const double fp = fs.Eval(p);
        if (bError) {
            bError = false;
            return fu;  // never better than u
        }
        if (fp == 0.0 || sign(fp) == -sign(fu)) changes = true;
        return fp;
    };
    const double fBelow = valueAt(below);
    if (fs.Interrupted()) return false;
    const double fAbove = valueAt(above);
    if (!changes || fs.Interrupted()) return false;
    closestToZero(u, fu, below, fBelow, above, fAbove);
    return true;
}

// The first step of the retries at a starting point where the function fails.
constexpr double kRetryStep = 1e-20;
}  // namespace

void Key4210() {
    FnSearch fs(FnSearch::Kind::Solve);
    if (!fs.Begin()) return;
    EndOfEditing();
    fs.SaveCaller();

    double a = Stk[2].re;
    double b = Stk[1].re;
    if (a == 0.0 && b == 0.0) {
        a = -1e-5;
        b = 1e-5;
    } else if (a == b) {
        a -= std::fabs(a / 8.0);
        b += std::fabs(b / 8.0);
    } else if (b < a) {
        std::swap(a, b);
    }

    fs.ShowRunning();
    double fa = 0.0;
    double fb = 0.0;
    const std::int64_t retriesB = fs.EvalStartPoints(a, fa, b, fb, kRetryStep);
    if (fs.Interrupted()) {
        fs.Stop();
        return;
    }
    if (bError) {
        fs.RestoreCaller();
        Global_Variables::errMsg = "Function error for initial estimations.";
        return;
    }

    fs.SetBlink(retriesB);
    double u = b;
    double fu = fb;
    bool done = false;
    std::int64_t passesWithoutBisection = 0;
    while (!done && passesWithoutBisection < 1000) {
        if (!fs.PassStart()) {
            fs.Stop();
            return;
        }
        if (sign(fa) != sign(fb)) {
            passesWithoutBisection = 0;
            u = (a + b) / 2.0;
        } else if (fa != fb) {
            u = (a * fb - b * fa) / (fb - fa);
            const double limit = 100.0 * std::fabs(b - a);
            if (limit < std::fabs(u)) u = a + sign(u) * limit;
        } else {
            u = a + 100.0 * std::fabs(b - a);
        }
        fu = fs.Eval(u);
        if (bError && !fs.Interrupted()) {
            bError = false;
            u = (a * fb + b * fa) / (fa + fb);
            fu = fs.Eval(u);
            if (bError) done = true;
        }
        if (fs.Interrupted()) {
            fs.Stop();
            return;
        }

        // A NaN value or estimate counts as an overflow: it would otherwise
        // keep the bisection going without end.
        const double A = std::fabs(fa), B = std::fabs(fb), C = std::fabs(fu);
        if (C < 1e-99) {
            done = true;
        } else if (!(C <= 1e99)) {
            fail("Function Overflow.");
            done = true;
        } else if (a == u || b == u || a == b) {
            // The estimates have met in adjacent Doubles. Around a sign
            // change that is the root, as close as Doubles get to it;
            // without one the search was only following magnitudes.
            // Secant steps that reach a root from one side never bracket
            // it: the neighbours of u show whether they did.
            if (sign(fa) != sign(fb)) {
                closestToZero(u, fu, a, fa, b, fb);
            } else if (bError || !signChangesBeside(fs, u, fu)) {
                fail("Search Interval Underflow.");
            }
            if (fs.Interrupted()) {
                fs.Stop();
                return;
            }
            done = true;
        } else if (fa == fu && fb == fu) {
            fail("Function value doesn't change with  new estimation.");
            done = true;
        } else if (!(std::fabs(u) <= 1e99)) {
            fail("Estimation Overflow.");
            u = sign(u) * 9.999999999e99;
            done = true;
        } else if (fa * fu < 0.0) {
            b = u;
            fb = fu;
        } else if (fb * fu < 0.0) {
            a = u;
            fa = fu;
        } else if ((C < A && A < B) || (A < C && C < B) || (A < B && B < C)) {
            b = u;  // b has the larger magnitude
            fb = fu;
        } else {
            a = u;  // a has the larger magnitude, or two magnitudes tie
            fa = fu;
        }
        if (b < a) {
            std::swap(a, b);
            std::swap(fa, fb);
        }
        ++passesWithoutBisection;
        fs.PassEnd();
    }

    Global_Variables::errTitle = fs.Title();
    if (!bError && passesWithoutBisection >= 1000) fail("Unable to find a root using given estimates.");
    SetSearchValue(Stk[1], u);
    SetSearchValue(Stk[3], fu);
    fs.Finish();
}
}  // namespace Calculator
