/*
 * Presents a TapeView to screen readers as a table whose cells read the model afresh at each
 * question. The framework calls the installed factory, which makes the table; the table makes a
 * cell on first demand, registers it with the framework and keeps its id under row * kColumns +
 * column. Because a cell knows its row by number only, the cells are dropped when rows may have
 * moved. RowsChanged must be called after the model has changed, since the table compares the rows
 * it is told of with the current row count.
 */
#include "panels/TapeAccessible.h"

#include <QAbstractItemModel>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include "face/ReaderEvents.h"
#include "panels/TapeView.h"

namespace {
constexpr int kColumns = 2;

int RowsOf(const TapeView* view) { return view ? view->model()->rowCount() : 0; }

// One text of a row. It reads the row's text when asked, so it stays true
// while rows are added behind it.
class Cell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    Cell(TapeView* view, int row, int column) : view_(view), row_(row), column_(column) {}

    // The view pointer clears itself when the view is destroyed, and RowsOf then counts no rows,
    // so a cell that outlives its view or its row turns invalid instead of reading a dead object.
    bool isValid() const override { return row_ < RowsOf(view_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? table()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return table(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) return {};
        return view_->model()->index(row_, column_).data().toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = view_->cellRect(row_, column_);
        return {view_->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State st;
        if (!isValid()) {
            st.invalid = true;
            return st;
        }
        if (!view_->viewport()->rect().intersects(view_->cellRect(row_, column_))) st.offscreen = true;
        return st;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast must come before the conversion to void*, because the second base lies at
        // another address than the object itself.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    // The framework keeps one interface per object, so this gives the same pointer each time;
    // indexOfChild relies on that when it compares the result with its own table.
    QAccessibleInterface* table() const override { return QAccessible::queryAccessibleInterface(view_.data()); }

private:
    QPointer<TapeView> view_;
    int row_, column_;
};

// The rows cannot be chosen: nothing is ever selected.
class Table : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit Table(TapeView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~Table() override { DropCells(); }

    int childCount() const override { return rowCount() * kColumns; }
    QAccessibleInterface* child(int index) const override {
        // Children count across the rows: index 5 is row 2, column 1.
        return index < 0 ? nullptr : cellAt(index / kColumns, index % kColumns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        // A cell of another table, or one whose row is gone, is no child of this one.
        if (!cell || cell->table() != this || !child->isValid()) return -1;
        return cell->rowIndex() * kColumns + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint p = View()->viewport()->mapFromGlobal(QPoint(x, y));
        if (!View()->viewport()->rect().contains(p)) return nullptr;
        // Row 0's top is negative once the list is scrolled: with it three row heights above the
        // viewport, a point at the top edge falls in row 3. A point below the last row gives a row
        // that cellAt refuses.
        const int row = (p.y() - View()->rowRect(0).top()) / TapeView::kRowHeight;
        return cellAt(row, View()->cellRect(row, 1).contains(p) ? 1 : 0);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns) return nullptr;
        const int index = row * kColumns + column;
        if (const auto it = cells_.constFind(index); it != cells_.cend()) return QAccessible::accessibleInterface(*it);
        auto* cell = new Cell(View(), row, column);
        // A cell has no QObject by which the framework could find it; registering hands over its
        // ownership and gives the id by which it is found and later deleted.
        cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override {
        return View()->model()->headerData(column, Qt::Horizontal).toString();
    }
    QString rowDescription(int row) const override { return View()->model()->headerData(row, Qt::Vertical).toString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return kColumns; }
    int rowCount() const override { return RowsOf(View()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Rows are added at the end, which moves no cell; rows removed or all
    // rows replaced move every cell to another row, so the reader is given
    // new ones.
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        // When 2 rows join 10, the last new row is 11 and the count already 12, so the cells stay.
        // An insertion further up ends before the last row and drops them.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::RowsInserted ||
            event->lastRow() != rowCount() - 1)
            DropCells();
    }

private:
    TapeView* View() const { return static_cast<TapeView*>(widget()); }
    void DropCells() {
        // This deletes the cells themselves, so a pointer got from cellAt must not be kept across
        // such a change.
        for (const QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    mutable QHash<int, QAccessible::Id> cells_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("TapeView"))
        if (auto* view = qobject_cast<TapeView*>(object)) return new Table(view);
    return nullptr;
}
}  // namespace

namespace TapeAccessible {
void Install() {
    // A local static is initialised once, so repeated calls install the factory a single time; the
    // comma gives the void call a value to store.
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;
}

void RowsChanged(TapeView* view, QAccessibleTableModelChangeEvent::ModelChangeType change, int first, int last) {
    if (!ReaderEvents::Listening()) return;
    QAccessibleTableModelChangeEvent event(view, change);
    event.setFirstRow(first);
    event.setLastRow(last);
    // The change goes out before any cell is asked for: a table that dropped its cells after the
    // loop below would delete the ones just announced.
    ReaderEvents::Send(event);
    // A reader learns of new rows as new children of the table: their cells.
    if (change != QAccessibleTableModelChangeEvent::RowsInserted) return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* rows = table ? table->tableInterface() : nullptr;
    if (!rows) return;
    for (int r = first; r <= last; ++r)
        for (int column = 0; column < kColumns; ++column)
            if (QAccessibleInterface* cell = rows->cellAt(r, column)) {
                QAccessibleEvent created(cell, QAccessible::ObjectCreated);
                ReaderEvents::Send(created);
            }
}
}  // namespace TapeAccessible
