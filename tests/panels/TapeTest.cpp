/*
 * Tests the paper tape at two levels: TapeTest works a whole TapeContainer through opening,
 * printing, its buttons and closing, and TapeFileTest calls the row splitting and the reading from
 * the file's end directly. Event_Open() takes the rows from PaperData.txt in the temporary data
 * folder, and Event_Close() writes them back when needed, so a test places the file before the
 * first and reads it after the second. A second TapeContainer often reads what the first one
 * wrote. Messages and sounds are looked up in the recording platform, and Panels::Files().saveFile
 * is replaced to count saves or to make them run short.
 */
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QSaveFile>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/NumberEntry.h"
#include "engine/Settings_Vars.h"
#include "face/FaceCanvas.h"
#include "face/buToolMaster.h"
#include "panels/TapeContainer.h"
#include "panels/TapeFile.h"
#include "panels/TapeView.h"
#include "tests/panels/PanelFixture.h"
#include "tests/support/ReaderRecorder.h"

namespace {
using Rows = std::vector<std::pair<QString, QString>>;

// Copies the texts out, so the result can still be compared after the tape has been changed or
// closed.
Rows RowsOf(const TapeContainer& t) {
    Rows rows;
    for (int r = 0; r < t.rowCount(); ++r) rows.emplace_back(t.keystrokeAt(r), t.displayAt(r));
    return rows;
}

class TapeTest : public PanelTest {
protected:
    QString TapePath() const { return dir.filePath("PaperData.txt"); }
    // Opening for writing empties an existing file, and leaving the method closes it, so the bytes
    // are on file before the panel opens it.
    void WriteTapeFile(const QByteArray& bytes) const {
        QFile f(TapePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // As a file left by an earlier run: its last change long past.
    void AgeTapeFile() const {
        // The open mode has to be ReadWrite, as WriteOnly would empty the file. The age matters
        // because a file written right before it was read is written again at quit, which would
        // hide what the unchanged cases test.
        QFile f(TapePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    QByteArray ReadTapeFile() const {
        QFile f(TapePath());
        // EXPECT_ is used because ASSERT_ can't stand in a method that returns a value. It also
        // means that an empty result comes from an empty file and not, unnoticed, from a missing
        // one.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    int SoundCount(const std::string& name) const {
        int n = 0;
        for (const auto& s : platform.sounds) n += s.first == name;
        return n;
    }
    // The panel is neither opened nor shown by the fixture, so each test decides whether a file is
    // read and whether there is anything on screen.
    TapeContainer tapePanel;
};

TEST_F(TapeTest, PrintKeyAppendsRowsInOrderWithTheTypingSound) {
    Global_Variables::bPrint = false;  // the tape itself never looks at it
    tapePanel.PrintKey("[ √x ] =", "+2.0000");
    tapePanel.PrintKey("", "+4.0000");
    EXPECT_EQ(RowsOf(tapePanel), (Rows{{"[ √x ] =", "+2.0000"}, {"", "+4.0000"}}));
    EXPECT_EQ(SoundCount("TypeReturn"), 2);

    // With effect sounds off the row is still added, but the count stays at 2.
    Settings_Vars::bEffSnd = false;
    tapePanel.PrintKey("a", "b");
    EXPECT_EQ(SoundCount("TypeReturn"), 2);
    EXPECT_EQ(tapePanel.rowCount(), 3);
}

TEST_F(TapeTest, PrintKeyBringsTheNewRowIntoView) {
    tapePanel.show();
    QApplication::processEvents();
    // Sixty rows are more than the list can show at once, so bringing the last into view must push
    // the first out.
    for (int i = 0; i < 60; ++i) tapePanel.PrintKey("row", std::to_string(i));
    QApplication::processEvents();
    TapeView* list = tapePanel.lbList();
    EXPECT_TRUE(list->viewport()->rect().contains(list->rowRect(59).center()));
    EXPECT_FALSE(list->viewport()->rect().contains(list->rowRect(0).center()));
    // The last row rests on the bottom edge; a step up puts a whole row at the top.
    EXPECT_EQ(list->rowRect(59).bottom(), list->viewport()->rect().bottom());
    list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // The scroll bar counts in rows, so its value is the number of the row at the top, and the
    // next one starts exactly one row height lower.
    const int top = list->verticalScrollBar()->value();
    EXPECT_EQ(list->rowRect(top).top(), 0);
    EXPECT_EQ(list->rowRect(top + 1).top(), TapeView::kRowHeight);
}

// A tape whose end is in view keeps it in view when the panel gets shorter
// (a smaller face), also when the rows came while it was hidden; one
// scrolled back stays where it was. What it shows then is what a tape
// brought up at that size shows.
TEST_F(TapeTest, TheEndInViewStaysInViewWhenThePanelGetsShorter) {
    // The texts are numbered through from one call to the next, so a tape printed in two parts has
    // the same rows as one printed in one go. The picture comparison below needs that.
    const auto printRows = [](TapeContainer& t, int from, int to) {
        for (int i = from; i < to; ++i) t.PrintKey("row", std::to_string(i));
    };
    struct Case {
        const char* what;
        int rowsBefore, rowsWhileHidden;  // printed with the panel shown, then hidden
        int fromHeight, toHeight;
        bool scrolledBack;  // to the first row, before it got shorter
    };
    const Case cases[] = {
        {"all rows in view", 10, 0, 700, 200, false},
        {"scrolled to the end", 60, 0, 700, 300, false},
        {"one row shorter", 60, 0, 500, 480, false},
        {"rows printed while hidden", 10, 50, 700, 300, false},
        {"scrolled back", 60, 0, 700, 300, true},
        {"taller", 60, 0, 300, 700, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TapeContainer tape;
        tape.resize(250, c.fromHeight);
        tape.show();
        QApplication::processEvents();
        printRows(tape, 0, c.rowsBefore);
        // Scrolling back comes before the resize, because the panel has to notice that its end was
        // out of view when the height changes.
        if (c.scrolledBack) tape.lbList()->scrollToTop();
        QApplication::processEvents();
        if (c.rowsWhileHidden) {
            tape.hide();
            printRows(tape, c.rowsBefore, c.rowsBefore + c.rowsWhileHidden);
        }
        // For the hidden case the size changes before the panel is shown again. For the others
        // show() changes nothing, as the panel is already visible.
        tape.resize(250, c.toHeight);
        tape.show();
        QApplication::processEvents();

        TapeView* list = tape.lbList();
        const int last = tape.rowCount() - 1;
        const QRect viewport = list->viewport()->rect();
        // A tape scrolled back must keep row 0 at the top. The picture comparison doesn't apply to
        // it, since a fresh tape would stand at its end.
        if (c.scrolledBack) {
            EXPECT_EQ(list->rowRect(0).top(), 0);
            continue;
        }
        EXPECT_TRUE(viewport.contains(list->rowRect(last))) << list->rowRect(last).top();
        // A full redraw: the same rows printed into a tape of the final size.
        TapeContainer fresh;
        fresh.resize(250, c.toHeight);
        fresh.show();
        QApplication::processEvents();
        printRows(fresh, 0, tape.rowCount());
        QApplication::processEvents();
        // Comparing the pictures also catches pixels left over from before the resize, which the
        // row positions alone would not show.
        EXPECT_EQ(list->grab().toImage(), fresh.lbList()->grab().toImage());
    }
}

// Screen readers read the tape as a table of its rows, each row's two texts
// in its two cells, as they read an item view's table over the same rows.
TEST_F(TapeTest, AssistiveTechnologyReadsTheTapeAsATableOfItsRows) {
    tapePanel.show();
    QApplication::processEvents();
    tapePanel.PrintKey("[ √x ] =", "+2.0000");
    tapePanel.PrintKey("", "+4.0000");
    tapePanel.PrintKey("RUN→", "");
    QApplication::processEvents();

    TapeView* list = tapePanel.lbList();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface* rows = table->tableInterface();
    ASSERT_NE(rows, nullptr);
    // Reads every cell through the accessible table and checks on the way that its numbering
    // agrees in both directions. Children run row by row with two to a row, so row 3, column 1 is
    // child 2 * 3 + 1 = 7.
    const auto read = [&] {
        Rows texts;
        for (int r = 0; r < rows->rowCount(); ++r) {
            std::array<QString, 2> cell;
            for (int col = 0; col < 2; ++col) {
                QAccessibleInterface* iface = rows->cellAt(r, col);
                if (!iface) {
                    // The lambda returns a value, so the failure is added by hand, and the rows
                    // read so far are returned.
                    ADD_FAILURE() << r << " " << col;
                    return texts;
                }
                EXPECT_EQ(iface->role(), QAccessible::Cell);
                EXPECT_EQ(iface->parent(), table);
                EXPECT_EQ(iface->tableCellInterface()->rowIndex(), r);
                EXPECT_EQ(iface->tableCellInterface()->columnIndex(), col);
                EXPECT_EQ(table->child(2 * r + col), iface);
                EXPECT_EQ(table->indexOfChild(iface), 2 * r + col);
                const QPoint centre = iface->rect().center();
                // childAt() looks a point up on the screen, so it is tried only for cells whose
                // centre is inside the viewport, not for rows scrolled away.
                if (list->viewport()->rect().contains(list->viewport()->mapFromGlobal(centre))) {
                    EXPECT_EQ(table->childAt(centre.x(), centre.y()), iface);
                }
                cell[static_cast<std::size_t>(col)] = iface->text(QAccessible::Name);
            }
            texts.emplace_back(cell[0], cell[1]);
        }
        EXPECT_EQ(table->childCount(), 2 * rows->rowCount());
        return texts;
    };
    EXPECT_EQ(rows->columnCount(), 2);
    EXPECT_EQ(read(), RowsOf(tapePanel));

    // As an item view's table over the same rows reads.
    QTableView itemView;
    // The view is put on the panel's own model, so both tables read the same rows and differ only
    // in how they offer them.
    itemView.setModel(tapePanel.findChild<QAbstractItemModel*>());
    QAccessibleTableInterface* items = QAccessible::queryAccessibleInterface(&itemView)->tableInterface();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->rowCount(), rows->rowCount());
    EXPECT_EQ(items->columnCount(), rows->columnCount());
    for (int r = 0; r < items->rowCount(); ++r)
        for (int col = 0; col < 2; ++col)
            EXPECT_EQ(items->cellAt(r, col)->text(QAccessible::Name), rows->cellAt(r, col)->text(QAccessible::Name));

    // Rows that come later are read too; those scrolled off are off screen.
    for (int i = 0; i < 60; ++i) tapePanel.PrintKey("row", std::to_string(i));
    QApplication::processEvents();
    EXPECT_EQ(read(), RowsOf(tapePanel));
    // Three rows and sixty more make 63, so 62 is the last one. It is in view after printing, and
    // row 0 is not.
    EXPECT_TRUE(rows->cellAt(0, 0)->state().offscreen);
    EXPECT_FALSE(rows->cellAt(62, 1)->state().offscreen);

    tapePanel.ClearRows();
    EXPECT_EQ(rows->rowCount(), 0);
    EXPECT_EQ(table->childCount(), 0);
    // After clearing, a cell that was read before must no longer be found, and the new row below
    // must read with its own texts.
    EXPECT_EQ(rows->cellAt(0, 0), nullptr);
    tapePanel.PrintKey("a", "b");
    EXPECT_EQ(read(), (Rows{{"a", "b"}}));
}

// The buttons draw themselves; a screen reader still reads them as buttons
// by their titles, Trace as a check box with the trace state, and presses
// them.
// The list is the table "Paper Tape" with the columns named as the labels
// above them, and a listening reader is told of each new row by its cells.
TEST_F(TapeTest, AScreenReaderReadsTheButtonsTheTableAndEachNewRow) {
    // The setting is made before opening, because Event_Open() takes the trace state from it.
    Settings_Vars::bTrace = false;
    tapePanel.Event_Open();
    tapePanel.show();
    QApplication::processEvents();
    const auto buttonRead = [&](const char* name) {
        // The cast goes from a QWidget found by name, so a widget of the wrong class gives a null
        // pointer and a failure that names the button.
        auto* button = dynamic_cast<buToolMaster*>(tapePanel.findChild<QWidget*>(name));
        EXPECT_NE(button, nullptr) << name;
        return button ? QAccessible::queryAccessibleInterface(button) : nullptr;
    };
    const std::pair<const char*, const char*> buttons[] = {
        {"buPrintDsp", "Print"}, {"buTrace", "Trace"}, {"buCopy", "Copy"}, {"buClear", "Clear"}};
    for (const auto& [name, title] : buttons) {
        QAccessibleInterface* b = buttonRead(name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->role(), std::string(name) == "buTrace" ? QAccessible::CheckBox : QAccessible::Button) << name;
        EXPECT_EQ(b->text(QAccessible::Name), title);
        EXPECT_EQ(b->childCount(), 0) << name;
        EXPECT_EQ(b->state().checkable, std::string(name) == "buTrace") << name;
        ASSERT_NE(b->actionInterface(), nullptr) << name;
    }

    QAccessibleInterface* trace = buttonRead("buTrace");
    EXPECT_FALSE(trace->state().checked);
    // The recorder is made before the toggle, so that it hears the state change, and exactly one
    // is expected for one toggle.
    ReaderRecorder reader;
    trace->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(Settings_Vars::bTrace);
    EXPECT_TRUE(trace->state().checked);
    ASSERT_EQ(reader.Of(tapePanel.buTrace()).size(), 1u);
    EXPECT_EQ(reader.Of(tapePanel.buTrace())[0].type, QAccessible::StateChanged);
    trace->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(Settings_Vars::bTrace);
    EXPECT_FALSE(trace->state().checked);

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(tapePanel.lbList());
    EXPECT_EQ(table->text(QAccessible::Name), "Paper Tape");
    EXPECT_EQ(table->tableInterface()->columnDescription(0), "Keystroke");
    EXPECT_EQ(table->tableInterface()->columnDescription(1), "Display");

    // Clears what was recorded so far, so that the list below holds only the cells of the two rows
    // made from here on.
    ReaderRecorder::told().clear();
    Calculator::Stk[1].re = 2.5;
    buttonRead("buPrintDsp")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    tapePanel.PrintKey("[ √x ] =", "+1.4142");
    ASSERT_EQ(tapePanel.rowCount(), 2);
    EXPECT_EQ(tapePanel.displayAt(0), "L");
    std::vector<QString> created;
    for (const auto& t : reader.Of(nullptr))
        if (t.type == QAccessible::ObjectCreated) created.push_back(t.text);
    // Two rows of two cells give four announcements, with the keystroke before the display in each
    // row.
    EXPECT_EQ(created, (std::vector<QString>{tapePanel.keystrokeAt(0), "L", "[ √x ] =", "+1.4142"}));
}

TEST_F(TapeTest, RowsSurviveClosingAndOpeningExactly) {
    tapePanel.Event_Open();
    tapePanel.PrintKey("[ √x ] =", "+1.4142");
    tapePanel.PrintKey("RUN→", "");
    tapePanel.PrintKey("", "");
    tapePanel.PrintKey("[ x² ] =", "-9.0000");
    tapePanel.Event_Close();
    // Each row is written as keystroke, TAB, display and line feed. The TAB stays when a text is
    // empty, so the row of two empty texts is a line with nothing but a TAB.
    EXPECT_EQ(ReadTapeFile(), QString::fromUtf8("[ √x ] =\t+1.4142\nRUN→\t\n\t\n[ x² ] =\t-9.0000\n").toUtf8());

    TapeContainer next;
    next.Event_Open();
    EXPECT_EQ(RowsOf(next), RowsOf(tapePanel));
}

TEST_F(TapeTest, ReadingTheFileSplitsEachLineAtItsFirstTab) {
    // A line without a TAB becomes a keystroke with an empty display. Of "a", "b" and "c" the
    // third is dropped, as a row has two cells. An empty line is still a row, and so is the last
    // line, which has no line end.
    WriteTapeFile("only keys\na\tb\tc\n\n\tvalue\nlast\tline");
    tapePanel.Event_Open();
    EXPECT_EQ(RowsOf(tapePanel),
              (Rows{{"only keys", ""}, {"a", "b"}, {"", ""}, {"", "value"}, {"last", "line"}}));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.sounds.empty());  // loading is silent
}

TEST_F(TapeTest, ATextHoldingATabReadsBackSplit) {
    // Written out, the row is "a", "b" and "c" with TABs between them, so the next reading takes
    // "a" and "b" and the "c" is gone.
    tapePanel.PrintKey("a\tb", "c");
    tapePanel.Event_Close();
    TapeContainer next;
    next.Event_Open();
    EXPECT_EQ(RowsOf(next), (Rows{{"a", "b"}}));
}

TEST_F(TapeTest, AMissingFileGivesAnEmptyTapeWithoutAMessage) {
    // The row is printed before opening to show that opening replaces what the tape held, even
    // when there is nothing to read.
    tapePanel.PrintKey("left", "over");
    tapePanel.Event_Open();
    EXPECT_EQ(tapePanel.rowCount(), 0);
    EXPECT_TRUE(platform.messages.empty());
}

// A tape file that cannot be read, or holds no UTF-8 text, is kept aside
// under another name, so that writing the tape at quit destroys nothing.
TEST_F(TapeTest, AnUnreadableFileIsKeptAsideAndNotOverwritten) {
    // The bytes 0xff and 0xfe can't occur in UTF-8 text. The row in front of them is valid, yet
    // the tape must start empty and not with half the file.
    const QByteArray notUtf8("a\tb\n\xff\xfe\tc\n");
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<void()> check;
        const char* fault;
    };
    const Case cases[] = {
        {"not UTF-8", [&] { WriteTapeFile(notUtf8); },
         [&] {
             QFile kept(dir.filePath("PaperData.txt.damaged"));
             ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
             EXPECT_EQ(kept.readAll(), notUtf8);
         },
         "its text is not UTF-8"},
        {"a folder", [&] { ASSERT_TRUE(QDir(dir.path()).mkpath("PaperData.txt/inside")); },
         [&] { EXPECT_TRUE(QDir(dir.filePath("PaperData.txt.damaged")).exists("inside")); },
         "it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What an earlier case kept aside may be a folder or a file, so both ways of removing it
        // are tried. The tape file goes too, since a file of that name would stop the second case
        // from making its folder.
        QDir(dir.filePath("PaperData.txt.damaged")).removeRecursively();
        QFile::remove(dir.filePath("PaperData.txt.damaged"));
        QFile::remove(TapePath());
        platform.messages.clear();
        c.make();
        // With tracing on, the test can also see that a damaged file doesn't stop the rest of the
        // opening: printing and the Trace button must still be switched on.
        Settings_Vars::bTrace = true;
        TapeContainer tape;
        tape.Event_Open();
        EXPECT_EQ(tape.rowCount(), 0);
        EXPECT_EQ(platform.messages, std::vector<std::string>{"The file 'PaperData.txt' is damaged: " +
                                                              std::string(c.fault) +
                                                              ".\r\rIt was kept as "
                                                              "'PaperData.txt.damaged'; the paper tape starts empty."});
        EXPECT_TRUE(Global_Variables::bPrint);
        EXPECT_TRUE(tape.buTrace()->bSelect);
        tape.PrintKey("new", "row");
        tape.Event_Close();
        EXPECT_EQ(ReadTapeFile(), QByteArray("new\trow\n"));
        // The check comes after closing, so it shows that writing the new tape left the kept
        // content untouched.
        c.check();
    }
}

// Bytes this process has read from files so far.
qint64 BytesReadByUs() {
    // On Linux this file counts the bytes the process has got from read calls, whether or not the
    // disk was touched. Where it can't be opened both readings are -1 and their difference is 0.
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly)) return -1;
    // "rchar: " is seven characters long, so the number starts at position 7.
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar: ")) return line.mid(7).toLongLong();
    return -1;
}

// Only the end of the tape file is read, the rows kept, however large the
// file; a line far longer than any row the tape writes is damage, found
// without reading the file on or showing the line.
TEST_F(TapeTest, OnlyTheRowsKeptAreReadAndAnOverlongLineIsDamage) {
    // A valid row of 16 bytes, repeated to fill the tape. Since all the rows are alike, comparing
    // the first one is enough below.
    const QByteArray row = "[ENTER]\t+1.0000\n";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::optional<Rows> rows;  // nothing: damaged
    };
    const Case cases[] = {
        // As a disk full of zeros leaves it: one line of 4 GiB, no byte on disk.
        {"sparse", [&] { QFile f(TapePath()); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); ASSERT_TRUE(f.resize(qint64{4} << 30)); },
         std::nullopt},
        {"one long line", [&] { WriteTapeFile(row + QByteArray(15 << 20, 'x') + "\tshown\n"); }, std::nullopt},
        {"a long line before the rows kept",
         [&] { WriteTapeFile(QByteArray(15 << 20, 'x') + "\n" + row.repeated(TapeContainer::kMaxRows)); },
         Rows(1, {"[ENTER]", "+1.0000"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(TapePath());
        QFile::remove(dir.filePath("PaperData.txt.damaged"));
        platform.messages.clear();
        c.make();
        TapeContainer tape;
        // The two readings stand directly around the opening, so writing the test file isn't
        // counted. The bound of 4 MiB is far below the 15 MiB or 4 GiB of the long lines, so
        // reading one through would go over it.
        const qint64 before = BytesReadByUs();
        tape.Event_Open();
        const qint64 read = BytesReadByUs() - before;
        EXPECT_LT(read, qint64{4} << 20);
        if (c.rows) {
            ASSERT_EQ(tape.rowCount(), TapeContainer::kMaxRows);
            EXPECT_EQ(RowsOf(tape).front(), c.rows->front());
            EXPECT_TRUE(platform.messages.empty());
            continue;
        }
        EXPECT_EQ(tape.rowCount(), 0);
        EXPECT_EQ(platform.messages,
                  std::vector<std::string>{"The file 'PaperData.txt' is damaged: a line of it holds more than 4096 "
                                           "bytes, more than the calculator ever writes in a row.\r\rIt was kept as "
                                           "'PaperData.txt.damaged'; the paper tape starts empty."});
        EXPECT_TRUE(QFileInfo::exists(dir.filePath("PaperData.txt.damaged")));
        // The damaged file is moved and not copied, so nothing is left under the tape's own name.
        EXPECT_FALSE(QFileInfo::exists(TapePath()));
    }
}

TEST_F(TapeTest, CrLfLineEndsAreLineEnds) {
    // A carriage return counts as part of the line end when a line feed follows it or the file
    // ends, as after the last row here. Closing writes the rows in the tape's own form, with a
    // line feed alone and a TAB in every line.
    WriteTapeFile("a\tb\r\nkeys only\r\n\r\nlast\tline\r");
    tapePanel.Event_Open();
    EXPECT_EQ(RowsOf(tapePanel), (Rows{{"a", "b"}, {"keys only", ""}, {"", ""}, {"last", "line"}}));
    tapePanel.Event_Close();
    EXPECT_EQ(ReadTapeFile(), QByteArray("a\tb\nkeys only\t\n\t\nlast\tline\n"));
}

// The tape holds a bounded number of rows; the oldest go first.
TEST_F(TapeTest, TheTapeKeepsTheMostRecentRows) {
    constexpr int limit = TapeContainer::kMaxRows;
    constexpr int dropped = TapeContainer::kDroppedRows;
    QByteArray file;
    // The file has three rows more than the tape holds, k0 to k(limit + 2), so reading leaves out
    // k0, k1 and k2.
    for (int i = 0; i < limit + 3; ++i) file += "k" + QByteArray::number(i) + "\tv\n";
    WriteTapeFile(file);
    tapePanel.Event_Open();
    ASSERT_EQ(tapePanel.rowCount(), limit);
    EXPECT_EQ(tapePanel.keystrokeAt(0), "k3");
    EXPECT_EQ(tapePanel.keystrokeAt(limit - 1), QString("k%1").arg(limit + 2));

    tapePanel.PrintKey("new 1", "a");
    // Printing into a full tape drops a whole block first and then adds the row. With a limit of
    // 100 and blocks of 10, the count goes from 100 to 91, and nine more rows bring it back to 100
    // without another drop.
    ASSERT_EQ(tapePanel.rowCount(), limit - dropped + 1);
    EXPECT_EQ(tapePanel.keystrokeAt(0), QString("k%1").arg(3 + dropped));
    EXPECT_EQ(tapePanel.keystrokeAt(limit - dropped), "new 1");
    for (int i = 2; i <= dropped; ++i) tapePanel.PrintKey("new " + std::to_string(i), "b");
    ASSERT_EQ(tapePanel.rowCount(), limit);  // full again, nothing more dropped
    EXPECT_EQ(tapePanel.keystrokeAt(0), QString("k%1").arg(3 + dropped));

    tapePanel.Event_Close();
    // The file must hold what the tape holds at the end: the dropped rows are gone from it, and
    // the printed ones stand last.
    const QByteArray written = ReadTapeFile();
    EXPECT_EQ(written.count('\n'), limit);
    EXPECT_TRUE(written.startsWith(QString("k%1\tv\n").arg(3 + dropped).toUtf8()));
    EXPECT_TRUE(written.endsWith(QString("new %1\tb\n").arg(dropped).toUtf8()));
}

// A save file that takes fewer bytes than it is given, as on a full disk.
class ShortSaveFile : public QSaveFile {
public:
    // The room is the number of bytes still taken before writing fails.
    ShortSaveFile(const QString& path, qint64 room) : QSaveFile(path), room_(room) {}

protected:
    qint64 writeData(const char* data, qint64 len) override {
        if (room_ <= 0) return -1;
        // The first write beyond the room is cut short and returns the smaller count; the next one
        // finds no room and returns -1. A caller therefore has to cope with both answers.
        const qint64 n = QSaveFile::writeData(data, std::min(len, room_));
        room_ -= n;
        return n;
    }

private:
    qint64 room_;
};

TEST_F(TapeTest, AShortWriteKeepsTheOldFileAndSaysSo) {
    // The new tape would take 30 bytes: 8 for the old row and 22 for the new one. With no room
    // nothing is written, 5 ends inside the first row and 12 inside the second.
    for (const qint64 room : {qint64{0}, qint64{5}, qint64{12}}) {
        SCOPED_TRACE(room);
        WriteTapeFile("old\trow\n");
        platform.messages.clear();
        Panels::Files().saveFile = [room](const QString& path) { return std::make_unique<ShortSaveFile>(path, room); };
        TapeContainer tape;
        tape.Event_Open();
        tape.PrintKey("a longer row", "+12.0000");
        tape.Event_Close();
        // The new text goes to a temporary file that replaces the old one only on commit, so after
        // a failed write the old content is still there in full.
        EXPECT_EQ(ReadTapeFile(), QByteArray("old\trow\n"));
        EXPECT_EQ(platform.messages, std::vector<std::string>{"Error Saving Paper Tape content"});
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"PaperData.txt"});  // no temporary left
    }
}

// Rows the next start would take as damage are not written: the old file
// stays, and the quit says it could not be saved.
TEST_F(TapeTest, ATapeTheNextStartWouldRefuseIsNotWritten) {
    WriteTapeFile("old\trow\n");
    tapePanel.Event_Open();
    // The TAB and the seven characters of the display come on top of the key text, so the line is
    // longer than kMaxLineBytes by 8 bytes.
    tapePanel.PrintKey(std::string(TapeContainer::kMaxLineBytes, 'k'), "+1.0000");
    tapePanel.Event_Close();
    EXPECT_EQ(ReadTapeFile(), QByteArray("old\trow\n"));
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Error Saving Paper Tape content"});

    // One byte less is a line the start reads.
    platform.messages.clear();
    TapeContainer tape;
    tape.Event_Open();
    // Here the key text, the TAB and the display come to kMaxLineBytes - 9 + 1 + 7, which is one
    // byte below the bound, and the line feed brings it up to the bound.
    tape.PrintKey(std::string(TapeContainer::kMaxLineBytes - 9, 'k'), "+1.0000");
    tape.Event_Close();
    EXPECT_TRUE(platform.messages.empty());
    TapeContainer again;
    again.Event_Open();
    // Both the old row and the long one must come back, which shows that the tape was written and
    // accepted.
    EXPECT_EQ(again.rowCount(), 2);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(TapeTest, WithoutADataFolderNoFileIsReadOrWritten) {
    Global_Variables::AppFolder.clear();
    const QString before = QDir::currentPath();
    // The test folder becomes the current one, so a path made from an empty folder name would find
    // this very file. An empty tape and an untouched file show that none was used.
    QDir::setCurrent(dir.path());
    WriteTapeFile("a\tb\n");
    tapePanel.Event_Open();
    EXPECT_EQ(tapePanel.rowCount(), 0);
    tapePanel.PrintKey("c", "d");
    tapePanel.Event_Close();
    // The current folder belongs to the whole process, so it is put back before the temporary
    // folder is removed and other tests run.
    QDir::setCurrent(before);
    EXPECT_EQ(ReadTapeFile(), QByteArray("a\tb\n"));
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Error Saving Paper Tape content"});
}

TEST_F(TapeTest, ClearThenQuitWritesAnEmptyFile) {
    WriteTapeFile("a\tb\n");
    tapePanel.Event_Open();
    tapePanel.buClear_MouseDown();
    // Clearing works on the rows in memory alone, and Event_Close() is the step that carries it
    // into the file.
    EXPECT_EQ(tapePanel.rowCount(), 0);
    EXPECT_EQ(ReadTapeFile(), QByteArray("a\tb\n"));  // untouched until the panel closes
    tapePanel.Event_Close();
    EXPECT_EQ(ReadTapeFile(), QByteArray());
    TapeContainer next;
    next.Event_Open();
    EXPECT_EQ(next.rowCount(), 0);
}

TEST_F(TapeTest, OpeningTakesTheTraceStateAndClosingStopsPrinting) {
    // The setting is copied to the printing state and the button at opening. Closing switches off
    // only the printing, so the setting is still there for the next opening.
    Settings_Vars::bTrace = true;
    tapePanel.Event_Open();
    EXPECT_TRUE(Global_Variables::bPrint);
    EXPECT_TRUE(tapePanel.buTrace()->bSelect);
    tapePanel.Event_Close();
    EXPECT_FALSE(Global_Variables::bPrint);
    EXPECT_TRUE(Settings_Vars::bTrace);
}

TEST_F(TapeTest, AFileThatCannotBeCreatedIsReportedAndPrintingStops) {
    // The folders in between don't exist, and closing doesn't create them, so the file can't be
    // opened for writing.
    Global_Variables::AppFolder = dir.filePath("no/such/folder").toStdString();
    Global_Variables::bPrint = true;
    tapePanel.PrintKey("a", "b");
    tapePanel.Event_Close();
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Error Saving Paper Tape content"});
    // Printing must stop even though the save failed.
    EXPECT_FALSE(Global_Variables::bPrint);
}

TEST_F(TapeTest, CopyJoinsCellsByTabAndRowsByCarriageReturn) {
    struct Case {
        Rows rows;
        QString text;
    };
    const std::vector<Case> cases = {
        {{{"a", "b"}, {"c", "d"}}, "a\tb\rc\td"},
        {{{"[ENTER]", "+3.0000"}}, "[ENTER]\t+3.0000"},
        {{{"", ""}, {"x", ""}}, "\t\rx\t"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // A known text is put on the clipboard first, so the case without rows shows that copying
        // an empty tape still replaces it with an empty text.
        SetClipboard("before");
        tapePanel.ClearRows();
        for (const auto& r : c.rows) tapePanel.PrintKey(r.first.toStdString(), r.second.toStdString());
        tapePanel.buCopy_MouseDown();
        // The carriage return stands between rows and not after the last one, while the TAB is
        // there even when a cell is empty: an empty row followed by "x" gives TAB, return, "x",
        // TAB.
        EXPECT_EQ(Clipboard(), c.text);
        EXPECT_EQ(RowsOf(tapePanel), c.rows);
    }
}

TEST_F(TapeTest, TraceSwitchesTheSettingPrintingAndTheButtonTogether) {
    // Printing was off although tracing was on (the tape was hidden at start-up).
    Settings_Vars::bTrace = true;
    // The two states start out different on purpose. The new state comes from the setting and is
    // given to printing and the button, so one press turns everything off; flipping each on its
    // own would have switched printing on.
    Global_Variables::bPrint = false;
    tapePanel.buTrace_MouseDown();
    EXPECT_FALSE(Settings_Vars::bTrace);
    EXPECT_FALSE(Global_Variables::bPrint);
    EXPECT_FALSE(tapePanel.buTrace()->bSelect);
    tapePanel.buTrace_MouseDown();
    EXPECT_TRUE(Settings_Vars::bTrace);
    EXPECT_TRUE(Global_Variables::bPrint);
    EXPECT_TRUE(tapePanel.buTrace()->bSelect);
    EXPECT_EQ(tapePanel.rowCount(), 0);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(TapeTest, PrintEndsAKeyedNumberAndPrintsX) {
    // Two digits leave an entry open with 12 in it. Print has to end that entry first, so that the
    // row shows the number in the display format, as "+12.0000".
    Calculator::Key0_9("1");
    Calculator::Key0_9("2");
    ASSERT_TRUE(Calculator::bEdit);
    Global_Variables::bPrint = false;  // Print adds its row anyway
    tapePanel.buPrintDsp_MouseDown();
    EXPECT_FALSE(Calculator::bEdit);
    EXPECT_EQ(RowsOf(tapePanel), (Rows{{"X = " + QString::fromStdString(Global_Methods::DspReg(Calculator::Stk[1])), "L"}}));
    EXPECT_EQ(tapePanel.keystrokeAt(0), "X = +12.0000");
    EXPECT_EQ(SoundCount("TypeReturn"), 2);  // the button's and the row's
    // The face is redrawn and shows X as an ended entry.
    EXPECT_EQ(face.updates, 1);
    // Drawing X once more must give the same line, which shows that the line on the face wasn't
    // left in the form of an open entry.
    const std::string shown = Calculator::dspLine;
    Calculator::DisplayX();
    EXPECT_EQ(shown, Calculator::dspLine);
}

TEST_F(TapeTest, PrintInProgramModeTapesTheProgramLineAndLeavesEntry) {
    Calculator::bPrgMode = true;
    Calculator::SetPrgLine(1, "36");
    Calculator::prgLine = 1;
    // In program mode the row takes the text of the display line, so that line is made before the
    // button is pressed.
    Calculator::DisplayPrg();
    // Set after the line is drawn, so that the check at the end concerns the button alone: here,
    // unlike in run mode, it must leave the entry open.
    Calculator::bEdit = true;
    tapePanel.buPrintDsp_MouseDown();
    EXPECT_EQ(RowsOf(tapePanel), (Rows{{QString::fromStdString(Calculator::dspLine), "L"}}));
    EXPECT_TRUE(Calculator::bEdit);
}

TEST_F(TapeTest, AClickOnAButtonClicksOnPressAndRelease) {
    tapePanel.PrintKey("a", "b");
    // Printing the row made its own sound, which must not count among those of the click.
    platform.sounds.clear();
    auto* clear = tapePanel.findChild<buToolMaster*>("buClear");
    ASSERT_NE(clear, nullptr);
    QTest::mousePress(clear->buCanvas(), Qt::LeftButton);
    EXPECT_TRUE(clear->down);
    // The tape is already empty before the release, so the button acts on the press.
    EXPECT_EQ(tapePanel.rowCount(), 0);
    QTest::mouseRelease(clear->buCanvas(), Qt::LeftButton);
    EXPECT_FALSE(clear->down);
    EXPECT_EQ(platform.sounds, (std::vector<std::pair<std::string, int>>{{"Click", 100}, {"ClickUp", 100}}));
}

// Dragged off while held, a button loses its pressed look at once and
// silently; the release still clicks, once.
TEST_F(TapeTest, AButtonDraggedOffWhileHeldLooksReleased) {
    auto* copy = tapePanel.findChild<buToolMaster*>("buCopy");
    QWidget* canvas = copy->buCanvas();
    auto move = [canvas](QPoint at) {
        // A move event names no button of its own but lists the left one as held, which is how Qt
        // reports dragging.
        QMouseEvent e(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &e);
    };
    const QImage released = copy->grab().toImage();
    QTest::mousePress(canvas, Qt::LeftButton);
    // The sound of the press is removed, so that what is left at the end comes from the dragging
    // and the release.
    platform.sounds.clear();
    move(QPoint(10, 10));  // still on the button
    EXPECT_NE(copy->grab().toImage(), released);
    EXPECT_TRUE(copy->down);
    // Five pixels beyond the right edge is outside the button while the mouse button is still
    // held.
    move(QPoint(canvas->width() + 5, 10));
    EXPECT_FALSE(copy->down);
    EXPECT_EQ(copy->grab().toImage(), released);
    move(QPoint(10, 10));  // back on it: the look stays released until the next press
    EXPECT_FALSE(copy->down);
    EXPECT_TRUE(platform.sounds.empty());
    // The release is sent to the canvas although the point lies outside it, as the widget that
    // took the press also gets the release.
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(canvas->width() + 5, 10));
    EXPECT_EQ(platform.sounds, (std::vector<std::pair<std::string, int>>{{"ClickUp", 100}}));
}

TEST_F(TapeTest, TheFrameTakesTheFrameColourWhenThePanelOpens) {
    auto* frame = tapePanel.findChild<QWidget*>("bckRect");
    // Before opening, the frame is still white, so the later check shows that the colour was taken
    // during Event_Open().
    EXPECT_EQ(frame->grab().toImage().pixelColor(100, 100), QColor(Qt::white));
    tapePanel.Event_Open();
    const QImage image = frame->grab().toImage();
    EXPECT_EQ(image.pixelColor(100, 100), QColor::fromRgb(Global_Variables::colorFrm));
    EXPECT_EQ(image.pixelColor(0, 100), QColor(Qt::black));  // its border
    // And so it is on the panel itself, between the list and the buttons.
    EXPECT_EQ(tapePanel.grab().toImage().pixelColor(100, 455), QColor::fromRgb(Global_Variables::colorFrm));
    EXPECT_EQ(tapePanel.buTrace()->frameColor, QColor::fromRgb(Global_Variables::colorFrm));
}

// A new brightness asks the panel to repaint; its list, whose cells take the
// display colour, must follow.
TEST_F(TapeTest, ARepaintOfThePanelRepaintsItsList) {
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    tapePanel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tapePanel));
    // The filter goes on after the window is exposed, so the first paint isn't counted, and only
    // the panel is asked to repaint.
    tapePanel.lbList()->viewport()->installEventFilter(&counter);
    tapePanel.update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }));
    tapePanel.hide();
}

