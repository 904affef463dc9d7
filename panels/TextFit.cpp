#include "panels/TextFit.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>

namespace TextFit {
int CellMargin(const QAbstractItemView* view) {
    return view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

int CellWidth(const QAbstractItemView* view, const QFont& font, const QString& text) {
    // A table's grid line takes one pixel of the column.
    const int margin = CellMargin(view);
    const auto* table = qobject_cast<const QTableView*>(view);
    const int grid = table && table->showGrid() ? 1 : 0;
    // The list cuts a text that is wider by a fraction of a pixel too.
    const int advance = static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
    return advance + 2 * margin + grid;
}

int LineEditRoom(const QLineEdit* edit) {
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit)
                        .marginsRemoved(edit->textMargins());
    constexpr int kLineEditMargin = 2;  // the line edit's own margin on each side of its text
    return std::max(0, r.width() - 2 * kLineEditMargin);
}

int ButtonRoom(const QPushButton* button) {
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.rect = button->rect();
    opt.features = button->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    const QRect r = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, button) / 2;
    return std::max(0, r.width() - 2 * margin);
}

QString Elided(const QFont& font, const QString& text, int width) {
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
}
}  // namespace TextFit
