#pragma once
// What the tape and the memory view need from the application and from the
// windowing system, as replaceable hooks. The application fills AppHooks at
// start-up; tests replace both so that no real menu or dialog ever opens.
#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

class QSaveFile;

namespace Panels {

// Which groups the save dialog starts with ticked.
struct SaveBoxes {
    bool stk = true;   // "Stack Registers"
    bool regs = true;  // "Storage Registers"
    bool mtx = true;   // "Matrix Registers"
    bool prgm = true;  // "Program Memory"
    bool pref = true;  // "Settings Data"
    bool operator==(const SaveBoxes&) const = default;
};

// Services of the application shell. Every member does nothing until the
// application installs its own.
struct AppHooks {
    // File > Open's loader: asks for a user memory file and loads every
    // group it holds (reports its own refusals).
    std::function<void()> memoryLoad = [] {};
    // Shows the save dialog with its boxes preset as given.
    std::function<void(const SaveBoxes&)> showSaveDialog = [](const SaveBoxes&) {};
    // Gives the keyboard focus back to the main window's key field.
    std::function<void()> focusKeyInput = [] {};
    // Sets the check mark of View > Memory Content.
    std::function<void(bool)> setMemMenuChecked = [](bool) {};
};

// Interaction with the user that tests must be able to script.
struct UiHooks {
    // Pops up a menu of the captions ("-" a separator) at the mouse pointer
    // and returns the chosen caption, or an empty text when dismissed. The
    // default opens a real menu.
    std::function<QString(const QStringList&)> popUpMenu;
};

// The files the panels write. Tests put in a save file that fails the way a
// full disk does.
struct FileHooks {
    // The save file that replaces the file at that path when it commits.
    std::function<std::unique_ptr<QSaveFile>(const QString& path)> saveFile;
};

AppHooks& App();
UiHooks& Ui();
FileHooks& Files();

// Every set back to its defaults.
void ResetHooks();

}  // namespace Panels
