#pragma once
// The list of the paper tape: the rows of a two-column model, all of one
// height, the first column of a set width and the second taking the rest.
// As every row has the same height, where a row is follows from its number:
// a new row, or the whole tape, costs only the rows on screen, whatever the
// tape's length (an item view keeps a position for every row and works them
// all out again after each new one). It scrolls by whole rows as an item
// view does, its scroll bar shown when the rows do not all fit. The cells
// are painted by the delegate with the options an item view gives it, and
// clicks on them do nothing. Assistive technology reads it as a table of
// its rows and their two cells, as it reads an item view.
#include <QAbstractScrollArea>

class QAbstractItemDelegate;
class QAbstractItemModel;

class TapeView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;

    TapeView(QAbstractItemModel* model, QAbstractItemDelegate* delegate, QWidget* parent = nullptr);

    void setFirstColumnWidth(int width);
    void scrollToTop();
    void scrollToBottom();
    // Where the row is in the viewport (outside it when scrolled off).
    QRect rowRect(int row) const;
    // Where a cell of it is: column 0 the keystroke, 1 the display text.
    QRect cellRect(int row, int column) const;
    QAbstractItemModel* model() const { return model_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    // How far the rows are scrolled up, in pixels.
    int Offset() const;
    // A list scrolled to its end stays at its end, also when it gets
    // shorter or has rows added while hidden.
    void UpdateScrollRange();

    QAbstractItemModel* model_;
    QAbstractItemDelegate* delegate_;
    int firstColumnWidth_ = 0;
};
