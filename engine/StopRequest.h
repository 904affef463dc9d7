#pragma once
// A key pressed while SOLVE or ∫ evaluates its function asks the search to
// stop. The keyboard side asks with RequestStop (and does nothing else with
// the key); the searches and the evaluation test StopRequested where they
// yield to the event loop, and between the steps of the function.
#include <string>

namespace Calculator {
// True while at least one SOLVE or ∫ search is in progress.
bool SearchActive();
// Asks the searches in progress to stop; does nothing when none runs.
void RequestStop();
// Ends the searches in progress for a reason other than a key press (a
// SOLVE or ∫ reached again from inside its own function).
void AbortSearch(const std::string& reason);
// Ends the searches in progress for a command that is about to replace the
// memory: they put everything back as at a key press but report nothing,
// since what they would report on goes with the memory.
void RequestQuietStop();
bool QuietStop();
// Tested between the steps of every evaluation, so kept where the
// compiler can see it.
namespace detail {
inline bool stopRequested = false;
}
inline bool StopRequested() { return detail::stopRequested; }
// The reason the searches report when they stop.
std::string StopReason();

// Marks a search's start and end; the outermost start and end clear the
// request, so that a stale one never stops a later search.
void BeginSearch();
void EndSearch();
}  // namespace Calculator
