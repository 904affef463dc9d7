#pragma once
// The operation frame: the one shape that every key operation follows.
//
//   1. keyed-number row   when printing and a number is being keyed, a row
//                         with an empty key text and the text of X;
//   2. error title        (titleFirst) the operation's title goes into
//                         errTitle before anything can fail, so a routine
//                         that reports a reason alone is shown under it;
//   3. operand test       a refusal sets the error channel with the
//                         operation's title and reason and takes the
//                         operation's refusal ending;
//   4. routine            on copies of X (and Y);
//   5. failure            (testsFailure) bError set after the routine: the
//                         result is dropped, the failure ending is taken;
//   6. stack update       LAST X := X, then X := result (one operand) or
//                         Y := result and a stack drop (two operands);
//   7. end of entry       EndOfEditing;
//   8. result row         the key text with the text of the new X.
//
// Each operation is described by one Operation value (its texts, what it
// refuses, and its two endings); the whole frames OneOperand, TwoOperand
// and RecallForm run it. Operations that differ in shape (two cells
// written, no LAST X, a mode change) build their own sequence from the
// same pieces: KeyedNumberRow, SetTitle, IsRefused, Refuse, TakeEnding,
// Succeed, PrintRow.
#include <functional>
#include <string>

#include "engine/RegStruct.h"
#include "engine/TapeRows.h"

namespace Calculator {
// How an operation ends after a refusal or a failure of its routine.
enum class Ending {
    Plain,      // EndOfEditing and nothing more
    ErrorRow,   // EndOfEditing, then the row key text / "Error"
    ResultRow,  // EndOfEditing, then the result row with the unchanged X
    Silent,     // nothing: entry stays open until the error display ends it
};

// The operands an operation refuses (a matrix descriptor where a number is
// needed). X is looked at before Y.
enum class Refuses {
    Nothing,
    MatrixInX,
    MatrixInXOrY,
};

struct Operation {
    std::string keyText;    // first argument of the operation's tape rows
    std::string errTitle;   // the operation's own error title, if any
    std::string errReason;  // the reason of its own refusal, if any
    Refuses refuses = Refuses::Nothing;
    Ending onRefusal = Ending::Plain;
    Ending onFailure = Ending::ErrorRow;
    bool titleFirst = false;    // frame step 2
    bool testsFailure = true;   // frame step 5 (false: the routine cannot fail)
};

// An operation that refuses the operands `refuses` names, reporting
// `reason` under `title`, and then takes the ending `onRefusal`; the frame
// does not test the error after its routine (a key that refuses more, such
// as ∆% with Y = 0, does so itself).
Operation RefusingOperation(std::string keyText, std::string title, std::string reason, Refuses refuses,
                            Ending onRefusal);

using UnaryRoutine = std::function<RegStruct(RegStruct)>;
using BinaryRoutine = std::function<RegStruct(RegStruct, RegStruct)>;

// --- Pieces of the frame ---------------------------------------------------
// PrintRow and KeyedNumberRow (step 1) come from engine/TapeRows.h.
// Step 2: the operation's title into errTitle, when it asks for it.
void SetTitle(const Operation& op);
// Step 3: whether X (and Y) hold an operand the operation refuses.
bool IsRefused(const Operation& op);
// Step 3: reports the operation's refusal and takes its refusal ending.
void Refuse(const Operation& op);
// The same with another reason and ending (tests beyond the operand kinds).
void Refuse(const Operation& op, const std::string& reason, Ending ending);
// One of the four endings.
void TakeEnding(Ending ending, const Operation& op);
// Steps 7 and 8: EndOfEditing, then the result row.
void Succeed(const Operation& op);

// --- Whole frames ----------------------------------------------------------
// X := routine(X).
void OneOperand(const Operation& op, const UnaryRoutine& routine);
// X := routine(Y, X), the stack dropping.
void TwoOperand(const Operation& op, const BinaryRoutine& routine);
// Brings a value into X without consuming X: lifts first when stack lift
// is enabled; LAST X stays.
void RecallForm(const Operation& op, const RegStruct& value);

// The value of a parameter text as a number (0 when it is none).
double ParameterValue(const std::string& text);
}  // namespace Calculator
