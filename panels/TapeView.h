#pragma once
// The list of the paper tape: the rows of a two-column model, all of one
// height, the first column of a set width and the second taking the rest.
// As every row has the same height, where a row is follows from its number:
// a new row, or the whole tape, costs only the rows on screen, whatever the
// tape's length (an item view keeps a position for every row and works them
// all out again after each new one). It scrolls by whole rows as an item
// view does, its scroll bar shown when the rows do not all fit. The cells
// are painted by the delegate with the options an item view gives it, and
// clicks on them do nothing.
#include <QAbstractScrollArea>

class QAbstractItemDelegate;
class QAbstractItemModel;

class TapeView : public QAbstractScrollArea {
public:
    static constexpr int kRowHeight = 20;

    TapeView(QAbstractItemModel* model, QAbstractItemDelegate* delegate, QWidget* parent = nullptr);

    void setFirstColumnWidth(int width);
    void scrollToTop();
    void scrollToBottom();
    // Where the row is in the viewport (outside it when scrolled off).
    QRect rowRect(int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    // How far the rows are scrolled up, in pixels.
    int Offset() const;
    void UpdateScrollRange();

    QAbstractItemModel* model_;
    QAbstractItemDelegate* delegate_;
    int firstColumnWidth_ = 0;
};
