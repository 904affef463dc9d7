#include "numeric/SignChange.h"

#include "numeric/Matrix_Fns.h"

namespace Complex_Fns {
RegStruct cChs(RegStruct z) {
    z.re = -z.re;
    return z;
}
}  // namespace Complex_Fns

namespace Matrix_Fns {
RegStruct mChs(RegStruct z) {
    DblMatrix m = mFn_GetMtx(z);
    for (double& v : m.v) v = -v;
    // Written back under the operand's own letter, never under RESULT.
    mFn_PutMtx(z.matrixLetter(), m);
    return z;
}
}  // namespace Matrix_Fns
