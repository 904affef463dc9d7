#include "engine/StepDispatcher.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Calculator.h"
#include "engine/ConditionalTests.h"
#include "engine/EvalFn.h"
#include "engine/Flags.h"
#include "engine/Global_Methods.h"
#include "engine/Labels.h"
#include "engine/ProgramSupport.h"
#include "engine/LoopCounters.h"
#include "engine/NumberEntry.h"
#include "engine/ProgramMemory.h"
#include "engine/RunControl.h"
#include "engine/StackKeys.h"
#include "functions/FunctionKeys.h"
#include "registers/RegisterKeys.h"

namespace Calculator {
namespace {
using Op = void (*)();
using OpTable = std::unordered_map<std::string_view, Op>;

// One-field steps by their code; digits are handled apart.
const std::array<Op, 50>& oneFieldOps() {
    static const std::array<Op, 50> ops = [] {
        std::array<Op, 50> t{};
        t[10] = Key10;
        t[11] = Key11;
        t[12] = Key12;
        t[13] = Key13;
        t[14] = Key14;
        t[15] = Key15;
        t[16] = Key16;
        t[20] = Key20;
        t[23] = Key23;
        t[24] = Key24;
        t[25] = Key25;
        t[26] = Key26;
        t[30] = Key30;
        t[31] = Key31;
        t[33] = Key33;
        t[34] = Key34;
        t[36] = Key36;
        t[40] = Key40;
        t[48] = Key48;
        t[49] = Key49;
        return t;
    }();
    return ops;
}

// Two-field steps under f and g, keyed by the whole step.
const OpTable& shiftedOps() {
    static const OpTable ops = {
        {"42|0", Key4200},  {"42|1", Key4201},  {"42|2", Key4202},  {"42|3", Key4203},
        {"42|25", Key4225}, {"42|30", Key4230}, {"42|31", Key4231}, {"42|32", Key4232},
        {"42|34", Key4234}, {"42|36", Key4236}, {"42|40", Key4240}, {"42|44", Key4244},
        {"42|48", Key4248}, {"42|49", Key4249},
        {"43|0", Key4300},  {"43|1", Key4301},  {"43|2", Key4302},  {"43|3", Key4303},
        {"43|7", Key4307},  {"43|8", Key4308},  {"43|9", Key4309},  {"43|10", Key4310},
        {"43|11", Key4311}, {"43|12", Key4312}, {"43|13", Key4313}, {"43|14", Key4314},
        {"43|15", Key4315}, {"43|16", Key4316}, {"43|20", Key4320}, {"43|23", Key4323},
        {"43|24", Key4324}, {"43|25", Key4325}, {"43|26", Key4326}, {"43|32", Key4332},
        {"43|33", Key4333}, {"43|34", Key4334}, {"43|35", Key4335}, {"43|36", Key4336},
        {"43|40", Key4340}, {"43|44", Key4344}, {"43|48", Key4348}, {"43|49", Key4349},
    };
    return ops;
}

// Three-field steps, keyed by their first two fields.
const OpTable& parameterOps() {
    static const OpTable ops = {
        {"42|4", Key4204},   {"42|5", Key4205},   {"42|6", Key4206},   {"42|7", Key4207},
        {"42|8", Key4208},   {"42|9", Key4209},   {"42|10", Key4210},  {"42|16", Key4216},
        {"42|20", Key4220},  {"42|21", Key4221},  {"42|22", Key4222},  {"42|23", Key4223},
        {"42|26", Key4226},
        {"43|4", Key4304},   {"43|5", Key4305},   {"43|6", Key4306},   {"43|22", Key4322},
        {"43|30", Key4330},
        {"44|10", Key4410},  {"44|16", Key4416},  {"44|20", Key4420},  {"44|30", Key4430},
        {"44|40", Key4440},  {"44|43", Key4443},
        {"45|10", Key4510},  {"45|16", Key4516},  {"45|20", Key4520},  {"45|23", Key4523},
        {"45|30", Key4530},  {"45|40", Key4540},  {"45|43", Key4543},
        {"U|44", KeyU44},    {"U|45", KeyU45},
    };
    return ops;
}

// The step's text for a message, cut to a readable length on a character
// boundary (steps read from a file may hold anything).
std::string shownStep(std::string_view step) {
    constexpr std::size_t kMax = 24;
    if (step.size() <= kMax) return std::string(step);
    std::size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(step[cut]) & 0xC0) == 0x80) --cut;
    return std::string(step.substr(0, cut)) + "…";
}

// The dispatcher's own refusals carry their own texts, so that an older
// operation's title is never shown for them.
void refuseStep(std::string_view step, const char* reason) {
    Global_Methods::RaiseError("ERROR: Program step",
                               "'" + shownStep(step) + "' on line " + ProgramSupport::LineText(prgLine) + " " + reason);
}

// The numeric value of a one-field code, truncated toward zero; false when
// the field does not start with a finite number.
bool codeValue(std::string_view field, std::int64_t& value) {
    double v = 0.0;
    auto res = std::from_chars(field.data(), field.data() + field.size(), v);
    if (res.ec != std::errc() || !std::isfinite(v)) return false;
    value = Global_Methods::toInt64(v);
    return true;
}

