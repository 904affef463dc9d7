// Key faces cut from the keyboard pictures, the pressed look, the key
// presses reaching the face's handlers, and the tool button.
#include <map>

#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include "dispatch/Dispatch.h"
#include "engine/Calculator.h"
#include "face/FaceCanvas.h"
#include "face/KbdKeyMaster.h"
#include "face/KeyboardPictures.h"
#include "face/Resources.h"
#include "face/buToolMaster.h"
#include "face/custLBL.h"
#include "tests/face/FaceFixture.h"
#include "tests/support/ProgramRunner.h"

namespace {
class KeysTest : public FaceTest {};

TEST_F(KeysTest, PictureFollowsThePendingKeyUserModeAndHighlight) {
    struct Case {
        bool hilight;
        std::string lastFn;
        bool user;
        const char* backdrop;
        const char* keyFace;
    };
    const Case cases[] = {
        {false, "42", false, "KxNxN", "KxNxN"}, {false, "43", true, "KxUxN", "KxUxN"},
        {true, "42", false, "KxNxF", "KxNxF"},  {true, "42", true, "KxUxF", "KxUxF"},
        {true, "43", false, "KxNxN", "KxNxG"},  {true, "43", true, "KxUxN", "KxUxG"},
        {true, "42|7", false, "KxNxN", "KxNxN"}, {true, "43|30", true, "KxUxN", "KxUxN"},
        {true, "", false, "KxNxN", "KxNxN"},
    };
    for (const Case& c : cases) {
        Settings_Vars::bHilight = c.hilight;
        Calculator::LastFn = c.lastFn;
        Calculator::bUser = c.user;
        EXPECT_EQ(KeyboardPictures::BackdropName(), QString::fromLatin1(c.backdrop)) << c.lastFn;
        EXPECT_EQ(KeyboardPictures::KeyFaceName(), QString::fromLatin1(c.keyFace)) << c.lastFn;
    }
}

QImage PaintKey(const KbdKeyMaster& key, int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter g(&image);
    key.Paint(g, w, h);
    return image;
}

TEST_F(KeysTest, AKeyShowsItsPartOfTheKeyboardPicture) {
    KbdKeyMaster& zero = *calc->Key(0);
    const QImage face = PaintKey(zero, 185, 140);
    const QImage expected = Resources::PictureAt(QStringLiteral("KxNxN"), QSize(2400, 960)).copy(1460, 1200 - 440, 185, 140);
    EXPECT_EQ(face.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    // At the smallest scale the same part of the keyboard as the backdrop
    // shows it is drawn into a small control.
    Global_Variables::scrScale = 0.25;
    calc->UpdateLayout();
    QTRY_VERIFY(Resources::PendingRasters().isEmpty());  // the keyboard for the new scale is drawn
    EXPECT_EQ(zero.size(), QSize(46, 35));
    const QImage small = PaintKey(zero, 46, 35);
    const QImage under = Resources::PictureAt(QStringLiteral("KxNxN"), calc->kbdNormal()->size()).copy(zero.x(), zero.y() - calc->kbdNormal()->y(), 46, 35);
    EXPECT_EQ(small.convertToFormat(QImage::Format_ARGB32), under.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(KeysTest, APressedKeyIsDarkenedWithRoundedCorners) {
    KbdKeyMaster& key = *calc->Key(20);
    const QImage up = PaintKey(key, 185, 140);
    key.down = true;
    const QImage down = PaintKey(key, 185, 140);
    EXPECT_LT(qGray(down.pixel(92, 100)), qGray(up.pixel(92, 100)));
    EXPECT_EQ(down.pixel(0, 0), up.pixel(0, 0));  // the corner is not covered
}

TEST_F(KeysTest, PressAndReleaseReachTheHandlersWithTheKeyIndex) {
    std::vector<std::string> calls;
    for (int i = 0; i < CalcContainer::kKeys; ++i) {
        calc->Key(i)->onMouseDown = [&calls](int index) {
            calls.push_back("down " + std::to_string(index));
            return true;
        };
        calc->Key(i)->onMouseUp = [&calls](int index) { calls.push_back("up " + std::to_string(index)); };
    }
    calc->show();
    for (int index : {0, 17, 30, 38}) {
        QTest::mousePress(calc->Key(index), Qt::LeftButton);
        QTest::mouseRelease(calc->Key(index), Qt::LeftButton);
    }
    // A second button while one is held is not a second press.
    QTest::mousePress(calc->Key(5), Qt::LeftButton);
    QTest::mousePress(calc->Key(5), Qt::RightButton);
    QTest::mouseRelease(calc->Key(5), Qt::RightButton);
    QTest::mouseRelease(calc->Key(5), Qt::LeftButton);
    calc->hide();
    EXPECT_EQ(calls, (std::vector<std::string>{"down 0", "up 0", "down 17", "up 17", "down 30", "up 30", "down 38",
                                               "up 38", "down 5", "up 5"}));
}

// The face as the grammar's host, worked with the mouse.
class MouseKeysTest : public FaceTest {
protected:
    void SetUp() override {
        FaceTest::SetUp();
        Dispatch::SetHost(calc.get());
        calc->show();
    }
    void TearDown() override {
        calc->hide();
        Dispatch::SetHost(nullptr);
        FaceTest::TearDown();
    }
    void Click(int index) {
        QTest::mousePress(calc->Key(index), Qt::LeftButton);
        QTest::mouseRelease(calc->Key(index), Qt::LeftButton);
    }
};

TEST_F(MouseKeysTest, KeysDriveTheCalculatorAndShowThemselvesPressed) {
    QTest::mousePress(calc->Key(7), Qt::LeftButton);
    EXPECT_TRUE(calc->Key(7)->down);
    QTest::mouseRelease(calc->Key(7), Qt::LeftButton);
    EXPECT_FALSE(calc->Key(7)->down);
    for (int index : {30, 1, 31}) Click(index);  // ENTER 1 +
    EXPECT_DOUBLE_EQ(Calculator::Stk[1].re, 8.0);
    EXPECT_EQ(calc->dspPic(), Rendered(Calculator::dspLine));
    ASSERT_FALSE(platform.sounds.empty());
    EXPECT_EQ(platform.sounds.front().first, "Click");
}

TEST_F(MouseKeysTest, RunStopStartsTheClockAndAKeyStopsTheRun) {
    EnterProgram({"42|21|11", "1", "40", "22|11"});  // LBL A, 1, +, GTO A
    Click(25);  // R/S
    EXPECT_TRUE(Calculator::bPrgRun);
    EXPECT_TRUE(calc->RSTimer()->isActive());
    EXPECT_EQ(calc->dspPic(), Rendered(CalcContainer::kRunning));
    calc->RSTimer_Action();
    calc->RSTimer_Action();
    Click(5);  // any key stops the run at the next tick
    EXPECT_FALSE(Calculator::bPrgRun);
    calc->RSTimer_Action();
    EXPECT_FALSE(calc->RSTimer()->isActive());
    EXPECT_EQ(calc->dspPic(), Rendered(Calculator::dspLine));
}

// Records which widgets paint, and where.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* root) {
        for (QWidget* w : root->findChildren<QWidget*>()) w->installEventFilter(this);
    }
    std::map<QObject*, QRegion> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted[watched] += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST_F(MouseKeysTest, ADigitRepaintsItsKeyAndNotTheKeyboard) {
    Global_Variables::scrScale = 0.3;
    calc->resize(CalcContainer::Scaled(2400), CalcContainer::Scaled(1400));
    calc->UpdateLayout();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calc.get()));
    calc->UpdateDisplay();  // the display colour of the calculator, as at start
    // The keyboard of the new scale is drawn and painted over its stand-in.
    QTRY_VERIFY(Resources::PendingRasters().isEmpty());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    KbdKeyMaster* seven = calc->Key(7);
    PaintRecorder recorder(calc.get());
    Click(7);
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.painted.count(seven));
    for (int i = 0; i < CalcContainer::kKeys; ++i)
        if (i != 7) {
            EXPECT_FALSE(recorder.painted.count(calc->Key(i))) << "key " << i;
        }
    // The key is opaque: nothing below it is painted, and of the top band
    // only the display, for the new line.
    EXPECT_FALSE(recorder.painted.count(calc->kbdNormal()));
    EXPECT_FALSE(recorder.painted.count(calc->backFrame()));
    EXPECT_TRUE(recorder.painted.count(calc->Display()));

