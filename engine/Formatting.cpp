// Value texts: the display formats, the value-cell text and the exchange
// text. Digits come from DecimalPattern; the separators are the settings',
// never the process locale's.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Calculator.h"
#include "engine/DecimalPattern.h"
#include "engine/Global_Methods.h"
#include "engine/Settings_Vars.h"

namespace Global_Methods {
namespace {
using namespace DecimalPattern;

// A value that is not a number; the display has glyphs for E, r and o.
constexpr const char* kNotANumber = "Error";

// The settings as the formats use them, held to their documented ranges so
// that a damaged value can never build a broken pattern.
int decimals() { return static_cast<int>(std::clamp<std::int64_t>(Settings_Vars::nDecs, 0, 15)); }
int digitBudget() { return static_cast<int>(std::clamp<std::int64_t>(Settings_Vars::nDigits, 10, 16)); }

// 10^n for 0 <= n <= 22 is exact, so 1 / 10^n is the nearest double to 10^-n.
double pow10(int n) {
    double p = 1.0;
    for (int i = 0; i < n; ++i) p *= 10.0;
    return p;
}

// FIX and ALL show a value in fixed form only from 10^-nDecs (0 included)
// up to below 10^nDigits; elsewhere they fall back to SCI.
bool fitsFixed(double x) {
    const double f = x != 0.0 ? 1.0 / pow10(decimals()) : 0.0;
    return !(x < f || x >= pow10(digitBudget()));
}

std::string fixedText(const Digits& d) {
    return Grouped(d.whole, Settings_Vars::thSep) + Settings_Vars::decSep + d.frac;
}

// Scientific digits of x (below 1e100) with `decimals` decimals. Where the
// rounding would carry the exponent to 100 (9.999999999e99 with four
// decimals), an exponent the display cannot show, the digits are cut
// instead: x is then read in full and its fraction shortened.
Digits scientificBelowE100(double x, int decimals) {
    Digits d = Scientific(x, decimals);
    if (d.exp <= 99) return d;
    d = Scientific(x, 16);  // every significant digit of x, nothing rounded
    d.frac.resize(static_cast<std::size_t>(decimals));
    return d;
}

// Fixed form with at most `decs` decimals, trailing zeros dropped.
Digits upTo(double x, int decs) {
    Digits d = Fixed(x, decs);
    d.frac = TrimmedFraction(d.frac, 0);
    return d;
}
}  // namespace

std::string Display(double x) {
    const std::string sign = x < 0.0 ? "-" : "+";
    // A value that is not a number has no sign to show: the sign cell stays blank.
    if (std::isnan(x)) return std::string("+") + kNotANumber;
    const int nDigits = digitBudget();
    double a = std::fabs(x);
    // The exponent of a rounded to the display digits decides overflow; an
    // infinity is an overflow by itself, without any exponent taken of it.
    const int e = std::isinf(a) ? 100 : Scientific(a, nDigits - 1).exp;
    if (e > 99) {
        Calculator::bFlag[9] = true;
        return sign + "9." + std::string(static_cast<std::size_t>(nDigits - 4), '9') + "E+99";
    }
    if (e < -99) a = 0.0;
    std::string text;
    if (Settings_Vars::fixMode == "SCI") {
        text = FormatSCI(a);
    } else if (Settings_Vars::fixMode == "ENG") {
        text = FormatENG(a);
    } else if (Settings_Vars::fixMode == "ALL") {
        text = FormatALL(a);
    } else {
        Settings_Vars::fixMode = "FIX";
        text = FormatFIX(a);
    }
    return sign + text;
}

std::string FormatFIX(double x) {
    if (!fitsFixed(x)) return FormatSCI(x);
    const int nDecs = decimals();
    const double f = x != 0.0 ? 1.0 / pow10(nDecs) : 0.0;
    const int h = static_cast<int>(Fixed(intPart(x), 0).whole.size());
    // The 11-digit snap of intPart can add a digit just below 10^10; no
    // decimals are left then, never fewer than none.
    const int d = std::max(0, std::min(nDecs, digitBudget() - h));
    // Raising by a hundredth of the last decimal makes halves round up.
    return fixedText(Fixed(x + f / 100.0, d));
}

std::string FormatSCI(double x) {
    const Digits d = scientificBelowE100(x, decimals());
    return d.whole + Settings_Vars::decSep + d.frac + "E" + ExponentText(d.exp);
}

std::string FormatENG(double x) {
    const int nDecs = decimals();
    const Digits s = scientificBelowE100(x, nDecs);
    double m = Value(Digits{s.whole, s.frac, 0});
    int e = s.exp;
    int d = nDecs;
    const int r = e % 3;  // sign of e, as truncating division leaves it
    if (r == 1 || r == -2) {
        m *= 10.0;
        e -= 1;
        d = nDecs - 1;
    } else if (r == 2 || r == -1) {
        m *= 100.0;
        e -= 2;
        d = nDecs - 2;
    }
    d = std::clamp(d, 0, 11);
    return fixedText(Fixed(m, d)) + "E" + ExponentText(e);
}

std::string FormatALL(double x) {
    if (!fitsFixed(x)) return FormatSCI(x);
    const int nDigits = digitBudget();
    Digits d = upTo(x, decimals());
    const int t = static_cast<int>(d.whole.size());
    const int c = static_cast<int>(d.frac.size());
    if (nDigits < t + c) d = upTo(x, std::max(nDigits - t, 0));
    return fixedText(d);
}

std::string DspReg(RegStruct r) {
    if (r.isMatrix()) {
        const std::string letter = r.matrixLetter();
        // The dimensions come from the stored array, not from the cell.
        const auto it = Calculator::Matrix.find(letter);
        const DblMatrix empty;
        const DblMatrix& m = it != Calculator::Matrix.end() ? it->second : empty;
        return letter + " " + IntegerText(static_cast<long long>(m.rows)) + ", " +
               IntegerText(static_cast<long long>(m.cols));
    }
    const std::string t = Display(r.re);
    if (!Calculator::bFlag[8]) return t;
    const std::string u = Display(r.im);
    return t + u.substr(0, 1) + "i•" + u.substr(1);
}

std::string xStr(double x) {
    // Not numbers in the usual sense, but data: written so that a reader
    // that skips a leading "+" gets them back with std::from_chars.
    if (std::isnan(x)) return "+nan";
    if (std::isinf(x)) return x < 0.0 ? "-inf" : "+inf";
    const Digits d = Scientific(std::fabs(x), 15);
    return (x < 0.0 ? "-" : "+") + d.whole + "." + TrimmedFraction(d.frac, 1) + "E" + ExponentText(d.exp);
}

std::string toUTF8(RegStruct r) {
    return r.tag() + "|" + xStr(r.re) + "|" + xStr(r.im);
}
}  // namespace Global_Methods
