/*
 * Keeps the tape's rows as pairs of spans, offset and length in bytes, into one UTF-8 block, and
 * turns a span into a QString only when a text is asked for. Rows enter one at a time at the end
 * or all at once from a file's text, and leave from the front or all together. Each such change
 * runs between the model's begin and end calls, from which attached views learn of it.
 */
#include "panels/TapeModel.h"

#include <algorithm>

#include "panels/TapeFile.h"

int TapeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TapeModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant TapeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && (section == 0 || section == 1))
        return section == 0 ? QStringLiteral("Keystroke") : QStringLiteral("Display");
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant TapeModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return index.column() == 0 ? Keystroke(index.row()) : Display(index.row());
}

QByteArrayView TapeModel::Bytes(Span s) const {
    return s.size == 0 ? QByteArrayView() : QByteArrayView(text_.constData() + s.start, s.size);
}

// The view must point into text_ as it is now, since the offset is a pointer difference. An empty
// text gets start 0, which marks no position.
TapeModel::Span TapeModel::SpanOf(QByteArrayView inText) const {
    if (inText.isEmpty()) return {};
    return {inText.data() - text_.constData(), inText.size()};
}

void TapeModel::Append(QByteArrayView keystroke, QByteArrayView display) {
    const int row = static_cast<int>(rows_.size());
    beginInsertRows({}, row, row);
    const Span k{text_.size(), keystroke.size()};
    const Span d{k.start + k.size, display.size()};
    text_.append(keystroke).append(display);
    rows_.push_back({k, d});
    endInsertRows();
}

void TapeModel::DropFirst(int rows) {
    // Clamped, and zero or less returns early, as beginRemoveRows needs a last row not before the
    // first.
    rows = std::min(rows, rowCount());
    if (rows <= 0) return;
    beginRemoveRows({}, 0, rows - 1);
    rows_.erase(rows_.begin(), rows_.begin() + rows);
    // The text before the first row left goes too.
    qsizetype cut = text_.size();
    for (const Row& r : rows_) {
        // Empty texts are passed over, as their start may be 0 wherever the row lies. With only
        // empty rows left, the whole block goes. For "1\tA\n2\tB\n" loaded and one row dropped,
        // cut is 4 and the row left moves from starts 4 and 6 to 0 and 2.
        if (r.keystroke.size || r.display.size) {
            cut = r.keystroke.size ? r.keystroke.start : r.display.start;
            break;
        }
    }
    text_.remove(0, cut);
    for (Row& r : rows_) {
        for (Span* s : {&r.keystroke, &r.display})
            if (s->size) s->start -= cut;
    }
    endRemoveRows();
}

void TapeModel::Clear() {
    beginResetModel();
    rows_.clear();
    text_.clear();
    endResetModel();
}

// The rows point into the file's text, whose TABs and line ends stay
// between them.
bool TapeModel::Load(QByteArray fileText) {
    beginResetModel();
    rows_.clear();
    // Must come before the parsing, so that the views handed to SpanOf lie in text_.
    text_ = std::move(fileText);
    const bool writersForm = TapeFile::ForEachRow(text_, [this](QByteArrayView keystroke, QByteArrayView display) {
        rows_.push_back({SpanOf(keystroke), SpanOf(display)});
    });
    endResetModel();
    return writersForm;
}

QString TapeModel::Keystroke(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    return QString::fromUtf8(Bytes(rows_[static_cast<std::size_t>(row)].keystroke));
}

QString TapeModel::Display(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    return QString::fromUtf8(Bytes(rows_[static_cast<std::size_t>(row)].display));
}

QByteArray TapeModel::FileText() const {
    QByteArray out;
    // Room for a TAB and a line end per row; loaded text already holds its own, so this may be
    // more than needed.
    out.reserve(text_.size() + 2 * static_cast<qsizetype>(rows_.size()));
    for (const Row& r : rows_) TapeFile::AppendLine(out, Bytes(r.keystroke), Bytes(r.display));
    return out;
}

qsizetype TapeModel::LongestLine() const {
    qsizetype longest = 0;
    for (const Row& r : rows_) longest = std::max(longest, r.keystroke.size + 1 + r.display.size);
    return longest;
}
