// A face at rest paints nothing: no paint may schedule another one, and no
// timer runs while nothing runs or blinks.
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "face/FaceCanvas.h"
#include "face/KbdKeyMaster.h"
#include "tests/face/FaceFixture.h"

namespace {
// Counts the paint events of a widget and all its children.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* root) {
        root->installEventFilter(this);
        for (QWidget* w : root->findChildren<QWidget*>()) w->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

void RunEventLoop(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class IdleTest : public FaceTest {};

TEST_F(IdleTest, AShownFaceStopsPaintingOnceDrawn) {
    for (double scale : {0.25, 0.3, 0.5, 1.0}) {
        Global_Variables::scrScale = scale;
        calc->resize(CalcContainer::Scaled(2400), CalcContainer::Scaled(1400));
        calc->UpdateLayout();
        calc->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(calc.get()));
        calc->UpdateDisplay();
        calc->RedrawKeyboard();
        RunEventLoop(100);  // the first frame settles

        // A paint that schedules another shows within a frame or two, and a
        // repaint by a timer needs a running timer, which is checked below:
        // a quarter of a second at rest catches both.
        PaintCounter counter(calc.get());
        RunEventLoop(250);
        EXPECT_EQ(counter.count, 0) << "scale " << scale;
        for (QTimer* t : {calc->RSTimer(), calc->PSETimer(), calc->OverFlowTimer()})
            EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
        calc->hide();
    }
}
}  // namespace
