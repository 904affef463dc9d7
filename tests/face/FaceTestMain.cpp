// One QApplication for the whole face test executable (offscreen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSoundEffect>

namespace {
// Qt loads a sound on a thread of its own; leaving while a load is under
// way leaks what that thread holds, so let the loads finish first.
void LetSoundLoadsFinish() {
    QElapsedTimer timer;
    timer.start();
    // The sounds the tests opened belong to the application object.
    const auto sounds = QCoreApplication::instance()->findChildren<QSoundEffect*>();
    if (sounds.isEmpty()) return;
    for (QSoundEffect* s : sounds) {
        while (s->status() == QSoundEffect::Loading && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // The loader then releases its requests through deferred deletes.
    timer.restart();
    while (timer.elapsed() < 300) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    LetSoundLoadsFinish();
    return result;
}
