// Value texts: the display formats, the value-cell text and the exchange
// text. Digits come from DecimalPattern; the separators are the settings',
// never the process locale's.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/Calculator.h"
#include "engine/DecimalPattern.h"
#include "engine/Global_Methods.h"
#include "engine/Settings_Vars.h"

namespace Global_Methods {
namespace {
using namespace DecimalPattern;

// A value that is not a number; the display has glyphs for E, r and o.
constexpr const char* kNotANumber = "Error";

// The settings as the formats use them, held to the ranges the settings
// allow (0 to 15 decimals, a budget of 10 to 16 digits), so that a damaged
// value can never build a broken pattern.
int decimals(const NumberFormat& f) { return static_cast<int>(std::clamp<std::int64_t>(f.nDecs, 0, 15)); }
int digitBudget(const NumberFormat& f) { return static_cast<int>(std::clamp<std::int64_t>(f.nDigits, 10, 16)); }

// 10^n for 0 <= n <= 22 is exact, so 1 / 10^n is the nearest double to 10^-n.
double pow10(int n) {
    double p = 1.0;
    for (int i = 0; i < n; ++i) p *= 10.0;
    return p;
}

// FIX and ALL show a value in fixed form only from 10^-nDecs (0 included)
// up to below 10^nDigits; elsewhere they fall back to SCI.
bool fitsFixed(double x, const NumberFormat& f) {
    const double least = x != 0.0 ? 1.0 / pow10(decimals(f)) : 0.0;
    return !(x < least || x >= pow10(digitBudget(f)));
}

std::string fixedText(const Digits& d, const NumberFormat& f) {
    return Grouped(d.whole, f.thSep) + f.decSep + d.frac;
}

// The exponent of a finite number >= 0 once rounded to the display digits.
int displayExponent(double a, const NumberFormat& f) { return Scientific(a, digitBudget(f) - 1).exp; }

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

NumberFormat CurrentFormat() {
    return {Settings_Vars::fixMode, Settings_Vars::decSep, Settings_Vars::thSep, Settings_Vars::nDecs,
            Settings_Vars::nDigits};
}

namespace {
// Only numbers close to 10^100 need their digits to tell whether they
// overflow.
bool nearE100(double a) { return a >= 9.99e99; }  // false for NaN
}  // namespace

bool Overflows(double x, const NumberFormat& f) {
    const double a = std::fabs(x);
    if (!nearE100(a)) return false;
    if (a >= 1e100) return true;  // an infinity included
    return displayExponent(a, f) > 99;
}

// The settings are gathered only for the few numbers that need them: this
// runs for every number a program step shows.
bool Overflows(double x) { return nearE100(std::fabs(x)) && Overflows(x, CurrentFormat()); }

void NumberTextEffects(double x) {
    if (std::isnan(x)) return;
    if (Overflows(x)) {
        Calculator::bFlag[9] = true;
        return;
    }
    // A view, so that each test is a compare of known length, not a strlen
    // and a memcmp: this runs for every number a program step shows.
    const std::string_view mode = Settings_Vars::fixMode;
    if (mode != "SCI" && mode != "ENG" && mode != "ALL" && mode != "FIX") Settings_Vars::fixMode = "FIX";
}

std::string NumberText(double x, const NumberFormat& f) {
    const std::string sign = x < 0.0 ? "-" : "+";
    // A value that is not a number has no sign to show: the sign cell stays blank.
    if (std::isnan(x)) return std::string("+") + kNotANumber;
    if (Overflows(x, f))
        return sign + "9." + std::string(static_cast<std::size_t>(digitBudget(f) - 4), '9') + "E+99";
    double a = std::fabs(x);
    // Below 10^-99 once rounded shows as zero; only numbers that small need
    // their digits to tell.
    if (a < 1e-98 && displayExponent(a, f) < -99) a = 0.0;
    const std::string_view mode = f.fixMode;
    if (mode == "SCI") return sign + FormatSCI(a, f);
    if (mode == "ENG") return sign + FormatENG(a, f);
    if (mode == "ALL") return sign + FormatALL(a, f);
    return sign + FormatFIX(a, f);
}

std::string Display(double x) {
    std::string text = NumberText(x, CurrentFormat());
    NumberTextEffects(x);
    return text;
}

std::string FormatFIX(double x, const NumberFormat& f) {
    if (!fitsFixed(x, f)) return FormatSCI(x, f);
    const int nDecs = decimals(f);
    const double least = x != 0.0 ? 1.0 / pow10(nDecs) : 0.0;
    const int h = static_cast<int>(Fixed(intPart(x), 0).whole.size());
    // The 11-digit snap of intPart can add a digit just below 10^10; no
    // decimals are left then, never fewer than none.
    const int d = std::max(0, std::min(nDecs, digitBudget(f) - h));
    // Raising by a hundredth of the last decimal makes halves round up.
    return fixedText(Fixed(x + least / 100.0, d), f);
}

std::string FormatSCI(double x, const NumberFormat& f) {
    const Digits d = scientificBelowE100(x, decimals(f));
    return d.whole + f.decSep + d.frac + "E" + ExponentText(d.exp);
}

std::string FormatENG(double x, const NumberFormat& f) {
    const int nDecs = decimals(f);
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
    return fixedText(Fixed(m, d), f) + "E" + ExponentText(e);
}

std::string FormatALL(double x, const NumberFormat& f) {
    if (!fitsFixed(x, f)) return FormatSCI(x, f);
    const int nDigits = digitBudget(f);
    Digits d = upTo(x, decimals(f));
    const int t = static_cast<int>(d.whole.size());
    const int c = static_cast<int>(d.frac.size());
    if (nDigits < t + c) d = upTo(x, std::max(nDigits - t, 0));
    return fixedText(d, f);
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
    // The fewest digits (17 at most) that read back as this very double, so
    // that a value saved and loaded again compares equal to what it was.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific).ptr;
    const std::string_view text(buf, static_cast<std::size_t>(end - buf));  // "1.25e+01", "1e+00"
    const std::size_t e = text.find('e');
    std::string mantissa(text.substr(0, e));
    if (mantissa.size() == 1) mantissa += ".0";
    return (x < 0.0 ? "-" : "+") + mantissa + "E" + std::string(text.substr(e + 1));
}

std::string toUTF8(RegStruct r) {
    return r.tag() + "|" + xStr(r.re) + "|" + xStr(r.im);
}
}  // namespace Global_Methods
