#pragma once
// The text interface of a control that a reader may read but not edit: one
// line, no caret, nothing to select, its whole text from Whole().
#include <QAccessible>

class ReadOnlyText : public QAccessibleTextInterface {
public:
    virtual QString Whole() const = 0;

    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString all = Whole();
        if (start < 0) start = 0;
        if (end < 0 || end > all.size()) end = static_cast<int>(all.size());
        return start < end ? all.mid(start, end - start) : QString();
    }
    int characterCount() const override { return static_cast<int>(Whole().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }
};
