/*
 * Holds one stop request shared by all nested searches, with a depth count deciding when it may be
 * set and when it is cleared.
 */
#include "engine/StopRequest.h"

namespace Calculator {
namespace {
using detail::stopRequested;

int searchDepth = 0;
std::string stopReason;
bool quiet = false;

void clearRequest() {
    stopRequested = false;
    stopReason.clear();
    quiet = false;
}
}  // namespace

bool SearchActive() { return searchDepth > 0; }

void RequestStop() {
    if (searchDepth > 0) stopRequested = true;
}

void AbortSearch(const std::string& reason) {
    if (searchDepth == 0) return;
    // The reason replaces the key-press text even if a stop was already requested.
    stopRequested = true;
    stopReason = reason;
}

void RequestQuietStop() {
    if (searchDepth == 0) return;
    stopRequested = true;
    quiet = true;
}

bool QuietStop() { return quiet; }

std::string StopReason() {
    return stopReason.empty() ? "Interrupted by a key press." : stopReason;
}

void BeginSearch() {
    if (searchDepth == 0) clearRequest();
    ++searchDepth;
}

void EndSearch() {
    if (searchDepth > 0) --searchDepth;
    // An inner search ending leaves the request set, so the enclosing ones stop too.
    if (searchDepth == 0) clearRequest();
}
}  // namespace Calculator
