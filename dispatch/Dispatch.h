#pragma once
// The keyboard grammar: turns key presses and releases, by key index 0..38
// (the position of the key control on the face), into pending prefixes and
// prompts, stored program steps or calls of the engine operations.
//
// Every press is followed by the release of the same key: the face's key
// controls call kbdDown on mouse press and kbdUp on release; the main
// window's key field calls both for a typed character. Indexes outside
// 0..38 are ignored.
#include "dispatch/KeyboardHost.h"

namespace Dispatch {
// The key press: stops a running program, or clicks, clears the prompt and
// runs the key's branch after the pending prefix.
void kbdDown(int keyIndex);
// The key release: draws the key released, completes SST/BST, MEM, CLEAR
// PREFIX, f (i) and the matrix-element STO/RCL sequences, refreshes the face
// and shows a pending error. A release that arrives while its press is still
// being handled (SOLVE and ∫ let the event loop run) runs when the press ends.
void kbdUp(int keyIndex);

// Shows the error pending on the error channel, if any, as the release
// does last, and then refreshes the face that the message changed (the
// run clock calls it too when a run ends on an error).
void ShowPendingError();

// The key code (11 = first key of row 1, 36 = ENTER, digits as themselves)
// of the key with that index; -1 for an index outside 0..38.
int KeyCode(int keyIndex);

// Installs the face's host (nullptr puts back the do-nothing default).
void SetHost(KeyboardHost* host);
// Installs the application's host (nullptr puts back the do-nothing default).
void SetAppHost(ApplicationHost* host);
KeyboardHost& Host();
ApplicationHost& AppHost();
}  // namespace Dispatch
