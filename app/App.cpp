#include "app/App.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QSessionManager>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "io/DataFiles.h"
#include "app/File_Actions.h"
#include "io/KeyInput.h"
#include "app/MainMenuBar.h"
#include "app/MainWindow.h"
#include "app/MemoryFile.h"
#include "app/MenuCommands.h"
#include "app/QtPlatform.h"
#include "app/SettingsFile.h"
#include "app/WAbout.h"
#include "app/WFileData.h"
#include "dispatch/Dispatch.h"
#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "engine/StopRequest.h"
#include "face/FaceColours.h"

namespace {
App* theApp = nullptr;
// How soon a command or a quit that waits for a search to end looks again:
// a search asked to stop ends within one step of its function, and no
// retry may spin a core while something keeps it from ending.
constexpr int kRetryMs = 10;

class AppHost : public ApplicationHost {
public:
    explicit AppHost(App& app) : app_(app) {}
    void SetMenusVisible(bool visible) override { app_.menuBar()->SetMenusVisible(visible); }
    void QuitApplication() override { app_.RequestQuit(); }
    void OpenWebPage(const std::string& url) override { QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); }
    void ShowSettingsWindow() override { app_.panels.showSettings(); }

private:
    App& app_;
};
}  // namespace

App::App() : platform_(std::make_unique<QtPlatform>()), host_(std::make_unique<AppHost>(*this)) {
    theApp = this;
    platform = platform_.get();
    menuBar_ = new MainMenuBar();
    window_ = new MainWindow(menuBar_);
    window_->quit = [this] { RequestQuit(); };
    endProcess = [](int code) {
        std::fflush(stderr);
        ::_exit(code);
    };
    bindHandlers();
}

App::~App() {
    Dispatch::SetAppHost(nullptr);
    KeyInput::pressKey = [](int) {};
    KeyInput::releaseKey = [](int) {};
    MenuActions::digits = [](std::int64_t) {};
    MenuActions::decimals = [](std::int64_t) {};
    if (Global_Variables::objPlatform == platform) Global_Variables::objPlatform = Platform::DefaultPlatform();
    delete window_;
    if (theApp == this) theApp = nullptr;
}

App* App::Instance() { return theApp; }

void App::bindHandlers() {
    const std::pair<const char*, bool (App::*)()> handlers[] = {
        {"mViewSmall", &App::_mViewSmall_Action},       {"mViewMedium", &App::_mViewMedium_Action},
        {"mViewLarge", &App::_mViewLarge_Action},       {"mViewFull", &App::_mViewFull_Action},
        {"mViewMinus5", &App::_mViewMinus5_Action},     {"mViewPlus5", &App::_mViewPlus5_Action},
        {"mEditPaste", &App::_mEditPaste_Action},       {"mViewTape", &App::_mViewTape_Action},
        {"mEditCopy", &App::_mEditCopy_Action},         {"mEditReset", &App::_mEditReset_Action},
        {"mFileSettings", &App::_mFileSettings_Action}, {"mViewMem", &App::_mViewMem_Action},
        {"mFileAbout", &App::_mFileAbout_Action},       {"mFileSave", &App::_mFileSave_Action},
        {"mFileLoad", &App::_mFileLoad_Action},         {"mFormatAll", &App::_mFormatAll_Action},
        {"mFormatENG", &App::_mFormatENG_Action},       {"mFormatFix", &App::_mFormatFix_Action},
        {"mFormatSCI", &App::_mFormatSCI_Action},
    };
    for (const auto& [name, handler] : handlers) {
        QAction* a = menuBar_->item(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
    }
    connect(menuBar_->item(QStringLiteral("mFileQuit")), &QAction::triggered, this, [this] { RequestQuit(); });
    MenuActions::digits = [](std::int64_t n) { MenuCommands::SetDigits(n); };
    MenuActions::decimals = [](std::int64_t n) { MenuCommands::SetDecimals(n); };
}

void App::readStoredFile(const QString& fileName, DataFiles::ReadOutcome (*read)(QString* fault),
                         const QString& consequence, bool& blocked) {
    QString fault;
    if (read(&fault) != DataFiles::ReadOutcome::Damaged) return;
    const QString kept = DataFiles::KeepAside(DataFiles::Path(fileName));
    blocked = kept.isEmpty();
    Global_Variables::objPlatform->ShowMessage(
        DataFiles::DamagedText(fileName, fault, kept, consequence).toStdString());
}

bool App::Event_Open(const QString& appDataRoot) {
    // A quit asked for during the start-up (a signal while one of its
    // boxes waits) is carried out once the files have been read.
    opening_ = true;
    struct Opened {
        App& app;
        ~Opened() {
            app.opening_ = false;
            if (app.quitting_) QMetaObject::invokeMethod(&app, &App::finishWhenIdle, Qt::QueuedConnection);
        }
    } opened{*this};
    QApplication::setQuitOnLastWindowClosed(true);
    Global_Variables::objPlatform = platform;
    const QString folder = DataFiles::MakeAppFolder(appDataRoot);
    if (!folder.isEmpty() && lock_.Take(QFile::encodeName(folder).toStdString()) == InstanceLock::Outcome::Busy) {
        platform->ShowMessage(kAlreadyRunning);
        return false;
    }
    started_ = true;
    Dispatch::SetAppHost(host_.get());
    KeyInput::pressKey = [](int k) { Dispatch::kbdDown(k); };
    KeyInput::releaseKey = [](int k) { Dispatch::kbdUp(k); };
    MenuCommands::clearTape = [this] {
        openPanels();  // else the tape file, read later, would bring the rows back
        panels.clearTape();
    };

    Global_Variables::AppFolder = folder.toStdString();
    if (folder.isEmpty())
        Event_UnhandledException(QStringLiteral("No data folder"),
                                 QStringLiteral("The folder for the settings and the memory can't be created; "
                                                "nothing will be kept when the calculator quits."));
    if (lock_.Held())
        DataFiles::RemoveStaleTemporaries(
            {SettingsFile::kFileName, MemoryFile::kFileName, QStringLiteral("PaperData.txt")});
#ifndef QT_NO_SESSIONMANAGER
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { CommitData(); });
#endif

    face_ = panels.face();

    Settings_Vars::InitSettings();
    Calculator::InitMemory();
    if (!folder.isEmpty()) {
        readStoredFile(SettingsFile::kFileName, SettingsFile::Read,
                       QStringLiteral("the factory settings are in force."), settingsBlocked_);
        readStoredFile(MemoryFile::kFileName, MemoryFile::Read,
                       QStringLiteral("the calculator starts with a blank memory."), memoryBlocked_);
    }
    panels.updateKeyTooltips();
    Global_Variables::colorDsp = FaceColours::DisplayColour(Settings_Vars::iDspBrth);
    Global_Variables::colorBkgnd = 0x464646;
    Global_Variables::colorFrm = 0x969696;
    Calculator::DisplayX();
    Global_Variables::objCalc->DspNumber(Calculator::dspLine);
    Global_Variables::objCalc->UpdateDisplay();

    // The tape and the memory view cost a good part of the start-up: a
    // hidden tape waits until the face is on the screen, a hidden memory
    // view until it is first shown.
    window_->SetPanels(face_, nullptr, nullptr);
    const bool panelShown = Global_Variables::bWinTape || Global_Variables::bWinMem;
    if (panelShown) openPanels();
    if (Global_Variables::bWinMem) openMemoryView();
    window_->show();
    window_->Event_EnableMenuItems();
    if (!panelShown) QCoreApplication::instance()->installEventFilter(this);
    return true;
}

