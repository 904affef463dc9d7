#include "engine/EvalFn.h"

#include <algorithm>
#include <string_view>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/Labels.h"
#include "engine/ProgramSupport.h"
#include "engine/Settings_Vars.h"
#include "engine/StepDispatcher.h"
#include "engine/StopRequest.h"

namespace Calculator {
namespace {
using Global_Variables::bError;

// The entry lines of the functions that active searches evaluate, outermost
// first. Searches nest (a solved function may hold ∫, an integrand SOLVE,
// whose function may hold ∫ again), but no function may be searched again
// while it is being evaluated, and the depth is bounded so that no program
// can exhaust the machine stack.
std::vector<std::int64_t> activeEntries;
constexpr std::size_t kMaxActiveSearches = 8;
// Steps the evaluations of the outermost search may still run before the
// next event-loop yield.
std::int64_t stepsToYield = kEvalYieldSteps;

bool beingEvaluated(std::int64_t entry) {
    return std::find(activeEntries.begin(), activeEntries.end(), entry) != activeEntries.end();
}

// The label as titles and the tape show it: A to E for 11 to 15.
std::string labelText(const std::string& p) {
    std::string letter = ProgramSupport::LetterOf(ProgramSupport::TextInt(p));
    return letter.empty() ? p : letter;
}

// The second field of a step ("5" of "32|5").
std::string secondField(const std::string& s) {
    std::size_t start = s.find('|');
    if (start == std::string::npos) return {};
    ++start;
    std::size_t end = s.find('|', start);
    return s.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void refuse(const char* msg) {
    bError = true;
    Global_Variables::errMsg = msg;
}
}  // namespace

double EvalFnLabel(std::int64_t line, double x) {
    for (int i = 4; i >= 1; --i) SetSearchValue(Stk[static_cast<std::size_t>(i)], x);
    GsbRtn.assign(1, line);
    prgLine = line;
    while (!GsbRtn.empty()) {
        const std::int64_t before = prgLine;
        ExecuteCommand();
        // A refused GTO, GSB or malformed step keeps the pointer: it would
        // run again for ever.
        if (bError && prgLine == before) break;
        // Counted across evaluations: a long search inside a running
        // program, which never blinks, can still be stopped.
        if (--stepsToYield == 0) {
            stepsToYield = kEvalYieldSteps;
            Global_Variables::objPlatform->YieldEvents(10);
        }
        if (StopRequested()) {
            bError = true;
            break;
        }
    }
    return Stk[1].re;
}

FnSearch::FnSearch(Kind kind) : kind_(kind) {}

FnSearch::~FnSearch() {
    if (marked_) activeEntries.pop_back();
    if (saved_) EndSearch();
}

std::string FnSearch::Title() const {
    return std::string(kind_ == Kind::Solve ? "ERROR: [SOLVE] " : "ERROR: [∫y,x] ") + label_ +
           " function.";
}

bool FnSearch::Begin() {
    callerLine_ = prgLine;
    if (Global_Variables::bPrint && bEdit)
        Global_Variables::objTape->PrintKey("", Global_Methods::DspReg(Stk[1]));
    label_ = labelText(parVal);
    Global_Variables::errTitle = Title();
    if (Stk[1].isMatrix() || Stk[2].isMatrix()) {
        refuse("Wrong Estimates Arguments.");
        return false;
    }
    entry_ = FetchLabel(parVal);
    if (entry_ < 0) {
        refuse("Label Non-Exist in the program.");
        return false;
    }
    // Recursion the walk cannot see (behind a loop, through GTO I, through
    // the other kind of search), and nesting too deep: refused here rather
    // than recursing without end. The searches in progress end with the
    // same reason: their retries would otherwise replace it by a message
    // about their starting points.
    if (beingEvaluated(entry_) || activeEntries.size() >= kMaxActiveSearches) {
        bError = true;
        Global_Variables::errMsg = "Recursive at line →" + ProgramSupport::LineText(prgLine < 0 ? 0 : prgLine);
        AbortSearch(Global_Variables::errMsg);
        return false;
    }
    prgLine = entry_;
    if (!Walk()) {
        // Inside another search's function the pointer now stands on this
        // function's label: the evaluation must not go on from there.
        AbortSearch(Global_Variables::errMsg);
        return false;
    }
    activeEntries.push_back(entry_);
    marked_ = true;
    return true;
}

// Follows the function's branches and subroutines, without evaluating, to
// find a reachable step of the operation's own kind.
bool FnSearch::Walk() {
    const std::string_view own = kind_ == Kind::Solve ? "42|10" : "42|20";
    std::vector<std::int64_t> stack{entry_};
    std::int64_t line = entry_;
    // Past the last line, or a branch to a label no step carries, ends
    // that path like a return.
    auto ret = [&] {
        line = stack.back() + 1;
        stack.pop_back();
    };
    for (int count = 0; !stack.empty() && count < 1000; ++count) {
        if (line < 0 || line >= kProgramLines) {
            ret();
            continue;
        }
        const std::string& s = PrgLst[static_cast<std::size_t>(line)];
        if (s.compare(0, own.size(), own) == 0) {
            bError = true;
            Global_Variables::errMsg = "Recursive at line →" + ProgramSupport::LineText(line);
            return false;
        }
        if (s.starts_with("32|")) {
            stack.push_back(line);
            line = FetchLabel(secondField(s));
        } else if (s.empty() || s == "43|32") {
            ret();
        } else if (s.starts_with("22|")) {
            line = FetchLabel(secondField(s));
        } else {
            ++line;
        }
    }
    return true;
}

void FnSearch::SaveCaller() {
    callerRtn_ = GsbRtn;
    callerStk_ = Stk;
    callerPrint_ = Global_Variables::bPrint;
    callerDecs_ = Settings_Vars::nDecs;
    saved_ = true;
    if (!SearchActive()) stepsToYield = kEvalYieldSteps;
    BeginSearch();
    GsbRtn.assign(1, entry_);
    Global_Variables::bPrint = false;
}

void FnSearch::RestoreCaller() {
    prgLine = callerLine_;
    GsbRtn = callerRtn_;
    Global_Variables::bPrint = callerPrint_;
}

void FnSearch::RestoreDecimals() const { Settings_Vars::nDecs = callerDecs_; }

void FnSearch::ShowRunning() const {
    if (!bPrgRun) Global_Variables::objCalc->DspNumber("  RUNNIN9  ");
}

void FnSearch::Blink() {
    Global_Variables::objPlatform->YieldEvents(10);
    FaceInterface* face = Global_Variables::objCalc;
    face->SetDisplayVisible(!face->DisplayVisible());
    blink_ = 0;
}

std::int64_t FnSearch::EvalStartPoints(double& a, double& fa, double& b, double& fb,
                                       double firstStep) const {
    EvalWithRetries(a, fa, 1.0, firstStep);
    if (bError || Interrupted()) return 0;
    return EvalWithRetries(b, fb, -1.0, firstStep);
}

std::int64_t FnSearch::EvalWithRetries(double& p, double& fp, double direction, double firstStep) const {
    fp = Eval(p);
    double step = firstStep;
    std::int64_t retries = 0;
    while (bError && retries < 1000 && !Interrupted()) {
        bError = false;
        p += direction * step;
        fp = Eval(p);
        step *= 10.0;
        ++retries;
    }
    return retries;
}

void FnSearch::Stop() {
    Stk = callerStk_;
    RestoreCaller();
    RestoreDecimals();
    if (QuietStop()) {
        bError = false;  // the evaluation's own stop flag, and nothing to report
    } else {
        Global_Methods::RaiseError(Title(), StopReason());
    }
}

void FnSearch::Finish() {
    RestoreCaller();
    EndOfEditing();
    if (Global_Variables::bPrint) {
        const std::string key = kind_ == Kind::Solve ? "[SOLVE] " + label_ + "  →"
                                                     : "[∫y,x] " + label_ + " →";
        Global_Variables::objTape->PrintKey(key, Global_Methods::DspReg(Stk[1]));
    }
}
}  // namespace Calculator
