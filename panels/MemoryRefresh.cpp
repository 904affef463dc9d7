// The memory view's refresh: every control rewritten from the calculator.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/ProgramListing.h"
#include "panels/CellPainter.h"
#include "panels/MemoryContainer.h"
#include "panels/PanelText.h"

namespace {
QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

void SetText(QTableWidget* t, int row, int column, const QString& text) {
    if (QTableWidgetItem* it = t->item(row, column)) {
        it->setText(text);
    } else {
        t->setItem(row, column, new QTableWidgetItem(text));
    }
}

// Appends a row of the register list, both cells centred.
void AddRegisterRow(QTableWidget* t, const QString& first, const QString& second) {
    const int row = t->rowCount();
    t->insertRow(row);
    auto* a = new QTableWidgetItem(first);
    auto* b = new QTableWidgetItem(second);
    a->setTextAlignment(Qt::AlignCenter);
    b->setTextAlignment(Qt::AlignCenter);
    t->setItem(row, 0, a);
    t->setItem(row, 1, b);
}
}  // namespace

QString MemoryContainer::PrgmDisplay(std::int64_t line) {
    if (line < 0 || line >= Calculator::kProgramLines) line = 0;
    const QString step = Text(Calculator::PrgLst[static_cast<std::size_t>(line)]);
    if (step.isEmpty()) return {};
    QStringList f = step.split('|');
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
    for (int r = 0; r < 5; ++r) SetText(lbStk_, r, 1, Text(Global_Methods::DspReg(Stk[static_cast<std::size_t>(4 - r)])));
    SetText(lbStk_, 3, 0, bLift ? QString::fromUtf8("X↑") : QStringLiteral("X"));

    tfIdx_->setText(Text(Global_Methods::DspReg(IdxReg)));
    ApplyDisplayColour();

    for (int i = 0; i < kFlags; ++i) cbFlag(i)->setChecked(bFlag[static_cast<std::size_t>(i)]);

    // The thousand program rows are made when the panel opens.
    if (lbPrg_->rowCount() == kProgramLines) {
        SetText(lbPrg_, 0, 1, PrgLst[0] == "42|26" ? QStringLiteral("ALG") : QStringLiteral("RPN"));
        SetText(lbPrg_, 0, 0, QString::fromUtf8("Logic Mode →"));
        for (int n = 1; n < kProgramLines; ++n) {
            const std::string& step = PrgLst[static_cast<std::size_t>(n)];
            QString codes = Panels::LineNumberText(n) + "-";
            if (step.empty()) {
                SetText(lbPrg_, n, 0, QString());
            } else {
                SetText(lbPrg_, n, 0, Text(PrgToKeySeq(step)));
                codes += PrgmDisplay(n);
            }
            SetText(lbPrg_, n, 1, codes);
        }
    }

    FillRegisterList();

    for (int i = 1; i <= 5; ++i) {
        QPushButton* b = chooser(i);
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, resultMtx == b->text().toStdString() ? QColor(255, 0, 0) : QColor(0, 0, 0));
        b->setPalette(pal);
    }

    for (QTableWidget* t : {lbPrg_, lbReg_, lbStk_}) t->viewport()->update();
}

void MemoryContainer::FillRegisterList() {
    using namespace Calculator;
    lbReg_->setRowCount(0);
    regSel_ = -1;  // its rows are all new
    if (chooser(0)->isChecked()) {
        for (int n = 0; n < kRegisters; ++n)
            AddRegisterRow(lbReg_, QString::number(n), Text(Global_Methods::DspReg(Regs[static_cast<std::size_t>(n)])));
        AddRegisterRow(lbReg_, QStringLiteral("[ I ]"), Panels::IndexRowText(IdxReg.re));
        return;
    }
    for (int i = 1; i <= 5; ++i) {
        if (!chooser(i)->isChecked()) continue;
        const auto it = Matrix.find(chooser(i)->text().toStdString());
        if (it == Matrix.end()) return;
        const DblMatrix& m = it->second;
        if (m.v.size() < m.rows * m.cols) return;  // never read past the stored elements
        for (std::size_t r = 0; r < m.rows; ++r)
            for (std::size_t c = 0; c < m.cols; ++c)
                AddRegisterRow(lbReg_, QString("%1,%2").arg(r + 1).arg(c + 1), Text(Global_Methods::Display(m(r, c))));
        return;
    }
}
