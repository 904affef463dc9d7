#pragma once
// Changes are told to a screen reader only while one listens: without one
// nothing is made or sent for it, so the calculator costs no more then.
#include <functional>

class QAccessibleEvent;

namespace ReaderEvents {
bool Listening();
// Sends the event when a reader listens.
void Send(QAccessibleEvent& event);
// A test stands in for a reader: the events go to `sink` instead (none:
// back to the real reader, if one listens).
void ListenForTests(std::function<void(QAccessibleEvent&)> sink);
}  // namespace ReaderEvents