TEST_F(TapeTest, TheTraceButtonShowsItsGreenCapWhileTracing) {
    buToolMaster* trace = tapePanel.buTrace();
    EXPECT_FALSE(trace->pNormal.isNull());
    EXPECT_FALSE(trace->pSelected.isNull());
    const QImage off = trace->grab().toImage();
    tapePanel.buTrace_MouseDown();
    // The action was called without a mouse release, so the pressed look is taken off by hand. The
    // pictures then differ by the trace state alone.
    trace->down = false;
    const QImage on = trace->grab().toImage();
    EXPECT_NE(on, off);
    tapePanel.buTrace_MouseDown();
    trace->down = false;
    EXPECT_EQ(trace->grab().toImage(), off);
}

TEST_F(TapeTest, EveryControlHasItsName) {
    for (const char* name : {"bckRect", "lblKeystroke", "lblDisplay", "lbList", "buPrintDsp", "buTrace", "buCopy", "buClear"})
        EXPECT_NE(tapePanel.findChild<QWidget*>(name), nullptr) << name;
}

// The file is written at quit unless that would change nothing: the rows
// as read from a file in the writer's own form, and that file still on
// disk, untouched since it was read.
TEST_F(TapeTest, QuitWritesTheFileUnlessItHoldsTheRowsAlready) {
    struct Case {
        const char* what;
        std::optional<QByteArray> file;
        std::function<void(TapeContainer&)> change;
        // Tells whether closing is expected to save, which the test sees as one call of the file
        // factory.
        bool written;
        // Done to the file by someone else while the calculator runs.
        std::function<void(const QString& path)> outside = [](const QString&) {};
        bool justWritten = false;  // the file was written right before it was read
    };
    const QByteArray writers = QString::fromUtf8("[ √x ] =\t+1.4142\n\t\nRUN→\t\n").toUtf8();
    // Each change works on the open tape, while the outside actions work on the file behind its
    // back, so the two ways of getting out of step are tested apart.
    const auto unchanged = [](TapeContainer&) {};
    const auto clear = [](TapeContainer& t) { t.buClear_MouseDown(); };
    const auto overwrite = [](const QByteArray& text) {
        // The text is captured by value because the returned function runs later, after the
        // argument that overwrite() was called with has gone.
        return [text](const QString& path) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        };
    };
    const Case cases[] = {
        {"unchanged", writers, unchanged, false},
        {"an empty file, cleared", QByteArray(), clear, false},
        {"no file, nothing printed", std::nullopt, clear, false},
        {"no file, a row printed", std::nullopt, [](TapeContainer& t) { t.PrintKey("a", "b"); }, true},
        {"a new row", writers, [](TapeContainer& t) { t.PrintKey("a", "b"); }, true},
        {"cleared", writers, clear, true},
        {"copied", writers, [](TapeContainer& t) { t.buCopy_MouseDown(); }, false},
        {"a line without a TAB", QByteArray("a\n"), unchanged, true},
        {"no line end after the last row", QByteArray("a\tb"), unchanged, true},
        {"CRLF line ends", QByteArray("a\tb\r\n"), unchanged, true},
        {"deleted", writers, unchanged, true, [](const QString& path) { QFile::remove(path); }},
        {"edited in place", writers, unchanged, true, overwrite("x\ty\n")},
        {"an empty file, edited", QByteArray(), unchanged, true, overwrite("x\ty\n")},
        {"replaced by another file",
         writers,
         unchanged,
         true,
         [](const QString& path) {
             // Committing a QSaveFile puts a new file in place of the old one, whereas the
             // overwriting above changes the content of the same file.
             QSaveFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("x\ty\n");
             ASSERT_TRUE(f.commit());
         }},
        {"touched", writers, unchanged, true,
         [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // The content stays the same and the time moves from 60 to 30 seconds ago. That alone
             // counts as touched, so the file is written again.
             ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-30), QFileDevice::FileModificationTime));
         }},
        {"written right before it was read", writers, unchanged, true, [](const QString&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(TapePath());
        if (c.file) {
            WriteTapeFile(*c.file);
            if (!c.justWritten) AgeTapeFile();
        }
        // This count hides the fixture's list of the same name inside the loop.
        int saves = 0;
        // Counts the save files asked for and hands out real ones, so the writing itself works as
        // usual.
        Panels::Files().saveFile = [&saves](const QString& path) {
            ++saves;
            return std::make_unique<QSaveFile>(path);
        };
        TapeContainer tape;
        tape.Event_Open();
        c.change(tape);
        // The outside action comes after the reading and before the closing, where the panel has
        // to notice it by looking at the file again.
        c.outside(TapePath());
        const Rows rows = RowsOf(tape);
        tape.Event_Close();
        EXPECT_EQ(saves, c.written ? 1 : 0);
        if (!c.written) {
            if (c.file) {
                EXPECT_EQ(ReadTapeFile(), *c.file);
            } else {
                EXPECT_FALSE(QFileInfo::exists(TapePath()));
            }
        }
        TapeContainer next;
        next.Event_Open();
        // Whether or not the file was written, the next start must show the rows this tape ended
        // with. For the files changed from outside, that means the tape's rows win.
        EXPECT_EQ(RowsOf(next), rows);
    }
}