    // f lights its labels: now the whole keyboard is painted again.
    recorder.painted.clear();
    Click(33);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.painted[calc->kbdNormal()].boundingRect(), calc->kbdNormal()->rect());

    // RCL switches user mode: the keyboard and every key face change. A
    // digit after it again repaints its own key only.
    recorder.painted.clear();
    Click(36);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Calculator::bUser);
    for (int i = 0; i < CalcContainer::kKeys; ++i) EXPECT_TRUE(recorder.painted.count(calc->Key(i))) << "key " << i;
    recorder.painted.clear();
    Click(7);
    QCoreApplication::processEvents();
    for (int i = 0; i < CalcContainer::kKeys; ++i)
        EXPECT_EQ(recorder.painted.count(calc->Key(i)) == 1, i == 7) << "key " << i;
    EXPECT_FALSE(recorder.painted.count(calc->kbdNormal()));
}

// While g is pending the backdrop stays plain and the keys show the g face:
// every key, and every pixel of the backdrop between them, as if each were
// cut from its own whole keyboard.
TEST_F(MouseKeysTest, WithGPendingKeysShowTheGFaceOverThePlainBackdrop) {
    for (double scale : {0.3, 0.55}) {
        Global_Variables::scrScale = scale;
        calc->resize(CalcContainer::Scaled(2400), CalcContainer::Scaled(1400));
        calc->UpdateLayout();
        const QSize size = calc->kbdNormal()->size();
        const QImage plain = Resources::PictureAt(QStringLiteral("KxNxN"), size).copy();
        const QImage lit = Resources::PictureAt(QStringLiteral("KxNxG"), size).copy();
        Click(34);
        ASSERT_EQ(KeyboardPictures::KeyFaceName(), QStringLiteral("KxNxG"));
        const QImage shown = KeyboardPictures::Shown(size, 1).convertToFormat(plain.format());
        QRegion keys;
        for (int i = 0; i < CalcContainer::kKeys; ++i) {
            const KbdKeyMaster& key = *calc->Key(i);
            const QRect r(key.onKeyboard, key.size());
            keys += r;
            EXPECT_EQ(shown.copy(r), lit.copy(r)) << "key " << i << " at " << scale;
            EXPECT_EQ(PaintKey(key, r.width(), r.height()).convertToFormat(plain.format()), lit.copy(r)) << i;
        }
        int differing = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                differing += !keys.contains(QPoint(x, y)) && shown.pixel(x, y) != plain.pixel(x, y);
        EXPECT_EQ(differing, 0) << scale;
        Click(34);  // g again: nothing pending
    }
}

