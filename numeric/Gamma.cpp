#include "numeric/Gamma.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/Global_Methods.h"

namespace Gamma {
namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kMaxStir = 143.01608;
constexpr double kSqrtTwoPi = 2.5066282746310007;
constexpr double kLnSqrtTwoPi = 0.9189385332046728;
constexpr double kEuler = 0.5772156649015329;

// Cephes's double-precision coefficient tables, highest power first.
constexpr std::array<double, 5> STIR = {
    7.87311395793093628397E-4, -2.29549961613378126380E-4, -2.68132617805781232825E-3,
    3.47222221605458667310E-3, 8.33333333333482257126E-2};
constexpr std::array<double, 7> P = {
    1.60119522476751861407E-4, 1.19135147006586384913E-3, 1.04213797561761569935E-2,
    4.76367800457137231464E-2, 2.07448227648435975150E-1, 4.94214826801497100753E-1,
    9.99999999999999996796E-1};
constexpr std::array<double, 8> Q = {
    -2.31581873324120129819E-5, 5.39605580493303397842E-4, -4.45641913851797240494E-3,
    1.18139785222060435552E-2,  3.58236398605498653373E-2, -2.34591795718243348568E-1,
    7.14304917030273074085E-2,  1.00000000000000000320E0};
constexpr std::array<double, 5> A = {
    8.11614167470508450300E-4, -5.95061904284301438324E-4, 7.93650340457716943945E-4,
    -2.77777777730099687205E-3, 8.33333333333331927722E-2};

// Horner evaluation, as Cephes's polevl.
template <std::size_t N>
double polevl(double x, const std::array<double, N>& coef) {
    double ans = coef[0];
    for (std::size_t i = 1; i < N; ++i) ans = ans * x + coef[i];
    return ans;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
}  // namespace

double GammaStirF(double x) {
    double w = 1 / x;
    w = 1 + w * polevl(w, STIR);
    double y = std::exp(x);
    if (x > kMaxStir) {
        // Split the power in two halves so that it does not overflow first.
        double v = std::pow(x, 0.5 * x - 0.25);
        y = v * (v / y);
    } else {
        y = std::pow(x, x - 0.5) / y;
    }
    return kSqrtTwoPi * y * w;
}

double GammaFn(double x) {
    double q = std::fabs(x);
    if (q > 33) {
        if (x >= 0) return GammaStirF(x);
        // Reflection: Gamma(x) = -pi / (|x| sin(pi |x|) Gamma(|x|)).
        double p = Global_Methods::intPart(q);
        // Gamma(x) is negative exactly for x between -2k - 1 and -2k: the
        // sign comes from the argument itself, not from p, which rounds
        // 34.9999999999 up to 35. The parity is taken on the Double, which
        // keeps it for every whole number (1e19 is even).
        double sign = std::fmod(std::floor(q), 2.0) == 0 ? -1.0 : 1.0;
        double z = q - p;
        if (z > 0.5) {
            p = p + 1;
            z = q - p;
        }
        z = std::fabs(q * std::sin(kPi * z));
        // At a pole the sine term is 0: the result is the infinity that
        // the formula tends to.
        if (z == 0) return sign * kInf;
        return sign * kPi / (z * GammaStirF(q));
    }

    // Recurrence into [2, 3); |x| <= 33 bounds every loop.
    double z = 1;
    while (x >= 3) {
        x = x - 1;
        z = z * x;
    }
    bool small = false;
    while (!small && x < 0) {
        if (x > -1E-9) {
            small = true;
        } else {
            z = z / x;
            x = x + 1;
        }
    }
    while (!small && x < 2) {
        if (x < 1E-9) {
            small = true;
        } else {
            z = z / x;
            x = x + 1;
        }
    }
    if (small) {
        // x exactly 0 is a pole: the infinity carries the sign of z.
        if (x == 0) return std::copysign(kInf, z);
        return z / ((1 + kEuler * x) * x);
    }
    if (x == 2) return z;
    x = x - 2;
    return z * polevl(x, P) / polevl(x, Q);
}

double GammaLN(double x) {
    if (x < 0) return x;
    if (x < 140) return std::log(GammaFn(x));
    double q = (x - 0.5) * std::log(x) - x + kLnSqrtTwoPi;
    if (x > 1E8) return q;
    double p = 1 / (x * x);
    if (x >= 1000) {
        q = q + ((7.936507936507938E-4 * p - 2.777777777777778E-3) * p + 0.08333333333333333) / x;
    } else {
        q = q + polevl(p, A) / x;
    }
    return q;
}
}  // namespace Gamma
