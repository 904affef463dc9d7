#pragma once
// The memory view: the program list on the left, the stack, the index
// register and the flags in the middle, the registers or one matrix on the
// right. It keeps no copy of the calculator: every refresh re-reads it, and
// the row menus write straight into it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class MemoryContainer : public QWidget {
    Q_OBJECT
public:
    explicit MemoryContainer(QWidget* parent = nullptr);

    // The single panel of the application, created on the first call.
    static MemoryContainer* getInstance();

    // Re-lays the controls out for the panel's current width.
    void UpdLayout();
    // Rewrites every control from the calculator.
    void UpdValues();
    // The key-code text of one program line for the program list.
    static QString PrgmDisplay(std::int64_t line);

    // When the main window embeds the panel, and when it closes.
    void Event_Open();
    void Event_Close();

    // The list chooser: 0 "Memory", 1..5 the matrices A..E.
    void ChooseList(int button);
    // Presses that button and releases the others, without a refresh.
    void PressChooser(int button);
    void cbFlag_Action(int index);

    // Clicks on a row of a list; each returns true, so the list itself does
    // nothing with the click.
    bool lbReg_CellClick(int row, int column);
    bool lbPrg_CellClick(int row, int column);
    bool lbStk_CellClick(int row, int column);

    // The row each list marks (-1 for none).
    int StkSelection() const { return stkSel_; }
    int RegSelection() const { return regSel_; }

    QTableWidget* lbPrg() const { return lbPrg_; }
    QTableWidget* lbStk() const { return lbStk_; }
    QTableWidget* lbReg() const { return lbReg_; }
    QLineEdit* tfIdx() const { return tfIdx_; }
    QCheckBox* cbFlag(int i) const { return cbFlag_[static_cast<std::size_t>(i)]; }
    // 0 beReg, 1..5 beA..beE.
    QPushButton* chooser(int i) const { return chooser_[static_cast<std::size_t>(i)]; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    QTableWidget* MakeList(const char* name, int firstColumnWidth);
    void SetBackgrounds();
    void ApplyDisplayColour();
    // The thousand program rows, made once, when the view is first shown.
    void BuildProgramRows();
    // Rewrites the program rows whose step changed since they were written.
    void UpdProgramRows();
    void FillRegisterList();
    // Brings the register list to these rows (position, value), writing only
    // the cells that differ.
    void ShowRegisterRows(const std::vector<std::pair<QString, QString>>& rows);
    // The index field shows its text whole, or cut with "…" and whole in its
    // tooltip.
    void SetIndexText(const QString& text);
    void ShowIndexText();
    // The "Memory" caption, cut with "…" where the button is too narrow.
    void ShowChooserCaption();
    // The code column keeps room for its widest text; the key column takes
    // what is left, up to its design width.
    void FitProgramColumns();
    // The position column is as wide as its widest text needs.
    void FitPositionColumn();

    // The row menus' items; each returns false when it changed nothing and
    // the refresh that follows an item is to be skipped.
    bool RegisterItem(const QString& item, int row);
    bool ProgramItem(const QString& item, int line);
    bool StackItem(const QString& item, int row);
    // Ends entry and refreshes the face (and through it this view).
    static void AfterItem();

    QFrame* bckReg_ = nullptr;
    QFrame* bckStkFin_ = nullptr;
    QFrame* bckPrg_ = nullptr;
    std::array<QPushButton*, 6> chooser_{};
    std::array<QCheckBox*, 10> cbFlag_{};
    QLabel* stxIdx_ = nullptr;
    QLineEdit* tfIdx_ = nullptr;
    QTableWidget* lbReg_ = nullptr;
    QTableWidget* lbPrg_ = nullptr;
    QLabel* stxPrgMem_ = nullptr;
    QLabel* stxStack_ = nullptr;
    QTableWidget* lbStk_ = nullptr;
    int stkSel_ = -1;
    int regSel_ = -1;
    // The step each program row shows (none: not written yet); empty until
    // the rows are made.
    std::vector<std::optional<std::string>> shownSteps_;
    std::int64_t markedLine_ = -1;  // the current line at the last refresh
    std::uint32_t listColour_ = 0;  // the display colour at the last refresh
    QString indexText_;             // the index field's whole text
    int codeWidth_ = 0;             // the widest code text's column width
};
