/*
 * Builds the memory panel and ties its lists, flag boxes and index field to the calculator's
 * global state. The constructor creates the controls at design size, and UpdLayout later spreads
 * them over the current width. The program rows are made once, by Event_Open or showEvent,
 * whichever first finds the panel visible; a non-empty shownSteps_ marks them as made. Clicks on
 * the chooser and the flags come back through ChooseList and cbFlag_Action, while CellPainter
 * delegates read the marked rows at paint time.
 */
#include "panels/MemoryContainer.h"

#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "panels/CellPainter.h"
#include "panels/PanelHooks.h"
#include "panels/TextFit.h"

namespace {
// UpdLayout scales by a literal 850 and uses a literal height of 300, so a change here has to be
// made there too.
constexpr int kDesignW = 850;
constexpr int kDesignH = 300;
const char* const kPlaceHolder = "+8,888,888,888,888.000";

// A style sheet that draws the border also decides the fill (the palette's
// is then not drawn), so the fill colour goes into the sheet as well.
void SetFill(QFrame* f, const QColor& c) {
    // The selector names the object, so the border and fill stay off other frames.
    f->setStyleSheet(QString("QFrame#%1 { background-color: %2; border: 1px solid black; }")
                         .arg(f->objectName(), c.name()));
}

QFrame* MakeRect(QWidget* parent, const char* name, const QRect& r) {
    auto* f = new QFrame(parent);
    // SetFill builds its selector from this name, so the name has to be set first.
    f->setObjectName(name);
    f->setGeometry(r);
    SetFill(f, QColor(150, 150, 150));
    return f;
}

QLabel* MakeCaption(QWidget* parent, const char* name, const char* text, const QRect& r) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(name);
    l->setGeometry(r);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    return l;
}
}  // namespace

MemoryContainer::MemoryContainer(QWidget* parent) : QWidget(parent) {
    Layout();
    CreateControls();
    hide();
}

MemoryContainer* MemoryContainer::getInstance() {
    // The static holds just a pointer, so no widget destructor runs at program exit, when the
    // application object may already be gone.
    static MemoryContainer* MemObj = new MemoryContainer;
    return MemObj;
}

void MemoryContainer::Layout() {
    setObjectName("MemoryContainer");
    resize(kDesignW, kDesignH);
}

