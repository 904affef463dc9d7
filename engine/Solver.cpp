// SOLVE: a root of the program function at a label, from the estimates in
// Y and X. Bisection while the values at the two estimates differ in sign,
// secant steps otherwise.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/EvalFn.h"
#include "engine/Global_Variables.h"

namespace Calculator {
namespace {
using Global_Variables::bError;

double sign(double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); }
// Sign(x) ≠ Sign(y), a zero differing from both signs; taken every pass, so
// without forming the signs.
bool signsDiffer(double x, double y) { return (x > 0.0) != (y > 0.0) || (x < 0.0) != (y < 0.0); }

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

// (a·gb − b·ga) / (gb − ga): where the line through (a, ga) and (b, gb)
// meets zero. The secant step is this line; the retry after a failure is
// the line through (a, −fa) and (b, fb). Where the products overflow
// though the point need not, it is taken from its place along b − a.
double lineZero(double a, double ga, double b, double gb) {
    const double u = (a * gb - b * ga) / (gb - ga);
    if (std::isfinite(u)) return u;
    return a + (b - a) * (ga / (ga - gb));
}

double midpoint(double a, double b) {
    const double m = (a + b) / 2.0;
    return std::isfinite(m) ? m : a / 2.0 + b / 2.0;
}

// How far from u a point may lie and still show as u in the 10-digit
// display.
double indistinct(double u) { return std::fabs(u) * 1e-12; }

// A value this small is a root (check 1 of the search).
bool isRootValue(double f) { return std::fabs(f) < 1e-99; }

// The function as the search sees it. Every value it gave is kept with its
// point: how |f| behaved as the estimates closed in tells a root from a
// jump or a pole once the bracket can shrink no further.
class Track {
public:
    // The points live in one store for all searches, so that a search
    // allocates nothing once the store has grown: a search nested in the
    // function of another (SOLVE inside ∫ inside SOLVE) adds its points
    // after the caller's and gives them back when it ends.
    explicit Track(const FnSearch& fs) : fs_(fs), seen_(store()), first_(seen_.size()) {}
    ~Track() { seen_.resize(first_); }
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    double Eval(double x) {
        const double f = fs_.Eval(x);
        if (!bError) Add(x, f);
        return f;
    }
    void Add(double x, double f) { seen_.push_back({x, std::fabs(f)}); }
    bool Interrupted() const { return fs_.Interrupted(); }

    // Whether the sign change between a and b, as narrow as the search
    // could make it, is a root. At a root of a continuous function |f|
    // falls with the bracket's width; at a jump it stays, at a pole it
    // grows. So the larger |f| at a and b is set against the largest |f|
    // the search saw from 2^19 to 2^21 widths away from the bracket, where
    // the far end of a bracket some 2^20 times wider lay; where it saw
    // nothing there (secant steps leap), against the nearest point beyond.
    // |f| must have fallen by at least the fourth root of the ratio of the
    // width to that distance: a root where |f| goes as any power of the
    // distance above a quarter passes, a jump (ratio 1) does not. A search
    // that never was so far away shows no fall. The points are read from
    // the last one back: while a bracket closes in, the older a point the
    // farther out it lies, so the first one past the window after the
    // window ends the reading.
    bool FellToARoot(double a, double fa, double b, double fb) const {
        const double width = b - a;
        if (!(width > 0.0)) return false;
        const double from = width * 0x1p19;
        const double to = width * 0x1p21;
        double nearest = INFINITY, there = 0.0;  // within from..to
        double beyond = INFINITY, thereBeyond = 0.0;
        for (std::size_t i = seen_.size(); i-- > first_;) {
            const Seen& p = seen_[i];
            const double d = p.x < a ? a - p.x : p.x - b;
            if (!(d >= from)) continue;
            if (d <= to) {
                nearest = std::min(nearest, d);
                there = std::max(there, p.f);
            } else if (nearest < INFINITY) {
                break;
            } else if (d < beyond) {
                beyond = d;
                thereBeyond = p.f;
            }
        }
        if (!(nearest < INFINITY)) {
            nearest = beyond;
            there = thereBeyond;
        }
        if (!(nearest < INFINITY)) return false;
        const double here = std::max(std::fabs(fa), std::fabs(fb));
        return here < there * std::sqrt(std::sqrt(width / nearest));
    }

private:
    struct Seen {
        double x, f;
    };
    static std::vector<Seen>& store() {
        static std::vector<Seen> points;
        return points;
    }
    const FnSearch& fs_;
    std::vector<Seen>& seen_;
    std::size_t first_;
};

// Narrows a sign change between lo and hi (flo and fhi of opposite signs)
// to adjacent Doubles, or to a point whose value is a root. Stops early
// where the function fails, keeping the bracket it has.
void narrow(Track& track, double& lo, double& flo, double& hi, double& fhi) {
    for (;;) {
        const double m = midpoint(lo, hi);
        if (m == lo || m == hi) return;
        const double fm = track.Eval(m);
        if (track.Interrupted()) return;
        if (bError) {
            bError = false;
            return;
        }
        if (isRootValue(fm)) {
            lo = hi = m;
            flo = fhi = fm;
            return;
        }
        if (sign(fm) == sign(flo)) {
            lo = m;
            flo = fm;
        } else {
            hi = m;
            fhi = fm;
        }
    }
}

// Secant steps that reach a root from one side stop short of it without
// ever bracketing it, a few units of the last place away. Looks for a sign
// change around u within a width the display cannot tell from u: one unit
// of the last place on either side, then twice as far, and so on up to
// |u|·1e-12. A sign change found is narrowed to adjacent Doubles, which
// become a, fa, b, fb. A point where the function fails tells nothing.
bool bracketBeside(Track& track, double u, double fu, double& a, double& fa, double& b, double& fb) {
    const double reach = indistinct(u);
    const double unit = std::nextafter(u, INFINITY) - u;
    // The nearest points on each side known to share fu's sign.
    double sameBelow = u, fSameBelow = fu, sameAbove = u, fSameAbove = fu;
    for (double w = unit; !(w > reach) || w == unit; w *= 2.0) {
        for (const double dir : {-1.0, 1.0}) {
            const double p = w == unit ? std::nextafter(u, dir * INFINITY) : u + dir * w;
            const double fp = track.Eval(p);
            if (track.Interrupted()) return false;
            if (bError) {
                bError = false;
                continue;
            }
            double& same = dir < 0.0 ? sameBelow : sameAbove;
            double& fSame = dir < 0.0 ? fSameBelow : fSameAbove;
            if (isRootValue(fp)) {
                a = b = p;
                fa = fb = fp;
                return true;
            }
            if (sign(fp) != -sign(fu)) {
                same = p;
                fSame = fp;
                continue;
            }
            if (dir < 0.0) {
                a = p, fa = fp, b = same, fb = fSame;
            } else {
                a = same, fa = fSame, b = p, fb = fp;
            }
            narrow(track, a, fa, b, fb);
            return !track.Interrupted();
        }
    }
    return false;
}

// The first step of the retries at a starting point where the function fails.
constexpr double kRetryStep = 1e-20;
// Passes of one search at most, whatever the function does. Bisection
// takes any bracket to adjacent Doubles in fewer than 2200 halvings, after
// at most 999 secant passes, so no search that makes progress comes near.
constexpr std::int64_t kMaxPasses = 6000;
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

