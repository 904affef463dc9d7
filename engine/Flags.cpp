#include "engine/Flags.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/ProgramSupport.h"
#include "engine/TapeRows.h"

namespace Calculator {
namespace {
enum class FlagOp { Set, Clear, Test };

struct FlagTexts {
    const char* key;         // tape key text before the flag's name
    const char* indexTitle;  // refusal of a descriptor in I
    const char* rangeTitle;  // refusal of a flag number outside 0..9
    const char* rangeEnd;    // what closes the range message
};

FlagTexts textsOf(FlagOp op) {
    switch (op) {
    case FlagOp::Set: return {"[ SF ] ", "ERROR: [ SF ][ I ] function", "ERROR: [ SF ]", ")."};
    case FlagOp::Clear: return {"[ CF ] ", "ERROR: [ CF ][ I ] function", "ERROR: [ CF ]", ")"};
    case FlagOp::Test: break;
    }
    return {"[ FS? ] ", "ERROR: [ FS? ][ I ] function", "ERROR: [ FS? ]", ")"};
}

// Switching complex mode on or off rewrites every stack cell, descriptors
// included, as a number with no imaginary part.
void convertStack(const char* tag) {
    // The real part stays: 3 + 4i becomes 3.
    for (auto& cell : Stk) {
        cell.setTag(tag);
        cell.im = 0.0;
    }
}

void flagOperation(FlagOp op) {
    const FlagTexts t = textsOf(op);
    Calculator::KeyedNumberRow();
    std::int64_t n = ProgramSupport::TextInt(parVal);
    std::string name = std::to_string(n);
    if (n == 25) {
        if (IdxReg.isMatrix()) {
            Global_Methods::RaiseError(t.indexTitle, "Incompatible Argument.");
            EndOfEditing();
            return;
        }
        name = "[ I ]";
        n = Global_Methods::toInt64(Global_Methods::intPart(std::fabs(IdxReg.re)));
    }
    std::string value;
    if (n < 0 || n > 9) {
        Global_Methods::RaiseError(t.rangeTitle, "Non-existent Flag(" + std::to_string(n) + t.rangeEnd);
        value = "Error";
    } else {
        auto& flag = bFlag[static_cast<std::size_t>(n)];
        switch (op) {
        case FlagOp::Set:
            // Converts only when the mode was off: repeating SF 8 would otherwise zero the
            // imaginary parts already on the stack.
            if (n == 8 && !flag) convertStack("c");
            flag = true;
            value = "TRUE";
            break;
        case FlagOp::Clear:
            if (n == 8) convertStack("r");
            flag = false;
            value = "FALSE";
            break;
        case FlagOp::Test:
            // A test leaves the flag as it was; only a clear flag skips a line.
            if (!flag) ProgramSupport::SkipNextLine();
            value = flag ? "TRUE" : "FALSE";
            break;
        }
    }
    // Must follow the switch: the rebuilt line shows an imaginary part only while flag 8 is set.
    EndOfEditing();
    if (Calculator::Printing()) Calculator::PrintRow(t.key + name + " =", value);
}
}  // namespace

void Key4304() { flagOperation(FlagOp::Set); }
void Key4305() { flagOperation(FlagOp::Clear); }
void Key4306() { flagOperation(FlagOp::Test); }
}  // namespace Calculator
