#pragma once
// The application: start-up, quit, the menu handlers and the last stop for
// errors nobody else handles.
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "io/DataFiles.h"
#include "io/InstanceLock.h"

class MainMenuBar;
class MainWindow;
class QtPlatform;
class QWidget;
class ApplicationHost;
class PlatformInterface;

class App : public QObject {
    Q_OBJECT
public:
    App();
    ~App() override;

    // Where the panels come from and what the application asks of them.
    // The start-up fills these in from the panels themselves; tests may
    // replace them before Event_Open.
    struct Panels {
        std::function<QWidget*()> face = [] { return nullptr; };
        std::function<QWidget*()> tape = [] { return nullptr; };
        std::function<QWidget*()> memory = [] { return nullptr; };
        std::function<void()> showSettings = [] {};
        std::function<void()> updateKeyTooltips = [] {};
        // When the main window has embedded the tape, and at quit.
        std::function<void()> opened = [] {};
        std::function<void()> closed = [] {};
        // When the memory view is first shown, and at quit if it was.
        std::function<void()> memoryOpened = [] {};
        std::function<void()> memoryClosed = [] {};
        // Deletes every row of the tape (Reset Calculator).
        std::function<void()> clearTape = [] {};
        // Ends a program run at once, without its end-of-run sequence.
        std::function<void()> stopRun = [] {};
    };
    Panels panels;
    // The platform the core is given (sounds, speech, message boxes); the
    // Qt one unless a test puts its own here before Event_Open.
    PlatformInterface* platform = nullptr;

    // What a second start on the same data folder says before it ends.
    static inline const char* const kAlreadyRunning = "Norvik-QX9 is already running.";

    // The start-up: data folder (under appDataRoot), panels, factory state,
    // the stored settings and memory, the main window shown. False, after
    // saying so, when another instance holds the data folder: then nothing
    // is started and nothing will be written.
    bool Event_Open(const QString& appDataRoot);
    // The quit handler: writes the settings and the memory; never cancels.
    bool Event_CancelClose();
    // Shows an error nobody handled: reason, two line breaks, message.
    bool Event_UnhandledException(const QString& reason, const QString& message);

    // The session manager's request to save: the settings and the memory
    // are written as at quit, and the run goes on.
    void CommitData();

    // Every way of quitting comes here: a program run or a search in
    // progress is ended first, then the files are written (once) and the
    // event loop is left.
    void RequestQuit();
    // The files and the end of the event loop; does nothing when done
    // before. The program entry calls it when the event loop has ended, in
    // case it ended before a quit could write the files.
    void FinishQuit();

    // A quit asked for by a signal (a logout, `kill`, Ctrl+C): nobody may
    // be there to answer a box, so from now on none waits (messages go to
    // the standard error) and those already waiting are closed. A second
    // signal while the quit is on its way ends the process at once, after
    // the files are written, or given up while a search still holds the
    // memory.
    void SignalQuit();
    // How the process ends at a second quit signal.
    std::function<void(int code)> endProcess;

    // A command that replaces the memory (Reset, File > Open): a program
    // run or a search in progress is ended first, as a key press ends it,
    // and the command runs once the search has put back what it kept
    // aside, which would otherwise land on the new memory.
    void ReplaceMemory(std::function<void()> command);

    bool _mViewSmall_Action();
    bool _mViewMedium_Action();
    bool _mViewLarge_Action();
    bool _mViewFull_Action();
    bool _mViewMinus5_Action();
    bool _mViewPlus5_Action();
    bool _mEditPaste_Action();
    bool _mViewTape_Action();
    bool _mEditCopy_Action();
    bool _mEditReset_Action();
    bool _mFileSettings_Action();
    bool _mViewMem_Action();
    bool _mFileAbout_Action();
    bool _mFileSave_Action();
    bool _mFileLoad_Action();
    bool _mFormatAll_Action();
    bool _mFormatENG_Action();
    bool _mFormatFix_Action();
    bool _mFormatSCI_Action();

    MainMenuBar* menuBar() const { return menuBar_; }
    MainWindow* mainWindow() const { return window_; }
    static App* Instance();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Embeds and opens the tape; does nothing when done before. A tape
    // hidden at start is opened just after the first frame, or earlier when
    // something needs it.
    void openPanels();
    // Embeds and opens the memory view, which is made when first shown.
    void openMemoryView();
    void bindHandlers();
    void setSize(double scale, bool centre);
    // Reads one file of the data folder; a damaged one is kept aside and
    // reported with its fault.
    void readStoredFile(const QString& fileName, DataFiles::ReadOutcome (*read)(QString* fault),
                        const QString& consequence, bool& blocked);
    void finishWhenIdle();
    // Closes the boxes, choosers and menus that run an event loop of their
    // own, so that a search or a quit waiting under them can go on.
    static void closeNestedLoops();

    MainMenuBar* menuBar_ = nullptr;
    MainWindow* window_ = nullptr;
    std::unique_ptr<QtPlatform> platform_;
    std::unique_ptr<ApplicationHost> host_;
    // Held from the start-up until the files are written at quit.
    InstanceLock lock_;
    bool started_ = false;
    bool panelsOpen_ = false;
    bool memoryOpen_ = false;
    QPointer<QWidget> face_;
    bool opening_ = false;  // inside Event_Open
    bool quitting_ = false;
    bool bySignal_ = false;
    bool finished_ = false;
    // A damaged file that could not be moved aside is not overwritten.
    bool settingsBlocked_ = false;
    bool memoryBlocked_ = false;
};
