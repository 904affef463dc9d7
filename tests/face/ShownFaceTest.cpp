// What the face shows on screen after key presses, compared pixel for pixel
// with a full redraw of the face at the same size: the keys that are not
// drawn again must still show the keyboard picture of the state, the
// pressed flag and the annunciators.
#include <QScreen>
#include <QTest>

#include "dispatch/Dispatch.h"
#include "engine/Calculator.h"
#include "face/KbdKeyMaster.h"
#include "face/Resources.h"
#include "face/custLBL.h"
#include "tests/face/FaceFixture.h"
#include "tests/support/ProgramRunner.h"

namespace {
// Key indexes on the face.
constexpr int kZero = 0, kFive = 5, kSqrt = 11, kChs = 16, kF = 33, kG = 34, kRcl = 36;

// A stop message that opens a modal window and closes it again, as the
// message box does while the user reads it and clicks its button.
class ModalStopPlatform : public RecordingPlatform {
public:
    void ShowStopMessage(const std::string& text) override {
        RecordingPlatform::ShowStopMessage(text);
        QWidget modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        modal.hide();
    }
};

class ShownFaceTest : public FaceTest {
protected:
    void SetUp() override {
        FaceTest::SetUp();
        Global_Variables::objPlatform = &boxes;
        Dispatch::SetHost(calc.get());
        Global_Variables::scrScale = 0.3;
        calc->resize(CalcContainer::Scaled(2400), CalcContainer::Scaled(1400));
        calc->UpdateLayout();
        calc->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(calc.get()));
        calc->UpdateDisplay();
        Settle();
    }
    void TearDown() override {
        calc->hide();
        Dispatch::SetHost(nullptr);
        Global_Variables::objPlatform = &platform;
        FaceTest::TearDown();
    }
    // Every repaint asked for is done and no picture is still being drawn.
    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        QTRY_VERIFY(Resources::PendingRasters().isEmpty());
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    void Type(int index) {
        Dispatch::kbdDown(index);
        Dispatch::kbdUp(index);
        Settle();
    }
    void Click(int index) {
        QTest::mousePress(calc->Key(index), Qt::LeftButton);
        QTest::mouseRelease(calc->Key(index), Qt::LeftButton);
        Settle();
    }
    // The pixels on screen.
    QImage Shown() const {
        return calc->screen()->grabWindow(calc->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // A full redraw of the calculator as it stands: a new face of the same
    // size, refreshed and drawn whole.
    static QImage Redrawn() {
        CalcContainer fresh;
        fresh.resize(CalcContainer::Scaled(2400), CalcContainer::Scaled(1400));
        fresh.UpdateLayout();
        fresh.UpdateDisplay();
        Settle();
        return fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The keys whose faces on screen differ from a full redraw, and whether
    // the rest of the face (backdrop, band, annunciators, display) does.
    std::string StaleParts() const {
        const QImage shown = Shown(), full = Redrawn();
        if (shown.size() != full.size()) return "size";
        std::string stale;
        QRegion keys;
        for (int i = 0; i < CalcContainer::kKeys; ++i) {
            const QRect r = calc->Key(i)->geometry();
            keys += r;
            if (shown.copy(r) != full.copy(r)) stale += "key " + std::to_string(i) + "; ";
        }
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                if (!keys.contains(QPoint(x, y)) && shown.pixel(x, y) != full.pixel(x, y))
                    return stale + "rest at " + std::to_string(x) + "," + std::to_string(y);
        return stale;
    }
    ModalStopPlatform boxes;
};

TEST_F(ShownFaceTest, KeyFacesFollowUserModeAndThePrefix) {
    Settings_Vars::bHilight = true;
    struct Step {
        int key;
        const char* what;
    };
    for (const Step& s : {Step{kF, "f"}, Step{kRcl, "f RCL: user mode on"}, Step{kFive, "a digit in user mode"},
                          Step{kG, "g in user mode"}, Step{kG, "g again"}, Step{kF, "f in user mode"},
                          Step{kRcl, "f RCL: user mode off"}, Step{kG, "g"}, Step{kF, "f in place of g"},
                          Step{kF, "f again"}}) {
        Type(s.key);
        EXPECT_EQ(StaleParts(), "") << s.what;
    }
    EXPECT_FALSE(Calculator::bUser);
    // The same with the mouse.
    for (const Step& s : {Step{kF, "f"}, Step{kRcl, "f RCL"}, Step{kFive, "5"}, Step{kF, "f"}, Step{kRcl, "f RCL"}}) {
        Click(s.key);
        EXPECT_EQ(StaleParts(), "") << "clicked " << s.what;
    }
}

TEST_F(ShownFaceTest, AfterAnErrorBoxTheKeyIsReleasedAndTheAnnunciatorsFollow) {
    Settings_Vars::bHilight = true;
    Type(kG);
    Type(kZero);  // x̄ without data: a stop message
    ASSERT_EQ(boxes.stopMessages.size(), 1u);
    EXPECT_EQ(StaleParts(), "") << "typed g 0";
    EXPECT_TRUE(calc->lblG()->isHidden());
    Type(kFive);
    EXPECT_EQ(StaleParts(), "") << "typed 5 after the box";

    Click(kG);
    Click(kZero);
    ASSERT_EQ(boxes.stopMessages.size(), 2u);
    EXPECT_FALSE(calc->Key(kZero)->down);
    EXPECT_EQ(StaleParts(), "") << "clicked g 0";
    Click(kFive);
    EXPECT_EQ(StaleParts(), "") << "clicked 5 after the box";
}

// A run that stops on an error shows the message when it ends; the next key
// then does its own work only.
TEST_F(ShownFaceTest, AnErrorThatEndsARunIsShownWhenTheRunEnds) {
    for (bool fast : {false, true}) {
        boxes.stopMessages.clear();
        Settings_Vars::bFast = fast;
        Settings_Vars::bSpeak = true;
        Global_Variables::bPrint = true;
        EnterProgram({"42|21|11", "1", "16", "11", "43|32"});  // LBL A 1 CHS √x RTN
        Type(kF);
        Type(kSqrt);  // f A
        ASSERT_TRUE(Calculator::bPrgRun);
        for (int tick = 0; tick < 10 && calc->RSTimer()->isActive(); ++tick) calc->RSTimer_Action();
        EXPECT_FALSE(calc->RSTimer()->isActive()) << fast;
        ASSERT_EQ(boxes.stopMessages.size(), 1u) << fast;
        const std::string text = "ERROR: [√x] function.\n√ of a Negative Number";
        EXPECT_EQ(boxes.stopMessages[0], text);
        EXPECT_FALSE(Global_Variables::bError);
        // Taped and spoken with it, as at a key release.
        ASSERT_GE(tape.rows.size(), 2u);
        EXPECT_EQ(tape.rows[tape.rows.size() - 2], (std::pair<std::string, std::string>{"ERROR: [√x] function.", ""}));
        EXPECT_EQ(tape.rows.back(), (std::pair<std::string, std::string>{"√ of a Negative Number", ""}));
        ASSERT_GE(boxes.calls.size(), 2u);
        EXPECT_EQ(boxes.calls[boxes.calls.size() - 2], "speak:" + text);
        EXPECT_EQ(boxes.calls.back(), "stop:" + text);
        Settle();
        EXPECT_EQ(StaleParts(), "") << "after the run's box " << fast;
        Type(kFive);
        EXPECT_EQ(boxes.stopMessages.size(), 1u) << fast;
        EXPECT_DOUBLE_EQ(Calculator::Stk[1].re, 5.0) << fast;
        EXPECT_DOUBLE_EQ(Calculator::Stk[2].re, -1.0) << fast;
        Type(kChs);
    }
}
}  // namespace