// A new scale while g is pending draws the keyboard with the g faces ahead,
// on the pictures' threads, as it does the plain one; the keyboard is
// painted again once it is there.
TEST_F(MouseKeysTest, WithGPendingANewScaleDrawsTheGKeyboardAhead) {
    calc->UpdateLayout();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calc.get()));
    Click(34);
    ASSERT_EQ(KeyboardPictures::KeyFaceName(), QStringLiteral("KxNxG"));
    calc->repaint();
    for (double scale : {0.35, 0.45}) {
        Global_Variables::scrScale = scale;
        calc->resize(CalcContainer::Scaled(2400), CalcContainer::Scaled(1400));
        calc->UpdateLayout();
        const QString inlaid = Resources::InlaidName(QStringLiteral("KxNxN"), QStringLiteral("KxNxG"));
        EXPECT_EQ(Resources::PendingRasters(), QStringList{inlaid}) << scale;
        const QSize size = calc->kbdNormal()->size();
        QTRY_VERIFY(Resources::PendingRasters().isEmpty());
        QTRY_COMPARE(KeyboardPictures::Shown(size, 1).size(), size);
        QRegion keys;
        for (int i = 0; i < CalcContainer::kKeys; ++i) keys += QRect(calc->Key(i)->onKeyboard, calc->Key(i)->size());
        const QImage shown = KeyboardPictures::Shown(size, 1).copy();
        Resources::ReleaseRaster(inlaid);
        EXPECT_EQ(shown, Resources::InlaidAt(QStringLiteral("KxNxN"), QStringLiteral("KxNxG"), keys, size)) << scale;
    }
    Click(34);
}

TEST_F(MouseKeysTest, OnlyTheKeyboardsShownAreKept) {
    calc->UpdateLayout();
    QCoreApplication::processEvents();
    auto keyboards = [] {
        QStringList held = Resources::HeldRasters().filter(QStringLiteral("Kx"));
        held.sort();
        return held;
    };
    calc->RedrawKeyboard();
    calc->kbdNormal()->repaint();
    EXPECT_EQ(keyboards(), QStringList{QStringLiteral("KxNxN")});
    Click(34);  // g: the keys light the g labels over the plain keyboard, in one picture
    calc->repaint();
    EXPECT_EQ(keyboards(), QStringList{QStringLiteral("KxNxN+KxNxG")});
    Click(33);  // f instead of g
    calc->repaint();
    EXPECT_EQ(keyboards(), QStringList{QStringLiteral("KxNxF")});
    Click(33);  // f again: nothing pending
    calc->repaint();
    EXPECT_EQ(keyboards(), QStringList{QStringLiteral("KxNxN")});
}

