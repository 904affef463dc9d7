// The TAN key: tangent, complex entry under f, TAN⁻¹ under g, and the index
// register I itself after the register, label, flag and format prefixes.
#include "dispatch/Branches.h"
#include "dispatch/KeyActions.h"
#include "engine/Calculator.h"
#include "engine/Flags.h"
#include "engine/Labels.h"
#include "engine/LoopCounters.h"
#include "engine/StackKeys.h"
#include "functions/FunctionKeys.h"
#include "registers/RegisterKeys.h"

namespace Dispatch::detail {
// The exact pending value in LastFn picks the row, and the step is that value with |25 appended:
// after 42|7, program mode stores 42|7|25, while run mode calls Key4207. An empty pending value,
// or one without a row of its own, falls to the last row and acts as the plain tangent, step 25.
void IndexKey() {
    Calculator::parVal = "25";
    RunRows({
        {"22", Kind::Standard, "Index label", "22|25", Calculator::Key22},
        {"32", Kind::Standard, "Index label", "32|25", Calculator::Key32, {}, true},
        {"42", Kind::Standard, "Enter Complex mode", "42|25", Calculator::Key4225},
        {"42|4", Kind::Standard, "with Index register", "42|4|25", Calculator::Key4204},
        {"42|5", Kind::Standard, "Index register", "42|5|25", Calculator::Key4205},
        {"42|6", Kind::Standard, "Index Register", "42|6|25", Calculator::Key4206},
        {"42|7", Kind::Standard, "Index Register", "42|7|25", Calculator::Key4207},
        {"42|8", Kind::Standard, "Index Register", "42|8|25", Calculator::Key4208},
        {"42|9", Kind::Standard, "Index Register", "42|9|25", Calculator::Key4209},
        {"42|22", Kind::Standard, "Tangent", "42|22|25", Calculator::Key4222},
        {"42|23", Kind::Standard, "Index Register", "42|23|25", Calculator::Key4223},
        {"43", Kind::Standard, "Arc Tangent", "43|25", Calculator::Key4325},
        {"43|4", Kind::Standard, "Index Register", "43|4|25", Calculator::Key4304},
        {"43|5", Kind::Standard, "Index Register", "43|5|25", Calculator::Key4305},
        {"43|6", Kind::Standard, "Index Register", "43|6|25", Calculator::Key4306},
        {"43|22", Kind::Standard, "Tangent", "43|22|25", Calculator::Key4322},
        {"44", Kind::Standard, "Index Register", "44|25", Calculator::Key44},
        {"44|10", Kind::Standard, "Index Register", "44|10|25", Calculator::Key4410},
        {"44|20", Kind::Standard, "Index Register", "44|20|25", Calculator::Key4420},
        {"44|30", Kind::Standard, "Index Register", "44|30|25", Calculator::Key4430},
        {"44|40", Kind::Standard, "Index Register", "44|40|25", Calculator::Key4440},
        {"45", Kind::Standard, "Index Register", "45|25", Calculator::Key45},
        {"45|10", Kind::Standard, "Index Register", "45|10|25", Calculator::Key4510},
        {"45|20", Kind::Standard, "Index Register", "45|20|25", Calculator::Key4520},
        {"45|23", Kind::Standard, "Index Register", "45|23|25", Calculator::Key4523},
        {"45|30", Kind::Standard, "Index Register", "45|30|25", Calculator::Key4530},
        // RCL + I leaves the keyboard picture to the release.
        {"45|40", Kind::Standard, "Index Register", "45|40|25", Calculator::Key4540, {}, false, true},
        {kOther, Kind::Standard, "Tangent", "25", Calculator::Key25},
    });
}
}  // namespace Dispatch::detail
