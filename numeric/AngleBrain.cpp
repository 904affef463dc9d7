#include "numeric/AngleBrain.h"

#include <charconv>
#include <cmath>

#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"

namespace {
constexpr double kPi = 3.141592653589793;

double signOf(double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); }

// Rounds to 16 significant digits, the precision the calculator keeps for
// trigonometric results; a zero comes back as +0.
double round16(double x) {
    if (x == 0.0) return 0.0;
    if (!std::isfinite(x)) return x;
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 15);
    double out = x;
    std::from_chars(buf, res.ptr, out);
    return out;
}

// Where the angle sits against the quarter turns: a whole multiple of pi,
// an odd multiple of pi/2, or neither.
enum class Quarter { WholePi, OddHalfPi, Other };

Quarter quarterOf(double v) {
    double q1 = std::fabs(Global_Methods::fracPart(v / kPi));
    double q2 = Global_Methods::fracPart(v / (kPi / 2));
    if (q1 == 0.0) return Quarter::WholePi;
    if (q2 == 0.0) return Quarter::OddHalfPi;
    return Quarter::Other;
}

void refuseArc(const char* msg) {
    Global_Methods::RaiseError("ERROR: Illegal value", msg);
}
}  // namespace

AngleBrain::AngleBrain(double x, const std::string& unit) {
    using Global_Methods::fracPart;
    using Global_Methods::intPart;
    if (unit == "DEG") {
        value = (x * kPi) / 180;
    } else if (unit == "GRAD") {
        value = (x * kPi) / 200;
    } else if (unit == "%") {
        value = std::atan(x / 100);
    } else if (unit == "DMS") {
        double s = x < 0 ? -1.0 : 1.0;
        // The small offset lifts a D.MMSS number stored just below its
        // digits (12.3045 as 12.30449999...) back over its minutes and
        // seconds before they are cut out.
        double a = std::fabs(x) + 1E-11;
        double d = intPart(a);
        double m = intPart(fracPart(a) * 100);
        double sec = fracPart(a * 100) * 100;
        value = (s * (d + m / 60 + sec / 3600) * kPi) / 180;
    } else if (unit == "DMd") {
        double s = x < 0 ? -1.0 : 1.0;
        double a = std::fabs(x);
        double d = intPart(a);
        value = (s * (d + fracPart(a) * 100 / 60) * kPi) / 180;
    } else {
        value = x;
    }
}

double AngleBrain::ValueInUnit(const std::string& unit) const {
    if (unit == "DEG") return (value * 180) / kPi;
    if (unit == "GRAD") return (value * 200) / kPi;
    if (unit == "%") return std::tan(value) * 100;
    if (unit == "DMS") {
        double s = value < 0 ? -1.0 : 1.0;
        double a = (std::fabs(value) * 180) / kPi;
        double d = std::floor(a + 1E-11);
        double r = a - d;
        double m = std::floor(r * 60 + 1E-11);
        // Seconds cut to whole microseconds.
        double sec = std::floor((r - m / 60) * 3600 * 1000000 + 0.1) / 1000000;
        if (sec > 59.99) {
            m = m + 1;
            sec = 0;
        }
        if (m > 59) {
            d = d + 1;
            m = 0;
        }
        return s * (d + m / 100 + sec / 10000);
    }
    if (unit == "DMd") {
        double s = value < 0 ? -1.0 : 1.0;
        double a = (std::fabs(value) * 180) / kPi;
        double d = std::floor(a + 1E-11);
        double m = (a - d) * 60 + 1E-11;
        if (m > 59.99) {
            d = d + 1;
            m = 0;
        }
        return s * (d + m / 100);
    }
    return value;
}

double AngleBrain::angleSIN() const {
    switch (quarterOf(value)) {
        case Quarter::WholePi: return 0.0;
        case Quarter::OddHalfPi: return signOf(std::sin(value));
        case Quarter::Other: break;
    }
    return round16(std::sin(value));
}

double AngleBrain::angleCOS() const {
    switch (quarterOf(value)) {
        case Quarter::WholePi: return signOf(std::cos(value));
        case Quarter::OddHalfPi: return 0.0;
        case Quarter::Other: break;
    }
    return round16(std::cos(value));
}

double AngleBrain::angleTAN() const {
    switch (quarterOf(value)) {
        case Quarter::WholePi: return 0.0;
        // The calculator's largest number stands in for the pole.
        case Quarter::OddHalfPi: return signOf(std::tan(value)) * 9.999999999E99;
        case Quarter::Other: break;
    }
    return round16(std::tan(value));
}

double AngleBrain::angleASIN(double x) {
    if (std::fabs(x) > 1) {
        refuseArc("Arc-Sine of |X| > 1.0");
        return x;
    }
    value = std::asin(x);
    return ValueInUnit(Global_Variables::angMode);
}

double AngleBrain::angleACOS(double x) {
    if (std::fabs(x) > 1) {
        refuseArc("Arc-Cosine of |X| > 1.0");
        return x;
    }
    value = std::acos(x);
    return ValueInUnit(Global_Variables::angMode);
}

double AngleBrain::angleATAN(double x) {
    value = std::atan(x);
    return ValueInUnit(Global_Variables::angMode);
}

double AngleBrain::PolarAngle(double x, double y) {
    if (x == 0 && y == 0) {
        value = 0;
    } else if (x == 0) {
        value = y < 0 ? -1.5707963267948966 : 1.5707963267948966;
    } else if (y == 0) {
        // atan2 would give -pi for a negative zero y; the negative real
        // axis is always pi here.
        value = x < 0 ? kPi : 0;
    } else {
        value = std::atan2(y, x);
    }
    return ValueInUnit(Global_Variables::angMode);
}
