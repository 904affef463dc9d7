#pragma once
// The gamma function and its logarithm, after the Cephes Math Library.
// Nothing here reports on the error channel.

namespace Gamma {
// Gamma(x); an infinity at the poles (0 and the negative whole numbers).
double GammaFn(double x);
// ln Gamma(x) for x >= 0; a negative x is returned unchanged.
double GammaLN(double x);
// Gamma(x) by Stirling's formula, for large positive x.
double GammaStirF(double x);
}  // namespace Gamma
