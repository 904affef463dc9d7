#pragma once
// Paints the cells of the panels' lists: the display colour with black text,
// or dark blue with white text on the one highlighted row. Colours are read
// at paint time, so a new display brightness shows at the next repaint.
// A text too wide for its cell is cut with "…" by the list.
#include <functional>

#include <QStyledItemDelegate>

class CellPainter : public QStyledItemDelegate {
public:
    // highlightedRow gives the row to mark, or -1 for none.
    explicit CellPainter(std::function<int()> highlightedRow, bool dottedColumnLine = false,
                         QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // With tipsForCutTexts, a cell whose text is cut with "…" shows the whole
    // text as its tooltip.
    bool tipsForCutTexts = false;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    std::function<int()> highlightedRow_;
    bool dottedColumnLine_;
};

// The face's display colour.
QColor DisplayColour();