// Texts that are not UTF-8 are taken as a string takes them, so that the
// file stays UTF-8 and reads back.
TEST_F(TapeTest, ATextThatIsNotUtf8IsTakenWithItsFaultsReplaced) {
    // 0xff is never valid, and 0xc3 begins a character of two bytes whose second is missing. Both
    // are replaced when the text is taken in, so the file written later is valid UTF-8 and isn't
    // refused at the next start.
    tapePanel.PrintKey("a\xff", "\xc3");
    EXPECT_EQ(tapePanel.keystrokeAt(0), QString::fromStdString("a\xff"));
    tapePanel.Event_Close();
    EXPECT_TRUE(ReadTapeFile().isValidUtf8());
    TapeContainer next;
    next.Event_Open();
    EXPECT_EQ(RowsOf(next), RowsOf(tapePanel));
    EXPECT_TRUE(platform.messages.empty());
}

// The oldest rows leave without disturbing the texts of the others, empty
// texts included, both for rows read from the file and rows printed.
TEST_F(TapeTest, DroppingTheOldestRowsKeepsTheOthersWhole) {
    constexpr int limit = TapeContainer::kMaxRows;
    constexpr int dropped = TapeContainer::kDroppedRows;
    QByteArray file;
    // Each third row of the file is empty, so the texts kept for the rows vary in length and
    // include none at all.
    for (int i = 0; i < limit; ++i) file += i % 3 == 0 ? QByteArray("\t\n") : "k" + QByteArray::number(i) + "\tv\n";
    WriteTapeFile(file);
    tapePanel.Event_Open();
    tapePanel.PrintKey("", "");
    for (int i = 1; i <= dropped + 5; ++i) tapePanel.PrintKey(i % 2 ? "" : "p" + std::to_string(i), "√" + std::to_string(i));
    // The tape is full twice, so two blocks leave. With a limit of 100 and blocks of 10, the empty
    // row makes 91, nine more make 100, the tenth makes 91 again, and the last five make 96 = 100
    // - 10 + 5 + 1.
    ASSERT_EQ(tapePanel.rowCount(), limit - dropped + 5 + 1);
    for (int r = 0; r < tapePanel.rowCount(); ++r) {
        const int fileRow = r + 2 * dropped;
        // With the same numbers, tape row 0 is file row 20 and rows 0 to 79 come from the file.
        // Row 80 is the empty one printed first, and row 81 is the first of the numbered ones.
        const int printed = r - (limit - 2 * dropped);  // 0: the empty row, then the others
        // Both texts start out empty, which is what file rows divisible by three and the first
        // printed row must show.
        std::pair<QString, QString> expected;
        if (fileRow < limit && fileRow % 3 != 0) expected = {QString("k%1").arg(fileRow), "v"};
        if (printed > 0) expected = {printed % 2 ? QString() : QString("p%1").arg(printed), QString::fromUtf8("√%1").arg(printed)};
        ASSERT_EQ(std::make_pair(tapePanel.keystrokeAt(r), tapePanel.displayAt(r)), expected) << r;
    }
}

