#pragma once
// The main window: the face at its top left, the tape to its right and the
// memory view below it, all sized from one size factor; and the hidden key
// field through which typing reaches the calculator.
#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "app/MainLayout.h"

class MainMenuBar;

// The hidden key field: takes every key (Tab and Return included) that is
// held without Ctrl, Meta or Alt (those go to the menu bar), and
// hands its first character to the keyboard input.
class KeyField : public QLineEdit {
    Q_OBJECT
public:
    explicit KeyField(QWidget* parent);
    // Runs before a menu shortcut is acted on.
    std::function<void()> beforeShortcut = [] {};

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void holdForMenu(const QKeyEvent* e);

    // The character code each held physical key was pressed with: its
    // release may carry another text and key code (the shift let go first,
    // or no text at all), and must release the calculator key that the
    // press pressed. Keys pressed for the menu bar are held as -1: their
    // release releases nothing.
    QHash<qint64, std::int64_t> held_;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(MainMenuBar* menuBar, QWidget* parent = nullptr);
    // The panels live on: they are single instances of the whole run.
    ~MainWindow() override;

    KeyField* efKeyInput() const { return keyField_; }
    MainMenuBar* mainMenuBar() const { return menuBar_; }

    // Embeds the panels given (each may be missing); the tape and the memory
    // view may come after the window is shown, each in a call of its own.
    void SetPanels(QWidget* face, QWidget* tape, QWidget* memory);
    // Re-lays the face and the memory view out after they were resized.
    std::function<void()> faceLayout = [] {};
    std::function<void()> memoryLayout = [] {};
    // Quitting the application, when the window closes.
    std::function<void()> quit = [] {};
    // Asks whether the clipboard holds text.
    std::function<bool()> clipboardHasText;

    // Places and sizes the panels for the current scale and shown panels,
    // and sizes the window to fit them.
    void UpdateLayout();
    // Centres the window on the available area of the screen.
    void Centre();
    // The available area of the main screen.
    QRect AvailableArea() const;
    // The scale at which the whole window, frame and menu bar included,
    // fills the available area beside the shown panels.
    double FullScale() const;
    // Where the available area comes from; tests give their own screen.
    std::function<QRect()> screenArea;

    void Event_Open();
    void Event_EnableMenuItems();
    // Opens the first menu of the menu bar (the F10 key).
    void OpenMenuBar();

    // The size of the window's content (below its menu bar).
    QSize ContentSize() const;
    // Whether a drag has left the window waiting to snap to the face.
    bool SnapPending() const { return resized_.isActive(); }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The largest content a drag may make (the face stays at most 1.0).
    static constexpr QSize kMaxSize{4800, 2700};

    void placePanels(const MainLayout::Placement& p);
    void Event_Resizing(const QSize& content);
    void Event_Resized();
    int menuBarHeight() const;

    MainMenuBar* menuBar_;
    QWidget* area_;
    KeyField* keyField_;
    QPointer<QWidget> face_, tape_, memory_;
    QSize wanted_;  // the content size the last layout asked for
    double wantedScale_ = 0;  // and the scale it laid out
    QTimer resized_;
    bool opened_ = false;
};
