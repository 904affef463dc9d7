#include "engine/StopRequest.h"

namespace Calculator {
namespace {
int searchDepth = 0;
bool stopRequested = false;
}  // namespace

bool SearchActive() { return searchDepth > 0; }

void RequestStop() {
    if (searchDepth > 0) stopRequested = true;
}

bool StopRequested() { return stopRequested; }

void BeginSearch() {
    if (searchDepth == 0) stopRequested = false;
    ++searchDepth;
}

void EndSearch() {
    if (searchDepth > 0) --searchDepth;
    if (searchDepth == 0) stopRequested = false;
}
}  // namespace Calculator
