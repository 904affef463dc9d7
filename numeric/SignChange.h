#pragma once
// The sign change of the value in X: a number or a whole matrix.
#include "engine/RegStruct.h"

namespace Complex_Fns {
// z with its real part negated (0 becomes -0); tag and imaginary part kept.
RegStruct cChs(RegStruct z);
}  // namespace Complex_Fns

namespace Matrix_Fns {
// Negates every element of the matrix the descriptor z names, in the store
// under z's own letter; returns z unchanged.
RegStruct mChs(RegStruct z);
}  // namespace Matrix_Fns
