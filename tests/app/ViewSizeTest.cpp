// The View menu's size commands on a real main window.
#include <QApplication>
#include <QDir>
#include <QWindow>
#include <QtTest/QTest>
#include <vector>
#include <memory>

#include "app/App.h"
#include "app/MainWindow.h"
#include "tests/app/AppFixture.h"

namespace {
class ViewSizeTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app = std::make_unique<App>();
        for (QWidget* w : {face.get(), tape.get(), memory.get()}) w->resize(10, 10);
        app->panels.face = [this] { return face.get(); };
        app->panels.tape = [this] { return tape.get(); };
        app->panels.memory = [this] { return memory.get(); };
        window()->screenArea = [this] { return screen; };
        app->platform = &platform;
        app->Event_Open(dir.path());
        QApplication::processEvents();
    }
    void TearDown() override {
        app.reset();
        AppTest::TearDown();
    }
    MainWindow* window() const { return app->mainWindow(); }
    // A resize by the window system, as a drag of the window's edge makes
    // it (the program's own resizes are no drag).
    void DragTo(const QSize& size) const { window()->windowHandle()->resize(size); }

    const QRect screen{0, 25, 1440, 875};
    // Outlive the application, which leaves its panels alive.
    std::unique_ptr<QWidget> face = std::make_unique<QWidget>();
    std::unique_ptr<QWidget> tape = std::make_unique<QWidget>();
    std::unique_ptr<QWidget> memory = std::make_unique<QWidget>();
    std::unique_ptr<App> app;
};

// The menu bar lies inside the window on Linux: the window, not only the
// panels, must fit the screen.
TEST_F(ViewSizeTest, MaximumSizeFitsTheWholeWindowOnTheScreen) {
    for (const bool withTape : {false, true}) {
        for (const bool withMemory : {false, true}) {
            if (Global_Variables::bWinTape != withTape) app->_mViewTape_Action();
            if (Global_Variables::bWinMem != withMemory) app->_mViewMem_Action();
            app->_mViewFull_Action();
            QApplication::processEvents();
            const QRect frame = window()->frameGeometry();
            EXPECT_TRUE(screen.contains(frame)) << withTape << withMemory << " window " << frame.x() << ","
                                                << frame.y() << " " << frame.width() << "x" << frame.height();
            // And no smaller than it must be: it meets the screen's edges in
            // one direction (the memory view's allowance exceeds its height
            // by 20).
            const int spareH = screen.height() - frame.height() - (withMemory ? 20 : 0);
            const int spareW = screen.width() - frame.width();
            EXPECT_TRUE(spareH <= 1 || spareW <= 1) << withTape << withMemory << " " << spareW << " " << spareH;
        }
    }
}

// Beyond the design size the face is laid out as large as it fits and
// stays so: the window widens its own limit, and the size it takes is no
// drag that would bring the face back to 1.0.
TEST_F(ViewSizeTest, MaximumSizeFillsALargeScreenAndStays) {
    const QRect large(0, 0, 4800, 2940);
    window()->screenArea = [large] { return large; };
    // The frame and the menu bar take their room first.
    const QSize chrome = window()->frameGeometry().size() - window()->ContentSize();
    app->_mViewFull_Action();
    QApplication::processEvents();
    const double full = std::min((4800.0 - chrome.width()) / 2400, (2940.0 - chrome.height()) / 1400);
    ASSERT_GT(full, 1.9);
    EXPECT_DOUBLE_EQ(Global_Variables::scrScale, full);
    const QSize laidOut = MainLayout::Compute(full, false, false).window;
    EXPECT_EQ(window()->ContentSize(), laidOut);
    EXPECT_EQ(face->size(), laidOut);
    EXPECT_FALSE(window()->SnapPending());
    EXPECT_TRUE(large.contains(window()->frameGeometry()));
    app->_mViewPlus5_Action();  // kept where it is, not brought back to 1.0
    EXPECT_DOUBLE_EQ(Global_Variables::scrScale, full);
    EXPECT_EQ(window()->ContentSize(), laidOut);
    // A drag still ends at 1.0 at most.
    DragTo(QSize(4000, 2500));
    EXPECT_TRUE(QTest::qWaitFor([this] { return Global_Variables::scrScale == 1.0 && !window()->SnapPending(); }, 5000));
    EXPECT_EQ(window()->ContentSize(), QSize(2400, 1400));
}

TEST_F(ViewSizeTest, IncreaseSizeStopsAtFullSize) {
    Global_Variables::scrScale = 0.9;
    for (const double expected : {0.9 + 0.05, 1.0, 1.0}) {
        app->_mViewPlus5_Action();
        EXPECT_DOUBLE_EQ(Global_Variables::scrScale, expected);
    }
    EXPECT_EQ(face->size(), QSize(2400, 1400));
    app->_mViewMinus5_Action();
    EXPECT_DOUBLE_EQ(Global_Variables::scrScale, 0.95);
}

// A drag that comes back to where it started ends there, at the scale it
// started from, not at the scale of the step before it; a drag that ends
// elsewhere ends at the layout of its last size.
TEST_F(ViewSizeTest, AResizeEndsAtTheSizeDraggedTo) {
    Global_Variables::scrScale = 0.4;
    window()->UpdateLayout();
    QApplication::processEvents();
    const QSize start = window()->size();
    ASSERT_EQ(window()->ContentSize(), QSize(960, 560));
    struct Drag {
        std::vector<QSize> steps;
        QSize content;  // where the drag ends
        double scale;
    };
    const Drag drags[] = {
        {{start + QSize(100, 50), start + QSize(200, 100), start}, QSize(960, 560), 0.4},
        {{start + QSize(100, 50), start + QSize(200, 100), start + QSize(120, 70)}, QSize(1080, 630), 630 / 1400.0},
        {{start + QSize(100, 50), start}, QSize(960, 560), 0.4},
    };
    for (const Drag& d : drags) {
        for (const QSize& step : d.steps) {
            DragTo(step);
            QApplication::processEvents();
        }
        // The window snaps once the drag has paused.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window()->SnapPending(); }, 5000));
        EXPECT_EQ(window()->ContentSize(), d.content) << d.steps.back().width();
        EXPECT_DOUBLE_EQ(Global_Variables::scrScale, d.scale) << d.steps.back().width();
        EXPECT_EQ(face->size(), d.content) << d.steps.back().width();
        // Back to the start for the next drag.
        Global_Variables::scrScale = 0.4;
        window()->UpdateLayout();
        QApplication::processEvents();
    }
}
}  // namespace
