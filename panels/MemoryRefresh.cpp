// The memory view's refresh: every control brought in line with the
// calculator. Only cells whose text changed are written, so that a refresh
// after a key that changed little costs little.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramListing.h"
#include "panels/CellPainter.h"
#include "panels/MemoryContainer.h"
#include "panels/PanelText.h"
#include "panels/TextFit.h"

namespace {
QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// Writing an unchanged text would still have the list repaint the cell.
void SetText(QTableWidget* t, int row, int column, const QString& text) {
    if (QTableWidgetItem* it = t->item(row, column)) {
        if (it->text() != text) it->setText(text);
    } else {
        // A cell has no item until it is first written; the table takes ownership of the new one.
        t->setItem(row, column, new QTableWidgetItem(text));
    }
}
}  // namespace

// Lays out a step's parts, separated by '|', in eight characters when the parts have two, with a
// space before a single-character last part: "42|26" gives three spaces and "42 26", "7" gives
// seven spaces and "7", and "42|21|5" gives "42,21, 5". An empty step, or one of more than three
// parts, gives an empty text.
QString MemoryContainer::PrgmDisplay(std::int64_t line) {
    if (line < 0 || line >= Calculator::kProgramLines) line = 0;
    const QString step = Text(Calculator::PrgLst[static_cast<std::size_t>(line)]);
    if (step.isEmpty()) return {};
    QStringList f = step.split('|');
    // A step that begins with '|' splits into an empty first part; "|7" must count as one part,
    // not two.
    if (f.size() > 1 && f.first().isEmpty()) f.removeFirst();
    auto pad = [](const QString& s) { return s.size() == 1 ? QStringLiteral(" ") : QString(); };
    switch (f.size()) {
    case 1:
        return "      " + pad(f[0]) + f[0];
    case 2:
        return "   " + pad(f[1]) + f[0] + " " + f[1];
    case 3:
        return f[0] + "," + pad(f[1]) + f[1] + "," + pad(f[2]) + f[2];
    default:
        return {};
    }
}

void MemoryContainer::UpdValues() {
    using namespace Calculator;
    // Rows run opposite to the stack: row 0 shows Stk[4] and row 4 shows Stk[0], so Stk[1], the X
    // register, is in row 3, whose label is set next.
    for (int r = 0; r < 5; ++r) SetText(lbStk_, r, 1, Text(Global_Methods::DspReg(Stk[static_cast<std::size_t>(4 - r)])));
    SetText(lbStk_, 3, 0, bLift ? QString::fromUtf8("X↑") : QStringLiteral("X"));

    SetIndexText(Text(Global_Methods::DspReg(IdxReg)));
    ApplyDisplayColour();

    for (int i = 0; i < kFlags; ++i) cbFlag(i)->setChecked(bFlag[static_cast<std::size_t>(i)]);

    UpdProgramRows();
    FillRegisterList();

    for (int i = 1; i <= 5; ++i) {
        QPushButton* b = chooser(i);
        const QColor caption = resultMtx == b->text().toStdString() ? QColor(255, 0, 0) : QColor(0, 0, 0);
        if (b->palette().color(QPalette::ButtonText) == caption) continue;
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, caption);
        b->setPalette(pal);
    }

    // The lists take the display colour and mark the current line as they
    // paint; a change of either changes no text, so the lists are told.
    if (listColour_ != Global_Variables::colorDsp) {
        listColour_ = Global_Variables::colorDsp;
        for (QTableWidget* t : {lbPrg_, lbReg_, lbStk_}) t->viewport()->update();
    }
    if (markedLine_ != prgLine) {
        markedLine_ = prgLine;
        lbPrg_->viewport()->update();
    }
}

