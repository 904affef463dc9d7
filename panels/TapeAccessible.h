#pragma once
// What assistive technology reads of the tape's list: a table of its rows,
// each of two cells, the keystroke text and the display text, as it reads
// an item view's table. A cell is made when a reader first asks for it, so
// a long tape costs nothing until one walks it.
#include <QAccessible>

class TapeView;

namespace TapeAccessible {
// Lets the accessibility framework make the table of any tape list.
void Install();
// Tells a running reader that rows came or went.
void RowsChanged(TapeView* view, QAccessibleTableModelChangeEvent::ModelChangeType change, int first, int last);
}  // namespace TapeAccessible
