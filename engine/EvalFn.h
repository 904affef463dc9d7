#pragma once
// SOLVE and ∫y,x work on a function written as a keystroke program: the
// program at a label gets x in X (and Y, Z, T) and leaves f(x) in X.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Calculator.h"
#include "engine/RegStruct.h"
#include "engine/StopRequest.h"

namespace Calculator {
void Key4210();  // SOLVE label
void Key4220();  // ∫y,x label

// Runs the function whose LBL step is on `line` at the point x and returns
// the real part of X afterwards. Failing steps arrive on the error channel,
// which this neither clears nor tests; a refused step that leaves the
// pointer where it was, and a request to stop, end the evaluation with the
// error flag set.
double EvalFnLabel(std::int64_t line, double x);

// Writes a value of a search into a stack cell that holds a number. A
// matrix descriptor keeps its counts: they name the matrix's size, and a
// search value there would make it describe a matrix that does not exist.
inline void SetSearchValue(RegStruct& cell, double v) {
    if (!cell.isMatrix()) cell.re = v;
}

// How often evaluations let the event loop run, in steps.
inline constexpr std::int64_t kEvalYieldSteps = 10000;

// What SOLVE and ∫ share around their numeric work: the checks before the
// first evaluation, the caller's state kept aside while the function runs,
// the running indicator, the blink with its event-loop yields, and the end.
class FnSearch {
public:
    enum class Kind { Solve, Integrate };
    explicit FnSearch(Kind kind);
    ~FnSearch();
    FnSearch(const FnSearch&) = delete;
    FnSearch& operator=(const FnSearch&) = delete;

    // The checks before any evaluation: tape of the keyed number, title,
    // arguments, label, re-entry and the walk for the operation's own step.
    // False when the operation was refused (error channel set).
    bool Begin();
    // Keeps the caller's line, return stack, tape switch, decimals and
    // stack, makes the return stack hold the entry line alone and turns the
    // tape off.
    void SaveCaller();
    // Puts back the caller's line, return stack and tape switch.
    void RestoreCaller();
    // Puts back the caller's decimals, which ∫ changes while it runs.
    void RestoreDecimals() const;

    double Eval(double x) const { return EvalFnLabel(entry_, x); }
    // The evaluations at the two starting points, fa := f(a) and then
    // fb := f(b), each retried while the function fails there: a moves up
    // and b down by a step that starts at firstStep and grows tenfold, at
    // most 1000 times. A failure that survives the retries at a is final,
    // so b is then not evaluated. Returns the retries made at b.
    std::int64_t EvalStartPoints(double& a, double& fa, double& b, double& fb, double firstStep) const;
    // Shows the running indicator when no program runs.
    void ShowRunning() const;
    // The start of a main-loop pass: blink and yield every sixth pass when
    // no program runs. False when a stop was requested.
    bool PassStart() {
        if (!bPrgRun && blink_ > 5) Blink();
        return !Interrupted();
    }
    void PassEnd() { ++blink_; }
    void SetBlink(std::int64_t n) { blink_ = n; }

    // Tested after every evaluation, so inline.
    bool Interrupted() const { return StopRequested(); }
    // Ends a search that was asked to stop, wherever it stands: the whole
    // stack and LAST X as the search found them (the user's estimates or
    // limits, not what a half-run function left), the caller's line,
    // return stack, tape switch and decimals back, the reason reported
    // under the operation's title (no error at all after a quiet stop).
    void Stop();
    // The normal end: caller's state back, end of entry, tape line.
    void Finish();

    std::string Title() const;
    const std::string& LabelText() const { return label_; }
    std::int64_t CallerLine() const { return callerLine_; }

private:
    void Blink();
    bool Walk();
    std::int64_t EvalWithRetries(double& p, double& fp, double direction, double firstStep) const;

    Kind kind_;
    std::string label_;
    std::int64_t entry_ = -1;
    std::int64_t callerLine_ = 0;
    std::vector<std::int64_t> callerRtn_;
    bool callerPrint_ = false;
    std::int64_t callerDecs_ = 0;
    std::array<RegStruct, kStackCells> callerStk_{};
    bool saved_ = false;
    bool marked_ = false;  // this run's entry line is among the active ones
    std::int64_t blink_ = 0;
};
}  // namespace Calculator
