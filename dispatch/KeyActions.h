#pragma once
// The building blocks every key branch is made of: the standard key action
// (speak, then store the step in program mode or run the operation), the
// prefix action (speak, then record a pending value and its prompt), and
// tables of rows chosen by the pending value Calculator::LastFn.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Dispatch::detail {
using Op = void (*)();

// Matches any pending value (the row a key falls through to).
inline constexpr std::string_view kOther = "\x01";

enum class Kind {
    Standard,  // speak label; program mode: store step; else run op
    Prefix,    // speak label; LastFn := next, prompt from the prefix table
    Own,       // op is the whole procedure, the same in both modes
};

struct KeyRow {
    std::string_view pending;
    Kind kind;
    std::string_view label;  // spoken label; empty = none
    std::string_view step;   // program step; empty = op runs in both modes
    Op op = nullptr;
    std::string_view next{};     // Prefix: the new pending value
    bool runStarts = false;      // run mode: start the program unless error
    bool keepsKeyboard = false;  // the keyboard picture waits for the release
};

// The press being handled.
struct Press {
    int index = -1;
    int code = -1;
    std::string keyText;     // the key code as decimal text
    std::string promptBefore;  // the prompt as it stood before this press
    bool keepKeyboard = false; // skip the redraw at the end of the press
};
Press& CurrentPress();

// Speaks a text when spoken feedback is on (queued behind speech already
// in progress by the platform).
void Say(std::string_view text);

// The prompt of a pending prefix ("STO _" for "44"); empty for a value
// that is not a prefix.
std::string PromptOf(std::string_view pending);

void StandardAction(std::string_view label, const std::string& step, Op op, bool runStarts = false);
void PrefixAction(std::string_view label, std::string_view next);
void Perform(const KeyRow& row);
// Performs the first row whose pending value equals Calculator::LastFn,
// else the kOther row. Returns false when no row applies.
bool RunRows(std::initializer_list<KeyRow> rows);

// Starts the program run unless the operation reported an error.
void StartRunUnlessError();

// A number as the platform's plain number-to-text gives it: a whole number
// as its digits alone ("1", "-3"), else the shortest exact form ("2.5").
std::string NumberText(double x);

// Draws a text on the display at once (while the key is held) and asks the
// release to restore the normal display.
void ShowWhileHeld(const std::string& text);
}  // namespace Dispatch::detail
