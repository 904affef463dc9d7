// SIN, COS, TAN, their inverses, and the HYP / HYP⁻¹ prefixed forms: one-
// operand frames over the complex routines, which work in the angle unit in
// real mode and in radians in complex mode.
#include <array>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "functions/FunctionKeys.h"
#include "functions/OperationFrame.h"
#include "numeric/Complex_Fns.h"

namespace Calculator {
namespace {
// Every routine here sets its own title when it fails, so none of these
// operations puts its title in first.
Operation trig(const std::string& keyText, const std::string& title, const std::string& reason) {
    Operation op;
    op.keyText = keyText;
    op.errTitle = title;
    op.errReason = reason;
    op.refuses = Refuses::MatrixInX;
    op.onRefusal = Ending::Plain;
    op.onFailure = Ending::ErrorRow;
    return op;
}

// HYP and HYP⁻¹ take the code of the key that completed them: "23" SIN,
// "24" COS, "25" TAN.
void hyperbolic(bool inverse) {
    static const std::array<const char*, 3> kNames = {"SIN", "COS", "TAN"};
    static const std::array<const char*, 3> kCodes = {"23", "24", "25"};
    static const std::array<UnaryRoutine, 3> kHyp = {
        Complex_Fns::cHSin, Complex_Fns::cHCos, Complex_Fns::cHTan};
    static const std::array<UnaryRoutine, 3> kInverse = {
        Complex_Fns::cHASin, Complex_Fns::cHACos, Complex_Fns::cHATan};

    const std::int64_t field = Global_Methods::toInt64(ParameterValue(parVal) - 22.0);
    const std::string titleName = field >= 1 && field <= 3 ? kNames[static_cast<std::size_t>(field - 1)] : "";
    int chosen = -1;  // the routine is chosen by the parameter's text
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
        if (parVal == kCodes[i]) chosen = static_cast<int>(i);
    }
    const std::string name = chosen >= 0 ? kNames[static_cast<std::size_t>(chosen)] : "";
    const std::string label = inverse ? "[HYP⁻¹][ " + name + " ]" : "[HYP][" + name + "]";
    const std::string prefix = inverse ? "ERROR: [HYP⁻¹][" : "ERROR: [HYP][";
    const Operation op = trig(label + " =", prefix + titleName + "  function.", "Matrix arguments");

    if (chosen < 0) {
        KeyedNumberRow();
        if (IsRefused(op)) {
            Refuse(op);
            return;
        }
        // Only a step read from a file names no function key; it would put
        // a meaningless zero into X, so it is refused as an unknown function.
        Operation unknown = op;
        unknown.errTitle = "ERROR: Illegal function";
        Refuse(unknown, "'" + parVal + "' doesn't exist", Ending::Plain);
        return;
    }
    OneOperand(op, (inverse ? kInverse : kHyp)[static_cast<std::size_t>(chosen)]);
}
}  // namespace

void Key23() {
    static const Operation op = trig("[SIN] =", "ERROR: [SIN] function.", "Wrong Argument Type.");
    OneOperand(op, Complex_Fns::cSin);
}

void Key24() {
    static const Operation op = trig("[COS] =", "ERROR: [COS] function.", "Wrong Argument Type.");
    OneOperand(op, Complex_Fns::cCos);
}

void Key25() {
    static const Operation op = trig("[TAN] =", "ERROR: [TAN] function.", "Wrong Argument Type.");
    OneOperand(op, Complex_Fns::cTan);
}

void Key4323() {
    static const Operation op = trig("[SIN⁻¹] =", "ERROR: [SIN⁻¹]  function.", "Matrix arguments");
    OneOperand(op, Complex_Fns::cASin);
}

void Key4324() {
    static const Operation op = trig("[COS⁻¹] =", "ERROR: [COS⁻¹]  function.", "Matrix arguments");
    OneOperand(op, Complex_Fns::cACos);
}

void Key4325() {
    static const Operation op = trig("[TAN⁻¹] =", "ERROR: [TAN⁻¹]  function.", "Matrix arguments");
    OneOperand(op, Complex_Fns::cATan);
}

void Key4222() { hyperbolic(false); }
void Key4322() { hyperbolic(true); }
}  // namespace Calculator