QTableWidget* MemoryContainer::MakeList(const char* name, int firstColumnWidth) {
    auto* t = new QTableWidget(0, 2, this);
    t->setObjectName(name);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(25);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setColumnWidth(0, firstColumnWidth);
    t->setShowGrid(true);
    t->setGridStyle(Qt::SolidLine);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The click handlers keep the selection themselves; the list only shows it.
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click in the list leaves the keyboard focus where it was.
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

void MemoryContainer::CreateControls() {
    // Siblings created later lie on top, so each background frame has to be made before the
    // controls that sit on it.
    bckReg_ = MakeRect(this, "bckReg", QRect(560, 0, 290, 300));
    const QFont bevelFont("Helvetica Neue");
    // Created from E down to "Memory", as they lie on the panel.
    const std::array<const char*, 6> names = {"beReg", "beA", "beB", "beC", "beD", "beE"};
    const std::array<const char*, 6> captions = {"Memory", "A", "B", "C", "D", "E"};
    for (int i = 5; i >= 0; --i) {
        auto* b = new QPushButton(captions[static_cast<std::size_t>(i)], this);
        b->setObjectName(names[static_cast<std::size_t>(i)]);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(bevelFont);
        // Button 3 ("C") starts at 690 + 30 * 2 = 750.
        b->setGeometry(i == 0 ? QRect(570, 5, 120, 20) : QRect(690 + 30 * (i - 1), 5, 30, 20));
        // clicked, unlike toggled, does not fire on setChecked, so PressChooser can set the
        // buttons without coming back here. It also presses again a button that the click itself
        // has just released.
        connect(b, &QPushButton::clicked, this, [this, i] { ChooseList(i); });
        chooser_[static_cast<std::size_t>(i)] = b;
    }

    bckStkFin_ = MakeRect(this, "bckStkFin", QRect(290, 0, 270, 300));
    for (int n = 0; n < 10; ++n) {
        auto* cb = new QCheckBox(QString("Flag %1").arg(n), this);
        cb->setObjectName(QString("cbFlag%1").arg(n));
        cb->setFont(bevelFont);
        cb->setFocusPolicy(Qt::NoFocus);
        // Flags 0 to 4 form the left column and 5 to 9 the right: flag 7 lies at x 440, y 180 + 20
        // * 2 = 220.
        cb->setGeometry(n < 5 ? 320 : 440, 180 + 20 * (n % 5), 60, 25);
        QPalette pal = cb->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        cb->setPalette(pal);
        connect(cb, &QCheckBox::toggled, this, [this, n] { cbFlag_Action(n); });
        cbFlag_[static_cast<std::size_t>(n)] = cb;
    }
    stxIdx_ = MakeCaption(this, "stxIdx", "  RI =", QRect(300, 150, 40, 25));
    tfIdx_ = new QLineEdit(kPlaceHolder, this);
    tfIdx_->setObjectName("tfIdx");
    tfIdx_->setGeometry(340, 150, 210, 25);
    tfIdx_->setReadOnly(true);
    tfIdx_->setAccessibleName("RI");
    tfIdx_->setAlignment(Qt::AlignCenter);
    tfIdx_->setFocusPolicy(Qt::NoFocus);
    QPalette idxPal = tfIdx_->palette();
    idxPal.setColor(QPalette::Text, QColor(1, 1, 1));
    idxPal.setColor(QPalette::Base, QColor(169, 177, 112));
    tfIdx_->setPalette(idxPal);

    bckPrg_ = MakeRect(this, "bckPrg", QRect(0, 0, 290, 300));
    lbReg_ = MakeList("lbReg", 30);
    lbReg_->setGeometry(570, 30, 270, 260);
    // Needs both the six buttons and lbReg_, since it also names the list and its columns.
    PressChooser(0);
    lbPrg_ = MakeList("lbPrg", 100);
    lbPrg_->setGeometry(10, 20, 270, 270);
    stxPrgMem_ = MakeCaption(this, "stxPrgMem", "Program Memory", QRect(10, 0, 270, 20));
    stxPrgMem_->setAlignment(Qt::AlignCenter);
    stxStack_ = MakeCaption(this, "stxStack", "Stack Registers", QRect(300, 0, 250, 20));
    stxStack_->setAlignment(Qt::AlignCenter);
    lbPrg_->setAccessibleName(stxPrgMem_->text());
    // The header is hidden, so these labels do not show on the panel; they stay readable through
    // the list's model.
    lbPrg_->setHorizontalHeaderLabels({"Keys", "Line"});
    lbStk_ = MakeList("lbStk", 40);
    lbStk_->setGeometry(300, 20, 250, 125);
    lbStk_->setRowCount(5);
    lbStk_->setAccessibleName(stxStack_->text());
    lbStk_->setHorizontalHeaderLabels({"Register", "Value"});
    // The stack menu reaches the cell of a row as Stk[4 - row], so this order is binding: T is
    // cell 4, X is cell 1 and Lst is cell 0.
    const std::array<const char*, 5> stackRows = {"T", "Z", "Y", "X", "Lst"};
    for (int r = 0; r < 5; ++r) {
        auto* label = new QTableWidgetItem(stackRows[static_cast<std::size_t>(r)]);
        auto* value = new QTableWidgetItem(kPlaceHolder);
        label->setTextAlignment(Qt::AlignCenter);
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (r == 3) {
            QFont bold = lbStk_->font();
            bold.setBold(true);
            label->setFont(bold);
            value->setFont(bold);
        }
        lbStk_->setItem(r, 0, label);
        lbStk_->setItem(r, 1, value);
    }
    // Wheel events arrive at the viewport and not at the list, so the filter has to sit there.
    lbStk_->viewport()->installEventFilter(this);

    // Reads the current line at each paint, so a move of prgLine needs a repaint and no call to
    // the painter. A line outside the program marks no row. setItemDelegate takes no ownership;
    // the list given as parent deletes its painter.
    auto* prgPainter = new CellPainter([] {
        return Calculator::prgLine >= 0 && Calculator::prgLine < Calculator::kProgramLines
                   ? static_cast<int>(Calculator::prgLine)
                   : -1;
    }, false, lbPrg_);
    auto* stkPainter = new CellPainter([this] { return stkSel_; }, false, lbStk_);
    auto* regPainter = new CellPainter([this] { return regSel_; }, false, lbReg_);
    for (CellPainter* p : {prgPainter, stkPainter, regPainter}) p->tipsForCutTexts = true;
    lbPrg_->setItemDelegate(prgPainter);
    lbStk_->setItemDelegate(stkPainter);
    lbReg_->setItemDelegate(regPainter);

    connect(lbReg_, &QTableWidget::cellClicked, this, &MemoryContainer::lbReg_CellClick);
    connect(lbPrg_, &QTableWidget::cellClicked, this, &MemoryContainer::lbPrg_CellClick);
    connect(lbStk_, &QTableWidget::cellClicked, this, &MemoryContainer::lbStk_CellClick);
}

// The outer parts get 290/850 of the width, rounded down, and the middle takes the rest, so the
// three parts cover the panel without a gap. A width of 850 gives 290, 270, 290; a width of 1000
// gives 341, 318, 341. Heights do not scale.
void MemoryContainer::UpdLayout() {
    const int W = width();
    const int P = static_cast<int>(W * 290.0 / 850.0);
    const int M = W - 2 * P;
    bckPrg_->setGeometry(0, 0, P, 300);
    bckReg_->setGeometry(W - P, 0, P, 300);
    bckStkFin_->setGeometry(P, 0, M, 300);
    stxPrgMem_->setGeometry(10, 0, P - 20, 20);
    lbPrg_->setGeometry(10, 20, P - 20, 270);
    stxStack_->setGeometry(P + 10, 0, M - 20, 20);
    lbStk_->setGeometry(P + 10, 20, M - 20, 125);
    stxIdx_->setGeometry(P + 10, 150, 40, 25);
    tfIdx_->setGeometry(P + 50, 150, M - 60, 25);
    // The middle of the centre part: 290 + 135 = 425 at design width. The left flag boxes then end
    // at 405, whatever their width, and the right ones start at 450.
    const int C = static_cast<int>(P + M / 2.0);
    for (int n = 0; n < 5; ++n) {
        const int y = 180 + 20 * n;
        QCheckBox* left = cbFlag(n);
        left->move(C - 20 - left->width(), y);
        cbFlag(n + 5)->move(C + 25, y);
    }
    // The 170 taken off are the five matrix buttons of 30 each and a margin of 10 on either side.
    chooser_[0]->setGeometry(W - P + 10, 5, P - 170, 20);
    // QRect::right() is the last pixel inside the rectangle, so one more gives the first free one:
    // 689 + 1 = 690 at design width.
    int x = chooser_[0]->geometry().right() + 1;
    for (int i = 1; i <= 5; ++i) {
        chooser_[static_cast<std::size_t>(i)]->setGeometry(x, 5, 30, 20);
        x += 30;
    }
    lbReg_->setGeometry(W - P + 10, 30, P - 20, 260);
    // These three measure the controls, so they have to follow the new geometry.
    ShowIndexText();
    ShowChooserCaption();
    FitProgramColumns();
}

void MemoryContainer::SetBackgrounds() {
    const QColor c = QColor::fromRgb(Global_Variables::colorBkgnd);
    for (QFrame* f : {bckPrg_, bckStkFin_, bckReg_}) SetFill(f, c);
}

void MemoryContainer::ApplyDisplayColour() {
    // Runs at each repaint of the panel; without this return an unchanged colour would set the
    // palette, and so ask for another repaint, every time.
    if (tfIdx_->palette().color(QPalette::Base) == DisplayColour()) return;
    QPalette pal = tfIdx_->palette();
    pal.setColor(QPalette::Base, DisplayColour());
    tfIdx_->setPalette(pal);
}

void MemoryContainer::Event_Open() {
    SetBackgrounds();
    Panels::App().setMemMenuChecked(true);

    // A panel that is already visible gets no new show event, so its rows are made here; a hidden
    // one leaves them to showEvent.
    if (isVisible()) BuildProgramRows();

    // Each opening goes back to the "Memory" list. PressChooser is enough, as the refresh follows;
    // ChooseList would refresh twice.
    PressChooser(0);

    UpdValues();
}

void MemoryContainer::BuildProgramRows() {
    // Makes the rows at most once, so both callers may call it freely.
    if (!shownSteps_.empty()) return;
    lbPrg_->setRowCount(Calculator::kProgramLines);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int n = 0; n < Calculator::kProgramLines; ++n) {
        // Row 0 carries a fixed caption in the key column instead of a step.
        auto* keys = new QTableWidgetItem(n == 0 ? QString::fromUtf8("Logic Mode →") : QString());
        keys->setTextAlignment(Qt::AlignCenter);
        auto* codes = new QTableWidgetItem;
        codes->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        codes->setFont(fixed);
        lbPrg_->setItem(n, 0, keys);
        lbPrg_->setItem(n, 1, codes);
    }
    // An unset entry differs from an empty step, so even blank program lines still count as not
    // written.
    shownSteps_.assign(Calculator::kProgramLines, std::nullopt);
    // Room for the usual widest code text from the start, so that the columns
    // do not move when the first such step is keyed.
    codeWidth_ = TextFit::CellWidth(lbPrg_, fixed, QStringLiteral("000-42,21,11"));
    // Has to come after codeWidth_ is set, since the key column gets what that width leaves.
    FitProgramColumns();
}

