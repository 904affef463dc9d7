#pragma once
// Room for a text in the memory view's controls. A text cut at a control's
// edge can read as another value ("1,10" and "10,1" both as "1"), so a text
// that does not fit is shortened with "…" or its column is widened.
#include <QString>

class QAbstractItemView;
class QFont;
class QLineEdit;
class QPushButton;

namespace TextFit {
// The margin a list keeps on both sides of a cell's text.
int CellMargin(const QAbstractItemView* view);
// The column width a list cell needs to show the text whole in that font.
int CellWidth(const QAbstractItemView* view, const QFont& font, const QString& text);
// The widths that a line edit and a push button draw their text in.
int LineEditRoom(const QLineEdit* edit);
int ButtonRoom(const QPushButton* button);
// The text as it fits in the width: whole, or cut at the right with "…".
QString Elided(const QFont& font, const QString& text, int width);
}  // namespace TextFit
