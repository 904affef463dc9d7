#include "numeric/AngleBrain.h"

#include <charconv>
#include <cmath>

#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"

namespace {
constexpr double kPi = 3.141592653589793;
// The calculator's largest number stands in for the tangent's pole.
constexpr double kPole = 9.999999999E99;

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

// A radian angle is taken for a multiple of a quarter turn only when it is
// the Double nearest to that multiple: its distance to the multiple, at
// most half an ulp of v. The library's sine and cosine reduce v exactly,
// and near a multiple of π that distance d has |sin v| = |sin d|, near an
// odd multiple of π/2 |cos v| = |sin d|. Beyond 2^50 the quarter turns lie
// fewer than seven Doubles apart, and one Double in six or more would be
// the nearest to one of them: there the library's values of the Double
// are kept.
constexpr double kQuarterTestBound = 0x1p50;

Quarter quarterOf(double v, double sinV, double cosV) {
    if (!(std::fabs(v) < kQuarterTestBound)) return Quarter::Other;
    if (v == 0.0) return Quarter::WholePi;
    const double halfUlp = std::ldexp(1.0, std::ilogb(v) - 53);
    const double limit = std::sin(halfUlp);
    if (std::fabs(sinV) <= limit) return Quarter::WholePi;
    if (std::fabs(cosV) <= limit) return Quarter::OddHalfPi;
    return Quarter::Other;
}

void refuseArc(const char* msg) {
    Global_Methods::RaiseError("ERROR: Illegal value", msg);
}
}  // namespace

AngleBrain::AngleBrain(double x, const std::string& unit) {
    using Global_Methods::fracPart;
    using Global_Methods::intPart;
    if (unit == "DEG" || unit == "GRAD") {
        const double halfTurn = unit == "DEG" ? 180 : 200;
        value = (x * kPi) / halfTurn;
        if (std::isfinite(x)) {
            // The remainder by a whole turn is exact, however many turns
            // x holds; only the reduced angle is converted to radians. It
            // keeps the sign of x, so that within the first turn on either
            // side the angle is the one keyed.
            halfTurn_ = halfTurn;
            reducedFor_ = value;
            reduced_ = std::fmod(x, 2 * halfTurn);
        }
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

double AngleBrain::radians(double inUnit) const { return (inUnit * kPi) / halfTurn_; }

namespace {
// Half-width, in quarter turns, of the band around each quarter turn where
// a function that is 0 or infinite there is taken from the exact distance
// to it. Converting the whole angle loses there about as many digits as
// the value has leading zeros; outside it the converted angle is kept, so
// that the first turn gives the values it always gave. Measured against
// 40-digit references, a wider band changes more results that were
// already correctly rounded to 16 digits (ties decided the other way).
constexpr double kQuarterBand = 1.0 / 256;
}  // namespace

std::optional<AngleBrain::QuarterOffset> AngleBrain::nearQuarterTurn() const {
    if (!fromUnit()) return std::nullopt;
    const double quarter = halfTurn_ / 2;
    int q = 0;
    const double d = std::remquo(reduced_, quarter, &q);  // exact
    if (!(std::fabs(d) <= kQuarterBand * quarter)) return std::nullopt;
    return QuarterOffset{((q % 4) + 4) % 4, radians(d)};
}

double AngleBrain::turnRadians() const { return fromUnit() ? radians(reduced_) : value; }

// Whole quarter turns come out exact: sin 0 = 0, cos 0 = 1, sin(pi/2) = 1.
double AngleBrain::angleSIN() const {
    if (const auto n = nearQuarterTurn(); n && n->quarter % 2 == 0)
        return round16(n->quarter == 0 ? std::sin(n->radians) : -std::sin(n->radians));
    const double v = turnRadians();
    const double s = std::sin(v);
    switch (quarterOf(v, s, std::cos(v))) {
        case Quarter::WholePi: return 0.0;
        case Quarter::OddHalfPi: return signOf(s);
        case Quarter::Other: break;
    }
    return round16(s);
}

double AngleBrain::angleCOS() const {
    if (const auto n = nearQuarterTurn(); n && n->quarter % 2 == 1)
        return round16(n->quarter == 1 ? -std::sin(n->radians) : std::sin(n->radians));
    const double v = turnRadians();
    const double c = std::cos(v);
    switch (quarterOf(v, std::sin(v), c)) {
        case Quarter::WholePi: return signOf(c);
        case Quarter::OddHalfPi: return 0.0;
        case Quarter::Other: break;
    }
    return round16(c);
}

double AngleBrain::angleTAN() const {
    if (const auto n = nearQuarterTurn()) {
        if (n->quarter % 2 == 0) return round16(std::tan(n->radians));
        // At the pole the sign is that of the angle keyed, as the tangent
        // of the converted angle gave it within the first turn (+ at 90
        // and 270 degrees, - at -90 and -270).
        if (n->radians == 0) return signOf(reduced_) * kPole;
        return round16(-1 / std::tan(n->radians));
    }
    const double v = turnRadians();
    switch (quarterOf(v, std::sin(v), std::cos(v))) {
        case Quarter::WholePi: return 0.0;
        case Quarter::OddHalfPi: return signOf(std::tan(v)) * kPole;
        case Quarter::Other: break;
    }
    return round16(std::tan(v));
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