// What the dispatcher does with a step, read from its fields; kept until
// program memory changes, so that a step is read once, not at every run.
struct Decoded {
    enum class Kind : std::uint8_t { Op, Digit, Refuse, Nothing } kind = Kind::Nothing;
    bool setPar = false;   // parVal := par before the operation
    bool advance = true;   // the pointer moves on afterwards
    Op op = nullptr;
    const char* reason = nullptr;  // the refusal, for Kind::Refuse
    std::string par;               // the parameter, or the digit's text
};

Decoded decode(std::string_view s) {
    Decoded d;
    const std::size_t bar1 = s.find('|');
    if (bar1 == std::string_view::npos) {
        std::int64_t code = 0;
        d.kind = Decoded::Kind::Refuse;
        if (!codeValue(s, code)) {
            d.reason = "is not a key code.";
        } else if (code >= 0 && code <= 9) {
            d.kind = Decoded::Kind::Digit;
            d.par = std::string(1, static_cast<char>('0' + code));
        } else if (const auto& ops = oneFieldOps();
                   code > 9 && code < static_cast<std::int64_t>(ops.size()) && ops[static_cast<std::size_t>(code)]) {
            d.kind = Decoded::Kind::Op;
            d.op = ops[static_cast<std::size_t>(code)];
        } else {
            d.reason = "has no operation.";
        }
        return d;
    }
    const std::size_t bar2 = s.find('|', bar1 + 1);
    const std::string_view first = s.substr(0, bar1);
    if (bar2 == std::string_view::npos) {
        const std::string_view second = s.substr(bar1 + 1);
        d.setPar = true;
        d.par = std::string(second);
        d.kind = Decoded::Kind::Op;
        if (first == "22" || first == "32") {
            d.op = first == "22" ? Key22 : Key32;
            d.advance = false;
        } else if (first == "44") {
            d.op = second == "26" ? Key4426 : second == "36" ? Key4436 : Key44;
        } else if (first == "45") {
            d.op = second == "26" ? Key4526 : second == "36" ? Key4536 : second == "49" ? Key4549 : Key45;
        } else if (const auto& ops = shiftedOps(); (first == "42" || first == "43") && ops.contains(s)) {
            d.op = ops.at(s);
        } else {
            d.kind = Decoded::Kind::Refuse;
            d.reason = "has no operation.";
        }
        return d;
    }
    if (s.find('|', bar2 + 1) != std::string_view::npos) {
        d.kind = Decoded::Kind::Refuse;
        d.reason = "has more than three fields.";
        d.advance = false;
        return d;
    }
    d.setPar = true;
    d.par = std::string(s.substr(bar2 + 1));
    if (const auto& ops = parameterOps(); ops.contains(s.substr(0, bar2))) {
        d.kind = Decoded::Kind::Op;
        d.op = ops.at(s.substr(0, bar2));
    } else if (first == "42" || first == "43" || first == "44" || first == "45" || first == "U") {
        d.kind = Decoded::Kind::Refuse;
        d.reason = "has no operation.";
    }
    return d;
}

// The decoded lines, each decoded on its first run after a change.
struct DecodedProgram {
    std::uint64_t revision = 0;
    std::array<bool, kProgramLines> ready{};
    std::array<Decoded, kProgramLines> lines;
} decoded;

const Decoded& decodedLine(std::size_t line) {
    if (decoded.revision != PrgRevision()) {
        decoded.ready.fill(false);
        decoded.revision = PrgRevision();
    }
    if (!decoded.ready[line]) {
        decoded.lines[line] = decode(PrgLst[line]);
        decoded.ready[line] = true;
    }
    return decoded.lines[line];
}

// Runs a decoded step. What the step needs is copied out first: SOLVE and
// ∫ run further steps and yield to the event loop, where program memory
// may change and the kept lines with it.
void run(const Decoded& d, std::size_t line) {
    const bool advance = d.advance;
    if (d.setPar) parVal = d.par;
    switch (d.kind) {
    case Decoded::Kind::Op: d.op(); break;
    case Decoded::Kind::Digit: Key0_9(std::string(d.par)); break;
    case Decoded::Kind::Refuse: refuseStep(PrgLst[line], d.reason); break;
    case Decoded::Kind::Nothing: break;
    }
    if (advance) prgLine += 1;
}

// Runs the step on the line, kept or (with the caches off) read afresh.
void runStep(std::size_t line) {
    if (bPrgCaches) run(decodedLine(line), line);
    else run(decode(PrgLst[line]), line);
}
}  // namespace

void ExecuteCommand() {
    if (prgLine < 1) {
        prgLine = 1;
        GsbRtn.clear();
        return;
    }
    if (prgLine > kProgramLines - 1 || PrgLst[static_cast<std::size_t>(prgLine)].empty()) {
        if (GsbRtn.empty()) {
            bPrgRun = false;
            prgLine = 0;
            return;
        }
        Key4332();
        prgLine += 1;
        return;
    }

    runStep(static_cast<std::size_t>(prgLine));
}
}  // namespace Calculator
