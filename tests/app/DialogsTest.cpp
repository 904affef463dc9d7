/*
 * Drives the save dialog, the About window and the message boxes through their real widgets. The
 * hooks that would wait for a user or start another program (file chooser, link opener, box
 * runner) are replaced, and the tests check what reaches them. Closing a dialog destroys it only
 * once events are processed, so the tests run the event queue before they look for the instance.
 * The hooks are static and outlive a test, so each one replaced has to be put back.
 */
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include "app/App.h"
#include "app/File_Actions.h"
#include "app/QtPlatform.h"
#include "app/WAbout.h"
#include "app/WFileData.h"
#include "engine/Settings_Vars.h"
#include "tests/app/AppFixture.h"

namespace {
class DialogsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        File_Actions::chooseSaveFile = [this](const FileType&, const QString&) {
            ++saves;
            return path("Out.qx9");
        };
    }
    void TearDown() override {
        // A test that stopped at a failed ASSERT may leave its dialog open. It is deleted here so
        // that the next Show builds a new one with its boxes in their first state.
        if (WFileData* d = WFileData::Instance()) delete d;
        // The hook from SetUp captures this fixture, which is about to be destroyed, so it must
        // not stay installed.
        File_Actions::chooseSaveFile = [](const FileType&, const QString&) { return QString(); };
        AppTest::TearDown();
    }
    int saves = 0;
};

TEST_F(DialogsTest, SaveDialogNeedsOneGroup) {
    WFileData* d = WFileData::Show();
    for (QCheckBox* b : {d->cbStk, d->cbRegs, d->cbMtx, d->cbPrgm, d->cbPref}) {
        EXPECT_TRUE(b->isChecked());
        b->setChecked(false);
    }
    d->buOk_Action();
    EXPECT_EQ(platform.messages, (std::vector<std::string>{"At least One data type should be selected"}));
    EXPECT_EQ(saves, 0);
    // A refused save leaves the same dialog open, so the user can tick a box and try again, as the
    // next lines do.
    EXPECT_EQ(WFileData::Instance(), d);
    d->cbMtx->setChecked(true);
    d->buOk_Action();
    EXPECT_EQ(saves, 1);
    const QJsonObject o = QJsonDocument::fromJson(readFile("Out.qx9")).object();
    // QJsonObject lists its keys in sorted order, so this does not depend on the order of writing.
    // None of the four unticked groups may leave a key in the file.
    EXPECT_EQ(o.keys(), (QStringList{"ID", "LOGIC", "TYPE"}));
    QApplication::processEvents();
    EXPECT_EQ(WFileData::Instance(), nullptr);
}

TEST_F(DialogsTest, FileSaveTicksEveryBoxOfANewDialog) {
    WFileData* d = WFileData::Show();
    // Unticks a box and then leaves with Escape, which must not save. The choice has to die with
    // this dialog: the one opened from the menu action below starts with all five ticked.
    d->cbStk->setChecked(false);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(d, &escape);
    QApplication::processEvents();
    EXPECT_EQ(saves, 0);
    ASSERT_EQ(WFileData::Instance(), nullptr);
    App app;
    app._mFileSave_Action();
    d = WFileData::Instance();
    ASSERT_NE(d, nullptr);
    for (QCheckBox* b : {d->cbStk, d->cbRegs, d->cbMtx, d->cbPrgm, d->cbPref}) EXPECT_TRUE(b->isChecked());
    EXPECT_TRUE(d->buOk->isDefault());
    d->close();
    QApplication::processEvents();
}

