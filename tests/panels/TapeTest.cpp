#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableWidget>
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
#include "tests/panels/PanelFixture.h"

namespace {
using Rows = std::vector<std::pair<QString, QString>>;

Rows RowsOf(const TapeContainer& t) {
    Rows rows;
    for (int r = 0; r < t.rowCount(); ++r) rows.emplace_back(t.keystrokeAt(r), t.displayAt(r));
    return rows;
}

class TapeTest : public PanelTest {
protected:
    QString TapePath() const { return dir.filePath("PaperData.txt"); }
    void WriteTapeFile(const QByteArray& bytes) const {
        QFile f(TapePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray ReadTapeFile() const {
        QFile f(TapePath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    int SoundCount(const std::string& name) const {
        int n = 0;
        for (const auto& s : platform.sounds) n += s.first == name;
        return n;
    }
    TapeContainer tapePanel;
};

TEST_F(TapeTest, PrintKeyAppendsRowsInOrderWithTheTypingSound) {
    Global_Variables::bPrint = false;  // the tape itself never looks at it
    tapePanel.PrintKey("[ √x ] =", "+2.0000");
    tapePanel.PrintKey("", "+4.0000");
    EXPECT_EQ(RowsOf(tapePanel), (Rows{{"[ √x ] =", "+2.0000"}, {"", "+4.0000"}}));
    EXPECT_EQ(SoundCount("TypeReturn"), 2);

    Settings_Vars::bEffSnd = false;
    tapePanel.PrintKey("a", "b");
    EXPECT_EQ(SoundCount("TypeReturn"), 2);
    EXPECT_EQ(tapePanel.rowCount(), 3);
}

TEST_F(TapeTest, PrintKeyBringsTheNewRowIntoView) {
    tapePanel.show();
    QApplication::processEvents();
    for (int i = 0; i < 60; ++i) tapePanel.PrintKey("row", std::to_string(i));
    QApplication::processEvents();
    QTableWidget* list = tapePanel.lbList();
    const QRect last = list->visualItemRect(list->item(59, 0));
    EXPECT_TRUE(list->viewport()->rect().contains(last.center()));
    EXPECT_FALSE(list->viewport()->rect().contains(list->visualItemRect(list->item(0, 0)).center()));
}

TEST_F(TapeTest, RowsSurviveClosingAndOpeningExactly) {
    tapePanel.Event_Open();
    tapePanel.PrintKey("[ √x ] =", "+1.4142");
    tapePanel.PrintKey("RUN→", "");
    tapePanel.PrintKey("", "");
    tapePanel.PrintKey("[ x² ] =", "-9.0000");
    tapePanel.Event_Close();
    EXPECT_EQ(ReadTapeFile(), QString::fromUtf8("[ √x ] =\t+1.4142\nRUN→\t\n\t\n[ x² ] =\t-9.0000\n").toUtf8());

    TapeContainer next;
    next.Event_Open();
    EXPECT_EQ(RowsOf(next), RowsOf(tapePanel));
}

TEST_F(TapeTest, ReadingTheFileSplitsEachLineAtItsFirstTab) {
    WriteTapeFile("only keys\na\tb\tc\n\n\tvalue\nlast\tline");
    tapePanel.Event_Open();
    EXPECT_EQ(RowsOf(tapePanel),
              (Rows{{"only keys", ""}, {"a", "b"}, {"", ""}, {"", "value"}, {"last", "line"}}));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.sounds.empty());  // loading is silent
}

TEST_F(TapeTest, ATextHoldingATabReadsBackSplit) {
    tapePanel.PrintKey("a\tb", "c");
    tapePanel.Event_Close();
    TapeContainer next;
    next.Event_Open();
    EXPECT_EQ(RowsOf(next), (Rows{{"a", "b"}}));
}

TEST_F(TapeTest, AMissingFileGivesAnEmptyTapeWithoutAMessage) {
    tapePanel.PrintKey("left", "over");
    tapePanel.Event_Open();
    EXPECT_EQ(tapePanel.rowCount(), 0);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(TapeTest, AFileThatCannotBeReadIsReportedAndTheTraceStateStillTaken) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("PaperData.txt"));
    Settings_Vars::bTrace = true;
    tapePanel.Event_Open();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(platform.messages[0]).startsWith("Error Reading Paper Tape content"));
    EXPECT_EQ(tapePanel.rowCount(), 0);
    EXPECT_TRUE(Global_Variables::bPrint);
    EXPECT_TRUE(tapePanel.buTrace()->bSelect);
}

TEST_F(TapeTest, WithoutADataFolderNoFileIsReadOrWritten) {
    Global_Variables::AppFolder.clear();
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    WriteTapeFile("a\tb\n");
    tapePanel.Event_Open();
    EXPECT_EQ(tapePanel.rowCount(), 0);
    tapePanel.PrintKey("c", "d");
    tapePanel.Event_Close();
    QDir::setCurrent(before);
    EXPECT_EQ(ReadTapeFile(), QByteArray("a\tb\n"));
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Error Saving Paper Tape content"});
}

TEST_F(TapeTest, ClearThenQuitWritesAnEmptyFile) {
    WriteTapeFile("a\tb\n");
    tapePanel.Event_Open();
    tapePanel.buClear_MouseDown();
    EXPECT_EQ(tapePanel.rowCount(), 0);
    EXPECT_EQ(ReadTapeFile(), QByteArray("a\tb\n"));  // untouched until the panel closes
    tapePanel.Event_Close();
    EXPECT_EQ(ReadTapeFile(), QByteArray());
    TapeContainer next;
    next.Event_Open();
    EXPECT_EQ(next.rowCount(), 0);
}

TEST_F(TapeTest, OpeningTakesTheTraceStateAndClosingStopsPrinting) {
    Settings_Vars::bTrace = true;
    tapePanel.Event_Open();
    EXPECT_TRUE(Global_Variables::bPrint);
    EXPECT_TRUE(tapePanel.buTrace()->bSelect);
    tapePanel.Event_Close();
    EXPECT_FALSE(Global_Variables::bPrint);
    EXPECT_TRUE(Settings_Vars::bTrace);
}

TEST_F(TapeTest, AFileThatCannotBeCreatedIsReportedAndPrintingStops) {
    Global_Variables::AppFolder = dir.filePath("no/such/folder").toStdString();
    Global_Variables::bPrint = true;
    tapePanel.PrintKey("a", "b");
    tapePanel.Event_Close();
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Error Saving Paper Tape content"});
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
        SetClipboard("before");
        tapePanel.ClearRows();
        for (const auto& r : c.rows) tapePanel.PrintKey(r.first.toStdString(), r.second.toStdString());
        tapePanel.buCopy_MouseDown();
        EXPECT_EQ(Clipboard(), c.text);
        EXPECT_EQ(RowsOf(tapePanel), c.rows);
    }
}

TEST_F(TapeTest, TraceSwitchesTheSettingPrintingAndTheButtonTogether) {
    // Printing was off although tracing was on (the tape was hidden at start-up).
    Settings_Vars::bTrace = true;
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
    Calculator::Key0_9("1");
    Calculator::Key0_9("2");
    ASSERT_TRUE(Calculator::bEdit);
    Global_Variables::bPrint = false;  // Print adds its row anyway
    tapePanel.buPrintDsp_MouseDown();
    EXPECT_FALSE(Calculator::bEdit);
    EXPECT_EQ(RowsOf(tapePanel), (Rows{{"X = " + QString::fromStdString(Global_Methods::DspReg(Calculator::Stk[1])), "L"}}));
    EXPECT_EQ(tapePanel.keystrokeAt(0), "X = +12.0000");
    EXPECT_EQ(SoundCount("TypeReturn"), 2);  // the button's and the row's
}

TEST_F(TapeTest, PrintInProgramModeTapesTheProgramLineAndLeavesEntry) {
    Calculator::bPrgMode = true;
    Calculator::SetPrgLine(1, "36");
    Calculator::prgLine = 1;
    Calculator::DisplayPrg();
    Calculator::bEdit = true;
    tapePanel.buPrintDsp_MouseDown();
    EXPECT_EQ(RowsOf(tapePanel), (Rows{{QString::fromStdString(Calculator::dspLine), "L"}}));
    EXPECT_TRUE(Calculator::bEdit);
}

TEST_F(TapeTest, AClickOnAButtonClicksOnPressAndRelease) {
    tapePanel.PrintKey("a", "b");
    platform.sounds.clear();
    auto* clear = tapePanel.findChild<buToolMaster*>("buClear");
    ASSERT_NE(clear, nullptr);
    QTest::mousePress(clear->buCanvas(), Qt::LeftButton);
    EXPECT_TRUE(clear->down);
    EXPECT_EQ(tapePanel.rowCount(), 0);
    QTest::mouseRelease(clear->buCanvas(), Qt::LeftButton);
    EXPECT_FALSE(clear->down);
    EXPECT_EQ(platform.sounds, (std::vector<std::pair<std::string, int>>{{"Click", 100}, {"ClickUp", 100}}));
}

TEST_F(TapeTest, TheFrameTakesTheFrameColourWhenThePanelOpens) {
    auto* frame = tapePanel.findChild<QWidget*>("bckRect");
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
    tapePanel.lbList()->viewport()->installEventFilter(&counter);
    tapePanel.update();
    QTest::qWait(50);
    EXPECT_GT(counter.paints, 0);
    tapePanel.hide();
}

TEST_F(TapeTest, TheTraceButtonShowsItsGreenCapWhileTracing) {
    buToolMaster* trace = tapePanel.buTrace();
    EXPECT_FALSE(trace->pNormal.isNull());
    EXPECT_FALSE(trace->pSelected.isNull());
    const QImage off = trace->grab().toImage();
    tapePanel.buTrace_MouseDown();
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

TEST(TapeFileTest, ComposeWritesOneLinePerRow) {
    EXPECT_EQ(TapeFile::Compose({}), QByteArray());
    EXPECT_EQ(TapeFile::Compose({{"a", "b"}, {"", ""}}), QByteArray("a\tb\n\t\n"));
}
}  // namespace
