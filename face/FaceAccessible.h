#pragma once
// What a screen reader reads of the face and of the system's own buttons,
// which draw themselves and so say nothing on their own: each calculator
// key is a button named by its functions, with the computer key that types
// it as its shortcut and a press that presses it; the display is a
// read-only text named "Display" whose text is the display's own; a tool
// button is a button named by its title, a toggle with its state when it
// is used as one.
class QString;
class QWidget;
class buToolMaster;

namespace FaceAccessible {
// Lets the accessibility framework make these (once per run).
void Install();
// Tells a listening reader that the display now reads `now`.
void DisplayChanged(QWidget* display, const QString& before, const QString& now);
// Tells a listening reader that a toggle button's state changed.
void SelectChanged(buToolMaster* button);
}  // namespace FaceAccessible