    Track track(fs);
    track.Add(a, fa);
    track.Add(b, fb);
    double u = b;
    double fu = fb;
    // Ends the search at the bracket [a, b]: its better end, or u, in X.
    auto endAtBracket = [&] {
        closestToZero(u, fu, a, fa, b, fb);
        if (!isRootValue(fu) && !track.FellToARoot(a, fa, b, fb)) fail("Search Interval Underflow.");
    };

    fs.SetBlink(retriesB);
    // A starting estimate may itself be the root.
    bool done = isRootValue(fa) || isRootValue(fb);
    if (isRootValue(fa)) {
        u = a;
        fu = fa;
    }
    std::int64_t passesWithoutBisection = 0;
    std::int64_t passes = 0;
    // A pass counts as a bisection only when it leaves a bracket narrower
    // than any before it: a function that fails at the midpoint sends the
    // retry outside the bracket, and the passes that bring it back must
    // not keep the search going for ever.
    double narrowest = INFINITY;
    while (!done && passesWithoutBisection < 1000 && passes < kMaxPasses) {
        if (!fs.PassStart()) {
            fs.Stop();
            return;
        }
        const bool bisecting = signsDiffer(fa, fb);
        if (bisecting) {
            u = midpoint(a, b);
        } else if (fa != fb) {
            u = lineZero(a, fa, b, fb);
            const double limit = 100.0 * std::fabs(b - a);
            if (limit < std::fabs(u)) u = a + sign(u) * limit;
        } else {
            u = a + 100.0 * std::fabs(b - a);
        }
        fu = track.Eval(u);
        if (bError && !fs.Interrupted()) {
            const double retry = lineZero(a, -fa, b, fb);
            if (bisecting && b - a <= indistinct(u)) {
                // The function fails between ends the display cannot tell
                // apart (a pole, most often): the retry would only leave
                // the bracket and come back.
                bError = false;
                u = a;
                fu = fa;
                endAtBracket();
                done = true;
                break;
            }
            if (std::isfinite(retry)) {
                bError = false;
                u = retry;
                fu = track.Eval(u);
            }
            // Values that cancel leave no retry point: the failure stands.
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
            // change that is the root, as close as Doubles get to it, or a
            // pole; without one the search may have been closing in from
            // one side.
            if (signsDiffer(fa, fb)) {
                endAtBracket();
            } else if (!bError && bracketBeside(track, u, fu, a, fa, b, fb)) {
                endAtBracket();
            } else if (!fs.Interrupted()) {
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
        if (bisecting) {
            const bool narrower = signsDiffer(fa, fb) && b - a < narrowest;
            if (narrower) narrowest = b - a;
            if (narrower || done) passesWithoutBisection = 0;
        }
        ++passesWithoutBisection;
        ++passes;
        fs.PassEnd();
    }

    if (!done && !bError && signsDiffer(fa, fb)) {
        // The bound ended a bracket that stopped shrinking.
        endAtBracket();
    } else if (!bError && (passesWithoutBisection >= 1000 || passes >= kMaxPasses)) {
        // Secant steps may also circle a root they never bracket.
        double best = u;
        double fBest = fu;
        closestToZero(best, fBest, a, fa, b, fb);
        if (bracketBeside(track, best, fBest, a, fa, b, fb)) {
            u = best;
            fu = fBest;
            endAtBracket();
        } else if (fs.Interrupted()) {
            fs.Stop();
            return;
        } else {
            fail("Unable to find a root using given estimates.");
        }
    }
    // After the last evaluation: the function's steps set titles of their own.
    Global_Variables::errTitle = fs.Title();
    SetSearchValue(Stk[1], u);
    SetSearchValue(Stk[3], fu);
    fs.Finish();
}
}  // namespace Calculator
