#include "engine/LoopCounters.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramSupport.h"
#include "engine/TapeRows.h"
#include "numeric/Matrix_Fns.h"

namespace Calculator {
namespace {
enum class Where { Register, Index, Element };

// Where the counter lives, and the value read from there.
struct Counter {
    Where where = Where::Register;
    std::size_t reg = 0;  // the storage register, for Where::Register
    std::string letter;   // the matrix, for Where::Element
    std::string name;     // the counter's name on the tape
    RegStruct value;
};

// A register number through I: the integer part of |I|.
std::int64_t indexedRegister() {
    return Global_Methods::toInt64(Global_Methods::intPart(std::fabs(IdxReg.re)));
}

// Reads the counter that parVal names. False (with the error channel set)
// when the register does not exist.
bool resolve(Counter& c, const char* title) {
    const std::int64_t n = ProgramSupport::TextInt(parVal);
    if (n >= 11 && n <= 15) {
        c.letter = ProgramSupport::LetterOf(n);
        c.name = "[ " + c.letter + " ]";
        c.value = RegStruct::Descriptor(c.letter[0], 0, 0);
        return true;
    }
    if (n == 24) {
        c.name = "[(i)]";
        if (IdxReg.isMatrix()) {
            c.value = IdxReg;
            return true;
        }
        const std::int64_t k = indexedRegister();
        if (k > 99) {
            Global_Methods::RaiseError(title, "Index out of bound");
            return false;
        }
        c.reg = static_cast<std::size_t>(k);
        c.value = Regs[c.reg];
        return true;
    }
    if (n == 25) {
        c.where = Where::Index;
        c.name = "[ I ]";
        c.value = IdxReg;
        return true;
    }
    // A digit, or a dotted digit for R10..R19 (".3" reads as 13). Anything
    // outside the registers can only come from a damaged step.
    std::int64_t k = n;
    if (auto dot = parVal.find('.'); dot != std::string::npos) {
        std::string digits = parVal;
        digits[dot] = '1';
        k = ProgramSupport::TextInt(digits);
    }
    if (k < 0 || k > 99) {
        Global_Methods::RaiseError(title, "Index out of bound");
        return false;
    }
    c.name = parVal;
    c.reg = static_cast<std::size_t>(k);
    c.value = Regs[c.reg];
    return true;
}

// The element pointers: R0 the row, R1 the column.
std::int64_t pointer(std::size_t r) { return Global_Methods::toInt64(Global_Methods::intPart(Regs[r].re)); }

// The tape text of a counter: the sign always, the integer part grouped in
// thousands, five decimals.
std::string counterText(double v) {
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, 5);
    if (res.ec != std::errc()) return {};
    std::string text(buf, res.ptr);
    std::size_t point = text.find('.');
    if (point != std::string::npos) {
        for (std::size_t i = point; i > 3; i -= 3) text.insert(i - 3, ",");
    }
    return (v < 0 ? "-" : "+") + text;
}

void loopCounter(bool countUp) {
    const char* title = countUp ? "ERROR: [ISG] operation." : "ERROR: [DSE] operation.";
    Calculator::KeyedNumberRow();

    Counter c;
    if (!resolve(c, title)) {
        EndOfEditing();
        return;
    }
    const std::int64_t row = pointer(0);
    const std::int64_t col = pointer(1);
    if (c.value.isMatrix()) {
        // The descriptor names the matrix; the counter is the element at
        // (R0, R1). Whether the recall fails is judged by this call alone.
        c.where = Where::Element;
        c.letter = c.value.matrixLetter();
        const bool pending = Global_Variables::bError;
        Global_Variables::bError = false;
        c.value = Matrix_Fns::RCLItem(c.value, "", c.letter, row, col);
        const bool failed = Global_Variables::bError;
        Global_Variables::bError = pending || failed;
        if (failed) {
            EndOfEditing();
            return;
        }
    }

    // ±nnnnn.xxxyy: both decimal fields are read from one rounding of the
    // fraction, so that a step of 50 or more never carries into the limit.
    const double counter = c.value.re;
    const double count = Global_Methods::intPart(counter);
    const double fraction = std::fabs(counter - count);
    const std::int64_t digits = Global_Methods::toInt64(std::round(fraction * 100000.0));
    const std::int64_t limit = digits / 100;
    const std::int64_t stepField = digits % 100;
    const double step = stepField == 0 ? 1.0 : static_cast<double>(stepField);

    const double next = countUp ? count + step : count - step;
    // Added field by field, count first, so that the stored counter is the
    // same Double to the last bit as the one the user keys in.
    const double limitPart = static_cast<double>(limit) / 1000.0;
    const double stepPart = static_cast<double>(stepField) / 100000.0;
    c.value.re = next >= 0 ? next + limitPart + stepPart : next - limitPart - stepPart;

    const double lim = static_cast<double>(limit);
    if (countUp ? next > lim : next <= lim) ProgramSupport::SkipNextLine();
    EndOfEditing();
    if (Printing())
        Calculator::PrintRow((countUp ? "[ISG] " : "[DSE] ") + c.name + " →", counterText(c.value.re));

    switch (c.where) {
    case Where::Element: Matrix_Fns::STOItem(c.value, "", c.letter, row, col); break;
    case Where::Index: IdxReg = c.value; break;
    case Where::Register: Regs[c.reg] = c.value; break;
    }
}
}  // namespace

void Key4205() { loopCounter(false); }
void Key4206() { loopCounter(true); }
}  // namespace Calculator
