// ∫y,x: the integral of the program function at a label between the limits
// in Y and X, by Romberg's scheme (trapezoid sums with halved subintervals,
// improved by Richardson extrapolation) to a target set by the display.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/EvalFn.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"

namespace Calculator {
namespace {
using Global_Variables::bError;

// The first step of the retries at a starting point where the function fails.
constexpr double kRetryStep = 1e-99;
}  // namespace

void Key4220() {
    FnSearch fs(FnSearch::Kind::Integrate);
    if (!fs.Begin()) return;

    if (Stk[1].re == Stk[2].re) {
        Stk[4] = Stk[2];
        Stk[3] = Stk[1];
        Stk[1].re = 0.0;
        Stk[2].re = 0.0;
        prgLine = fs.CallerLine();
        EndOfEditing();
        if (Global_Variables::bPrint)
            Global_Variables::objTape->PrintKey("[∫y,x] " + fs.LabelText() + " →",
                                                Global_Methods::DspReg(Stk[1]));
        return;
    }

    fs.SaveCaller();
    const RegStruct savedX = Stk[1];
    const RegStruct savedY = Stk[2];
    // The function's steps see the working decimals too.
    const std::int64_t d =
        Global_Methods::toInt64(std::min(static_cast<double>(Settings_Vars::nDecs) + 1.0, 10.0));
    Settings_Vars::nDecs = d;

    double lo = Stk[1].re;
    double hi = Stk[2].re;
    if (Stk[2].re < Stk[1].re) std::swap(lo, hi);

    fs.ShowRunning();
    double fa = 0.0;
    double fb = 0.0;
    const std::int64_t retriesHi = fs.EvalStartPoints(lo, fa, hi, fb, kRetryStep);
    if (fs.Interrupted()) {
        fs.Stop();
        return;
    }
    if (bError || retriesHi >= 1000) {
        fs.RestoreCaller();
        fs.RestoreDecimals();
        bError = true;  // under the failing step's title, or the operation's
        Global_Variables::errMsg = "Function error for Integral limits.";
        return;
    }

    const std::string& mode = Settings_Vars::fixMode;
    double tol = 0.5 * std::pow(10.0, static_cast<double>(-d));
    if (mode == "ALL") tol = 0.5 * std::pow(10.0, static_cast<double>(1 - Settings_Vars::nDigits));

    // The sums are kept in units of 4·half, half being half the width, and
    // each value enters scaled by a power of two: no sum overflows unless
    // the integral itself does. The points of a pass lie symmetrically
    // about the middle and their values are added in pairs from the two
    // ends inwards, so that an odd function over limits symmetric about 0
    // cancels exactly rather than leaving the rounding of its large values.
    const double width = hi - lo;
    const double half = std::isfinite(width) ? width * 0.5 : hi * 0.5 - lo * 0.5;
    const double mid = lo + half;
    auto real = [half](double scaled) { return scaled * half * 4.0; };
    bool gaveNaN = std::isnan(fa) || std::isnan(fb);

    // The Romberg rows: one element more each pass, 14 passes at most.
    std::array<double, 16> prev{};
    std::array<double, 16> cur{};
    cur[0] = 0.25 * fa + 0.25 * fb;
    std::size_t last = 0;  // the last index of both rows
    std::vector<double> values;
    values.reserve(64);
    double h = half;  // half the distance between the new points of a pass
    std::int64_t n = 1;
    double R = 0.0;
    fs.SetBlink(retriesHi);
    for (bool more = true; more;) {
        if (!fs.PassStart()) {
            fs.Stop();
            return;
        }
        prev[0] = cur[0];
        ++last;
        prev[last] = 0.0;
        cur[last] = 0.0;
        values.clear();
        for (std::int64_t k = 1; k <= n; ++k) {
            const double v = fs.Eval(mid + static_cast<double>(2 * k - 1 - n) * h);
            Stk[0] = Stk[1];
            values.push_back(v);
            gaveNaN = gaveNaN || std::isnan(v);
            if (fs.Interrupted()) {
                fs.Stop();
                return;
            }
        }
        n *= 2;
        const double scale = 0.5 / static_cast<double>(n);
        double S = 0.0;
        for (std::size_t i = 0, j = values.size() - 1; i < j; ++i, --j) S += values[i] * scale + values[j] * scale;
        if (values.size() % 2) S += values[values.size() / 2] * scale;
        cur[0] = 0.5 * prev[0] + S;
        h *= 0.5;
        for (std::size_t m = 1; m <= last; ++m) {
            prev[m] = cur[m];
            cur[m] = cur[m - 1] + (cur[m - 1] - prev[m - 1]) / (std::pow(4.0, static_cast<double>(m)) - 1.0);
        }
        R = real(cur[last]);
        // |R − P|, P being the best value of the previous pass.
        const double scaledChange = std::fabs(cur[last] - prev[last - 1]);
        double change = real(scaledChange);
        if (mode == "SCI" || mode == "ENG") {
            // The target is relative to R. While R passes the range of
            // Doubles and the sums do not, target and change are taken in
            // the units of the sums: an infinite R would make the target
            // infinite and end the passes before the sums have settled.
            const bool inRange = std::isfinite(R);
            const double best = inRange ? R : cur[last];
            tol = 0.5 * std::pow(10.0, static_cast<double>(-d) + std::log(std::fabs(best)) / std::log(10.0));
            if (!inRange) change = scaledChange;
        }
        more = n < 9000 && (tol < change || n < 8);
        fs.PassEnd();
    }

    double error = 2.0 * real(std::fabs(cur[last] - prev[last - 1]));
    if (!gaveNaN && !(std::isfinite(R) && std::isfinite(error))) {
        // The integral passes the range of Doubles: the overflow value
        // that the display shows as its overflow text, and flag 9.
        constexpr double kOverflow = 1e100;
        if (!std::isfinite(R)) {
            // An infinity minus an infinity in the extrapolation leaves no
            // sign there; the trapezoid sum still has it.
            const double s = std::isnan(cur[last]) ? cur[0] : cur[last];
            R = s < 0.0 ? -kOverflow : kOverflow;
        }
        error = kOverflow;
        bFlag[9] = true;
    }
    SetSearchValue(Stk[1], R);
    SetSearchValue(Stk[2], error);
    Stk[3] = savedX;
    Stk[4] = savedY;
    fs.RestoreDecimals();
    fs.Finish();
}
}  // namespace Calculator
