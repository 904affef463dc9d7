/*
 * Draws list cells as a solid fill with the text over it, and gives tooltips for texts that do not
 * fit. Both paths prepare a copy of the style option through initStyleOption, which asks the
 * highlightedRow_ callback for the marked row at each call. The owner therefore moves the mark by
 * changing its own state and asking for a repaint; nothing is stored here.
 */
#include "panels/CellPainter.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "engine/Global_Variables.h"
#include "panels/TextFit.h"

QColor DisplayColour() {
    return QColor::fromRgb(Global_Variables::colorDsp);
}

CellPainter::CellPainter(std::function<int()> highlightedRow, bool dottedColumnLine, QObject* parent)
    : QStyledItemDelegate(parent), highlightedRow_(std::move(highlightedRow)), dottedColumnLine_(dottedColumnLine) {}

void CellPainter::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const bool marked = highlightedRow_ && index.row() == highlightedRow_();
    const QColor back = marked ? QColor(0, 0, 200) : DisplayColour();
    const QColor text = marked ? QColor(255, 255, 255) : QColor(0, 0, 0);
    option->backgroundBrush = back;
    option->palette.setColor(QPalette::Text, text);
    option->palette.setColor(QPalette::HighlightedText, text);
    // The list's own selection and focus looks are not used.
    option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
}

void CellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // The fill comes first, because the base class then draws the text over it.
    painter->fillRect(opt.rect, opt.backgroundBrush);
    QStyledItemDelegate::paint(painter, opt, index);
    if (dottedColumnLine_ && index.column() == 0) {
        // The painter goes on to other cells, so the dotted pen must not outlast this line.
        painter->save();
        painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
        painter->restore();
    }
}

bool CellPainter::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                            const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !tipsForCutTexts)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // With a margin of 3, a cell 100 wide leaves 94 for the text.
    const int room = option.rect.width() - 2 * TextFit::CellMargin(view);
    if (QFontMetricsF(opt.font).horizontalAdvance(text) > room) {
        QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    } else {
        // Takes away a tip still standing from another cell.
        QToolTip::hideText();
    }
    return true;
}
