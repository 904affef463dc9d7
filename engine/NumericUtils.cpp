#include <cmath>
#include <string>

#include "engine/DecimalPattern.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"

namespace Global_Methods {
namespace {
void refuse(const char* msg) {
    Global_Variables::bError = true;
    Global_Variables::errMsg = msg;
}

// |x| rounded to the given number of significant digits, decimally.
double roundSignificant(double x, int digits) {
    return DecimalPattern::Value(DecimalPattern::Scientific(std::fabs(x), digits - 1));
}
}  // namespace

double divideBy(double a, double b) {
    if (b != 0.0) return a / b;
    refuse("Division by 0.0");
    return a;
}

double raiseTo(double a, double b) {
    if (a < 0.0 && b != std::floor(b)) refuse("Negative Number Raised to a Non-integer Exponent");
    if (a == 0.0 && b < 0.0) refuse("0.0 Raised to a Negative Exponent");
    if (a == 0.0 && b == 0.0) refuse("0.0 Raised to 0.0");
    if (Global_Variables::bError) return a;
    return std::pow(a, b);
}

double intPart(double x) {
    if (!std::isfinite(x)) return x;
    // The 11-digit snap absorbs the representation error of values such as
    // 2.99999999999; it must never change the digits of a whole number, so
    // it applies only while a decimal place is left beside the integer part.
    const double a = std::fabs(x);
    double t = std::floor(a);
    // The snap can only lift a value to the next whole number, and only
    // within half an 11th digit of it (below a * 1e-10 / 2). Farther away
    // the floor is the answer; only the values close to the next whole
    // number go through the decimal digits.
    if (a < 1e10 && 1.0 - (a - t) <= a * 1e-10) t = std::floor(roundSignificant(a, 11));
    return x < 0.0 ? -t : (x > 0.0 ? t : 0.0);
}

double fracPart(double x) {
    return x - intPart(x);
}

double hypFn(double x, const std::string& name) {
    Global_Variables::errTitle = "ERROR: Illegal argument";
    if (name == "SIN") return std::sinh(x);
    if (name == "COS") return std::cosh(x);
    if (name == "TAN") return std::tanh(x);
    if (name == "ASIN") return std::asinh(x);
    if (name == "ACOS") {
        if (std::fabs(x) < 1.0) {
            refuse("Arc-Hyp-Cosine of |X| < 1.0");
            return x;
        }
        if (x <= -1.0) {
            refuse("Arc-Hyp-Cosine of X ≤ -1.0");
            return x;
        }
        return std::acosh(x);
    }
    if (name == "ATAN") {
        if (std::fabs(x) >= 1.0) {
            refuse("Arc-Hyp-Tangent of |X| ≥ 1.0");
            return x;
        }
        return std::atanh(x);
    }
    RaiseError("ERROR: Illegal function", "'" + name + "' " + "doesn't exist");
    return x;
}

double roundTo(double x, std::int64_t n) {
    int k = n < 0 ? 0 : (n > 12 ? 12 : static_cast<int>(n));
    if (!std::isfinite(x)) return x;
    const double out = DecimalPattern::Value(DecimalPattern::Fixed(std::fabs(x), k));
    return x < 0.0 ? -out : out;
}

double sqRoot(double x) {
    if (x < 0.0) {
        refuse("√ of a Negative Number");
        return x;
    }
    return std::sqrt(x);
}
}  // namespace Global_Methods