// Shows an application-modal window and closes it again, as a dialog does
// that opens while the mouse button is still down; the release that the
// user makes meanwhile never reaches the key.
void OpenAndCloseAModalWindow() {
    QWidget modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    QCoreApplication::processEvents();
    modal.hide();
}

class ModalWindowHost : public ApplicationHost {
public:
    void ShowSettingsWindow() override {
        ++shown;
        OpenAndCloseAModalWindow();
    }
    int shown = 0;
};

class ModalMessagePlatform : public RecordingPlatform {
public:
    void ShowMessage(const std::string& text) override {
        RecordingPlatform::ShowMessage(text);
        OpenAndCloseAModalWindow();
    }
};

TEST_F(MouseKeysTest, AWindowOpenedByAKeyDoesNotSwallowTheNextClick) {
    ModalWindowHost app;
    Dispatch::SetAppHost(&app);
    Click(34);                                      // g
    QTest::mousePress(calc->Key(32), Qt::LeftButton);  // ON: the settings window
    EXPECT_EQ(app.shown, 1);
    EXPECT_FALSE(calc->Key(32)->down);
    Click(32);  // ON switches the calculator off at once
    EXPECT_TRUE(Global_Variables::bOFF);
    Dispatch::SetAppHost(nullptr);
}

TEST_F(MouseKeysTest, TheDisplayIsRestoredAfterTheMessageOfDimIndirect) {
    ModalMessagePlatform messages;
    Global_Variables::objPlatform = &messages;
    Click(33);  // f
    Click(20);  // SIN: DIM
    EXPECT_EQ(calc->lblSequence()->text(), QStringLiteral("DIM _"));
    QTest::mousePress(calc->Key(21), Qt::LeftButton);  // (i): a message
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(calc->lblSequence()->text(), QString());  // the release has run
    EXPECT_EQ(calc->dspPic(), Rendered(Calculator::dspLine));
    Click(5);
    EXPECT_NE(Calculator::dspLine.str().find('5'), std::string::npos);  // the next key works
    Global_Variables::objPlatform = &platform;
}

class ToolButtonTest : public FaceTest {
protected:
    void SetUp() override {
        FaceTest::SetUp();
        button.pNormal = Resources::buBlack();
        button.pSelected = Resources::buGreen();
        button.TitleNormal = QStringLiteral("Trace");
        button.TitleSelected = QStringLiteral("Trace");
        button.frameColor = QColor(150, 150, 150);
    }
    QImage Paint(int W, int H) {
        QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter g(&image);
        button.buCanvas_Paint(g, W, H);
        return image;
    }
    int ClickUps() const {
        int n = 0;
        for (const auto& s : platform.sounds) n += s.first == "ClickUp";
        return n;
    }
    buToolMaster button;
};

TEST_F(ToolButtonTest, CapsAreDrawnInThreeSlices) {
    const QImage pic = Paint(50, 30);
    // Left end, stretched middle (10..40) and right end (40..50), 30 high.
    EXPECT_EQ(pic.pixel(25, 3), pic.pixel(20, 3));
    EXPECT_NE(pic.pixel(25, 15), QColor(150, 150, 150).rgb());
    button.bSelect = true;
    EXPECT_NE(Paint(50, 30).pixel(25, 20), pic.pixel(25, 20));  // the green cap
}

TEST_F(ToolButtonTest, PressedOverlayOnlyWhileEnabled) {
    const QImage up = Paint(50, 30);
    button.down = true;
    const QImage down = Paint(50, 30);
    EXPECT_LT(qGray(down.pixel(25, 25)), qGray(up.pixel(25, 25)));
    button.setEnabled(false);
    EXPECT_EQ(Paint(50, 30), up);
}

TEST_F(ToolButtonTest, LeavingReleasesSilentlyAndTheReleaseClicksOnce) {
    button.down = true;
    button.MouseExit();
    EXPECT_FALSE(button.down);
    EXPECT_EQ(ClickUps(), 0);
    button.MouseUp();
    EXPECT_EQ(ClickUps(), 1);
    EXPECT_FALSE(button.down);
}

TEST_F(ToolButtonTest, TheCanvasCoversTheButtonAndForwardsThePress) {
    button.resize(80, 40);
    int presses = 0;
    button.onMouseDown = [&] {
        ++presses;
        button.down = true;
        return true;
    };
    button.show();
    EXPECT_EQ(button.buCanvas()->size(), QSize(80, 40));
    QTest::mousePress(button.buCanvas(), Qt::LeftButton);
    QTest::mouseRelease(button.buCanvas(), Qt::LeftButton);
    button.hide();
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(button.down);
    EXPECT_EQ(ClickUps(), 1);
}
}  // namespace