// The font sizes are in the windows' own units (pixels): in points the
// captions outgrow the fixed-size dialogs and are cut off.
TEST_F(DialogsTest, CaptionsFitTheirControls) {
    auto fits = [](const QWidget* w, const QString& text, int room) {
        return QFontMetrics(w->font()).horizontalAdvance(text) <= room;
    };
    WFileData* d = WFileData::Show();
    const QLabel* title = d->findChild<QLabel*>("lblTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(fits(title, title->text(), title->width()));
    // A check box is measured by its size hint, not by its text alone, because the indicator and
    // the gap beside it need room too.
    for (QCheckBox* b : {d->cbStk, d->cbRegs, d->cbMtx, d->cbPrgm, d->cbPref})
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
    d->close();
    WAbout* w = WAbout::Show();
    EXPECT_TRUE(fits(w->lbTitle, w->lbTitle->text(), w->lbTitle->width()));
    EXPECT_TRUE(fits(w->urlHome2, w->urlHome2->text(), w->urlHome2->width()));
    EXPECT_TRUE(fits(w->MailSupport, w->MailSupport->text(), w->MailSupport->width()));
    EXPECT_TRUE(fits(w->buClose, w->buClose->text(), w->buClose->width()));
    w->buClose->click();
    QApplication::processEvents();
}

TEST_F(DialogsTest, AboutTitleAndLinks) {
    QApplication::setApplicationVersion(QStringLiteral("3.1.1"));
    std::vector<QUrl> opened;
    WAbout::openUrl = [&](const QUrl& u) { opened.push_back(u); };
    // With click sounds off, pressing the links must stay silent, which the empty sound list below
    // confirms.
    Settings_Vars::bClickSnd = false;
    WAbout* w = WAbout::Show();
    QPointer<WAbout> gone = w;
    EXPECT_EQ(w->lbTitle->text(), "Norvik-QX9 v3.1.1");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The release lies far outside either label, yet each press and release pair must open its
    // link exactly once, hence the count of two.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(500, 500), QPointF(500, 500), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w->MailSupport, &press);
    QApplication::sendEvent(w->MailSupport, &release);
    QApplication::sendEvent(w->urlHome2, &press);
    QApplication::sendEvent(w->urlHome2, &release);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].scheme(), "mailto");
    EXPECT_EQ(opened[1].toString().toStdString(), Global_Variables::appWebPage);
    EXPECT_TRUE(platform.sounds.empty());
    w->buClose->click();
    QApplication::processEvents();
    EXPECT_TRUE(gone.isNull());
    // The hook above holds a reference to the local vector, which ends with this test.
    WAbout::openUrl = [](const QUrl&) {};
}

// A second start's box has no window of ours to open in front of: it stays
// on top of the other programs' windows, where the user sees it, until it
// is answered; in front of our own window it needs no such thing.
TEST_F(DialogsTest, AMessageWithNoWindowOfOursInFrontStaysOnTop) {
    std::vector<std::pair<QString, bool>> shown;
    // Records the box as it is about to run and returns without exec(), so no modal loop blocks
    // the test. The flag is read here because this is where the box is at hand.
    QtPlatform::runBox = [&](QMessageBox& box) {
        shown.emplace_back(box.text(), box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    };
    QtPlatform qt;
    // The first two messages only prove something if no window of this process is active. The
    // third is shown after one has become active, and expects the flag to be off.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    qt.ShowMessage(App::kAlreadyRunning);
    qt.ShowStopMessage("Error");
    QWidget front;
    front.show();
    front.activateWindow();
    // Activation comes from the window system some time after the request, so the test has to wait
    // for it before showing the third message.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    qt.ShowMessage("Key not allowed ");
    QtPlatform::runBox = [](QMessageBox& box) { box.exec(); };
    const std::vector<std::pair<QString, bool>> expected = {
        {App::kAlreadyRunning, true}, {"Error", true}, {"Key not allowed ", false}};
    EXPECT_EQ(shown, expected);
}

// It has no title bar: the keyboard must close it as "Close" does.
TEST_F(DialogsTest, AboutClosesFromTheKeyboard) {
    const std::vector<std::vector<Qt::Key>> ways = {{Qt::Key_Escape}, {Qt::Key_Return}, {Qt::Key_Tab, Qt::Key_Space}};
    for (const auto& keys : ways) {
        QPointer<WAbout> w = WAbout::Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.data()));
        for (const Qt::Key k : keys) {
            // Asked again before each key, because Tab moves the focus: the Space after it must go
            // to the newly focused widget. Without any focus the window itself gets the key.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : w.data(), k);
        }
        // Carries out a pending deleteLater now, without an event loop, so that the QPointer shows
        // whether the key closed the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << keys.size() << " " << keys.front();
        // After a failed way the window is removed by hand, so that the next way starts with a new
        // one.
        if (w) delete w.data();
    }
}
}  // namespace