void App::openPanels() {
    if (panelsOpen_ || !started_) return;
    panelsOpen_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    window_->SetPanels(face_, panels.tape(), nullptr);
    panels.opened();
    Global_Variables::bPrint = Settings_Vars::bTrace && Global_Variables::bWinTape;
}

void App::openMemoryView() {
    if (memoryOpen_ || !started_) return;
    memoryOpen_ = true;
    window_->SetPanels(face_, nullptr, panels.memory());
    panels.memoryOpened();
}

bool App::eventFilter(QObject* watched, QEvent* event) {
    // The first paint in the main window; queued, so that its frame reaches
    // the screen first.
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_) {
        QCoreApplication::instance()->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &App::openPanels, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

bool App::Event_CancelClose() {
    const bool folder = !Global_Variables::AppFolder.empty();
    const auto save = [folder](bool (*write)(QString*), const std::string& failed) {
        QString fault;
        if (!folder) {
            Global_Variables::objPlatform->ShowMessage(failed);
        } else if (!write(&fault)) {
            Global_Variables::objPlatform->ShowMessage(DataFiles::SaveFailedText(failed, fault));
        }
    };
    if (!settingsBlocked_) save(SettingsFile::Write, "Error Saving 'Settings'");
    if (!memoryBlocked_) save(MemoryFile::Write, "Error Saving 'Memory'");
    return false;
}

bool App::Event_UnhandledException(const QString& reason, const QString& message) {
    Global_Variables::objPlatform->ShowMessage((reason + QStringLiteral("\r\r") + message).toStdString());
    return true;
}

void App::CommitData() {
    // Not before the files are read: that would write a blank memory.
    if (started_ && !opening_ && !finished_) Event_CancelClose();
}

void App::RequestQuit() {
    if (quitting_) return;
    quitting_ = true;
    // Nobody is there to answer the error of the run or search that the
    // quit interrupts.
    platform_->SetQuitting();
    // A run that never ends would keep the process spinning after the
    // window has gone: the run and any search end first.
    Calculator::bPrgRun = false;
    Calculator::RequestStop();
    if (!opening_) panels.stopRun();  // the face may not exist yet
    finishWhenIdle();
}

void App::SignalQuit() {
    if (bySignal_) {
        // Something still holds the quit: end now. Files written in the
        // middle of a search would hold its values, not the user's.
        if (!finished_ && !opening_ && !Calculator::SearchActive()) FinishQuit();
        lock_.Release();
        endProcess(finished_ ? 0 : 1);
        return;
    }
    bySignal_ = true;
    platform_->ReportOnStderr();
    if (!opening_) closeNestedLoops();
    RequestQuit();
}

void App::finishWhenIdle() {
    // Before the files are read, writing them would lose them. A box of the
    // start-up that waits for an answer is closed; the start-up then
    // finishes the quit.
    if (opening_) {
        QCoreApplication::exit(0);
        return;
    }
    // Asked from inside a search's pass of the event loop: the files wait
    // until the search has put the caller's state back. A box or a chooser
    // opened during the search runs its own loop above the search, which
    // cannot unwind until that loop returns.
    if (Calculator::SearchActive()) {
        closeNestedLoops();
        QTimer::singleShot(kRetryMs, this, &App::finishWhenIdle);
        return;
    }
    FinishQuit();
}

void App::closeNestedLoops() {
    // Bounded: a window that refuses to close must not hold the quit here.
    for (int i = 0; i < 64; ++i) {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        } else if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            } else {
                modal->close();
            }
        } else {
            return;
        }
    }
}

