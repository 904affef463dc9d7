// x!, Py,x and Cy,x. On numbers they work through the logarithm of the
// gamma function, so that large arguments give their overflow value instead
// of an infinity; on a matrix descriptor in X, Py,x and Cy,x instead convert
// the complex matrix between its interleaved and partitioned forms.
#include <cmath>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "functions/FunctionKeys.h"
#include "functions/OperationFrame.h"
#include "numeric/Gamma.h"
#include "numeric/Matrix_Fns.h"

namespace Calculator {
namespace GV = Global_Variables;

namespace {
// What Py,x and Cy,x hold apart.
struct Selection {
    const char* matrixKeyText;
    const char* errTitle;
    const char* keyText;
    RegStruct (*transform)(RegStruct);
    double overflowValue;
    bool combinations;  // Cy,x: also divides by X!, and Y becomes a new real
};

void fail(bool& failed, const char* reason) {
    failed = true;
    GV::bError = true;
    GV::errMsg = reason;
}

void selection(const Selection& s) {
    KeyedNumberRow();

    if (Stk[1].isMatrix()) {
        const RegStruct t = s.transform(Stk[1]);
        if (!GV::bError) Stk[1] = t;
        // Written also after a refusal of the transform, with X unchanged.
        PrintRow(s.matrixKeyText, Global_Methods::DspReg(Stk[1]));
        EndOfEditing();
        return;
    }

    GV::errTitle = s.errTitle;
    const double n = Stk[2].re;
    const double r = Stk[1].re;
    // Every test is made; the reason of the last one that fails stands.
    bool failed = false;
    if (Stk[2].isMatrix()) fail(failed, "Incompatible argument.");
    if (r < 0.0) fail(failed, "Sample size < 0");
    if (r != std::floor(r)) fail(failed, "Non-Integer sample size");
    if (n < 0.0) fail(failed, "Number of items < 0");
    if (n != std::floor(n)) fail(failed, "Non-Integer number of items");
    if (n < r) fail(failed, "Number of items < Sample size");
    if (failed) {
        EndOfEditing();
        PrintRow(s.keyText, Global_Methods::DspReg(Stk[1]));
        return;
    }

    double d = Gamma::GammaLN(n + 1.0) - Gamma::GammaLN(n - r + 1.0);
    if (s.combinations) d = d - Gamma::GammaLN(r + 1.0);
    double v;
    if (std::log(1e100) < d) {
        GV::bError = true;
        GV::errMsg = "Overflow → result > 10^100";
        v = s.overflowValue;
    } else {
        v = std::round(std::exp(d));
    }

    // Carried out after an overflow too: the overflow value is stored.
    Stk[0] = Stk[1];
    if (s.combinations)
        Stk[2] = RegStruct::Real(v);
    else
        Stk[2].re = v;
    DropStack();
    EndOfEditing();
    PrintRow(s.keyText, Global_Methods::DspReg(Stk[1]));
}
}  // namespace

void Key4200() {
    Operation op;
    op.keyText = "[ x! ] =";
    op.errTitle = "ERROR: [ x! ]  function.";
    op.errReason = "Stack-X is a Matrix Descriptor.";
    op.refuses = Refuses::MatrixInX;
    op.onRefusal = Ending::Silent;
    op.testsFailure = false;
    OneOperand(op, [](RegStruct x) {
        // From 70 on the factorial passes 1e100; it is capped without an error.
        x.re = x.re < 70.0 ? Gamma::GammaFn(x.re + 1.0) : 9.999999999e99;
        return x;
    });
}

void Key4240() {
    selection({"[Py,x]: Zc→Zp", "ERROR: [Py,x] calculation", "[ Py,x ] =", Matrix_Fns::mZcToZp,
               9.999999999e99, false});
}

void Key4340() {
    selection({"[Cy,x]: Zp→Zc", "ERROR: [Cy,x] function.", "[ Cy,x ] =", Matrix_Fns::mZpToZc,
               1e100, true});
}
}  // namespace Calculator
