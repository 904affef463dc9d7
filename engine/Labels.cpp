#include "engine/Labels.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramMemory.h"
#include "engine/ProgramSupport.h"
#include "engine/TapeRows.h"

namespace Calculator {
namespace {
using ProgramSupport::LetterOf;
using ProgramSupport::LineText;

// The label of GTO or GSB after the indirect forms are resolved.
struct Target {
    enum Kind { Label, LineNumber, Refused } kind = Label;
    std::string text;  // label text for tape rows and messages
    std::int64_t line = -1;  // a label's line, once fetched; -1 if not in memory
};

// Turns parVal into a label (in parVal), or a line number for a negative I;
// "25" takes the label from I.
Target resolveLabel(const char* title) {
    Target t;
    std::int64_t n = ProgramSupport::TextInt(parVal);
    t.text = (n >= 11 && n <= 15) ? LetterOf(n) : parVal;
    if (parVal != "25") return t;

    t.text = "[ I ]";
    if (IdxReg.isMatrix()) {
        // The descriptor's letter names the label: "mA" gives "11".
        const std::string letter = IdxReg.matrixLetter();
        parVal = std::to_string(static_cast<int>(static_cast<unsigned char>(letter[0])) - 54);
        return t;
    }
    std::int64_t k = Global_Methods::toInt64(Global_Methods::intPart(IdxReg.re));
    if (k < 0) {
        std::uint64_t mag = 0 - static_cast<std::uint64_t>(k);
        parVal = std::to_string(mag);
        t.kind = Target::LineNumber;
    } else if (k <= 9) {
        parVal = std::to_string(k);
    } else if (k <= 19) {
        parVal = "." + std::to_string(k - 10);
    } else if (k <= 24) {
        parVal = std::to_string(k - 9);
    } else {
        Global_Methods::RaiseError(title, "Non-Existent Program Label.");
        EndOfEditNeutral();
        t.kind = Target::Refused;
    }
    return t;
}

constexpr std::string_view kLblPrefix = "42|21|";

// The lines of the LBL steps of each label, in order, rebuilt when program
// memory changes: a branch no longer scans memory line by line.
struct LabelIndex {
    std::uint64_t revision = 0;
    bool built = false;
    std::unordered_map<std::string, std::vector<std::int64_t>> lines;
} labelIndex;

const std::vector<std::int64_t>* labelLines(const std::string& label) {
    if (!labelIndex.built || labelIndex.revision != PrgRevision()) {
        labelIndex.lines.clear();
        for (std::size_t i = 0; i < PrgLst.size(); ++i) {
            const std::string_view step = PrgLst[i];
            if (step.starts_with(kLblPrefix))
                labelIndex.lines[std::string(step.substr(kLblPrefix.size()))].push_back(static_cast<std::int64_t>(i));
        }
        labelIndex.revision = PrgRevision();
        labelIndex.built = true;
    }
    const auto it = labelIndex.lines.find(label);
    return it == labelIndex.lines.end() ? nullptr : &it->second;
}

// Sets the pointer to the line in parVal; the keyed number is taped by the
// caller.
void gotoLineNumber() {
    std::int64_t n = ProgramSupport::TextInt(parVal);
    if (n < 0 || n > kLastProgramLine) {
        Global_Methods::RaiseError("ERROR: [GTO] Line number", "Non-Existen Program Line");
        return;
    }
    prgLine = n;
    EndOfEditNeutral();
    if (Printing()) PrintRow("[ GTO ] Line", LineText(prgLine));
}

// What GTO and GSB share: the keyed number taped, the label resolved and
// its line fetched, entry ended. A line number (from a negative I) is gone
// to at once; only a Label is left for the caller to branch to.
Target fetchTarget(const char* title) {
    KeyedNumberRow();
    Target t = resolveLabel(title);
    if (t.kind == Target::Refused) return t;
    if (t.kind == Target::LineNumber) {
        gotoLineNumber();
        return t;
    }
    t.line = FetchLabel(parVal);
    EndOfEditing();
    return t;
}
}  // namespace

std::int64_t FetchLabel(const std::string& label) {
    std::int64_t start = (prgLine < 0 || prgLine >= kLastProgramLine) ? 1 : prgLine;
    if (bPrgCaches) {
        // The first line at or after the start, else the first from the top.
        const std::vector<std::int64_t>* lines = labelLines(label);
        if (!lines) return -1;
        auto it = std::lower_bound(lines->begin(), lines->end(), start);
        return it != lines->end() ? *it : lines->front();
    }
    const std::string target = std::string(kLblPrefix) + label;
    for (std::int64_t i = start; i <= kLastProgramLine; ++i)
        if (PrgLst[static_cast<std::size_t>(i)] == target) return i;
    for (std::int64_t i = 0; i <= start; ++i)
        if (PrgLst[static_cast<std::size_t>(i)] == target) return i;
    return -1;
}

void Key4221() {
    KeyedNumberRow();
    if (!Printing()) {
        EndOfEditing();
        return;
    }
    std::int64_t n = ProgramSupport::TextInt(parVal);
    std::string text = (n >= 11 && n <= 15) ? "[ " + LetterOf(n) + " ]" : parVal;
    EndOfEditing();
    PrintRow("[ LBL ] " + text, "");
}

void Key22() {
    const char* title = "ERROR: [GTO] label function.";
    const Target t = fetchTarget(title);
    if (t.kind != Target::Label) return;
    if (t.line < 0) {
        Global_Methods::RaiseError(title, "Label '" + t.text + "' Not Found.");
        return;
    }
    prgLine = t.line;
    if (Printing()) PrintRow("[ GTO ] [ " + t.text + " ]→", "Line: " + LineText(prgLine));
}

void Key32() {
    const char* title = "ERROR: [GSB] label function.";
    const Target t = fetchTarget(title);
    if (t.kind != Target::Label) return;
    if (t.line < 0) {
        Global_Methods::RaiseError(title, "Non-Existent Program Label.");
        return;
    }
    if (GsbRtn.size() >= kMaxReturnDepth) {
        Global_Methods::RaiseError(title, "Too Many Nested Subroutines.");
        return;
    }
    GsbRtn.push_back(prgLine);
    prgLine = t.line;
    if (Printing()) PrintRow("[ GSB ] [ " + t.text + " ]→", "Line: " + LineText(prgLine));
}

void Key4332() {
    KeyedNumberRow();
    if (GsbRtn.empty()) {
        bPrgRun = false;
        prgLine = 0;
    } else {
        prgLine = GsbRtn.back();
        GsbRtn.pop_back();
    }
    if (prgLine < 1) {
        bPrgRun = false;
        prgLine = -1;
    }
    EndOfEditing();
    if (Printing()) PrintRow("[ RTN ]->", "Line: " + LineText(prgLine));
}

void GotoLine() {
    KeyedNumberRow();
    gotoLineNumber();
}

void Key42() {
    std::int64_t line = FetchLabel(parVal);
    std::string letter = LetterOf(ProgramSupport::TextInt(parVal));
    if (line < 0) {
        prgLine = 0;
        Global_Methods::RaiseError("ERROR: [ f ] [ " + letter + " ] function.", "Non-Existent program label.");
    } else {
        prgLine = line;
        Global_Variables::bError = false;
    }
    EndOfEditing();
    PrintRow("RUN Label [ " + letter + " ]", Global_Methods::DspReg(Stk[1]));
}
}  // namespace Calculator
