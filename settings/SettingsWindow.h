#pragma once
// The settings dialog. It has no OK/Cancel pair: every choice in a pop-up
// writes its setting at once, refreshes what shows it and gives feedback (a
// test sound, a spoken sentence). "Close" keeps everything; "Defaults"
// restores the factory values. Writes no file.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class KeyEquivContainer;

class SettingsWindow : public QDialog {
    Q_OBJECT

public:
    // Builds the dialog, hidden; no change handler runs while it is built.
    explicit SettingsWindow(QWidget* parent = nullptr);

    // Shows the one dialog: builds and opens it when none exists, otherwise
    // brings it up. Closing destroys it. Returns the dialog shown.
    static SettingsWindow* ShowDialog();
    // The dialog now shown, or nullptr.
    static SettingsWindow* Instance();

    // Sizes the dialog to the available area of a screen, at most its
    // design size (its content then scrolls), and centres it there.
    void FitTo(const QRect& available);

    // The open handlers, the editor's first (it builds the label table the
    // dialog's UpdItems relies on). Run once, before the dialog shows.
    void Open();

    // Change handlers, one per pop-up; each reads its pop-up's choice.
    void ppNumFormat_Change();
    void ppNdecs_Change();
    void ppDecSep_Change();
    void ppNdigits_Change();
    void ppClkSound_Change();
    void ppClkVol_Change();
    void ppEffSound_Change();
    void ppEffVol_Change();
    void ppInsPrgm_Change();
    void ppExecPrgm_Change();
    void ppOnKey_Change();
    void ppSpoken_Change();
    void buOk_Action();
    void buDefault_Action();
    void ppDspBrght_Change();
    void ppHighLight_Change();
    void Event_Open();
    // Loads the settings into the pop-ups and the map into the editor.
    void UpdItems();

    QGroupBox* gNumbers = nullptr;
    QGroupBox* gSounds = nullptr;
    QGroupBox* gInterface = nullptr;
    QGroupBox* gBehavior = nullptr;
    QGroupBox* gKeyboard = nullptr;
    KeyEquivContainer* kbdEquiv = nullptr;

    QComboBox* ppNumFormat = nullptr;
    QComboBox* ppNdecs = nullptr;
    QComboBox* ppDecSep = nullptr;
    QComboBox* ppNdigits = nullptr;
    QComboBox* ppClkSound = nullptr;
    QComboBox* ppClkVol = nullptr;
    QComboBox* ppEffSound = nullptr;
    QComboBox* ppEffVol = nullptr;
    QComboBox* ppDspBrght = nullptr;
    QComboBox* ppHighLight = nullptr;
    QComboBox* ppInsPrgm = nullptr;
    QComboBox* ppSpoken = nullptr;
    QComboBox* ppExecPrgm = nullptr;
    QComboBox* ppOnKey = nullptr;

    QPushButton* buOk = nullptr;
    QPushButton* buDefault = nullptr;

private:
    static constexpr QSize kDesignSize{640, 690};
    QWidget* page_ = nullptr;
    QScrollArea* scroll_ = nullptr;  // only where the page does not fit
};