// These tests need no calculator and no panel, so they build on the plain test class with a
// temporary folder of their own.
class TapeFileTest : public ::testing::Test {
protected:
    // The same path is used on each call, so a new text replaces the one before. The file is
    // closed when the method returns, and so can be read at once through the returned path.
    QString Write(const QByteArray& bytes) {
        const QString path = dir.filePath("tape.txt");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(TapeFileTest, RowsOfAText) {
    using Views = std::vector<std::pair<QByteArray, QByteArray>>;
    auto rows = [](const QByteArray& text) {
        Views out;
        // The callback gets views into the text, so they are copied before being kept for the
        // comparison.
        TapeFile::ForEachRow(text, [&](QByteArrayView k, QByteArrayView d) { out.emplace_back(k.toByteArray(), d.toByteArray()); });
        return out;
    };
    EXPECT_EQ(rows(""), Views{});
    // An empty text has no rows, but a lone line end is one row with two empty cells.
    EXPECT_EQ(rows("\n"), (Views{{"", ""}}));
    EXPECT_EQ(rows("a\tb\tc\r\nx\n\n\ty"), (Views{{"a", "b"}, {"x", ""}, {"", ""}, {"", "y"}}));
    QByteArray line;
    TapeFile::AppendLine(line, "a", "");
    EXPECT_EQ(line, QByteArray("a\t\n"));
    // Whether writing the rows gives the text back.
    for (const auto& [text, writers] : std::vector<std::pair<QByteArray, bool>>{
             {"", true}, {"a\tb\n\t\n", true}, {"a\tb\rc\n", true}, {"a\tb", false},
             {"a\tb\r\n", false}, {"a\n", false}, {"a\tb\tc\n", false}, {"\n", false}}) {
        // The answer is true when each line has exactly one TAB and ends in a bare line feed. A
        // carriage return inside a line is ordinary text and does no harm, while "\n" fails
        // because the writer would put a TAB into that row.
        EXPECT_EQ(TapeFile::ForEachRow(text, [](QByteArrayView, QByteArrayView) {}), writers) << text.constData();
    }
}

// The file is read from its end: only its last lines are read and kept,
// whatever its size, and those are checked, also where the reading's
// pieces cut them.
TEST_F(TapeFileTest, ReadingKeepsTheLastLinesAndChecksThem) {
    using Tail = TapeFile::Tail;
    // Large enough never to matter, for the cases that test only the number of lines.
    constexpr qint64 kAnySize = qint64{1} << 40;
    // 200000 lines of 20 bytes make 4,000,000 bytes, so keeping two of them means leaving nearly
    // the whole file unread.
    const QByteArray many = QByteArray("line\tof a long file\n").repeated(200000);  // many pieces
    const QByteArray accent = QString::fromUtf8("é").toUtf8();
    // The two bytes of the é stand at positions 65535 and 65536, one on each side of the 64 KiB
    // mark.
    QByteArray acrossPieces = QByteArray((1 << 16) - 1, 'x') + accent + "\n";  // the é is cut by a piece
    const QByteArray bound(10, 'b');                                              // a line as long as allowed
    struct Case {
        const char* what;
        QByteArray file;
        qsizetype kept;
        // The bound covers a line without its line feed but with a carriage return before it: ten
        // letters and a return make 11 bytes, which the bound of 11 still allows.
        qint64 lineBytes;
        Tail::Outcome outcome;
        QByteArray text;
        // True when the text is the complete file, false when earlier lines were left out, even if
        // the file was read without trouble.
        bool whole;
    };
    const Case cases[] = {
        {"empty", "", 3, kAnySize, Tail::Read, "", true},
        {"one line end", "\n", 3, kAnySize, Tail::Read, "\n", true},
        {"fewer lines", "a\nb\n", 3, kAnySize, Tail::Read, "a\nb\n", true},
        {"as many lines", "a\nb\nc", 3, kAnySize, Tail::Read, "a\nb\nc", true},
        {"more lines", "a\nb\nc\nd\n", 3, kAnySize, Tail::Read, "b\nc\nd\n", false},
        {"more, the last without a line end", "a\nb\nc\nd", 3, kAnySize, Tail::Read, "b\nc\nd", false},
        {"empty lines", "\n\n\n\n", 2, kAnySize, Tail::Read, "\n\n", false},
        {"a long file", many, 2, kAnySize, Tail::Read, "line\tof a long file\nline\tof a long file\n", false},
        {"all of a long file", many, 200000, kAnySize, Tail::Read, many, true},
        {"a character across pieces", acrossPieces, 5, kAnySize, Tail::Read, acrossPieces, true},
        {"not UTF-8 before the lines kept", "\xff\n" + many, 2, kAnySize, Tail::Read,
         "line\tof a long file\nline\tof a long file\n", false},
        {"not UTF-8 in the first line kept", "\xff\n" + many, 200001, kAnySize, Tail::NotUtf8, "", false},
        {"not UTF-8 across pieces", QByteArray((1 << 16) - 1, 'x') + "\xc3\n", 5, kAnySize, Tail::NotUtf8, "", false},
        {"a character cut by the end", "a\n\xc3", 5, kAnySize, Tail::NotUtf8, "", false},
        // A line beyond the bound is damage where it is kept, wherever it
        // lies, however the line ends; one before the lines kept is not read.
        {"lines at the bound", bound + "\r\n" + bound + "\n" + bound, 5, 11, Tail::Read,
         bound + "\r\n" + bound + "\n" + bound, true},
        {"the last line too long", "a\n" + bound + "x", 5, 10, Tail::LineTooLong, "", false},
        {"the last line too long, with its line end", "a\n" + bound + "x\n", 5, 10, Tail::LineTooLong, "", false},
        {"the first line too long", bound + "x\na\n", 5, 10, Tail::LineTooLong, "", false},
        {"a long line across pieces", "a\n" + QByteArray(1 << 17, 'x') + "\nb\n", 5, 1 << 16, Tail::LineTooLong, "",
         false},
        {"a long line before the lines kept", bound + "x\na\nb\n", 2, 10, Tail::Read, "a\nb\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Tail tail = TapeFile::ReadLastLines(Write(c.file), c.kept, c.lineBytes, kAnySize);
        EXPECT_EQ(tail.outcome, c.outcome);
        // The text and its completeness are compared only for a successful reading, as the other
        // outcomes are told apart by their kind alone.
        if (c.outcome != Tail::Read) continue;
        EXPECT_EQ(tail.text, c.text);
        EXPECT_EQ(tail.whole, c.whole);
    }
    EXPECT_EQ(TapeFile::ReadLastLines(dir.filePath("none"), 3, kAnySize, kAnySize).outcome, Tail::CannotRead);
    // Lines kept that would take more than the bound are not read, however
    // few they are; those dropped do not count.
    const QByteArray longLine = QByteArray(100, 'x') + "\n";
    // The line is 101 bytes with its line end, one more than the total allowed, although its own
    // length has no bound here.
    EXPECT_EQ(TapeFile::ReadLastLines(Write(longLine), 3, kAnySize, 100).outcome, Tail::TooLarge);
    // With one line to keep, the 101 bytes before it are dropped and don't count, so the two bytes
    // of "a" and its line end fit.
    EXPECT_EQ(TapeFile::ReadLastLines(Write(longLine + "a\n"), 1, kAnySize, 100).text, "a\n");
}
}  // namespace
