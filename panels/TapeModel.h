#pragma once
// The rows of the paper tape, as the list shows them: two columns, the
// keystroke text and the display text. The texts are kept as UTF-8, one
// after the other in one block, so that a full tape costs little more than
// its text; the list makes strings only for the rows it paints.
#include <QAbstractTableModel>
#include <QByteArray>
#include <vector>

class TapeModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The columns are named as the panel's labels above them name them.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Both texts in UTF-8.
    void Append(QByteArrayView keystroke, QByteArrayView display);
    void DropFirst(int rows);
    void Clear();
    // The rows of a tape file's text, in place of all rows. Returns whether
    // the text is what FileText() gives for them.
    bool Load(QByteArray fileText);

    QString Keystroke(int row) const;
    QString Display(int row) const;
    // The rows as the tape file holds them.
    QByteArray FileText() const;
    // The longest line of that text, its line end not counted.
    qsizetype LongestLine() const;

private:
    // A text of a row: where in text_ and how long.
    struct Span {
        qsizetype start = 0;
        qsizetype size = 0;
    };
    struct Row {
        Span keystroke, display;
    };
    QByteArrayView Bytes(Span s) const;
    Span SpanOf(QByteArrayView inText) const;

    QByteArray text_;
    std::vector<Row> rows_;
};
