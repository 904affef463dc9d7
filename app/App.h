#pragma once
// The application: start-up, quit, the menu handlers and the last stop for
// errors nobody else handles.
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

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
        // When the main window has embedded the panels, and at quit.
        std::function<void()> opened = [] {};
        std::function<void()> closed = [] {};
        // Deletes every row of the tape (Reset Calculator).
        std::function<void()> clearTape = [] {};
    };
    Panels panels;
    // The platform the core is given (sounds, speech, message boxes); the
    // Qt one unless a test puts its own here before Event_Open.
    PlatformInterface* platform = nullptr;

    // The start-up: data folder (under appDataRoot), panels, factory state,
    // the stored settings and memory, the main window shown.
    void Event_Open(const QString& appDataRoot);
    // The quit handler: writes the settings and the memory; never cancels.
    bool Event_CancelClose();
    // Shows an error nobody handled: reason, two line breaks, message.
    bool Event_UnhandledException(const QString& reason, const QString& message);

    // Every way of quitting comes here; the files are written once.
    void RequestQuit();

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

private:
    void bindHandlers();
    void setSize(double scale, bool centre);
    void readStoredFile(const QString& fileName, bool damaged, const QString& consequence, bool& blocked);

    MainMenuBar* menuBar_ = nullptr;
    MainWindow* window_ = nullptr;
    std::unique_ptr<QtPlatform> platform_;
    std::unique_ptr<ApplicationHost> host_;
    bool quitting_ = false;
    // A damaged file that could not be moved aside is not overwritten.
    bool settingsBlocked_ = false;
    bool memoryBlocked_ = false;
};