// The program rows cost time and memory to make; a view that is never shown
// never makes them. They show the program as it is when they appear.
void MemoryContainer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later shows end here, as do those after Event_Open has made the rows.
    if (!shownSteps_.empty()) return;
    BuildProgramRows();
    UpdProgramRows();
}

void MemoryContainer::SetIndexText(const QString& text) {
    if (text == indexText_) return;
    indexText_ = text;
    // The tooltip holds the whole text, whether or not the field has to cut it.
    tfIdx_->setToolTip(text);
    ShowIndexText();
}

void MemoryContainer::ShowIndexText() {
    // Cuts from the whole text and not from what the field shows, so a wider panel brings the lost
    // part back.
    const QString shown = TextFit::Elided(tfIdx_->font(), indexText_, TextFit::LineEditRoom(tfIdx_));
    if (tfIdx_->text() == shown) return;
    tfIdx_->setText(shown);
    tfIdx_->setCursorPosition(0);  // the field shows the text from its start
}

void MemoryContainer::ShowChooserCaption() {
    QPushButton* b = chooser_[0];
    const QString caption = QStringLiteral("Memory");
    // Starts again from the full caption, so a button that has grown shows it whole and loses its
    // tooltip.
    const QString shown = TextFit::Elided(b->font(), caption, TextFit::ButtonRoom(b));
    b->setText(shown);
    b->setToolTip(shown == caption ? QString() : caption);
}

