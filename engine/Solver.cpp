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

    // A failure that survives the retries at the first estimate is final:
    // the second estimate's evaluations must not clear it.
    double fa = 0.0;
    double fb = 0.0;
    fs.EvalWithRetries(a, fa, 1.0, kRetryStep);
    std::int64_t retriesB = 0;
    if (!bError && !fs.Interrupted()) retriesB = fs.EvalWithRetries(b, fb, -1.0, kRetryStep);
    if (fs.Interrupted()) {
        fs.RestoreCaller();
        fs.ReportInterrupted();
        return;
    }
    if (bError) {
        fs.RestoreCaller();
        Global_Variables::errMsg = "Function error for initial estimations.";
        return;
    }

    fs.ShowRunning();
    fs.SetBlink(retriesB);
    double u = b;
    double fu = fb;
    bool done = false;
    bool interrupted = false;
    std::int64_t passesWithoutBisection = 0;
    while (!done && passesWithoutBisection < 1000) {
        if (!fs.PassStart()) {
            interrupted = true;
            break;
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
            interrupted = true;
            break;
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
            // The bracket has shrunk to adjacent Doubles. Around a sign
            // change that is the root, as close as Doubles get to it;
            // without one the search was only following magnitudes.
            if (sign(fa) != sign(fb)) {
                closestToZero(u, fu, a, fa, b, fb);
            } else {
                fail("Search Interval Underflow.");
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

    if (interrupted) {
        fs.ReportInterrupted();
    } else {
        Global_Variables::errTitle = fs.Title();
        if (!bError && passesWithoutBisection >= 1000)
            fail("Unable to find a root using given estimates.");
    }
    SetSearchValue(Stk[1], u);
    SetSearchValue(Stk[3], fu);
    fs.Finish();
}
}  // namespace Calculator