void App::ReplaceMemory(std::function<void()> command) {
    if (quitting_) return;  // the quit writes the memory as it stands
    Calculator::bPrgRun = false;  // as a key press: the run timer ends the run
    if (!Calculator::SearchActive()) {
        command();
        return;
    }
    Calculator::RequestQuietStop();
    QTimer::singleShot(kRetryMs, this, [this, command = std::move(command)] { ReplaceMemory(command); });
}

void App::FinishQuit() {
    if (!started_ || finished_) return;
    finished_ = true;
    openPanels();  // the tape file is read before it is written back
    Event_CancelClose();
    panels.closed();
    if (memoryOpen_) panels.memoryClosed();
    lock_.Release();  // every file is written: another instance may start
    QApplication::quit();
}

void App::setSize(double scale, bool centre) {
    Global_Variables::scrScale = scale;
    window_->UpdateLayout();
    if (centre) window_->Centre();
}

bool App::_mViewSmall_Action() { setSize(0.25, true); return true; }
bool App::_mViewMedium_Action() { setSize(0.4, true); return true; }
bool App::_mViewLarge_Action() { setSize(0.5, true); return true; }

bool App::_mViewFull_Action() {
    setSize(window_->FullScale(), true);
    return true;
}

bool App::_mViewPlus5_Action() {
    setSize(MainLayout::IncreasedScale(Global_Variables::scrScale), false);
    return true;
}

bool App::_mViewMinus5_Action() {
    setSize(std::max(Global_Variables::scrScale - 0.05, 0.25), false);
    return true;
}

bool App::_mViewTape_Action() {
    openPanels();
    Global_Variables::bWinTape = !Global_Variables::bWinTape;
    window_->UpdateLayout();
    menuBar_->item(QStringLiteral("mViewTape"))->setChecked(Global_Variables::bWinTape);
    return true;
}

bool App::_mViewMem_Action() {
    openPanels();
    openMemoryView();
    Global_Variables::bWinMem = !Global_Variables::bWinMem;
    window_->UpdateLayout();
    menuBar_->item(QStringLiteral("mViewMem"))->setChecked(Global_Variables::bWinMem);
    // Shown again, the view shows the values of now, not of when it was hidden.
    if (Global_Variables::bWinMem) Global_Variables::objCalc->UpdateDisplay();
    return true;
}

bool App::_mEditCopy_Action() { MenuCommands::Copy(); return true; }
bool App::_mEditPaste_Action() { MenuCommands::Paste(); return true; }
bool App::_mEditReset_Action() {
    ReplaceMemory(MenuCommands::Reset);
    return true;
}

bool App::_mFormatAll_Action() { MenuCommands::SetFormat("ALL"); return true; }
bool App::_mFormatENG_Action() { MenuCommands::SetFormat("ENG"); return true; }
bool App::_mFormatFix_Action() { MenuCommands::SetFormat("FIX"); return true; }
bool App::_mFormatSCI_Action() { MenuCommands::SetFormat("SCI"); return true; }

bool App::_mFileSettings_Action() {
    Calculator::EndOfEditing();
    Global_Variables::objCalc->UpdateDisplay();
    panels.showSettings();
    return true;
}

bool App::_mFileAbout_Action() {
    WAbout::Show(window_);
    return true;
}

bool App::_mFileSave_Action() {
    WFileData* d = WFileData::Show(window_);
    for (QCheckBox* b : {d->cbStk, d->cbRegs, d->cbPrgm, d->cbPref, d->cbMtx}) b->setChecked(true);
    return true;
}

bool App::_mFileLoad_Action() {
    ReplaceMemory([] {
        File_Actions::MemoryLoad();
        Calculator::EndOfEditing();
        Global_Variables::objCalc->UpdateDisplay();
    });
    return true;
}