void MemoryContainer::FitProgramColumns() {
    const int room = lbPrg_->width() - 2 * lbPrg_->frameWidth();
    // With a room of 268, a code width of 110 leaves 158, held to 100; a code width of 200 leaves
    // 68. Codes wider than the room give 0, not a negative width. The last column stretches over
    // the remainder.
    lbPrg_->setColumnWidth(0, std::clamp(room - codeWidth_, 0, 100));
}

void MemoryContainer::FitPositionColumn() {
    // Starts from the minimum at each call, so the column can also shrink: texts needing 24 and 41
    // give 41, and once the wide one is gone the width is 30 again.
    int width = 30;
    for (int r = 0; r < lbReg_->rowCount(); ++r)
        if (const QTableWidgetItem* it = lbReg_->item(r, 0))
            width = std::max(width, TextFit::CellWidth(lbReg_, lbReg_->font(), it->text()));
    if (lbReg_->columnWidth(0) != width) lbReg_->setColumnWidth(0, width);
}

void MemoryContainer::Event_Close() {
    Panels::App().setMemMenuChecked(false);
}

void MemoryContainer::paintEvent(QPaintEvent*) {
    // A new display brightness reaches the lists and the index field at the
    // panel's next repaint. The lists read the colour as they paint, but a
    // repaint of the panel does not reach them by itself: they cover their
    // area with their own background.
    for (QTableWidget* t : {lbPrg_, lbReg_, lbStk_}) t->viewport()->update();
    ApplyDisplayColour();
}

bool MemoryContainer::eventFilter(QObject* watched, QEvent* event) {
    // The stack list never scrolls with the wheel.
    if (watched == lbStk_->viewport() && event->type() == QEvent::Wheel) return true;
    return QWidget::eventFilter(watched, event);
}

void MemoryContainer::ChooseList(int button) {
    PressChooser(button);
    UpdValues();
}

// The register list is read by the name of what it shows.
void MemoryContainer::PressChooser(int button) {
    // The checked button is itself the record of which list is shown; lbReg_CellClick asks
    // chooser(0) whether to offer its menu. Exactly one must therefore be pressed.
    for (int i = 0; i < 6; ++i) chooser_[static_cast<std::size_t>(i)]->setChecked(i == button);
    lbReg_->setAccessibleName(button == 0 ? QStringLiteral("Memory")
                                          : QStringLiteral("Matrix ") + chooser_[static_cast<std::size_t>(button)]->text());
    lbReg_->setHorizontalHeaderLabels({button == 0 ? QStringLiteral("Register") : QStringLiteral("Element"),
                                       QStringLiteral("Value")});
}

void MemoryContainer::cbFlag_Action(int index) {
    if (index < 0 || index >= Calculator::kFlags) return;
    // A reference into the calculator's own array, so the assignment below changes the flag
    // itself.
    bool& flag = Calculator::bFlag[static_cast<std::size_t>(index)];
    const bool ticked = cbFlag(index)->isChecked();
    // toggled fires for setChecked as well as for clicks; a box set to the flag's present value
    // ends here without a display update.
    if (ticked == flag) return;
    flag = ticked;
    // Flags 0 to 7 are just stored; 8 and 9 also refresh the face.
    if (index == 8 || index == 9) Global_Variables::objCalc->UpdateDisplay();
}
