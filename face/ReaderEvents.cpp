/*
 * Passes accessibility events to a test's sink if one is set, otherwise to the active reader, and
 * drops them when there is neither.
 */
#include "face/ReaderEvents.h"

#include <QAccessible>

namespace ReaderEvents {
namespace {
std::function<void(QAccessibleEvent&)>& TestSink() {
    static std::function<void(QAccessibleEvent&)> sink;
    return sink;
}
}  // namespace

bool Listening() { return TestSink() || QAccessible::isActive(); }

void Send(QAccessibleEvent& event) {
    // The sink comes first, so a real reader gets no copy.
    if (TestSink())
        TestSink()(event);
    else if (QAccessible::isActive())
        QAccessible::updateAccessibility(&event);
}

void ListenForTests(std::function<void(QAccessibleEvent&)> sink) { TestSink() = std::move(sink); }
}  // namespace ReaderEvents