void MemoryContainer::UpdProgramRows() {
    using namespace Calculator;
    if (shownSteps_.empty()) return;  // the rows are made when the view is first shown
    // Row 0 shows a mode instead of key codes, and is checked at every refresh, outside the cache
    // that serves the lines from 1 on.
    SetText(lbPrg_, 0, 1, PrgLst[0] == "42|26" ? QStringLiteral("ALG") : QStringLiteral("RPN"));
    for (int n = 1; n < kProgramLines; ++n) {
        const std::string& step = PrgLst[static_cast<std::size_t>(n)];
        // An entry without a value equals no step, not even an empty one, so a line not yet
        // written gets its texts on the first pass.
        std::optional<std::string>& shown = shownSteps_[static_cast<std::size_t>(n)];
        // A line's texts follow from its step alone.
        if (shown == step) continue;
        shown = step;
        QString codes = Panels::LineNumberText(n) + "-";
        if (step.empty()) {
            SetText(lbPrg_, n, 0, QString());
        } else {
            SetText(lbPrg_, n, 0, Text(PrgToKeySeq(step)));
            codes += PrgmDisplay(n);
        }
        SetText(lbPrg_, n, 1, codes);
        const int width = TextFit::CellWidth(lbPrg_, lbPrg_->item(n, 1)->font(), codes);
        // A shorter text leaves the width as it is, so the columns are fitted again only when a
        // line outgrows codeWidth_.
        if (width > codeWidth_) {
            codeWidth_ = width;
            FitProgramColumns();
        }
    }
}

void MemoryContainer::FillRegisterList() {
    using namespace Calculator;
    // The list's rows count as new at every refresh: no row stays selected.
    if (regSel_ != -1) {
        regSel_ = -1;
        lbReg_->viewport()->update();
    }
    std::vector<std::pair<QString, QString>> rows;
    if (chooser(0)->isChecked()) {
        rows.reserve(kRegisters + 1);
        for (int n = 0; n < kRegisters; ++n)
            rows.emplace_back(QString::number(n), Text(Global_Methods::DspReg(Regs[static_cast<std::size_t>(n)])));
        rows.emplace_back(QStringLiteral("[ I ]"), Panels::IndexRowText(IdxReg.re));
    }
    for (int i = 1; i <= 5 && rows.empty(); ++i) {
        if (!chooser(i)->isChecked()) continue;
        const auto it = Matrix.find(chooser(i)->text().toStdString());
        // The rows stay empty here, so the list is emptied and does not go on showing the former
        // choice.
        if (it == Matrix.end()) break;
        const DblMatrix& m = it->second;
        if (m.v.size() < m.rows * m.cols) break;  // never read past the stored elements
        // Elements are listed row by row under positions that count from one: a matrix of 2 by 3
        // gives "1,1", "1,2", "1,3", "2,1" and so on.
        for (std::size_t r = 0; r < m.rows; ++r)
            for (std::size_t c = 0; c < m.cols; ++c)
                rows.emplace_back(QString("%1,%2").arg(r + 1).arg(c + 1), Text(Global_Methods::Display(m(r, c))));
        break;
    }
    ShowRegisterRows(rows);
}

void MemoryContainer::ShowRegisterRows(const std::vector<std::pair<QString, QString>>& rows) {
    const int count = static_cast<int>(rows.size());
    const int before = lbReg_->rowCount();
    bool positionsChanged = before != count;
    if (positionsChanged) lbReg_->setRowCount(count);
    for (int r = 0; r < count; ++r) {
        const auto& [first, second] = rows[static_cast<std::size_t>(r)];
        // Rows beyond the former count have no items yet and get centred ones; rows that stay keep
        // their items, and with them their alignment.
        if (r >= before) {
            for (int c = 0; c < 2; ++c) {
                auto* it = new QTableWidgetItem(c == 0 ? first : second);
                it->setTextAlignment(Qt::AlignCenter);
                lbReg_->setItem(r, c, it);
            }
            continue;
        }
        // The old position text must be compared before SetText overwrites it. The item is read
        // without a test, so a row already in the list must have one in this column.
        positionsChanged = positionsChanged || lbReg_->item(r, 0)->text() != first;
        SetText(lbReg_, r, 0, first);
        SetText(lbReg_, r, 1, second);
    }
    // New values under the same positions leave the width of the position column right, so it is
    // not measured again.
    if (positionsChanged) FitPositionColumn();
}
