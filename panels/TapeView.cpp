#include "panels/TapeView.h"

#include "panels/TapeAccessible.h"

#include <algorithm>

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

TapeView::TapeView(QAbstractItemModel* model, QAbstractItemDelegate* delegate, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model), delegate_(delegate) {
    TapeAccessible::Install();
    delegate_->setParent(this);
    const auto rowsChanged = [this](QAccessibleTableModelChangeEvent::ModelChangeType change, int first, int last) {
        UpdateScrollRange();
        viewport()->update();
        TapeAccessible::RowsChanged(this, change, first, last);
    };
    connect(model_, &QAbstractItemModel::rowsInserted, this, [rowsChanged](const QModelIndex&, int first, int last) {
        rowsChanged(QAccessibleTableModelChangeEvent::RowsInserted, first, last);
    });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [rowsChanged](const QModelIndex&, int first, int last) {
        rowsChanged(QAccessibleTableModelChangeEvent::RowsRemoved, first, last);
    });
    connect(model_, &QAbstractItemModel::modelReset, this,
            [rowsChanged] { rowsChanged(QAccessibleTableModelChangeEvent::ModelReset, -1, -1); });
}

void TapeView::setFirstColumnWidth(int width) {
    firstColumnWidth_ = width;
    viewport()->update();
}

void TapeView::scrollToTop() {
    verticalScrollBar()->setValue(0);
}

void TapeView::scrollToBottom() {
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// The scroll bar counts rows, the top row on screen is its value; at its
// end, though, the last row rests on the bottom edge, so that the top row
// may be cut.
int TapeView::Offset() const {
    const QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() > 0 && bar->value() == bar->maximum())
        return model_->rowCount() * kRowHeight - viewport()->height();
    return bar->value() * kRowHeight;
}

QRect TapeView::rowRect(int row) const {
    return {0, row * kRowHeight - Offset(), viewport()->width(), kRowHeight};
}

QRect TapeView::cellRect(int row, int column) const {
    const int top = rowRect(row).top();
    if (column == 0) return {0, top, firstColumnWidth_, kRowHeight};
    return {firstColumnWidth_, top, std::max(0, viewport()->width() - firstColumnWidth_), kRowHeight};
}

void TapeView::UpdateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    const int rows = model_->rowCount();
    const int fit = std::min(rows, viewport()->height() / kRowHeight);
    bar->setRange(0, rows - fit);
    bar->setPageStep(fit);
    if (atEnd) bar->setValue(bar->maximum());
}

void TapeView::resizeEvent(QResizeEvent*) {
    UpdateScrollRange();
}

// A scroll marks the rows on screen for repainting rather than moving their
// pixels: a traced program scrolls at every row, far more often than the
// screen is repainted.
void TapeView::scrollContentsBy(int, int) {
    viewport()->update();
}

void TapeView::paintEvent(QPaintEvent* event) {
    // The options an item view gives its delegate for a cell that is
    // enabled, neither current nor selected, in a view without focus.
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Active | QStyle::State_HasFocus);
    option.palette.setCurrentColorGroup(QPalette::Normal);
    option.font = font();
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    option.decorationSize = QSize(icon, icon);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.decorationAlignment = Qt::AlignCenter;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = Qt::ElideRight;
    option.features = QStyleOptionViewItem::WrapText;  // a long text is cut after a word that fits
    option.showDecorationSelected = true;
    option.locale = locale();
    option.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    option.widget = this;

    const QRect dirty = event->rect();
    const int offset = Offset();
    const int first = (offset + std::max(0, dirty.top())) / kRowHeight;
    const int last = std::min(model_->rowCount() - 1, (offset + dirty.bottom()) / kRowHeight);
    QPainter painter(viewport());
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < 2; ++column) {
            option.rect = cellRect(row, column);
            delegate_->paint(&painter, option, model_->index(row, column));
        }
    }
}

// Clicks are taken, as an item view takes them, so they reach nothing
// behind the list.
bool TapeView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}
